#include "answers/code_answers.h"

#include "answers/answer_rules.h"
#include "answers/code_composition.h"
#include "answer_sets.h"
#include "fan_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include <string>
#include <vector>

namespace qlv {
namespace {

std::string Located(const TAnswerNote &note)
{
    return std::to_string(note.Position.Line) + ":" + std::to_string(note.Position.Column) + " "
           + note.Message;
}

// The notes of a text as "LINE:COLUMN message", and its answers written back by TidyCode.
struct TRead {
    std::string tidy;
    std::vector<std::string> notes;
    std::vector<TAnswerNote> raw;
    TAnswerRecords records;
    bool carried = false;
};

TRead Read(std::string_view input, TLanguage language = TLanguage::English)
{
    TRead read;
    read.records = AnswersFromCode(
        input, language,
        [&read](const TAnswerNote &note) {
            read.notes.push_back(Located(note));
            read.raw.push_back(note);
        },
        &read.carried);
    read.tidy = TidyCode(read.records);
    return read;
}

// Reads a whole text with its own reader, keeping at most shownNotes of the code's notes.
std::vector<std::string> NotesShowing(std::string_view input, std::size_t shownNotes,
                                      TLanguage language = TLanguage::English)
{
    std::vector<std::string> notes;
    TJoinedTextBuffer buffer;
    buffer.Append(input);
    buffer.Finish();
    TAnswerReader reader(
        language, [&notes](const TAnswerNote &note) { notes.push_back(Located(note)); },
        shownNotes);
    reader.Read(buffer.Readable(), buffer, buffer.ReadableOffset());
    reader.Finish();
    return notes;
}

struct TCase {
    const char *input;
    const char *tidy;
    std::vector<std::string> notes;
};

void PrintTo(const TCase &c, std::ostream *os)
{
    *os << testing::PrintToString(std::string(c.input));
}

class TFindTheCode : public ::testing::TestWithParam<TCase> {};

TEST_P(TFindTheCode, AnswersAndNotes)
{
    const TCase &c = GetParam();
    const TRead read = Read(c.input);
    EXPECT_EQ(read.tidy, c.tidy);
    EXPECT_EQ(read.notes, c.notes);
}

// The code among the words of a post: which words it takes, and the notes about the rest.
INSTANTIATE_TEST_SUITE_P(
    Posts, TFindTheCode,
    ::testing::Values(
        // Words before the code, among them some that read as items ("QLV", "code", "a").
        TCase{"My QLV code: QLV+++ A++ c++", "QLV+++ A++ c++",
              {"1:1 Text before the code was left out: \"My QLV code:\""}},
        TCase{"Here is my QLV code: QLV+++ A++ c++", "QLV+++ A++ c++",
              {"1:1 Text before the code was left out: \"Here is my QLV code:\""}},
        TCase{"QLV code 1.6: QLV+++ A++/+ B? !D", "QLV+++ A++/+ B? !D",
              {"1:1 Text before the code was left out: \"QLV code 1.6:\""}},
        TCase{"Made a new one: QLV+++", "QLV+++",
              {"1:1 Text before the code was left out: \"Made a new one:\""}},
        TCase{"QVL+++ A++ B+", "A++ B+", {"1:1 Text before the code was left out: \"QVL+++\""}},
        TCase{"a QLV+++ A++", "QLV+++ A++", {"1:1 Text before the code was left out: \"a\""}},
        TCase{"Tom\nQLV+++ A++", "QLV+++ A++", {"1:1 Text before the code was left out: \"Tom\""}},
        TCase{"2024: QLV+++ A++", "QLV+++ A++",
              {"1:1 Text before the code was left out: \"2024:\""}},
        // Words after it: prose, a sign-off, a signature; a clean word that is not marked
        // leaves the code where a line break, punctuation or a letterless word parts them.
        TCase{"QLV+++ A++ c++ thanks, Paul", "QLV+++ A++ c++",
              {"1:16 Text after the code was left out: \"thanks, Paul\""}},
        TCase{"QLV+++ A++ B+ D-\nTom", "QLV+++ A++ B+ D-",
              {"2:1 Text after the code was left out: \"Tom\""}},
        TCase{"QLV+++ A++ B+ D-, Tim", "QLV+++ A++ B+ D-",
              {"1:17 Text after the code was left out: \", Tim\""}},
        TCase{"QLV+++ A++ B+ | Tom", "QLV+++ A++ B+",
              {"1:15 Text after the code was left out: \"| Tom\""}},
        TCase{"QLV+++ A++ B+ Tom", "QLV+++ A++ B+ Tmo", {}},
        TCase{"QLV+++ A++ l p s", "QLV+++ A++ p s", {}},
        TCase{"QLV+++ A++ c++\n-- \nsent from my phone", "QLV+++ A++ c++",
              {"2:1 Text after the code was left out: \"-- sent from my phone\""}},
        TCase{"QLV+++ A++ B+! thanks", "QLV+++ A++ B+",
              {"1:14 Text after the code was left out: \"! thanks\""}},
        TCase{"QLV+++ A++\n>not a quote", "QLV+++ A++",
              {"2:1 Text after the code was left out: \">not a quote\""}},
        // Words inside it: code-like ones that do not read are read with their notes.
        TCase{"QLV+++ A++ Mzt+ B+", "QLV+++ A++ B+ Mt+", {"1:13 Unknown option name: \"z\""}},
        TCase{"QLV+++ A++ Mzt B+", "QLV+++ A++ B+ Mt", {"1:13 Unknown option name: \"z\""}},
        TCase{"QLV+++ \xD0\x90++ B+", "QLV+++ B+",
              {"1:8 Could not be read: \"\xD0\x90++\""}}, // a Cyrillic A
        TCase{"A+ B+ C+", "A+ B+", {"1:7 Text after the code was left out: \"C+\""}},
        TCase{"A+ and B+", "A+ B+",
              {"1:5 Unknown section name: \"n\"", "1:6 Unknown section name: \"d\""}},
        // The last word ends the code where what is left of it holds no letter or digit, read
        // as if a space followed there.
        TCase{"QLV+++ A++ B+!!!", "QLV+++ A++ B+", {}},
        TCase{"QLV+++ A++ s#\xF0\x9F\x98\x80", "QLV+++ A++ s#", {}},
        TCase{"QLV+++ A++ sf**", "QLV+++ A++ sf", {}},
        TCase{"QLV+++ A++ B!", "QLV+++ A++ B", {}},
        TCase{"QLV+++ A++ pdc!", "QLV+++ A++ pdc", {}},
        TCase{"QLV+++ A++ Gt>", "QLV+++ A++ Gt>", {}},
        TCase{"QLV+++ B+ B!", "QLV+++ B+", {"1:11 Category given again: \"B\""}},
        // Tags, quotation marks and emphasis around it, letterless words and faces in it.
        TCase{"[code]QLV+++ A++ B+[/code]", "QLV+++ A++ B+", {}},
        TCase{"**QLV+++ A++ B+**", "QLV+++ A++ B+", {}},
        TCase{"\xE2\x80\x9CQLV+++ A++ B+\xE2\x80\x9D", "QLV+++ A++ B+", {}},
        TCase{"(QLV+++ A++ B+)", "QLV+++ A++ B+", {}},
        TCase{"<b>QLV+++</b> A++<br/>B+", "QLV+++ A++ B+", {}},
        TCase{"QLV+++ | A++ 1.6 B+ \xE2\x9D\xA4\xEF\xB8\x8F", "QLV+++ A++ B+", {}},
        TCase{"QLV+++ A++ :P", "QLV+++ A++", {}},
        TCase{"QLV+++ :P A++", "QLV+++ A++", {}},
        TCase{"D: QLV+++ A++", "QLV+++ A++", {}},
        TCase{"QLV+++ A++ B+ xD", "QLV+++ A++ B+", {}},
        // Quoted replies are another post's, whatever they hold.
        TCase{"> QLV+++ A++ B+\nMine: QLV+ A+ B-", "QLV+ A+ B-",
              {"2:1 Text before the code was left out: \"Mine:\""}},
        TCase{"Hi!\n>> QLV+++ A++\n> \nQLV+ A+ B-", "QLV+ A+ B-",
              {"1:1 Text before the code was left out: \"Hi!\""}},
        TCase{"[quote=Ann]QLV+++ A++ B+[/quote] mine: QLV+ A+", "QLV+ A+",
              {"1:34 Text before the code was left out: \"mine:\""}},
        // Of two codes the one with more marked words, and one with a QLV item before one
        // without; a second QLV item in the code ends it.
        TCase{"My old code: QLV+ A+, the new one: QLV+++ A++ B+ D+", "QLV+++ A++ B+ D+",
              {"1:1 Text before the code was left out: \"My old code: QLV+ A+, the new on\xE2\x80\xA6\""}},
        TCase{"A+ B+ D+ U+ then QLV+++ A++", "QLV+++ A++",
              {"1:1 Text before the code was left out: \"A+ B+ D+ U+ then\""}},
        TCase{"QLV+ A+ QLV++ B++ thanks", "QLV+ A+",
              {"1:9 A second code was left out", "1:19 Text after the code was left out: \"thanks\""}},
        TCase{"My QLV code: QLV A++ B+", "QLV A++ B+",
              {"1:1 Text before the code was left out: \"My QLV code:\""}},
        // Quotes of white space as one space, of at most 32 characters.
        TCase{"A very long greeting before the code, longer than the quote: QLV+++ A++",
              "QLV+++ A++",
              {"1:1 Text before the code was left out: \"A very long greeting before the\xE2\x80\xA6\""}},
        TCase{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82!\xC2\xA0\xD0\xBA\xD0\xBE\xD0\xB4:\t\n"
              "QLV+++ A++\xE2\x80\x83thanks",
              "QLV+++ A++",
              {"1:1 Text before the code was left out: \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5"
               "\xD1\x82! \xD0\xBA\xD0\xBE\xD0\xB4:\"",
               "2:12 Text after the code was left out: \"thanks\""}},
        // No code: prose, one marked word among words.
        TCase{"Thanks for the great party yesterday, see you all soon", "",
              {"1:1 No QLV code found in the text"}},
        TCase{"Thanks a lot, see you all soon", "", {"1:1 No QLV code found in the text"}},
        TCase{"I got an A+ in maths", "", {"1:1 No QLV code found in the text"}},
        TCase{"QLV+ !x !A", "QLV+", {"1:6 Text after the code was left out: \"!x !A\""}},
        // A text of clean words is a code; one without a word with a letter holds none, and
        // no note is due.
        TCase{"Tom", "Tmo", {}},
        TCase{"QLV A B", "QLV A B", {}},
        TCase{"", "", {}},
        TCase{"1.6 <3 \xE2\x9D\xA4\xEF\xB8\x8F :P", "", {}},
        TCase{"\n\t \xE2\x80\x8B", "", {}},
        TCase{"[b][/b]", "", {}},
        TCase{"> QLV+++ A++ B+", "", {}},
        TCase{"[quote]QLV+++ A++", "", {}}));

class TReadTheCode : public ::testing::TestWithParam<TCase> {};

TEST_P(TReadTheCode, AnswersAndNotes)
{
    const TCase &c = GetParam();
    const TRead read = Read(c.input);
    EXPECT_EQ(read.tidy, c.tidy);
    EXPECT_EQ(read.notes, c.notes);
}

// Inside the code: one case per rule of reading it into answers, and the traps around them, each
// between clean words of the code.
INSTANTIATE_TEST_SUITE_P(
    Rules, TReadTheCode,
    ::testing::Values(
        // Categories given again, and items that carry nothing.
        TCase{"QLV+ e+ A++ A+ h+", "QLV+ A++ e+ h+", {"1:13 Category given again: \"A\""}},
        TCase{"QLV+ e+ A++ Mz A+$ B h+", "QLV+ A++ B M e+ h+",
              {"1:14 Unknown option name: \"z\"", "1:16 Category given again: \"A\""}},
        TCase{"QLV+ e+ Ab A+ h+", "QLV+ A+ e+ h+", {"1:10 Unknown section name: \"b\""}},
        TCase{"QLV+ e+ A* A+ h+", "QLV+ A+ e+ h+", {"1:10 Could not be read: \"*\""}},
        TCase{"QLV+ e+ A*>++$ h+", "QLV+ A>++$ e+ h+", {"1:10 Could not be read: \"*\""}},
        TCase{"QLV+ e+ !x+ !A h+", "QLV+ !A e+ h+",
              {"1:10 Unknown section name: \"x\"", "1:11 Could not be read: \"+\""}},
        TCase{"QLV+ e+ x+ QLV++ h+", "QLV+ e+",
              {"1:9 Unknown section name: \"x\"", "1:10 Could not be read: \"+\"",
               "1:12 A second code was left out"}},
        // Options.
        TCase{"QLV+ e+ Mat+ Maat+ h+", "QLV+ Mat+ e+ h+", {"1:14 Category given again: \"M\""}},
        TCase{"QLV+ e+ Mtaa+ h+", "QLV+ Mat+ e+ h+", {}},
        TCase{"QLV+ e+ sfm h+", "QLV+ e+ h+ sf",
              {"1:11 Only one option can be chosen in this category: \"m\""}},
        TCase{"QLV+ e+ RLBMCT h+", "QLV+ e+ h+", {"1:14 Unknown option name: \"T\""}},
        TCase{"QLV+ e+ RLCT>XY* h+", "QLV+ RLCT* e+ h+", {"1:15 Unknown option name: \"Y\""}},
        TCase{"QLV+ e+ !Gtz+ h+", "QLV+ !Gt e+ h+",
              {"1:12 Unknown option name: \"z\"", "1:13 Could not be read: \"+\""}},
        TCase{"QLV+ e+ !RLBM>S h+", "QLV+ !RLBM>S e+ h+", {}},
        // Marks and modifiers.
        TCase{"QLV+ e+ U# B? !D h+", "QLV+ B? !D U# e+ h+", {}},
        TCase{"QLV+ e+ RLCT>S*$ h+", "QLV+ RLCT>S*$ e+ h+", {}},
        TCase{"QLV+ e+ RL*>++++$ h+", "QLV+ RL*>++++$ e+ h+", {}},
        TCase{"QLV+ e+ clx# h+", "QLV+ clx# e+ h+", {}},
        TCase{"QLV+ e+ B+! h+", "QLV+ B+ e+ h+", {"1:12 Unknown section name: \" \""}},
        // Levels whose answer is not offered.
        TCase{"QLV+ e+ RL++ lmn+ RL h+", "QLV+ e+ h+ lmn",
              {"1:11 Could not be read: \"++\"", "1:17 Could not be read: \"+\""}},
        TCase{"QLV+ e+ RL h+", "QLV+ e+ h+", {}},
        TCase{"RL", "", {}},
        TCase{"QLV+ e+ A+++/+/+++ h+", "QLV+ A+++/+ e+ h+", {}},
        // Ages.
        TCase{"QLV+ e+ a25$ h+", "QLV+ a25$ e+ h+", {}},
        TCase{"QLV+ e+ a0 a2147483648 a7 h+", "QLV+ a7 e+ h+",
              {"1:10 Could not be read: \"0\"", "1:13 Could not be read: \"2147483648\""}},
        TCase{"QLV+ e+ a+25 h+", "QLV+ a+ e+ h+", {"1:11 Could not be read: \"25\""}},
        // Runs the reader skips right after an item.
        TCase{"QLV+ e+ A++# U#+ A+++++ !D++ h+", "QLV+ A++ !D U# e+ h+",
              {"1:12 Could not be read: \"#\"", "1:16 Could not be read: \"+\"",
               "1:18 Category given again: \"A\"", "1:23 Could not be read: \"+\"",
               "1:27 Could not be read: \"++\""}},
        // A note quotes at most 32 characters of a run or an age.
        TCase{"QLV+ e+ A++++++++++++++++++++++++++++++++++++++++ h+", "QLV+ A++++ e+ h+",
              {"1:14 Could not be read: \"++++++++++++++++++++++++++++++++\xE2\x80\xA6\""}},
        TCase{"QLV+ e+ a123456789012345678901234567890123 h+", "QLV+ e+ h+",
              {"1:10 Could not be read: \"12345678901234567890123456789012\xE2\x80\xA6\""}},
        TCase{"QLV+ e+ a00000000000000000000000000000000042 h+", "QLV+ a42 e+ h+", {}}));

TEST(AnswersFromCode, TheBareKeyIsTheNeutralAnswerButAMissingCategoryIsUnanswered)
{
    const TRead read = Read("QLV A");
    EXPECT_EQ(read.records[1].Levels, (std::array<bool, LevelCount>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(read.records[2], TAnswerRecord{});
    EXPECT_EQ(read.tidy, "QLV A");
}

TEST(AnswersFromCode, NotesSpeakTheInterfaceLanguage)
{
    const TRead read =
        Read("Привет, мой код: QLV+ A+ A Mz+ a0 sfm+ B+ — спасибо!", TLanguage::Russian);
    EXPECT_EQ(read.notes, (std::vector<std::string>{
                              "1:1 Текст перед кодом пропущен: \"Привет, мой код:\"",
                              "1:26 Категория указана повторно: \"A\"",
                              "1:29 Неизвестное имя опции: \"z\"",
                              "1:33 Не удалось прочитать: \"0\"",
                              "1:37 В этой категории можно выбрать только одну опцию: \"m\"",
                              "1:43 Текст после кода пропущен: \"— спасибо!\"",
                          }));
    EXPECT_EQ(Read("Спасибо всем, до встречи", TLanguage::Russian).notes,
              std::vector<std::string>{"1:1 В тексте не найден КЛВ-код"});
}

TEST(AnswersFromCode, PositionsCountCharactersOnLogicalLines)
{
    // Cyrillic, an emoji and a tab count one column each; CR LF, CR and U+2028 end lines.
    const TRead read = Read("Ж\t😀 Мой код:\r\nQLV+++ A+\rA++ Mz+ B+\xE2\x80\xA8\tx+ c+ 日");
    EXPECT_EQ(read.tidy, "QLV+++ A+ B+ M+ c+");
    EXPECT_EQ(read.notes, (std::vector<std::string>{
                              "1:1 Text before the code was left out: \"Ж 😀 Мой код:\"",
                              "3:1 Category given again: \"A\"",
                              "3:6 Unknown option name: \"z\"",
                              "4:2 Unknown section name: \"x\"",
                              "4:3 Could not be read: \"+\"",
                              "4:8 Text after the code was left out: \"日\"",
                          }));
}

// Each note inside the code names the word it lies in, as a note quotes; the windows list a note
// with it, unless the note quotes the word whole already.
TEST(AnswersFromCode, NotesInsideTheCodeNameTheirWord)
{
    const TRead read = Read("Hi: QLV+ A+ Mzt+ A- Gttttttttttttttttttttttttttttttttttttz+ \xD0\x90++ B+ bye");
    std::vector<std::string> words;
    std::vector<std::string> listed;
    for (const TAnswerNote &note : read.raw) {
        words.push_back(note.Word);
        listed.push_back(NoteWithWord(note, TLanguage::English));
    }
    EXPECT_EQ(words, (std::vector<std::string>{
                         "", "Mzt+", "A-", "Gttttttttttttttttttttttttttttttt\xE2\x80\xA6",
                         "\xD0\x90++", ""}));
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "Text before the code was left out: \"Hi:\"",
                          "Unknown option name: \"z\" in \"Mzt+\"",
                          "Category given again: \"A\" in \"A-\"",
                          "Unknown option name: \"z\" in \"Gttttttttttttttttttttttttttttttt\xE2\x80\xA6\"",
                          "Could not be read: \"\xD0\x90++\"",
                          "Text after the code was left out: \"bye\"",
                      }));
    EXPECT_EQ(NoteWithWord(read.raw[1], TLanguage::Russian),
              "Unknown option name: \"z\" в слове \"Mzt+\"");
}

// The notes about the text around the code and the no-code note are always given; of the code's
// own notes the first shownNotes, and a line at the first of the others saying how many more
// there are, grouped by thousands and with the noun's form the number asks for.
TEST(TAnswerReader, ShowsTheFirstNotesOfTheCodeAndCountsTheRest)
{
    EXPECT_EQ(NotesShowing("Hi QLV+ x+ x+ x+ x+ x+ B+ bye", 3),
              (std::vector<std::string>{"1:1 Text before the code was left out: \"Hi\"",
                                        "1:9 Unknown section name: \"x\"",
                                        "1:10 Could not be read: \"+\"",
                                        "1:12 Unknown section name: \"x\"",
                                        "1:13 … and 7 more notes",
                                        "1:27 Text after the code was left out: \"bye\""}));
    EXPECT_EQ(NotesShowing("QLV+ x+ x+ B+", 3),
              (std::vector<std::string>{"1:6 Unknown section name: \"x\"",
                                        "1:7 Could not be read: \"+\"",
                                        "1:9 Unknown section name: \"x\"",
                                        "1:10 … and 1 more note"}));
    EXPECT_EQ(NotesShowing("x x", 0), std::vector<std::string>{"1:1 No QLV code found in the text"});

    std::string many = "QLV+";
    for (int k = 0; k < 1100; ++k)
        many += " x+";
    many += " B+";
    const struct {
        std::size_t shown;
        TLanguage language;
        const char *line;
    } counts[] = {
        {2199, TLanguage::English, "… and 1 more note"},
        {2198, TLanguage::Russian, "… и ещё 2 замечания"},
        {2195, TLanguage::Russian, "… и ещё 5 замечаний"},
        {2179, TLanguage::Russian, "… и ещё 21 замечание"},
        {2189, TLanguage::Russian, "… и ещё 11 замечаний"},
        {0, TLanguage::English, "… and 2,200 more notes"},
        {0, TLanguage::Russian, "… и ещё 2\u00A0200 замечаний"},
    };
    for (const auto &c : counts) {
        const std::vector<std::string> notes = NotesShowing(many, c.shown, c.language);
        ASSERT_EQ(notes.size(), c.shown + 1);
        EXPECT_EQ(notes.back().substr(notes.back().find(' ') + 1), c.line);
    }
}

// Only the notes of the span chosen as the code are kept and given: a span read before it, or
// words read after the code's last word while it was not yet clear that they are not part of it,
// give none, however many they had, and leave the count of the code's notes as it was.
TEST(TAnswerReader, KeepsTheNotesOfTheChosenCodeOnly)
{
    std::string xs;
    for (int k = 0; k < 10; ++k)
        xs += " x+";
    EXPECT_EQ(NotesShowing("QLV+" + xs + " B+ thanks\nQLV+++ A++ B++ D++", 3),
              std::vector<std::string>{"1:1 Text before the code was left out: \"QLV+ x+ x+ x+ "
                                       "x+ x+ x+ x+ x+ x+\xE2\x80\xA6\""});
    EXPECT_EQ(NotesShowing("QLV+ A+ Mz+ B+" + xs + " thanks", 3),
              (std::vector<std::string>{"1:10 Unknown option name: \"z\"",
                                        "1:16 Text after the code was left out: \"x+ x+ x+ x+ "
                                        "x+ x+ x+ x+ x+ x+ th\xE2\x80\xA6\""}));
}

// The notes of an item of a category given again wait until it is clear whether it carries
// anything, also past the notes shown, also when the item is read in parts.
TEST(TAnswerReader, NotesOfAnItemGivenAgainComeBackOrGoWithIt)
{
    std::string unknown; // 200 option codes that l does not know
    for (int k = 0; k < 100; ++k)
        unknown += "o0";
    const struct {
        std::string text;
        std::vector<std::string> notes;
    } cases[] = {
        // Carries nothing: its notes come back, the "+" after them too.
        {"QLV A+ lm l" + unknown + "+ B-",
         {"1:12 Unknown option name: \"o\"", "1:13 Unknown option name: \"0\"",
          "1:14 Unknown option name: \"o\"", "1:15 … and 198 more notes"}},
        // Carries "m" after the codes: left out whole, with one note.
        {"QLV A+ lm l" + unknown + "m B-", {"1:11 Category given again: \"l\""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        for (std::size_t partLimit : {std::numeric_limits<std::size_t>::max(), std::size_t{7}}) {
            std::vector<std::string> notes;
            TJoinedTextBuffer buffer;
            buffer.Append(c.text);
            buffer.Finish();
            TAnswerReader reader(
                TLanguage::English, [&notes](const TAnswerNote &note) { notes.push_back(Located(note)); },
                3);
            reader.SetPartLimit(partLimit);
            reader.Read(buffer.Readable(), buffer, buffer.ReadableOffset());
            reader.Finish();
            EXPECT_EQ(notes, c.notes) << "parts of " << partLimit;
            EXPECT_EQ(TidyCode(reader.Records()), "QLV A+ B- lm");
        }
    }
}

// A stream is read in the pieces the joiner hands out; a piece may end right after an item whose
// key is a space ("! "), or inside a tag, a quote mark, a character or a stretch of punctuation.
TEST(TAnswerReader, PiecesGiveTheNotesAndAnswersOfTheWholeText)
{
    for (std::string_view input :
         {"Hi! 6666 QLV+ A++# ! ++ RL*>++++$ sfm+ A+ Mz+", "x\r\n!\n25 B+",
          "My QLV code: [b]QLV+++ A++...[/b] Mzt+ c+, B+!!! \xE2\x80\x9Cthanks\xE2\x80\x9D",
          "> quote\n[quote=Ann]QLV+ A+[/quote] :P QLV+++ \xD0\x90++ B+ D:\n-- \nTom"}) {
        const TRead whole = Read(input);
        for (std::size_t cut = 1; cut < input.size(); ++cut) {
            std::vector<std::string> notes;
            TJoinedTextBuffer buffer;
            TAnswerReader reader(TLanguage::English, [&notes](const TAnswerNote &note) {
                notes.push_back(Located(note));
            });
            const auto take = [&] {
                reader.Read(buffer.Readable(), buffer, buffer.ReadableOffset());
                buffer.Consume();
            };
            buffer.Append(input.substr(0, cut));
            take();
            buffer.Append(input.substr(cut));
            take();
            buffer.Finish();
            take();
            reader.Finish();
            EXPECT_EQ(notes, whole.notes) << input << " cut at " << cut;
            EXPECT_EQ(reader.Records(), whole.records) << input << " cut at " << cut;
        }
    }
}

// Reads input as qlvcode-cli reads a stream: in pieces of 1 to 9 bytes, whatever ends after a
// space at once, the part of the rest that more text cannot change whenever more than settleAt
// bytes are held, and items in parts of partLimit options, levels or digits.
TRead ReadStreamed(std::string_view input, std::mt19937 &random, std::size_t partLimit,
                   std::size_t settleAt)
{
    TRead read;
    TJoinedTextBuffer buffer;
    TAnswerReader reader(TLanguage::English,
                         [&read](const TAnswerNote &note) { read.notes.push_back(Located(note)); });
    reader.SetPartLimit(partLimit);
    TSettlingFeed feed(settleAt);
    testsupport::FeedInPieces(input, buffer, random, 9, [&] { reader.TakeFrom(feed, buffer); });
    reader.Finish();
    read.records = reader.Records();
    read.tidy = TidyCode(read.records);
    return read;
}

// Runs without a space, read as a stream reads them, alone and as a word inside a code. Notes,
// their positions and the answers must be those of the whole text read whole.
TEST(TAnswerReader, SettledPartsOfLongRunsGiveTheWholeTextsNotes)
{
    std::mt19937 random(6060);
    for (int round = 0; round < 300; ++round) {
        const std::string run = testsupport::RunsWithoutSpaces(random, 80);
        for (const std::string &input : {run, "QLV+++ e+ " + run + " h++"}) {
            SCOPED_TRACE(testing::PrintToString(input));
            const TRead whole = Read(input);
            const std::size_t partLimit = std::uniform_int_distribution<std::size_t>(1, 6)(random);
            const std::size_t settleAt = std::uniform_int_distribution<std::size_t>(0, 12)(random);
            const TRead streamed = ReadStreamed(input, random, partLimit, settleAt);
            ASSERT_EQ(streamed.notes, whole.notes)
                << "settling after " << settleAt << " bytes, parts of " << partLimit;
            ASSERT_EQ(streamed.records, whole.records);
        }
    }
}

// Items too long to be held whole are read in parts, every stage of an item cut at every few
// characters: the answers and notes are those of the whole items, read at once or as a stream.
TEST(TAnswerReader, ItemsReadInPartsGiveTheAnswersAndNotesOfWholeItems)
{
    std::mt19937 random(7070);
    for (const std::string &items : testsupport::LongItems()) {
        for (const std::string &input : {items, "QLV+++ e+ " + items + " h++ thanks"}) {
            SCOPED_TRACE(input);
            const TRead whole = Read(input);
            for (std::size_t partLimit = 1; partLimit <= 5; ++partLimit) {
                for (std::size_t settleAt : {std::size_t{0}, std::size_t{5}, SIZE_MAX}) {
                    const TRead streamed = ReadStreamed(input, random, partLimit, settleAt);
                    ASSERT_EQ(streamed.notes, whole.notes)
                        << "settling after " << settleAt << " bytes, parts of " << partLimit;
                    ASSERT_EQ(streamed.records, whole.records);
                }
            }
        }
    }
}

// A code that ends inside its last word, long enough to be read in parts before it ends: the note
// about the text after it still stands where that text starts (a case the fuzzing found).
TEST(TAnswerReader, TheTextAfterACodeEndingInALongWordKeepsItsPlace)
{
    std::mt19937 random(8080);
    const std::string input = "QLV$ S++\nRLA>LW+/++" + std::string(60, '[') + "/+ thanks";
    const TRead whole = Read(input);
    ASSERT_EQ(whole.notes, std::vector<std::string>{"2:7 Text after the code was left out: \"+/++"
                                                    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[\xE2\x80\xA6\""});
    for (std::size_t settleAt : {std::size_t{0}, std::size_t{3}, std::size_t{16}}) {
        for (std::size_t partLimit : {std::size_t{1}, std::size_t{4}}) {
            const TRead streamed = ReadStreamed(input, random, partLimit, settleAt);
            ASSERT_EQ(streamed.notes, whole.notes) << "settling after " << settleAt;
            ASSERT_EQ(streamed.records, whole.records);
        }
    }
}

TEST(AnswersFromCode, TidyingIsIdempotentAndReadsWithoutANote)
{
    for (const char *input : {"Hi QLV+++ A++ A+ x+ Mzt+ sfm+ RLQQ>S* a0 l9z+ bye", "B++ RL*>- !Q+",
                              "My code: **QLV+ A+ sf**", "QLV A B", "Tom"}) {
        const std::string tidy = Read(input).tidy;
        const TRead again = Read(tidy);
        EXPECT_EQ(again.tidy, tidy) << input;
        EXPECT_TRUE(again.notes.empty()) << input << " -> " << tidy;
    }
}

// Whatever the wizard can hold reads back from its code as the code gives it, without a note, in
// both languages; the sets made with codes in mind hold what only reading a code puts there too.
TEST(AnswersFromCode, EveryAnswerSetReadsBackFromItsCode)
{
    for (bool withCodes : {false, true}) {
        testsupport::TAnswerSetMaker maker(withCodes ? 7331 : 1337, withCodes);
        for (int round = 0; round < 2000; ++round) {
            const TAnswerRecords records = maker.Make();
            const std::string code =
                ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
            for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
                const TRead read = Read(code, language);
                ASSERT_TRUE(read.notes.empty()) << code << "\n" << read.notes.front();
                const TAnswerRecords canonical = testsupport::Canonical(records);
                ASSERT_EQ(read.records, canonical) << code;
                // The code itself comes back, but where T's second "i" (slot 17) stood: it reads
                // as the first (slot 5), which the code writes earlier.
                ASSERT_EQ(ComposeCode(read.records, EnglishCategories, EnglishOptionLists,
                                      LevelSymbols),
                          ComposeCode(canonical, EnglishCategories, EnglishOptionLists,
                                      LevelSymbols));
                if (!records[12].Options[17]) {
                    ASSERT_EQ(ComposeCode(read.records, EnglishCategories, EnglishOptionLists,
                                          LevelSymbols),
                              code);
                    // A finished run answers RL and l, the two pages whose bare key is no answer:
                    // its code comes out of tidying unchanged.
                    if (IsAnswered(RealLifeCategory, records[RealLifeCategory])
                        && IsAnswered(LikesCategory, records[LikesCategory])) {
                        ASSERT_EQ(read.tidy, code);
                    }
                }
            }
        }
    }
}

// A code the wizard wrote, in a post among words, reads back to its answers; the notes are about
// the words around it only: one about the text before it and one about the text after it where
// these hold a letter or a digit, and none that lies in the code.
TEST(AnswersFromCode, EveryCodeReadsBackFromAPostAroundIt)
{
    testsupport::TFanTextMaker maker(2626);
    for (int round = 0; round < 3000; ++round) {
        const testsupport::TFanPost post = maker.MakePost();
        SCOPED_TRACE(post.Text);
        const TRead read = Read(post.Text);
        ASSERT_EQ(read.records, post.Answers) << read.tidy;
        bool before = false;
        bool after = false;
        for (const TAnswerNote &note : read.raw) {
            if (note.Message.starts_with("Text before the code")) {
                before = true;
            } else if (note.Message.starts_with("Text after the code")) {
                after = true;
            } else {
                ASSERT_TRUE(note.Offset < post.CodeStart || note.Offset >= post.CodeEnd)
                    << Located(note);
            }
        }
        ASSERT_EQ(before, post.TextBefore);
        ASSERT_EQ(after, post.TextAfter);
    }
}

// The same for one code among every kind of words, each with the notes it gives.
TEST(AnswersFromCode, ACodeAmongWordsGivesTheNotesOfTheWords)
{
    const std::string code = "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# "
                             "RLCT>S* a25 clx++ e++++ h+++ iwt++ lmn pdc sm#";
    const struct {
        std::string before;
        std::string after;
        std::vector<std::string> notes;
    } posts[] = {
        {"", "", {}},
        {"My QLV code: ", " thanks, Paul",
         {"1:1 Text before the code was left out: \"My QLV code:\"",
          "1:120 Text after the code was left out: \"thanks, Paul\""}},
        {"Hi all!\n[code]", "[/code]\n-- \nTom",
         {"1:1 Text before the code was left out: \"Hi all!\"",
          "3:1 Text after the code was left out: \"-- Tom\""}},
        {"> Post your codes!\n**", "** :P", {}},
        {"[quote=Ann]QLV++ A+ B++ D-[/quote]\n\xE2\x80\x9C", "\xE2\x80\x9D Tom",
         {"2:107 Text after the code was left out: \"\xE2\x80\x9D Tom\""}},
        {"a ", " a", {"1:1 Text before the code was left out: \"a\"",
                      "1:109 Category given again: \"a\""}},
        {"Tom\n", "!!!\n> quoted reply", {"1:1 Text before the code was left out: \"Tom\""}},
    };
    for (const auto &post : posts) {
        const TRead read = Read(post.before + code + post.after);
        EXPECT_EQ(read.tidy, code) << post.before << "|" << post.after;
        EXPECT_EQ(read.notes, post.notes) << post.before << "|" << post.after;
    }
}

// Fans' texts: tidying keeps what reads, tidies to itself and reads without a note.
TEST(AnswersFromCode, FansTextsTidyToCodesThatReadWithoutANote)
{
    testsupport::TFanTextMaker maker(4242);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        if (round % 2 == 0)
            maker.AppendPost(text);
        else
            text = maker.MakePost().Text;
        const TRead read = Read(text);
        const TRead again = Read(read.tidy);
        ASSERT_TRUE(again.notes.empty()) << text << "\n-> " << read.tidy;
        ASSERT_EQ(again.tidy, read.tidy) << text;
    }
}

} // namespace
} // namespace qlv
