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

// The notes of a text as "LINE:COLUMN message", and its answers written back by TidyCode.
struct TRead {
    std::string tidy;
    std::vector<std::string> notes;
    TAnswerRecords records;
};

TRead Read(std::string_view input, TLanguage language = TLanguage::English)
{
    TRead read;
    read.records = AnswersFromCode(input, language, [&read](const TAnswerNote &note) {
        read.notes.push_back(std::to_string(note.Position.Line) + ":"
                             + std::to_string(note.Position.Column) + " " + note.Message);
    });
    read.tidy = TidyCode(read.records);
    return read;
}

struct TCase {
    const char *input;
    const char *tidy;
    std::vector<std::string> notes;
};

class TAnswersFromCodeCases : public ::testing::TestWithParam<TCase> {};

TEST_P(TAnswersFromCodeCases, AnswersAndNotes)
{
    const TCase &c = GetParam();
    const TRead read = Read(c.input);
    EXPECT_EQ(read.tidy, c.tidy);
    EXPECT_EQ(read.notes, c.notes);
}

// One case per row of the reading rules, and the traps around them.
INSTANTIATE_TEST_SUITE_P(
    Rules, TAnswersFromCodeCases,
    ::testing::Values(
        // Where the code starts and ends.
        TCase{"", "", {}},
        TCase{"Hi, my code: QLV+++ A++", "QLV+++ A++", {"1:1 Text before the code was left out"}},
        TCase{"x!A QLV", "QLV", {"1:1 Text before the code was left out"}},
        TCase{"A++ B+", "A++ B+", {}},
        TCase{"A++ xQ", "A++", {"1:5 Unknown section name: \"x\"", "1:6 Unknown section name: \"Q\""}},
        TCase{"QLV+ A+\nQLV++ B++ x", "QLV+ A+", {"2:1 A second code was left out"}},
        TCase{"x QLV+ !QLV z", "QLV+", {"1:1 Text before the code was left out",
                                        "1:9 A second code was left out"}},
        // Categories given again, and items that carry nothing.
        TCase{"A++ A+", "A++", {"1:5 Category given again: \"A\""}},
        TCase{"A++ Mz A+$ B", "A++ B M", {"1:6 Unknown option name: \"z\"",
                                        "1:8 Category given again: \"A\""}},
        TCase{"Ab A+", "A+", {"1:2 Unknown section name: \"b\""}},
        TCase{"A* A+", "A+", {"1:2 Could not be read: \"*\""}},
        TCase{"A*>++$", "A>++$", {"1:2 Could not be read: \"*\""}},
        TCase{"!x !A", "!A", {"1:2 Unknown section name: \"x\""}},
        // Options.
        TCase{"Mat+ Maat+", "Mat+", {"1:6 Category given again: \"M\""}},
        TCase{"Mtaa+", "Mat+", {}},
        TCase{"sfm", "sf", {"1:3 Only one option can be chosen here: \"m\""}},
        TCase{"sfm ", "sf", {"1:3 Only one option can be chosen here: \"m\""}},
        TCase{"RLBMCT ", "", {"1:6 Unknown option name: \"T\""}},
        TCase{"RLCT>XY*", "RLCT*", {"1:7 Unknown option name: \"Y\""}},
        TCase{"!Gtz", "!Gt", {"1:4 Unknown option name: \"z\""}},
        TCase{"!RLBM>S", "!RLBM>S", {}},
        // Marks and modifiers.
        TCase{"U# B? !D", "B? !D U#", {}},
        TCase{"RLCT>S*$", "RLCT>S*$", {}},
        TCase{"RL*>++++$", "RL*>++++$", {}},
        TCase{"clx#", "clx#", {}},
        // Levels whose answer is not offered.
        TCase{"RL++ lmn+ RL", "lmn", {"1:3 Could not be read: \"++\"", "1:9 Could not be read: \"+\""}},
        TCase{"RL", "", {}},
        TCase{"A+++/+/+++", "A+++/+", {}},
        // Ages.
        TCase{"a25$", "a25$", {}},
        TCase{"a0 a2147483648 a7", "a7", {"1:2 Could not be read: \"0\"",
                                          "1:5 Could not be read: \"2147483648\""}},
        TCase{"a+25", "a+", {"1:3 Could not be read: \"25\""}},
        // Runs the reader skips right after an item.
        TCase{"A++# U#+ A+++++ !D++", "A++ !D U#", {"1:4 Could not be read: \"#\"",
                                                   "1:8 Could not be read: \"+\"",
                                                   "1:10 Category given again: \"A\"",
                                                   "1:15 Could not be read: \"+\"",
                                                   "1:19 Could not be read: \"++\""}},
        TCase{"A++ ++ B", "A++ B", {}},
        // A note quotes at most 32 characters of a run or an age.
        TCase{"A++++++++++++++++++++++++++++++++++++++++", "A++++",
              {"1:6 Could not be read: \"++++++++++++++++++++++++++++++++\u2026\""}},
        TCase{"a123456789012345678901234567890123", "",
              {"1:2 Could not be read: \"12345678901234567890123456789012\u2026\""}},
        TCase{"a00000000000000000000000000000000042", "a42", {}}));

