#include "cli/item_json.h"

#include "cli/json_writer.h"

namespace qlv::cli {

namespace {

void AppendBool(std::string &out, bool value)
{
    out.append(value ? "true" : "false");
}

void AppendOption(std::string &out, const TOptionRead &option)
{
    out.append("{\"code\":");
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

void AppendItemJson(std::string &out, const TCodeItem &item)
{
    out.append("{\"key\":");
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
        AppendOption(out, item.Options[k]);
    }
    out.append("],\"future_option\":");
    if (item.FutureOption)
        AppendOption(out, *item.FutureOption);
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

} // namespace qlv::cli
