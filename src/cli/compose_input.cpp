#include "compose_input.h"

#include "commands.h"
#include "json_writer.h"
#include "record_fields.h"
#include "answers/answer_rules.h"
#include "answers/code_composition.h"
#include "text/joined_text.h"
#include "text/visible_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qlv::cli {

namespace {

using TJson = nlohmann::json;

// Thrown inside the reading of the records only, caught by ParseAnswerRecords.
struct TInputError {
    std::string Message;
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Values deeper than the elements of a record's fields ([records [fields [elements]]]) are never
// looked at: a container there is kept as null, and what it holds is dropped, so that no nesting
// fills memory.
constexpr std::size_t KeptDepth = 4;

// The most a message quotes of the input near a syntax error: the last characters before it.
constexpr std::size_t QuotedTokenLimit = 32;

// Where and why the JSON text stopped being valid, as the parser tells it.
struct TSyntaxError {
    std::size_t Offset = 0; // of the character that ended it, or the end of the text
    std::string Token;      // what the parser read last, up to that character
    std::string Reason;     // the parser's own message
    bool NumberOverflow = false;
};

// Builds the document from the parser's events, as the library's own builder does, and on the way
// finds the first field that a record gives twice, however its name is written: the document
// keeps only one of them.
class TRecordsBuilder {
public:
    explicit TRecordsBuilder(TJson &root)
        : m_root(root)
    {
    }

    // The parser's events, under the names it calls them by.
    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(TJson::number_integer_t value) { return Value(value); }
    bool number_unsigned(TJson::number_unsigned_t value) { return Value(value); }
    bool number_float(TJson::number_float_t value, const std::string &) { return Value(value); }
    bool string(std::string &value) { return Value(std::move(value)); }
    bool binary(TJson::binary_t &) { return Value(nullptr); } // JSON text holds none

    bool start_object(std::size_t) { return Open(TJson::value_t::object); }
    bool start_array(std::size_t) { return Open(TJson::value_t::array); }

    bool key(std::string &name)
    {
        if (m_open.size() == 2 && m_inRecord) {
            if (!m_repeated && !m_recordFields.insert(name).second)
                m_repeated = std::make_pair(m_recordCount - 1, name);
        }
        m_key = std::move(name);
        return true;
    }

    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string &lastToken,
                     const TJson::exception &error)
    {
        // The parser counts from 1 the character it stopped at.
        m_error = TSyntaxError{position > 0 ? position - 1 : 0, lastToken, error.what(),
                               error.id == 406};
        return false;
    }

    const std::optional<TSyntaxError> &Error() const { return m_error; }
    int RecordCount() const { return m_recordCount; }
    const std::optional<std::pair<int, std::string>> &Repeated() const { return m_repeated; }

private:
    // The place of a new value in the open container (or the root), or none when it is not kept.
    TJson *Place()
    {
        const std::size_t depth = m_open.size() + 1;
        if (depth == 2) {
            ++m_recordCount;
            m_inRecord = false;
        }
        if (m_open.empty())
            return &m_root;
        TJson *parent = m_open.back();
        if (parent == nullptr || depth > KeptDepth
            || (depth == 2 && m_recordCount > CategoryCount && parent->is_array()))
            return nullptr; // records past the last category are only counted
        if (parent->is_array()) {
            parent->push_back(nullptr);
            return &parent->back();
        }
        return &(*parent)[m_key];
    }

    template <typename T>
    bool Value(T &&value)
    {
        if (TJson *place = Place())
            *place = std::forward<T>(value);
        return true;
    }

    bool Open(TJson::value_t type)
    {
        TJson *place = Place();
        const std::size_t depth = m_open.size() + 1;
        if (place != nullptr && depth < KeptDepth)
            *place = TJson(type);
        else
            place = nullptr; // at KeptDepth a container stays null
        if (depth == 2 && type == TJson::value_t::object && m_root.is_array()) {
            m_inRecord = true;
            m_recordFields.clear();
        }
        m_open.push_back(place);
        return true;
    }

