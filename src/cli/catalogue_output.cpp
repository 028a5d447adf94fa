#include "catalogue_output.h"

#include "catalogue/program_texts.h"
#include "json_writer.h"
#include "description/description.h"

namespace qlv::cli {

const std::array<std::string_view, OptionListCount> OptionListNames{
    "Mucks",     "PhileCharacters", "TransformationCharacters", "Occupations", "OperatingSystems",
    "Interests", "Pets",            "Genders",                  "WebPage",     "Games",
};

namespace {

void AppendLine(std::string &out, std::initializer_list<std::string_view> parts)
{
    for (std::string_view part : parts)
        out.append(part);
    out.push_back('\n');
}

} // namespace

void AppendCatalogueText(std::string &out, TLanguage language)
{
    // The English listing names each option list as the JSON output does; the Russian one stays
    // in Russian throughout.
    const bool namesOptionLists = language == TLanguage::English;
    const TCategories &categories = CategoriesOf(language);
    const TOptionLists &lists = OptionListsOf(language);

    out.append(Texts::LevelSymbolsHeading.In(language));
    for (std::string_view symbol : LevelSymbols) {
        out.append(" \"");
        out.append(symbol);
        out.push_back('"');
    }
    out.push_back('\n');
    AppendLine(out, {Texts::MarksHeading.In(language)});
    AppendLine(out, {"\t!\t", Texts::NotParticipating.In(language)});
    AppendLine(out, {"\t?\t", Texts::Undecided.In(language)});
    AppendLine(out, {"\t#\t", Texts::Private.In(language)});
    AppendLine(out, {"\t>\t", Texts::FutureHeading.In(language)});
    AppendLine(out, {"\t$\t", Texts::Paid.In(language)});

    for (int index = 0; index < CategoryCount; ++index) {
        const TCategory &category = categories[index];
        out.push_back('\n');
        AppendLine(out, {category.Key, "\t", category.Title});
        AppendLine(out, {"\t", category.Question});
        for (int level = 0; level < LevelCount; ++level) {
            if (category.Answers[level].empty())
                continue;
            // RL writes its one answer as the unpaid mark, not as a level symbol.
            const std::string_view symbol = index == RealLifeCategory ? "*" : LevelSymbols[level];
            AppendLine(out, {"\t", symbol, "\t", category.Answers[level]});
        }
        if (const auto list = OptionListOf(index)) {
            const std::string_view heading = Texts::OptionsHeading.In(language);
            if (namesOptionLists)
                AppendLine(out, {"\t", heading, " (", OptionListNames[*list], "):"});
            else
                AppendLine(out, {"\t", heading, ":"});
            const int count = OptionCount(lists[*list]);
            for (int slot = 0; slot < count; ++slot)
                AppendLine(out, {"\t", lists[*list][slot].Code, "\t", lists[*list][slot].Text});
        }
    }
}

void AppendCatalogueJson(std::string &out, TLanguage language)
{
    const TCategories &categories = CategoriesOf(language);
    const TOptionLists &lists = OptionListsOf(language);

    out.append("{\"level_symbols\":[");
    for (int level = 0; level < LevelCount; ++level) {
        if (level > 0)
            out.push_back(',');
        AppendJsonString(out, LevelSymbols[level]);
    }
    out.append("],\n\"categories\":[");
    for (int index = 0; index < CategoryCount; ++index) {
        const TCategory &category = categories[index];
        out.append(index > 0 ? ",\n" : "\n");
        out.append("{\"key\":");
        AppendJsonString(out, category.Key);
        out.append(",\"title\":");
        AppendJsonString(out, category.Title);
        out.append(",\"question\":");
        AppendJsonString(out, category.Question);
        out.append(",\"answers\":[");
        for (int level = 0; level < LevelCount; ++level) {
            if (level > 0)
                out.push_back(',');
            AppendJsonString(out, category.Answers[level]);
        }
        out.append("]}");
    }
    out.append("],\n\"option_lists\":[");
    for (int list = 0; list < OptionListCount; ++list) {
        out.append(list > 0 ? ",\n" : "\n");
        out.append("{\"name\":");
        AppendJsonString(out, OptionListNames[list]);
        out.append(",\"options\":[");
        const int count = OptionCount(lists[list]);
        for (int slot = 0; slot < count; ++slot) {
            if (slot > 0)
                out.push_back(',');
            out.append("{\"text\":");
            AppendJsonString(out, lists[list][slot].Text);
            out.append(",\"code\":");
            AppendJsonString(out, lists[list][slot].Code);
            out.push_back('}');
        }
        out.append("]}");
    }
    out.append("],\n\"option_list_of\":[");
    for (int index = 0; index < CategoryCount; ++index) {
        if (index > 0)
            out.push_back(',');
        if (const auto list = OptionListOf(index))
            AppendJsonInt(out, *list);
        else
            out.append("null");
    }
    out.append("]}\n");
}

} // namespace qlv::cli
