// Numbers in messages: grouped by thousands, with the noun in the form the number asks for.

#include "catalogue/counted_text.h"

#include "catalogue/program_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace qlv {
namespace {

TEST(GroupedNumber, GroupsThousandsAsEachLanguageWritesThem)
{
    const struct {
        std::uint64_t number;
        const char *english;
        const char *russian;
    } cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1,000", "1\u00A0000"},
        {1494918, "1,494,918", "1\u00A0494\u00A0918"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615",
         "18\u00A0446\u00A0744\u00A0073\u00A0709\u00A0551\u00A0615"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GroupedNumber(c.number, TLanguage::English), c.english);
        EXPECT_EQ(GroupedNumber(c.number, TLanguage::Russian), c.russian);
    }
}

TEST(CountedText, TakesTheFormTheNumberAsksFor)
{
    const TCountedText more{Texts::MoreNotesOne, Texts::MoreNotesFew, Texts::MoreNotesMany};
    const struct {
        std::uint64_t count;
        TLanguage language;
        const char *text;
    } cases[] = {
        {1, TLanguage::English, "… and 1 more note"},
        {2, TLanguage::English, "… and 2 more notes"},
        {1000, TLanguage::English, "… and 1,000 more notes"},
        {1, TLanguage::Russian, "… и ещё 1 замечание"},
        {2, TLanguage::Russian, "… и ещё 2 замечания"},
        {4, TLanguage::Russian, "… и ещё 4 замечания"},
        {5, TLanguage::Russian, "… и ещё 5 замечаний"},
        {11, TLanguage::Russian, "… и ещё 11 замечаний"},
        {12, TLanguage::Russian, "… и ещё 12 замечаний"},
        {14, TLanguage::Russian, "… и ещё 14 замечаний"},
        {21, TLanguage::Russian, "… и ещё 21 замечание"},
        {22, TLanguage::Russian, "… и ещё 22 замечания"},
        {25, TLanguage::Russian, "… и ещё 25 замечаний"},
        {101, TLanguage::Russian, "… и ещё 101 замечание"},
        {111, TLanguage::Russian, "… и ещё 111 замечаний"},
        {1494918, TLanguage::Russian, "… и ещё 1\u00A0494\u00A0918 замечаний"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountedText(more, c.count, c.language), c.text) << c.count;
}

} // namespace
} // namespace qlv