    bool Close()
    {
        m_open.pop_back();
        return true;
    }

    TJson &m_root;
    std::vector<TJson *> m_open; // the containers open, innermost last; null where not kept
    std::string m_key;
    int m_recordCount = 0;
    bool m_inRecord = false; // the open container at depth 2 is a record of the top-level array
    std::unordered_set<std::string> m_recordFields;
    std::optional<std::pair<int, std::string>> m_repeated;
    std::optional<TSyntaxError> m_error;
};

// The line and column of the character at offset in json, counted as every message of the tool
// counts them; a byte order mark at the start is not counted.
TTextPosition PositionIn(std::string_view json, std::size_t offset)
{
    const std::size_t start = json.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    offset = std::clamp(offset, start, json.size());
    TJoinedTextBuffer buffer;
    buffer.Append(json.substr(start, offset - start));
    return buffer.PositionOf(buffer.Held().size());
}

// At most the last QuotedTokenLimit characters of token, after "…" when there were more.
std::string ShortenedToken(std::string_view token)
{
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < token.size();) {
        starts.push_back(pos);
        pos += std::max<std::size_t>(Utf8CharacterLength(token, pos), 1);
    }
    if (starts.size() <= QuotedTokenLimit)
        return std::string(token);
    return "\xE2\x80\xA6" + std::string(token.substr(starts[starts.size() - QuotedTokenLimit]));
}

// "LINE:COLUMN: the input is not valid JSON: " and why, in the parser's words without its prefix,
// with what it quotes of the input cut short and shown visibly.
std::string SyntaxErrorMessage(std::string_view json, const TSyntaxError &error)
{
    std::string_view reason = error.Reason;
    // "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error while
    // parsing value - unexpected end of input; ...": the position is counted here, in characters.
    if (const std::size_t at = reason.find("] "); at != std::string_view::npos)
        reason.remove_prefix(at + 2);
    if (reason.starts_with("parse error")) {
        if (const std::size_t at = reason.find(": "); at != std::string_view::npos)
            reason.remove_prefix(at + 2);
    }
    if (reason.starts_with("syntax error while parsing ")) {
        if (const std::size_t at = reason.find(" - "); at != std::string_view::npos)
            reason.remove_prefix(at + 3);
    }
    std::string text(reason);
    const std::string quoted = "'" + error.Token + "'";
    if (const std::size_t at = text.find(quoted); at != std::string::npos && !error.Token.empty())
        text.replace(at, quoted.size(), "'" + ShortenedToken(error.Token) + "'");

    std::size_t offset = error.Offset;
    std::string message;
    if (error.NumberOverflow) {
        // The parser stops after the number; the message points at its start.
        offset = offset >= error.Token.size() ? offset + 1 - error.Token.size() : 0;
        message = "the input holds a number too large to read: ";
        AppendVisible(message, ShortenedToken(error.Token));
    } else {
        message = "the input is not valid JSON: ";
        AppendVisible(message, text);
    }
    std::string line;
    AppendPositionPrefix(line, PositionIn(json, offset));
    return line + message;
}

// The value of a JSON number that is a whole number: exact for every integer of the text, and as
// far as a double goes for the others. Nothing for any other value.
std::optional<long double> WholeNumberOf(const TJson &value)
{
    if (value.is_number_integer())
        return value.is_number_unsigned()
                   ? static_cast<long double>(value.get<TJson::number_unsigned_t>())
                   : static_cast<long double>(value.get<TJson::number_integer_t>());
    if (!value.is_number_float())
        return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::floor(number) != number)
        return std::nullopt;
    return number;
}

// A whole number as a message writes it: all its digits where 64 bits hold it, else as a double.
std::string NumberText(long double number)
{
    char buffer[32];
    std::to_chars_result result{};
    if (number >= 0 && number < 0x1p64L)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(number));
    else if (number < 0 && number >= -0x1p63L)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(number));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(number));
    return std::string(buffer, result.ptr);
}

