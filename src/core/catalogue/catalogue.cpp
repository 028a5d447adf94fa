#include "catalogue/catalogue.h"

namespace qlv {

constexpr TLevelSymbols LevelSymbols{"++++", "+++", "++", "+", "", "-", "--"};

const TCategories &CategoriesOf(TLanguage language)
{
    return language == TLanguage::Russian ? RussianCategories : EnglishCategories;
}

const TOptionLists &OptionListsOf(TLanguage language)
{
    return language == TLanguage::Russian ? RussianOptionLists : EnglishOptionLists;
}

int OptionCount(const TOptionList &list)
{
    int count = 0;
    while (count < OptionSlotCount && !list[count].Text.empty())
        ++count;
    return count;
}

std::optional<int> FindCategory(const TCategories &categories, std::string_view key)
{
    for (int i = 0; i < CategoryCount; ++i) {
        if (categories[i].Key == key)
            return i;
    }
    return std::nullopt;
}

} // namespace qlv
