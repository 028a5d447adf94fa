#include "compose_input.h"

#include "commands.h"
#include "json_writer.h"
#include "answers/code_composition.h"
#include "answers/answer_rules.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace qlv::cli {

namespace {

// Thrown inside the parser only, caught by ParseAnswerRecords.
struct TInputError {
    std::string message;
};

class TRecordReader {
public:
    TRecordReader(int index, const QJsonObject &object)
        : m_index(index)
        , m_object(object)
    {
    }

    void Read(TAnswerRecord &r) const
    {
        static constexpr std::string_view Fields[] = {"paid",    "future_on",     "modifier",
                                                      "levels",  "future_levels", "options",
                                                      "future_options", "age"};
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            const std::string name = it.key().toStdString();
            bool known = false;
            for (std::string_view field : Fields)
                known = known || field == name;
            if (!known) {
                // Quoted as JSON, so that a name holding a line break keeps the message on one line.
                std::string quoted;
                AppendJsonString(quoted, name);
                throw TInputError{RecordName() + ": unknown field " + quoted};
            }
        }

        r.Paid = Bool("paid");
        r.FutureOn = Bool("future_on");
        r.Modifier = Modifier();
        Flags("levels", LevelCount, r.Levels.data());
        Flags("future_levels", LevelCount, r.FutureLevels.data());
        const auto list = OptionListOf(m_index);
        const int optionCount = list ? OptionCount(EnglishOptionLists[*list]) : 0;
        // Only what the wizard can choose reads back: one occupation or sex, and one future
        // occupation (several occupations run together into one code; a future option elsewhere
        // reads as the future mark).
        const bool singleChoice = IsSingleChoice(m_index);
        Flags("options", optionCount, r.Options.data(), singleChoice);
        if (m_index != RealLifeCategory && !Field("future_options").isUndefined()
            && !Field("future_options").toArray().isEmpty())
            Fail("future_options", "only record " + std::to_string(RealLifeCategory) + " ("
                                       + std::string(EnglishCategories[RealLifeCategory].Key)
                                       + ") takes future options");
        Flags("future_options", optionCount, r.FutureOptions.data(), true);
        r.Age = Age();
    }

private:
    std::string RecordName() const
    {
        return "record " + std::to_string(m_index) + " ("
               + std::string(EnglishCategories[m_index].Key) + ")";
    }

    [[noreturn]] void Fail(const char *field, const std::string &what) const
    {
        throw TInputError{RecordName() + ", field \"" + field + "\": " + what};
    }

    // The field's value, or an undefined value when it is absent or null.
    QJsonValue Field(const char *field) const
    {
        const QJsonValue value = m_object.value(QLatin1String(field));
        return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
    }

    bool Bool(const char *field) const
    {
        const QJsonValue value = Field(field);
        if (value.isUndefined())
            return false;
        if (!value.isBool())
            Fail(field, "must be true or false");
        return value.toBool();
    }

    TModifier Modifier() const
    {
        const QJsonValue value = Field("modifier");
        if (value.isUndefined())
            return mdNone;
        const QString name = value.toString();
        if (value.isString()) {
            if (name == QLatin1String("none"))
                return mdNone;
            if (name == QLatin1String("undecided"))
                return mdUndecided;
            if (name == QLatin1String("not_participating"))
                return mdNotParticipating;
            if (name == QLatin1String("private"))
                return mdPrivate;
        }
        Fail("modifier",
             "must be \"none\", \"undecided\", \"not_participating\" or \"private\"");
    }

    // A whole number, or a failure naming what the field must hold.
    long long WholeNumber(const char *field, const QJsonValue &value, const char *expected) const
    {
        if (!value.isDouble())
            Fail(field, expected);
        const double number = value.toDouble();
        if (std::floor(number) != number || std::abs(number) > 1e15)
            Fail(field, expected);
        return static_cast<long long>(number);
    }

