#include "catalogue/catalogue.h"

namespace qlv {

constexpr TLevelSymbols LevelSymbols{"++++", "+++", "++", "+", "", "-", "--"};

namespace {

// Indexed by category; -1 where the category has no option list.
constexpr std::array<int, CategoryCount> OptionListIndex{
    -1,                           // QLV
    -1,                           // A
    -1,                           // B
    -1,                           // D
    -1,                           // U
    GamesList,                    // G
    -1,                           // L
    -1,                           // F
    MucksList,                    // M
    PhileCharactersList,          // P
    -1,                           // W
    -1,                           // S
    TransformationCharactersList, // T
    OccupationsList,              // RL
    -1,                           // a
    OperatingSystemsList,         // c
    -1,                           // e
    -1,                           // h
    WebPageList,                  // i
    InterestsList,                // l
    PetsList,                     // p
    GendersList,                  // s
};

} // namespace

const TCategories &CategoriesOf(Language language)
{
    return language == Language::Russian ? RussianCategories : EnglishCategories;
}

const TOptionLists &OptionListsOf(Language language)
{
    return language == Language::Russian ? RussianOptionLists : EnglishOptionLists;
}

std::optional<int> OptionListOf(int categoryIndex)
{
    if (categoryIndex < 0 || categoryIndex >= CategoryCount || OptionListIndex[categoryIndex] < 0)
        return std::nullopt;
    return OptionListIndex[categoryIndex];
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
