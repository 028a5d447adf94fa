#include "catalogue/counted_text.h"

#include <string_view>

namespace qlv {

std::string GroupedNumber(std::uint64_t number, TLanguage language)
{
    const std::string digits = std::to_string(number);
    const std::string_view separator = language == TLanguage::Russian ? "\u00A0" : ",";
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0)
            grouped.append(separator);
        grouped.push_back(digits[k]);
    }
    return grouped;
}

std::string CountedText(const TCountedText &text, std::uint64_t count, TLanguage language)
{
    const TBilingualText *form = &text.Many;
    if (language == TLanguage::Russian) {
        const std::uint64_t lastTwo = count % 100;
        const std::uint64_t last = count % 10;
        if (lastTwo < 11 || lastTwo > 14) {
            if (last == 1)
                form = &text.One;
            else if (last >= 2 && last <= 4)
                form = &text.Few;
        }
    } else if (count == 1) {
        form = &text.One;
    }
    std::string out(form->In(language));
    if (const std::size_t at = out.find("%1"); at != std::string::npos)
        out.replace(at, 2, GroupedNumber(count, language));
    return out;
}

} // namespace qlv