class TRecordReader {
public:
    TRecordReader(int index, const TJson &object)
        : m_index(index)
        , m_object(object)
    {
    }

    void Read(TAnswerRecord &r) const
    {
        for (const auto &member : m_object.items()) {
            const std::string &name = member.key();
            const auto named = [&](const TRecordField &field) { return field.Name == name; };
            if (std::none_of(RecordFields.begin(), RecordFields.end(), named)) {
                // Quoted as JSON, so that a name holding a line break keeps the message on one line.
                std::string quoted;
                AppendJsonString(quoted, name);
                throw TInputError{RecordName() + ": unknown field " + quoted};
            }
        }
        for (const TRecordField &field : RecordFields)
            ReadField(field, r);
    }

private:
    std::string RecordName() const
    {
        return "record " + std::to_string(m_index) + " ("
               + std::string(EnglishCategories[m_index].Key) + ")";
    }

    [[noreturn]] void Fail(std::string_view field, const std::string &what) const
    {
        throw TInputError{RecordName() + ", field \"" + std::string(field) + "\": " + what};
    }

    // The field's value, or null when it is absent; null stands for an absent field.
    const TJson &Field(std::string_view field) const
    {
        static const TJson Absent;
        const auto it = m_object.find(field);
        return it == m_object.end() ? Absent : *it;
    }

    void ReadField(const TRecordField &field, TAnswerRecord &r) const
    {
        switch (field.Kind) {
        case TRecordFieldKind::Flag:
            r.*field.Flag = Bool(field.Name);
            return;
        case TRecordFieldKind::Modifier:
            r.Modifier = Modifier();
            return;
        case TRecordFieldKind::Levels:
            Flags(field.Name, LevelCount, (r.*field.Levels).data());
            return;
        case TRecordFieldKind::Options:
            break;
        case TRecordFieldKind::Age:
            r.Age = Age();
            return;
        }
        const auto list = OptionListOf(m_index);
        const int optionCount = list ? OptionCount(EnglishOptionLists[*list]) : 0;
        // Only what the wizard can choose reads back: one occupation or sex, and one future
        // occupation (several occupations run together into one code; a future option elsewhere
        // reads as the future mark).
        if (field.Options == &TAnswerRecord::FutureOptions) {
            const TJson &value = Field(field.Name);
            if (m_index != RealLifeCategory && value.is_array() && !value.empty())
                Fail(field.Name, "only record " + std::to_string(RealLifeCategory) + " ("
                                     + std::string(EnglishCategories[RealLifeCategory].Key)
                                     + ") takes future options");
            Flags(field.Name, optionCount, (r.*field.Options).data(), true);
        } else {
            Flags(field.Name, optionCount, (r.*field.Options).data(), IsSingleChoice(m_index));
        }
    }

    bool Bool(std::string_view field) const
    {
        const TJson &value = Field(field);
        if (value.is_null())
            return false;
        if (!value.is_boolean())
            Fail(field, "must be true or false");
        return value.get<bool>();
    }

    TModifier Modifier() const
    {
        const TJson &value = Field("modifier");
        if (value.is_null())
            return mdNone;
        if (value.is_string()) {
            const std::string &name = value.get_ref<const std::string &>();
            for (std::size_t k = 0; k < ModifierNames.size(); ++k) {
                if (name == ModifierNames[k])
                    return static_cast<TModifier>(k);
            }
        }
        Fail("modifier", "must be \"none\", \"undecided\", \"not_participating\" or \"private\"");
    }

