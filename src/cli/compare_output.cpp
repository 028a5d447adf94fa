#include "compare_output.h"

#include "item_json.h"
#include "json_writer.h"

#include <charconv>

namespace qlv::cli {

namespace {

// The shortest decimal that reads back as the same double.
void AppendJsonNumber(std::string &out, double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

} // namespace

void AppendComparisonText(std::string &out, const TCodeComparison &comparison,
                          const TAnswerRecords &first, const TAnswerRecords &second,
                          TLanguage language)
{
    for (int category = 0; category < CategoryCount; ++category) {
        const auto index = std::size_t(category);
        out.append(CategoriesOf(language)[index].Key);
        out.push_back('\t');
        out.append(VerdictSymbol(comparison.Categories[index].Verdict));
        out.push_back('\t');
        out.append(AnswerInWords(category, first[index], language));
        out.push_back('\t');
        out.append(AnswerInWords(category, second[index], language));
        out.push_back('\n');
    }
    out.append(ComparisonSummary(comparison, language));
    out.push_back('\n');
}

void AppendComparisonJson(std::string &out, const TCodeComparison &comparison,
                          const TAnswerRecords &first, const TAnswerRecords &second)
{
    out.append("{\"categories\":[");
    for (int category = 0; category < CategoryCount; ++category) {
        const auto index = std::size_t(category);
        const TCategoryComparison &c = comparison.Categories[index];
        out.append(category == 0 ? "\n" : ",\n");
        out.append("{\"key\":");
        AppendJsonString(out, EnglishCategories[index].Key);
        out.append(",\"verdict\":");
        AppendJsonString(out, VerdictName(c.Verdict));
        out.append(",\"closeness\":");
        if (c.Closeness)
            AppendJsonNumber(out, c.Closeness->Value());
        else
            out.append("null");
        out.append(",\"first\":");
        AppendRecordJson(out, first[index]);
        out.append(",\"second\":");
        AppendRecordJson(out, second[index]);
        out.push_back('}');
    }
    out.append("\n],\"same\":");
    AppendJsonInt(out, comparison.Same);
    out.append(",\"both_answered\":");
    AppendJsonInt(out, comparison.BothAnswered);
    out.append(",\"percent\":");
    if (comparison.Percent)
        AppendJsonInt(out, *comparison.Percent);
    else
        out.append("null");
    out.append("}\n");
}

} // namespace qlv::cli
