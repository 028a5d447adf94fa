#include "cli/compose_input.h"

#include "cli/json_writer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qlv::cli {

namespace {

// Thrown inside the parser only, caught by ParseAnswerRecords.
struct InputError {
    std::string message;
};

class RecordReader {
public:
    RecordReader(int index, const QJsonObject &object)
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
                throw InputError{RecordName() + ": unknown field " + quoted};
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
        const bool singleChoice = m_index == RealLifeCategory || m_index == SexCategory;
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
        throw InputError{RecordName() + ", field \"" + field + "\": " + what};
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
    TAnswerRecords parsed{};
    try {
        for (int index = 0; index < CategoryCount; ++index) {
            const QJsonValue value = array.at(index);
            if (!value.isObject()) {
                error = "record " + std::to_string(index) + " ("
                        + std::string(EnglishCategories[index].Key) + ") must be a JSON object";
                return false;
            }
            const QJsonObject object = value.toObject();
            RecordReader(index, object).Read(parsed[index]);
        }
    } catch (const InputError &e) {
        error = e.message;
        return false;
    }
    records = parsed;
    return true;
}

} // namespace qlv::cli