    void Flags(const char *field, int count, bool *flags, bool atMostOne = false) const
    {
        const QJsonValue value = Field(field);
        if (value.isUndefined())
            return;
        if (!value.isArray())
            Fail(field, "must be a list of indices");
        const QJsonArray array = value.toArray();
        if (count == 0 && !array.isEmpty())
            Fail(field, "category " + std::string(EnglishCategories[m_index].Key)
                            + " has no option list");
        for (const QJsonValue &element : array) {
            const long long index = WholeNumber(field, element, "must hold only whole numbers");
            if (index < 0 || index >= count)
                Fail(field, "index " + std::to_string(index) + " is out of range 0 to "
                                + std::to_string(count - 1));
            flags[index] = true;
        }
        if (atMostOne && std::count(flags, flags + count, true) > 1)
            Fail(field, "category " + std::string(EnglishCategories[m_index].Key)
                            + " takes at most one option");
    }

    std::int32_t Age() const
    {
        const QJsonValue value = Field("age");
        if (value.isUndefined())
            return 0;
        const long long age = WholeNumber("age", value, "must be a whole number");
        if (age < 0)
            Fail("age", "a negative age cannot be written");
        if (age > std::numeric_limits<std::int32_t>::max())
            Fail("age", "must be at most " + std::to_string(std::numeric_limits<std::int32_t>::max()));
        if (age != 0 && m_index != AgeCategory)
            Fail("age", "only record " + std::to_string(AgeCategory) + " ("
                            + std::string(EnglishCategories[AgeCategory].Key) + ") takes an age");
        return static_cast<std::int32_t>(age);
    }

    int m_index;
    const QJsonObject &m_object;
};

// QJsonObject keeps only the last of two members with one name, so a field given twice would be
// taken silently; this walks the (already valid) JSON text itself to find one.
class TRepeatedFieldFinder {
public:
    explicit TRepeatedFieldFinder(std::string_view json)
        : m_json(json)
    {
    }

    // The first record (an object directly in the top-level array) that holds a field twice, and
    // the field's name; none when there is no such record.
    std::optional<std::pair<int, std::string>> Find()
    {
        // The parser passes over a byte order mark too.
        if (m_json.starts_with("\xEF\xBB\xBF"))
            m_pos = 3;
        SkipSpace();
        if (!Take('['))
            return std::nullopt;
        for (int index = 0;; ++index) {
            SkipSpace();
            if (Take(']') || m_pos >= m_json.size())
                return std::nullopt;
            if (Peek() == '{') {
                if (auto name = RepeatedFieldOfObject())
                    return std::make_pair(index, *name);
            } else {
                SkipValue();
            }
            SkipSpace();
            Take(',');
        }
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    char Peek() const { return m_pos < m_json.size() ? m_json[m_pos] : '\0'; }

    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    void SkipSpace()
    {
        while (m_pos < m_json.size() && IsSpace(m_json[m_pos]))
            ++m_pos;
    }

    std::optional<std::string> RepeatedFieldOfObject()
    {
        Take('{');
        std::vector<std::string> names;
        std::optional<std::string> repeated;
        for (;;) {
            SkipSpace();
            if (Take('}') || m_pos >= m_json.size())
                return repeated;
            std::string name = ReadString();
            if (!repeated && std::find(names.begin(), names.end(), name) != names.end())
                repeated = name;
            names.push_back(std::move(name));
            SkipSpace();
            Take(':');
            SkipSpace();
            SkipValue();
            SkipSpace();
            Take(',');
        }
    }

    // A string's value in UTF-8, escapes resolved as the parser resolves them.
    std::string ReadString()
    {
        std::string text;
        Take('"');
        while (m_pos < m_json.size() && m_json[m_pos] != '"') {
            if (m_json[m_pos] != '\\') {
                text.push_back(m_json[m_pos++]);
                continue;
            }
            ++m_pos;
            const char escape = m_pos < m_json.size() ? m_json[m_pos++] : '\0';
            switch (escape) {
            case 'b': text.push_back('\b'); break;
            case 'f': text.push_back('\f'); break;
            case 'n': text.push_back('\n'); break;
            case 'r': text.push_back('\r'); break;
            case 't': text.push_back('\t'); break;
            case 'u': AppendEscapedUnits(text); break;
            default: text.push_back(escape); break; // '"', '\\', '/'
            }
        }
        Take('"');
        return text;
    }

    // One \\uXXXX escape after its "\\u", with the low half of a surrogate pair when one follows.
    void AppendEscapedUnits(std::string &text)
    {
        char16_t units[2] = {ReadHex4(), 0};
        qsizetype count = 1;
        if (units[0] >= 0xD800 && units[0] < 0xDC00 && m_json.substr(m_pos, 2) == "\\u") {
            m_pos += 2;
            units[1] = ReadHex4();
            count = 2;
        }
        text.append(QString(reinterpret_cast<const QChar *>(units), count).toStdString());
    }

    char16_t ReadHex4()
    {
        char16_t unit = 0;
        for (int k = 0; k < 4 && m_pos < m_json.size(); ++k, ++m_pos) {
            const char c = m_json[m_pos];
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            unit = static_cast<char16_t>(unit * 16 + digit);
        }
        return unit;
    }

    // A value of any kind; nested arrays and objects without recursion, so any depth is fine.
    void SkipValue()
    {
        int depth = 0;
        do {
            SkipSpace();
            const char c = Peek();
            if (c == '"') {
                ReadString();
            } else if (c == '[' || c == '{') {
                ++depth;
                ++m_pos;
            } else if (c == ']' || c == '}') {
                --depth;
                ++m_pos;
            } else if (c == ',' || c == ':') {
                ++m_pos;
            } else {
                // A number, true, false or null.
                do
                    ++m_pos;
                while (m_pos < m_json.size() && !IsSpace(m_json[m_pos])
                       && std::string_view(",:]}").find(m_json[m_pos]) == std::string_view::npos);
            }
        } while (depth > 0 && m_pos < m_json.size());
    }

    std::string_view m_json;
    std::size_t m_pos = 0;
};

} // namespace

