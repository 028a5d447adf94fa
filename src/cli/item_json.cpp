#include "cli/item_json.h"

#include "cli/json_writer.h"

namespace qlv::cli {

namespace {

void AppendBool(std::string &out, bool value)
{
    out.append(value ? "true" : "false");
}

// An option's column: the item's, and the characters between the item's start and the code.
void AppendOption(std::string &out, const TCodeItem &item, const TOptionRead &option,
                  const TTextPosition &position)
{
    out.append("{\"column\":");
    AppendJsonInt(out, static_cast<long long>(
                           position.Column
                           + CountCharacters(item.Text.substr(
                               0, static_cast<std::size_t>(option.Code.data() - item.Text.data())))));
    out.append(",\"code\":");
    AppendJsonString(out, option.Code);
    out.append(",\"slot\":");
    if (option.Slot)
        AppendJsonInt(out, *option.Slot);
    else
        out.append("null");
    out.push_back('}');
}

void AppendLevels(std::string &out, const std::vector<int> &levels)
{
    out.push_back('[');
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (k > 0)
            out.push_back(',');
        AppendJsonInt(out, levels[k]);
    }
    out.push_back(']');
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
    for (std::size_t k = 0; k < item.Options.size(); ++k) {
        if (k > 0)
            out.push_back(',');
        AppendOption(out, item, item.Options[k], position);
    }
    out.append("],\"future_option\":");
    if (item.FutureOption)
        AppendOption(out, item, *item.FutureOption, position);
    else
        out.append("null");
    out.append(",\"mark\":");
    out.append(MarkName(item.Mark));
    out.append(",\"levels\":");
    AppendLevels(out, item.Levels);
    out.append(",\"age\":");
    if (item.Age.empty())
        out.append("null");
    else
        AppendJsonString(out, item.Age);
    out.append(",\"future\":");
    AppendBool(out, item.Future);
    out.append(",\"future_levels\":");
    AppendLevels(out, item.FutureLevels);
    out.append(",\"paid\":");
    AppendBool(out, item.Paid);
    out.push_back('}');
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

std::string_view ModifierName(TModifier modifier)
{
    switch (modifier) {
    case mdUndecided: return "\"undecided\"";
    case mdNotParticipating: return "\"not_participating\"";
    case mdPrivate: return "\"private\"";
    case mdNone: break;
    }
    return "\"none\"";
}

} // namespace

void AppendRecordsJson(std::string &out, const TAnswerRecords &records, bool compact)
{
    out.push_back('[');
    for (int category = 0; category < CategoryCount; ++category) {
        const TAnswerRecord &r = records[category];
        if (category > 0)
            out.push_back(',');
        if (!compact)
            out.push_back('\n');
        out.append("{\"modifier\":");
        out.append(ModifierName(r.Modifier));
        out.append(",\"levels\":");
        AppendFlags(out, r.Levels.data(), LevelCount);
        out.append(",\"options\":");
        AppendFlags(out, r.Options.data(), OptionSlotCount);
        out.append(",\"future_on\":");
        AppendBool(out, r.FutureOn);
        out.append(",\"future_levels\":");
        AppendFlags(out, r.FutureLevels.data(), LevelCount);
        out.append(",\"future_options\":");
        AppendFlags(out, r.FutureOptions.data(), OptionSlotCount);
        out.append(",\"paid\":");
        AppendBool(out, r.Paid);
        out.append(",\"age\":");
        AppendJsonInt(out, r.Age);
        out.push_back('}');
    }
    if (!compact)
        out.push_back('\n');
    out.push_back(']');
}

} // namespace qlv::cli
