// Checks the catalogue data of both language halves: shape, keys, codes, a few texts that are easy
// to mistype, and that every text can be written in Windows-1251.

#include "catalogue/catalogue.h"
#include "text/utf8.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qlv {
namespace {

using testsupport::TCp1251Converter;

constexpr std::array<std::string_view, CategoryCount> CatalogueKeys{
    "QLV", "A", "B", "D", "U", "G", "L", "F", "M", "P", "W",
    "S", "T", "RL", "a", "c", "e", "h", "i", "l", "p", "s"};

constexpr std::array<TLanguage, 2> BothLanguages{TLanguage::English, TLanguage::Russian};

const char *NameOf(TLanguage language)
{
    return language == TLanguage::English ? "English" : "Russian";
}

std::string KeyOf(int category)
{
    return std::string(CatalogueKeys[category]);
}

class TCatalogueHalf : public testing::TestWithParam<TLanguage> {
protected:
    const TCategories &Categories() const { return CategoriesOf(GetParam()); }
    const TOptionLists &OptionLists() const { return OptionListsOf(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Halves, TCatalogueHalf, testing::ValuesIn(BothLanguages),
                         [](const testing::TestParamInfo<TLanguage> &info) {
                             return std::string(NameOf(info.param));
                         });

TEST(LevelSymbols, AreFourPlusGradesTheNeutralEmptyTextAndTwoMinusGrades)
{
    const TLevelSymbols expected{"++++", "+++", "++", "+", "", "-", "--"};
    EXPECT_EQ(LevelSymbols, expected);
    EXPECT_TRUE(LevelSymbols[NeutralLevel].empty());
}

TEST_P(TCatalogueHalf, KeysStandInCatalogueOrder)
{
    for (int c = 0; c < CategoryCount; ++c)
        EXPECT_EQ(Categories()[c].Key, CatalogueKeys[c]) << "category " << c;
}

TEST_P(TCatalogueHalf, EveryCategoryHasTitleQuestionAndTheAnswersOfItsKind)
{
    for (int c = 0; c < CategoryCount; ++c) {
        SCOPED_TRACE("category " + KeyOf(c));
        const TCategory &category = Categories()[c];
        EXPECT_FALSE(category.Title.empty());
        EXPECT_FALSE(category.Question.empty());
        EXPECT_FALSE(category.Key.empty());
        for (int slot = 0; slot < LevelCount; ++slot) {
            // RL offers only its slot-0 answer (written as "*"); l is answered by its list alone.
            const bool offered = c == LikesCategory ? false
                                 : c == RealLifeCategory ? slot == 0
                                                         : true;
            EXPECT_EQ(!category.Answers[slot].empty(), offered) << "slot " << slot;
        }
    }
}

TEST(CatalogueHalves, HaveTheSameKeysAndTheSameEmptyAnswerSlots)
{
    for (int c = 0; c < CategoryCount; ++c) {
        SCOPED_TRACE("category " + KeyOf(c));
        EXPECT_EQ(EnglishCategories[c].Key, RussianCategories[c].Key);
        for (int slot = 0; slot < LevelCount; ++slot) {
            EXPECT_EQ(EnglishCategories[c].Answers[slot].empty(),
                      RussianCategories[c].Answers[slot].empty())
                << "slot " << slot;
        }
    }
}

// A Russian half copied from the English one would pass every shape check; this one would not.
TEST(CatalogueHalves, TitlesAndQuestionsAreTranslated)
{
    for (int c = 0; c < CategoryCount; ++c) {
        SCOPED_TRACE("category " + KeyOf(c));
        EXPECT_NE(EnglishCategories[c].Title, RussianCategories[c].Title);
        EXPECT_NE(EnglishCategories[c].Question, RussianCategories[c].Question);
    }
}

struct TLookupCase {
    std::string_view key;
    std::optional<int> expected;
};

TEST_P(TCatalogueHalf, FindsKeysByExactCaseSensitiveMatch)
{
    const TLookupCase cases[] = {
        {"a", AgeCategory},
        {"A", 1},
        {"L", 6},
        {"l", LikesCategory},
        {"P", 9},
        {"p", 20},
        {"S", 11},
        {"s", SexCategory},
        {"QLV", QlvCategory},
        {"RL", RealLifeCategory},
        {"i", InternetCategory},
        {"R", std::nullopt},
        {"Q", std::nullopt},
        {"", std::nullopt},
        {"qlv", std::nullopt},
        {"rl", std::nullopt},
        {"QLV ", std::nullopt},
        {"AA", std::nullopt},
    };
    for (const TLookupCase &lookup : cases)
        EXPECT_EQ(FindCategory(Categories(), lookup.key), lookup.expected)
            << '"' << lookup.key << '"';
}

TEST(OptionListOf, MapsTheTenCategoriesWithAListAndNoOther)
{
    const std::array<std::optional<int>, CategoryCount> expected{
        std::nullopt,                 // QLV
        std::nullopt,                 // A
        std::nullopt,                 // B
        std::nullopt,                 // D
        std::nullopt,                 // U
        GamesList,                    // G
        std::nullopt,                 // L
        std::nullopt,                 // F
        MucksList,                    // M
        PhileCharactersList,          // P
        std::nullopt,                 // W
        std::nullopt,                 // S
        TransformationCharactersList, // T
        OccupationsList,              // RL
        std::nullopt,                 // a
        OperatingSystemsList,         // c
        std::nullopt,                 // e
        std::nullopt,                 // h
        WebPageList,                  // i
        InterestsList,                // l
        PetsList,                     // p
        GendersList,                  // s
    };
    for (int c = 0; c < CategoryCount; ++c)
        EXPECT_EQ(OptionListOf(c), expected[c]) << "category " << KeyOf(c);
    EXPECT_EQ(OptionListOf(-1), std::nullopt);
    EXPECT_EQ(OptionListOf(CategoryCount), std::nullopt);
}

struct TListCase {
    const char *name;
    int count;
    std::vector<std::string_view> codes;
};

// Indexed by option list.
const std::array<TListCase, OptionListCount> &ListCases()
{
    static const std::array<TListCase, OptionListCount> cases{{
        {"Mucks", 6, {"a", "t", "s", "d", "f", "e"}},
        {"PhileCharacters", 16,
         {"n", "s", "c", "a", "t", "m", "r", "z", "g", "k", "v", "w", "i", "u", "o", "x"}},
        {"TransformationCharacters", 21,
         {"s", "n", "c", "a", "g", "i", "m", "p", "r", "t", "z",
          "e", "h", "b", "k", "v", "w", "i", "u", "o", "x"}},
        {"Occupations", 24,
         {"A", "BM", "C", "CI", "CT", "E", "ET", "F", "FB", "GP", "L", "LW",
          "M", "MA", "MC", "MH", "RB", "S", "TH", "TI", "VM", "AT", "U", "HM"}},
        {"OperatingSystems", 12, {"a", "b", "d", "l", "m", "w", "n", "x", "o", "u", "v", "f"}},
        {"Interests", 34,
         {"a", "c", "i", "j", "m", "n", "p", "r", "s", "t", "w", "x", "z", "1", "2", "3", "4",
          "5", "6", "7", "8", "9", "b", "d", "e", "f", "g", "h", "k", "l", "q", "u", "v", "y"}},
        {"Pets", 8, {"d", "c", "b", "i", "s", "f", "l", "t"}},
        {"Genders", 2, {"m", "f"}},
        {"WebPage", 2, {"w", "t"}},
        {"Games", 12, {"t", "a", "j", "p", "g", "c", "o", "b", "k", "v", "s", "e"}},
    }};
    return cases;
}

TEST_P(TCatalogueHalf, OptionListsHaveTheirEntriesThenOnlyEmptySlots)
{
    for (int l = 0; l < OptionListCount; ++l) {
        const TListCase &expected = ListCases()[l];
        SCOPED_TRACE(expected.name);
        ASSERT_EQ(expected.codes.size(), std::size_t(expected.count)); // the table itself
        const TOptionList &list = OptionLists()[l];
        EXPECT_EQ(OptionCount(list), expected.count);
        for (int slot = 0; slot < OptionSlotCount; ++slot) {
            if (slot < expected.count) {
                EXPECT_FALSE(list[slot].Text.empty()) << "slot " << slot;
                EXPECT_EQ(list[slot].Code, expected.codes[slot]) << "slot " << slot;
            } else {
                EXPECT_TRUE(list[slot].Text.empty()) << "slot " << slot;
                EXPECT_TRUE(list[slot].Code.empty()) << "slot " << slot;
            }
        }
    }
}

bool IsLower(char ch) { return ch >= 'a' && ch <= 'z'; }
bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool HasCodeShape(int list, std::string_view code)
{
    if (list == OccupationsList)
        return (code.size() == 1 || code.size() == 2) && IsUpper(code[0]) && IsUpper(code.back());
    if (code.size() != 1)
        return false;
    return IsLower(code[0]) || (list == InterestsList && IsDigit(code[0]));
}

TEST_P(TCatalogueHalf, CodesHaveTheirListsShapeAndAreDistinctWithinAList)
{
    for (int l = 0; l < OptionListCount; ++l) {
        SCOPED_TRACE(ListCases()[l].name);
        const TOptionList &list = OptionLists()[l];
        const int count = OptionCount(list);
        for (int slot = 0; slot < count; ++slot) {
            EXPECT_TRUE(HasCodeShape(l, list[slot].Code))
                << "slot " << slot << " code \"" << list[slot].Code << '"';
            for (int other = slot + 1; other < count; ++other) {
                // The one shared code: a reader takes the first match, slot 5.
                const bool allowed = l == TransformationCharactersList && slot == 5 && other == 17;
                EXPECT_EQ(list[slot].Code == list[other].Code, allowed)
                    << "slots " << slot << " and " << other;
            }
        }
    }
}

TEST_P(TCatalogueHalf, TransformationCharactersAreThePhileCharactersAndFiveMore)
{
    const TOptionList &philes = OptionLists()[PhileCharactersList];
    const TOptionList &transformations = OptionLists()[TransformationCharactersList];
    const int transformationCount = OptionCount(transformations);

    std::set<std::pair<std::string_view, std::string_view>> phileEntries;
    for (int slot = 0; slot < OptionCount(philes); ++slot) {
        phileEntries.insert({philes[slot].Text, philes[slot].Code});
        bool found = false;
        for (int t = 0; t < transformationCount; ++t) {
            found = found || (transformations[t].Text == philes[slot].Text
                              && transformations[t].Code == philes[slot].Code);
        }
        EXPECT_TRUE(found) << "character " << philes[slot].Text << " missing or with another code";
    }

    std::vector<std::string_view> extraCodes;
    for (int t = 0; t < transformationCount; ++t) {
        if (!phileEntries.contains({transformations[t].Text, transformations[t].Code}))
            extraCodes.push_back(transformations[t].Code);
    }
    EXPECT_EQ(extraCodes, (std::vector<std::string_view>{"i", "p", "e", "h", "b"}));
    // Slots 5 and 17 share the code i but are two characters.
    EXPECT_NE(transformations[5].Text, transformations[17].Text);
}

// Names of worlds and operating systems stay as they are; every other option is translated.
TEST(CatalogueHalves, OptionTextsAreTranslatedExceptNames)
{
    for (int l = 0; l < OptionListCount; ++l) {
        SCOPED_TRACE(ListCases()[l].name);
        for (int slot = 0; slot < OptionCount(EnglishOptionLists[l]); ++slot) {
            const bool same = l == OperatingSystemsList || (l == MucksList && slot < 5);
            EXPECT_EQ(EnglishOptionLists[l][slot].Text == RussianOptionLists[l][slot].Text, same)
                << "slot " << slot << ": " << EnglishOptionLists[l][slot].Text;
        }
    }
}

constexpr int TitleField = -2;
constexpr int QuestionField = -1;

struct TCategoryTextCase {
    TLanguage language;
    int category;
    int field; // TitleField, QuestionField or an answer slot
    std::string_view expected;
};

TEST(CatalogueTexts, QuotedCategoryTextsAreStoredExactly)
{
    const TCategoryTextCase cases[] = {
        {TLanguage::English, 4, 1, "I've got all or almost all disks with QLV misic."},
        {TLanguage::English, 4, 5,
         "I havent't got any QLV related music, but maybe I'll get it one day."},
        {TLanguage::English, 10, 3, " I've written, but not realeased, some things..."},
        {TLanguage::English, 9, 3,
         "I read AMoP, Acceptance, and NC-17 \"The Longest Walk\" regularly..."},
        {TLanguage::English, 9, 5, "Uhhh, this is getting a little digusting..."},
        {TLanguage::English, 9, 6, "I am reporting all of you to the authorites."},
        {TLanguage::English, 20, 0, "My household has been leagally termed a zoo."},
        {TLanguage::English, 3, 0, "Can you say \"dedicated drive\"?"},
        {TLanguage::English, 21, 1, "Just call me \"Lucky\"."},
        {TLanguage::English, 0, 2, "QLViaWoL!"},
        {TLanguage::English, 8, TitleField, "Mucking, Mushing, and wading through the MUD"},
        {TLanguage::English, 6, TitleField, "The QLV-L"},
        {TLanguage::English, 21, QuestionField,
         "Ok, this one'll probably be balked on a lot, but everyone needs to know your gender. "
         "It's embarassing to guess wrong. Remember the # modifier to keep your sex life "
         "private..."},
        {TLanguage::English, 13, 0, "Someone hasn't picked me up and started paying me for it."},
        {TLanguage::English, 14, 6, "Under 10 years"},
        {TLanguage::Russian, 6, TitleField, "QLV-L"},
        {TLanguage::Russian, 14, QuestionField, "Сколько вам лет?"},
        {TLanguage::Russian, 14, 0, "Больше 60 лет"},
        {TLanguage::Russian, 14, 6, "Меньше 10 лет"},
        {TLanguage::Russian, 13, QuestionField,
         "Знаете, реальная жизнь - это то, что бывает, когда вы не за компьютером. Чем вы "
         "занимаетесь в реальной жизни?"},
        {TLanguage::Russian, 13, 0, "Мне еще никто ничего не платит, пока."},
        {TLanguage::Russian, 16, 3, "Окончил(а) ПТУ/колледж или незаконченное высшее"},
        {TLanguage::Russian, 16, 6, "Начальное образование или вообще не ходил(а) в школу"},
    };
    for (const TCategoryTextCase &text : cases) {
        const TCategory &category = CategoriesOf(text.language)[text.category];
        const std::string_view stored = text.field == TitleField ? category.Title
                                        : text.field == QuestionField
                                            ? category.Question
                                            : category.Answers[text.field];
        EXPECT_EQ(stored, text.expected) << NameOf(text.language) << ' ' << KeyOf(text.category)
                                         << " field " << text.field;
    }
}

struct TOptionTextCase {
    TLanguage language;
    int list;
    int slot;
    std::string_view expected;
};

TEST(CatalogueTexts, QuotedOptionTextsAreStoredExactly)
{
    const TOptionTextCase cases[] = {
        {TLanguage::English, MucksList, 5, "Anything else..."},
        {TLanguage::English, OccupationsList, 21, "I'm a jack of all trades!"},
        {TLanguage::English, InterestsList, 11, "X-Files (or anything Sci-Fi)"},
        {TLanguage::English, WebPageList, 1, "And it mentions QLV"},
        {TLanguage::English, GamesList, 11, "Other..."},
        {TLanguage::Russian, MucksList, 1, "QLVMuck"},
        {TLanguage::Russian, MucksList, 5, "Что-то другое"},
        {TLanguage::Russian, OccupationsList, 9, "Гос. служба и общественная деятельность"},
        {TLanguage::Russian, InterestsList, 25, "Фэнтэзи"},
        // The abbreviation in Cyrillic letters, not the Latin QLV.
        {TLanguage::Russian, WebPageList, 1, "В ней упоминается КЛВ"},
        {TLanguage::Russian, GamesList, 11, "Что-то другое..."},
        {TLanguage::Russian, OperatingSystemsList, 6, "Windows 95/98/ME/NT"},
    };
    for (const TOptionTextCase &text : cases) {
        EXPECT_EQ(OptionListsOf(text.language)[text.list][text.slot].Text, text.expected)
            << NameOf(text.language) << ' ' << ListCases()[text.list].name << " slot " << text.slot;
    }
}

struct TLabelledText {
    std::string label;
    std::string_view text;
};

std::vector<TLabelledText> AllCatalogueTexts()
{
    std::vector<TLabelledText> texts;
    for (int level = 0; level < LevelCount; ++level)
        texts.push_back({"LevelSymbols[" + std::to_string(level) + "]", LevelSymbols[level]});
    for (TLanguage language : BothLanguages) {
        const std::string half = NameOf(language);
        for (int c = 0; c < CategoryCount; ++c) {
            const TCategory &category = CategoriesOf(language)[c];
            const std::string prefix = half + " category " + std::to_string(c) + ' ';
            texts.push_back({prefix + "Title", category.Title});
            texts.push_back({prefix + "Question", category.Question});
            for (int slot = 0; slot < LevelCount; ++slot)
                texts.push_back(
                    {prefix + "answer " + std::to_string(slot), category.Answers[slot]});
            texts.push_back({prefix + "Key", category.Key});
        }
        for (int l = 0; l < OptionListCount; ++l) {
            for (int slot = 0; slot < OptionSlotCount; ++slot) {
                const TOption &option = OptionListsOf(language)[l][slot];
                const std::string prefix = half + ' ' + ListCases()[l].name + " slot "
                                           + std::to_string(slot) + ' ';
                texts.push_back({prefix + "Text", option.Text});
                texts.push_back({prefix + "Code", option.Code});
            }
        }
    }
    return texts;
}

// The check below must be able to fail, or the test over all texts proves nothing (the UTF-8
// check is tested in utf8_test).
TEST(CatalogueEncoding, CheckersRejectWhatWindows1251CannotHold)
{
    TCp1251Converter converter;
    ASSERT_TRUE(converter.IsOpen());
    EXPECT_TRUE(converter.Converts("Ёж «и» ёлка — №1…"));
    EXPECT_FALSE(converter.Converts("café"));
    EXPECT_FALSE(converter.Converts("\xE2\x9C\x93")); // a check mark
}

TEST(CatalogueEncoding, EveryTextIsUtf8ThatConvertsToWindows1251)
{
    const std::vector<TLabelledText> texts = AllCatalogueTexts();
    EXPECT_EQ(texts.size(), 1807u);
    TCp1251Converter converter;
    ASSERT_TRUE(converter.IsOpen());
    for (const TLabelledText &entry : texts) {
        EXPECT_TRUE(IsValidUtf8(entry.text)) << entry.label << ": not UTF-8";
        EXPECT_TRUE(converter.Converts(entry.text))
            << entry.label << ": no Windows-1251 form for \"" << entry.text << '"';
    }
}

} // namespace
} // namespace qlv