bool ParseAnswerRecords(std::string_view json, TAnswerRecords &records, std::string &error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(json.data(), static_cast<qsizetype>(json.size())), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = "the input is not valid JSON: " + parseError.errorString().toStdString()
                + " at offset " + std::to_string(parseError.offset);
        return false;
    }
    if (!document.isArray()) {
        error = "the input must be a JSON array of " + std::to_string(CategoryCount)
                + " answer records";
        return false;
    }
    const QJsonArray array = document.array();
    if (array.size() != CategoryCount) {
        error = "the input holds " + std::to_string(array.size()) + " records; it must hold "
                + std::to_string(CategoryCount) + ", one per category";
        return false;
    }
    const auto repeated = TRepeatedFieldFinder(json).Find();
    TAnswerRecords parsed{};
    try {
        for (int index = 0; index < CategoryCount; ++index) {
            const QJsonValue value = array.at(index);
            const std::string recordName =
                "record " + std::to_string(index) + " (" + std::string(EnglishCategories[index].Key)
                + ")";
            if (!value.isObject()) {
                error = recordName + " must be a JSON object";
                return false;
            }
            if (repeated && repeated->first == index) {
                std::string quoted;
                AppendJsonString(quoted, repeated->second);
                error = recordName + ": field " + quoted + " is given twice";
                return false;
            }
            const QJsonObject object = value.toObject();
            TRecordReader(index, object).Read(parsed[index]);
        }
    } catch (const TInputError &e) {
        error = e.message;
        return false;
    }
    records = parsed;
    return true;
}

int RunCompose(int inputFd, std::FILE *out, std::FILE *err)
{
    // Stops reading at the limit, so that an endless input ends the command too.
    std::string input;
    if (!ReadInput(inputFd, err, [&input](std::string_view piece) {
            input.append(piece);
            return input.size() <= ComposeInputLimit;
        }))
        return ExitIoError;
    if (input.size() > ComposeInputLimit) {
        Report(err, "compose: the input is larger than 1 MiB; 22 answer records take a few "
                    "kilobytes");
        return ExitUsage;
    }

    TAnswerRecords records{};
    std::string error;
    if (!ParseAnswerRecords(input, records, error)) {
        Report(err, "compose: " + error);
        return ExitUsage;
    }
    // Keys and codes are the same in both halves of the catalogue.
    std::string code = ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
    code.push_back('\n');
    return WriteOutput(code, out, err);
}

} // namespace qlv::cli