TEST(AnswersFromCode, TheBareKeyIsTheNeutralAnswerButAMissingCategoryIsUnanswered)
{
    const TRead read = Read("QLV A");
    EXPECT_EQ(read.records[1].Levels, (std::array<bool, LevelCount>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(read.records[2], TAnswerRecord{});
    EXPECT_EQ(read.tidy, "QLV A");
}

TEST(AnswersFromCode, NotesSpeakTheInterfaceLanguage)
{
    const TRead read = Read("Привет, my QLV A+ A sfm Mz a0", TLanguage::Russian);
    EXPECT_EQ(read.notes, (std::vector<std::string>{
                              "1:9 Текст до кода пропущен",
                              "1:19 Категория указана повторно: \"A\"",
                              "1:23 Здесь можно выбрать только один вариант: \"m\"",
                              "1:26 Неизвестное имя опции: \"z\"",
                              "1:29 Не удалось прочитать: \"0\"",
                          }));
}

TEST(AnswersFromCode, PositionsCountCharactersOnLogicalLines)
{
    // Cyrillic, an emoji and a tab count one column each; CR LF, CR and U+2028 end lines.
    const TRead read = Read("Ж\t😀 D QLV\r\nx\rA+ A\xE2\x80\xA8日 A-");
    EXPECT_EQ(read.notes, (std::vector<std::string>{"1:5 Text before the code was left out",
                                                    "2:1 Unknown section name: \"x\"",
                                                    "3:4 Category given again: \"A\"",
                                                    "4:3 Category given again: \"A\""}));
}

// A stream is read in the pieces the joiner hands out; a piece may end right after an item whose
// key is a space ("! "), with the run the reader skips in the next piece.
TEST(TAnswerReader, PiecesGiveTheNotesAndAnswersOfTheWholeText)
{
    for (std::string_view input : {"Hi! 6666 QLV+ A++# ! ++ RL*>++++$ sfm A+", "x\r\n!\n25 B+"}) {
        const TRead whole = Read(input);
        for (std::size_t cut = 1; cut < input.size(); ++cut) {
            std::vector<std::string> notes;
            TJoinedTextBuffer buffer;
            TAnswerReader reader(TLanguage::English, [&notes](const TAnswerNote &note) {
                notes.push_back(std::to_string(note.Position.Line) + ":"
                                + std::to_string(note.Position.Column) + " " + note.Message);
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
    TAnswerReader reader(TLanguage::English, [&read](const TAnswerNote &note) {
        read.notes.push_back(std::to_string(note.Position.Line) + ":"
                             + std::to_string(note.Position.Column) + " " + note.Message);
    });
    reader.SetPartLimit(partLimit);
    TSettlingFeed feed(settleAt);
    testsupport::FeedInPieces(input, buffer, random, 9, [&] { reader.TakeFrom(feed, buffer); });
    reader.Finish();
    read.records = reader.Records();
    read.tidy = TidyCode(read.records);
    return read;
}

// Runs without a space, read as a stream reads them. Notes, their positions and the answers must
// be those of the whole text read whole.
TEST(TAnswerReader, SettledPartsOfLongRunsGiveTheWholeTextsNotes)
{
    std::mt19937 random(6060);
    for (int round = 0; round < 300; ++round) {
        const std::string input = testsupport::RunsWithoutSpaces(random, 80);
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

// Items too long to be held whole are read in parts, every stage of an item cut at every few
// characters: the answers and notes are those of the whole items, read at once or as a stream.
TEST(TAnswerReader, ItemsReadInPartsGiveTheAnswersAndNotesOfWholeItems)
{
    std::mt19937 random(7070);
    for (const std::string &input : testsupport::LongItems()) {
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

// The notes held back before a code may run into millions: past a few, they wait in a file, and
// come back in order when no code follows, or go when one does.
TEST(TAnswerReader, NotesHeldBackPastMemoryComeBackInOrder)
{
    std::string prose;
    for (int k = 0; k < 300; ++k)
        prose += k % 3 == 0 ? "x+ " : (k % 3 == 1 ? "Mz " : "!q ");
    for (const std::string &text : {prose, prose + "QLV+ A-"}) {
        std::vector<std::string> spooled;
        TJoinedTextBuffer buffer;
        buffer.Append(text);
        buffer.Finish();
        TAnswerReader reader(
            TLanguage::English, [&spooled](const TAnswerNote &note) {
                spooled.push_back(std::to_string(note.Position.Column) + " " + note.Message);
            },
            3);
        reader.Read(buffer.Readable(), buffer, buffer.ReadableOffset());
        reader.Finish();
        std::vector<std::string> expected;
        for (const std::string &note : Read(text).notes)
            expected.push_back(note.substr(note.find(':') + 1));
        EXPECT_EQ(spooled, expected);
        EXPECT_EQ(spooled.size(), text == prose ? 400u : 1u);
    }
}

// The notes of an item of a category given again wait until it is clear whether it carries
// anything: past a few, in a file. They come back with their texts and positions when it carries
// nothing, and go with the file when it does, also when the item is read in parts.
TEST(TAnswerReader, NotesOfAnItemGivenAgainPastMemoryComeBackOrGoWithIt)
{
    std::string unknown; // 200 option codes that l does not know
    for (int k = 0; k < 100; ++k)
        unknown += "o0";
    const struct {
        std::string text;
        std::size_t notes;
    } cases[] = {
        // Carries nothing: every note comes back, the "+" after them too.
        {"QLV A+ lm\nl" + unknown + "+ B-", 201},
        // Carries "m" after the codes: left out whole, with one note.
        {"QLV A+ lm\nl" + unknown + "m B-", 1},
        // The notes of the first left with it; those of the second come back alone.
        {"QLV lm l" + unknown + "m\r\nl" + unknown + " lx", 202},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TRead whole = Read(c.text);
        ASSERT_EQ(whole.notes.size(), c.notes);
        for (std::size_t partLimit : {std::numeric_limits<std::size_t>::max(), std::size_t{7}}) {
            std::vector<std::string> notes;
            TJoinedTextBuffer buffer;
            buffer.Append(c.text);
            buffer.Finish();
            TAnswerReader reader(
                TLanguage::English, [&notes](const TAnswerNote &note) {
                    notes.push_back(std::to_string(note.Position.Line) + ":"
                                    + std::to_string(note.Position.Column) + " " + note.Message);
                },
                3);
            reader.SetPartLimit(partLimit);
            reader.Read(buffer.Readable(), buffer, buffer.ReadableOffset());
            reader.Finish();
            EXPECT_EQ(notes, whole.notes) << "parts of " << partLimit;
            EXPECT_EQ(reader.Records(), whole.records) << "parts of " << partLimit;
        }
    }
}

TEST(AnswersFromCode, TidyingIsIdempotentAndReadsWithoutANote)
{
    for (const char *input : {"Hi QLV+++ A++ A+ x Mzt+ sfm RLQQ>S* a0 l9z", "B++ RL*>- !Q"}) {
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

// Fans' texts: tidying keeps what reads, tidies to itself and reads without a note.
TEST(AnswersFromCode, FansTextsTidyToCodesThatReadWithoutANote)
{
    testsupport::TFanTextMaker maker(4242);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        maker.AppendPost(text);
        const TRead read = Read(text);
        const TRead again = Read(read.tidy);
        ASSERT_TRUE(again.notes.empty()) << text << "\n-> " << read.tidy;
        ASSERT_EQ(again.tidy, read.tidy) << text;
    }
}

} // namespace
} // namespace qlv
