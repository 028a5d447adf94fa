#pragma once
// The code catalogue: level symbols, the 22 categories and the ten option lists, in English and
// Russian. Constant data in static storage; every text is UTF-8 and representable in Windows-1251.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qlv {

inline constexpr int LevelCount = 7;
inline constexpr int CategoryCount = 22;
inline constexpr int OptionListCount = 10;
inline constexpr int OptionSlotCount = 34;

// Level 4 is the neutral grade; its symbol is the empty text.
inline constexpr int NeutralLevel = 4;

// Category indices that rules name explicitly.
inline constexpr int QlvCategory = 0;
inline constexpr int RealLifeCategory = 13; // RL
inline constexpr int AgeCategory = 14;      // a
inline constexpr int InternetCategory = 18; // i
inline constexpr int LikesCategory = 19;    // l
inline constexpr int SexCategory = 21;      // s

// Option list indices.
inline constexpr int MucksList = 0;
inline constexpr int PhileCharactersList = 1;
inline constexpr int TransformationCharactersList = 2;
inline constexpr int OccupationsList = 3;
inline constexpr int OperatingSystemsList = 4;
inline constexpr int InterestsList = 5;
inline constexpr int PetsList = 6;
inline constexpr int GendersList = 7;
inline constexpr int WebPageList = 8;
inline constexpr int GamesList = 9;

// Interface language index: the selected row of the main window's language list.
enum class TLanguage : int { English = 0, Russian = 1 };

struct TCategory {
    std::string_view Title;
    std::string_view Question;
    std::array<std::string_view, LevelCount> Answers; // slot k belongs to level k; empty: not offered
    std::string_view Key;
};

struct TOption {
    std::string_view Text;
    std::string_view Code;
};

// 34 slots; the used entries stand first and the first slot with an empty Text ends the list.
using TOptionList = std::array<TOption, OptionSlotCount>;

using TLevelSymbols = std::array<std::string_view, LevelCount>;
using TCategories = std::array<TCategory, CategoryCount>;
using TOptionLists = std::array<TOptionList, OptionListCount>;

// "++++", "+++", "++", "+", "", "-", "--"
extern const TLevelSymbols LevelSymbols;

extern const TCategories RussianCategories;
extern const TCategories EnglishCategories;
extern const TOptionLists RussianOptionLists;
extern const TOptionLists EnglishOptionLists;

// The half of the catalogue that an interface language reads.
const TCategories &CategoriesOf(TLanguage language);
const TOptionLists &OptionListsOf(TLanguage language);

// The option list of each category by index; -1 where it has none.
inline constexpr std::array<int, CategoryCount> OptionListIndex{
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

// The option list of a category, or none for the twelve categories without one.
inline std::optional<int> OptionListOf(int categoryIndex)
{
    if (categoryIndex < 0 || categoryIndex >= CategoryCount || OptionListIndex[categoryIndex] < 0)
        return std::nullopt;
    return OptionListIndex[categoryIndex];
}

// Number of used entries: the slots before the first one whose Text is empty (at most 34).
int OptionCount(const TOptionList &list);

// The first category whose Key equals key exactly (case-sensitive), or none.
std::optional<int> FindCategory(const TCategories &categories, std::string_view key);

} // namespace qlv
