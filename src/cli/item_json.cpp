#include "item_json.h"

#include "json_writer.h"
#include "record_fields.h"

namespace qlv::cli {

namespace {

void AppendBool(std::string &out, bool value)
{
    out.append(value ? "true" : "false");
}

// Counts the columns of an item's codes in the order they come, so that an item of many codes is
// not counted from its start for each.
class TColumnCounter {
public:
    TColumnCounter(const TCodeItem &item, const TTextPosition &position)
        : m_text(item.Text)
        , m_column(position.Column)
    {
    }

    std::uint64_t ColumnOf(std::string_view code)
    {
        const auto at = static_cast<std::size_t>(code.data() - m_text.data());
        m_column += CountCharacters(m_text.substr(m_counted, at - m_counted));
        m_counted = at;
        return m_column;
    }

private:
    std::string_view m_text;
    std::uint64_t m_column;
    std::size_t m_counted = 0;
};

// An option as {"column":C,"code":"...","slot":S}: its column, that of the item and the
// characters between the item's start and the code. A code cut between parts is opened by one part
// and closed by another; codes are letters and digits, which need no escaping.
void OpenOption(std::string &out, const TOptionRead &option, TColumnCounter &columns)
{
    out.append("{\"column\":");
    AppendJsonInt(out, static_cast<long long>(columns.ColumnOf(option.Code)));
    out.append(",\"code\":\"");
    out.append(option.Code);
}

void CloseOption(std::string &out, const TOptionRead &option)
{
    out.append("\",\"slot\":");
    if (option.Slot)
        AppendJsonInt(out, *option.Slot);
    else
        out.append("null");
    out.push_back('}');
}

// An option, or the piece of one that the part holds: opened unless it goes on from the part
// before, closed unless it goes on in the next.
void AppendOption(std::string &out, const TOptionRead &option, bool continued, bool goesOn,
                  TColumnCounter &columns)
{
    if (continued)
        out.append(option.Code);
    else
        OpenOption(out, option, columns);
    if (!goesOn)
        CloseOption(out, option);
}

void AppendLevels(std::string &out, const std::vector<int> &levels, std::size_t &elements)
{
    for (int level : levels) {
        if (elements++ > 0)
            out.push_back(',');
        AppendJsonInt(out, level);
    }
}

std::string_view MarkName(TMark mark)
{
    switch (mark) {
    case TMark::Private: return "\"private\"";
    case TMark::Undecided: return "\"undecided\"";
    case TMark::Unpaid: return "\"unpaid\"";
    case TMark::None: break;
    }
    return "null";
}

} // namespace

void AppendItemJson(std::string &out, const TCodeItem &item, const TTextPosition &position)
{
    std::size_t elements = 0;
    AppendItemPartJson(out, item, position, elements);
}

void AppendItemPartJson(std::string &out, const TCodeItem &item, const TTextPosition &position,
                        std::size_t &elements)
{
    if (!item.Continued) {
        out.append("{\"line\":");
        AppendJsonInt(out, static_cast<long long>(position.Line));
        out.append(",\"column\":");
        AppendJsonInt(out, static_cast<long long>(position.Column));
        out.append(",\"key\":");
        AppendJsonString(out, item.Key);
        out.append(",\"category\":");
        if (!item.Category) {
            out.append("null}");
            return;
        }
        AppendJsonInt(out, *item.Category);
        out.append(",\"not_participating\":");
        AppendBool(out, item.NotParticipating);
        out.append(",\"options\":[");
        elements = 0;
    }
    TColumnCounter columns(item, position);
    for (std::size_t k = 0; k < item.Options.size(); ++k) {
        const bool continued = k == 0 && item.OptionContinued();
        if (!continued && elements++ > 0)
            out.push_back(',');
        AppendOption(out, item.Options[k], continued,
                     k + 1 == item.Options.size() && item.OptionGoesOn(), columns);
    }
    if (item.Passes(TItemStage::Options)) {
        out.append("],\"future_option\":");
        if (!item.FutureOption)
            out.append("null");
    }
    if (item.FutureOption)
        AppendOption(out, *item.FutureOption, item.FutureOptionContinued(),
                     item.FutureOptionGoesOn(), columns);
    if (item.Passes(TItemStage::FutureOption)) {
        out.append(",\"mark\":");
        out.append(MarkName(item.Mark));
        out.append(",\"levels\":[");
        elements = 0;
    }
    AppendLevels(out, item.Levels, elements);
    // The digits of an age go on from the part before when the part starts in them (a part that
    // starts in them holds some: an age is cut only where more digits follow); they need no
    // escaping.
    if (item.Passes(TItemStage::Levels))
        out.append(item.Age.empty() ? "],\"age\":null" : "],\"age\":\"");
    out.append(item.Age);
    if (!item.Age.empty() && item.Passes(TItemStage::Age))
        out.push_back('"');
    if (item.Passes(TItemStage::Age)) {
        out.append(",\"future\":");
        AppendBool(out, item.Future);
        out.append(",\"future_levels\":[");
        elements = 0;
    }
    AppendLevels(out, item.FutureLevels, elements);
    if (item.Passes(TItemStage::FutureLevels)) {
        out.append("],\"paid\":");
        AppendBool(out, item.Paid);
        out.push_back('}');
    }
}

namespace {

void AppendFlags(std::string &out, const bool *flags, int count)
{
    out.push_back('[');
    bool first = true;
    for (int index = 0; index < count; ++index) {
        if (!flags[index])
            continue;
        if (!first)
            out.push_back(',');
        AppendJsonInt(out, index);
        first = false;
    }
    out.push_back(']');
}

} // namespace

void AppendRecordJson(std::string &out, const TAnswerRecord &r)
{
    char separator = '{';
    for (const TRecordField &field : RecordFields) {
        out.push_back(separator);
        separator = ',';
        // The names are plain ASCII, which JSON takes as it is.
        out.push_back('"');
        out.append(field.Name);
        out.append("\":");
        switch (field.Kind) {
        case TRecordFieldKind::Flag:
            AppendBool(out, r.*field.Flag);
            break;
        case TRecordFieldKind::Modifier:
            out.push_back('"');
            out.append(ModifierNames[r.Modifier < ModifierNames.size() ? r.Modifier : mdNone]);
            out.push_back('"');
            break;
        case TRecordFieldKind::Levels:
            AppendFlags(out, (r.*field.Levels).data(), LevelCount);
            break;
        case TRecordFieldKind::Options:
            AppendFlags(out, (r.*field.Options).data(), OptionSlotCount);
            break;
        case TRecordFieldKind::Age:
            AppendJsonInt(out, r.Age);
            break;
        }
    }
    out.push_back('}');
}

void AppendRecordsJson(std::string &out, const TAnswerRecords &records, bool compact)
{
    out.push_back('[');
    for (int category = 0; category < CategoryCount; ++category) {
        if (category > 0)
            out.push_back(',');
        if (!compact)
            out.push_back('\n');
        AppendRecordJson(out, records[category]);
    }
    if (!compact)
        out.push_back('\n');
    out.push_back(']');
}

} // namespace qlv::cli