    void Flags(std::string_view field, int count, bool *flags, bool atMostOne = false) const
    {
        const TJson &value = Field(field);
        if (value.is_null())
            return;
        if (!value.is_array())
            Fail(field, "must be a list of indices");
        if (count == 0 && !value.empty())
            Fail(field, "category " + std::string(EnglishCategories[m_index].Key)
                            + " has no option list");
        for (const TJson &element : value) {
            const std::optional<long double> index = WholeNumberOf(element);
            if (!index)
                Fail(field, "must hold only whole numbers");
            if (*index < 0 || *index >= count)
                Fail(field, "index " + NumberText(*index) + " is out of range 0 to "
                                + std::to_string(count - 1));
            flags[static_cast<int>(*index)] = true;
        }
        if (atMostOne && std::count(flags, flags + count, true) > 1)
            Fail(field, "category " + std::string(EnglishCategories[m_index].Key)
                            + " takes at most one option");
    }

    std::int32_t Age() const
    {
        const TJson &value = Field("age");
        if (value.is_null())
            return 0;
        const std::optional<long double> age = WholeNumberOf(value);
        if (!age)
            Fail("age", "must be a whole number");
        if (*age < 0)
            Fail("age", "a negative age cannot be written");
        if (*age > std::numeric_limits<std::int32_t>::max())
            Fail("age", "must be at most " + std::to_string(std::numeric_limits<std::int32_t>::max()));
        if (*age != 0 && m_index != AgeCategory)
            Fail("age", "only record " + std::to_string(AgeCategory) + " ("
                            + std::string(EnglishCategories[AgeCategory].Key) + ") takes an age");
        return static_cast<std::int32_t>(*age);
    }

    int m_index;
    const TJson &m_object;
};

} // namespace

bool ParseAnswerRecords(std::string_view json, TAnswerRecords &records, std::string &error)
{
    TJson document;
    TRecordsBuilder builder(document);
    TJson::sax_parse(json.begin(), json.end(), &builder);
    if (builder.Error()) {
        error = SyntaxErrorMessage(json, *builder.Error());
        return false;
    }
    if (!document.is_array()) {
        error = "the input must be a JSON array of " + std::to_string(CategoryCount)
                + " answer records";
        return false;
    }
    if (builder.RecordCount() != CategoryCount) {
        error = "the input must hold " + std::to_string(CategoryCount)
                + " records, one per category; it holds " + std::to_string(builder.RecordCount());
        return false;
    }
    const auto &repeated = builder.Repeated();
    TAnswerRecords parsed{};
    try {
        for (int index = 0; index < CategoryCount; ++index) {
            const TJson &value = document.at(static_cast<std::size_t>(index));
            const std::string recordName =
                "record " + std::to_string(index) + " (" + std::string(EnglishCategories[index].Key)
                + ")";
            if (!value.is_object()) {
                error = recordName + " must be a JSON object";
                return false;
            }
            if (repeated && repeated->first == index) {
                std::string quoted;
                AppendJsonString(quoted, repeated->second);
                error = recordName + ": field " + quoted + " is given twice";
                return false;
            }
            TRecordReader(index, value).Read(parsed[index]);
        }
    } catch (const TInputError &e) {
        error = e.Message;
        return false;
    }
    records = parsed;
    return true;
}

int RunCompose(int inputFd, const TOutput &out)
{
    // Stops reading at the limit, so that an endless input ends the command too.
    std::string input;
    if (!ReadInput(inputFd, out, [&input](std::string_view piece) {
            input.append(piece);
            return input.size() <= ComposeInputLimit;
        }))
        return ExitIoError;
    if (input.size() > ComposeInputLimit) {
        out.Report("compose: the input is larger than 1 MiB; 22 answer records take a few "
                   "kilobytes");
        return ExitUsage;
    }

    TAnswerRecords records{};
    std::string error;
    if (!ParseAnswerRecords(input, records, error)) {
        out.Report("compose: " + error);
        return ExitUsage;
    }
    // Keys and codes are the same in both halves of the catalogue.
    std::string code = ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
    code.push_back('\n');
    out.Write(code);
    return ExitSuccess;
}

} // namespace qlv::cli
