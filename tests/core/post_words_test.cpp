// Words of a post: what is white space, what punctuation comes off, and what a word is made of.

#include "answers/post_words.h"

#include "text/letters.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qlv {
namespace {

// Writes what a scan finds as text: each run as "(leading|content|trailing)", a tag before it as
// "~", a line break before it as "/", and a run's facts where asked for.
class TRecorder final : public TPostWordSink {
public:
    std::string Log;
    std::vector<TWordFacts> Facts;

    void RunStart(std::uint64_t, bool lineBreak, bool tag) override
    {
        Log += std::string(tag ? "~" : "") + (lineBreak ? "/(" : "(");
        m_part = 0;
    }
    void LeadingPunctuation(std::string_view text, std::uint64_t) override { Log += text; }
    void Content(std::string_view text, std::uint64_t) override
    {
        Part(1);
        Log += text;
    }
    void TrailingPunctuation(std::string_view text, std::uint64_t) override
    {
        Part(2);
        Log += text;
    }
    void RunEnd(const TWordFacts &facts) override
    {
        Part(2);
        Log += ")";
        Facts.push_back(facts);
    }

private:
    void Part(int part)
    {
        for (; m_part < part; ++m_part)
            Log += "|";
    }
    int m_part = 0;
};

TRecorder Scan(std::string_view input)
{
    TJoinedTextBuffer buffer;
    buffer.Append(input);
    buffer.Finish();
    TRecorder recorder;
    TPostScanner scanner;
    scanner.Scan(buffer.Readable(), buffer.ReadableOffset(), buffer, true, recorder);
    scanner.Finish(recorder);
    return recorder;
}

TEST(TPostScanner, CutsAtWhiteSpaceTagsAndQuotes)
{
    const struct {
        const char *input;
        const char *runs;
    } cases[] = {
        // Spaces of every kind, the invisible ones, line breaks.
        {"A\tB\xC2\xA0" "C\xE2\x80\x83" "D\xE2\x80\x8B" "E\xEF\xBB\xBF" "F\xE3\x80\x80G\x0BH",
         "(|A|)(|B|)(|C|)(|D|)(|E|)(|F|)(|G|)(|H|)"},
        {"A\nB\r\nC\rD\xE2\x80\xA8" "E", "(|A|)/(|B|)/(|C|)/(|D|)/(|E|)"},
        // Forum tags, inside a word too, and brackets that are none; <br> breaks the line.
        {"[b]A[/b] <i>B</i><br/>C<br>D [url=http://x.y/z?a=b]E[/url] [COLOR=red]F",
         "~(|A|)~(|B|)~/(|C|)~/(|D|)~(|E|)~(|F|)"},
        {"[A] [x] <3 <b [b", "([|A|])([|x|])(|<3|)(|<b|)([|b|)"},
        // Quoted lines, after white space, with more than one ">", and what looks like one.
        {"> A\n>> B\n  > C\n>\nD >E\n>F", "/(|D|)(|>E|)/(|>F|)"},
        // Quote blocks, nested, and one that is never closed.
        {"A [quote=Ann]B [quote]C[/quote] D[/quote] E <blockquote>F</blockquote> G [quote]H",
         "(|A|)~(|E|)~(|G|)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Scan(c.input).Log, c.runs) << testing::PrintToString(c.input);
}

TEST(TPostScanner, TakesThePunctuationAroundAWordOff)
{
    const struct {
        const char *input;
        const char *runs;
    } cases[] = {
        {"(A+), B. C: D; \"E\" 'F' `G` _H_ {I} [J]", "((|A+|),)(|B|.)(|C|:)(|D|;)(\"|E|\")('|F|')(`|G|`)(_|H|_)({|I|})([|J|])"},
        {"\xC2\xAB" "A\xC2\xBB \xE2\x80\x9C" "B\xE2\x80\x9D \xE2\x80\x9E" "C\xE2\x80\x9D \xE2\x80\x9A" "D\xE2\x80\x99 E\xE2\x80\xA6 \xE2\x80\x98" "F\xE2\x80\x98",
         "(\xC2\xAB|A|\xC2\xBB)(\xE2\x80\x9C|B|\xE2\x80\x9D)(\xE2\x80\x9E|C|\xE2\x80\x9D)(\xE2\x80\x9A|D|\xE2\x80\x99)(|E|\xE2\x80\xA6)(\xE2\x80\x98|F\xE2\x80\x98|)"},
        // A trailing "*" is a mark and stays; a leading one goes.
        {"**A+** *B*", "(**|A+**|)(*|B*|)"},
        // Punctuation inside a word is part of it; a run of it alone is no word.
        {"A.B a,b:c ... ,", "(|A.B|)(|a,b:c|)(||...)(||,)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Scan(c.input).Log, c.runs) << testing::PrintToString(c.input);

    // A stretch of punctuation that long ends its word: what may be a word's end is held short.
    const std::string stretch = "A" + std::string(70, '.') + "B";
    EXPECT_EQ(Scan(stretch).Log,
              "(|A|" + std::string(TPostScanner::PunctuationLimit + 1, '.') + ")(|.....B|)");
}

TEST(TPostScanner, TellsWhatAWordIsMadeOf)
{
    const TRecorder recorder = Scan("A++ Mzt !D Жx+ 1.6 -- - :P D: ;-D XD o_O A: QLV+!!");
    ASSERT_EQ(recorder.Facts.size(), 14u);
    const auto &f = recorder.Facts;
    EXPECT_TRUE(f[0].HasLetter && f[0].StartsWithLetterOrBang && f[0].MarkOrDigitAfterFirst);
    EXPECT_EQ(f[0].FirstMark, 1u);
    EXPECT_EQ(f[0].LastLetterOrDigitEnd, 1u);
    EXPECT_EQ(f[0].TailText(), "++");
    EXPECT_TRUE(f[1].AsciiLettersAndDigits && !f[1].MarkOrDigitAfterFirst);
    EXPECT_EQ(f[1].FirstByte, 'M');
    EXPECT_TRUE(f[2].StartsWithLetterOrBang && !f[2].MarkOrDigitAfterFirst); // "!D"
    EXPECT_TRUE(f[3].StartsWithLetterOrBang && !f[3].AsciiLettersAndDigits); // a Cyrillic letter
    EXPECT_EQ(f[3].LastLetterOrDigitEnd, f[3].ContentStart + 3);
    EXPECT_TRUE(f[4].Letterless() && !f[4].IsDashes()); // "1.6"
    EXPECT_EQ(f[4].LastLetterOrDigitEnd, f[4].ContentEnd); // but it holds digits
    EXPECT_TRUE(f[5].Letterless() && f[5].IsDashes());
    EXPECT_TRUE(f[6].Letterless() && !f[6].IsDashes());
    for (std::size_t face = 7; face <= 11; ++face)
        EXPECT_TRUE(f[face].Emoticon && f[face].Letterless()) << face;
    EXPECT_FALSE(f[12].Emoticon); // "A:" is "A" with a colon
    EXPECT_EQ(f[12].Characters, 1u);
    EXPECT_EQ(f[13].TailText(), "+!!");
}

// A text scanned as it comes, stopping before whatever more text could change, gives what the
// whole text gives.
TEST(TPostScanner, PiecesGiveWhatTheWholeTextGives)
{
    static constexpr std::string_view Parts[] = {
        "A", "QLV+", " ", "\n", "\r\n", "[b]", "[/b", "]", "[quote=Ann]", "[/quote]", "<br/>",
        "<", "> ", ">", ".", "...", "\xE2\x80\xA6", "\xE2\x80", "\xA6", "\xD0", "\x96", "Ж", "(",
        ")", "\"", "*", ":P", "\xC2\xA0", "\xE2\x80\x8B", "12", "!", "x+", "\t",
    };
    std::mt19937 random(3131);
    for (int round = 0; round < 400; ++round) {
        std::string input;
        const int count = std::uniform_int_distribution<int>(0, 40)(random);
        for (int k = 0; k < count; ++k)
            input += Parts[std::uniform_int_distribution<std::size_t>(0, std::size(Parts) - 1)(random)];
        SCOPED_TRACE(testing::PrintToString(input));
        const std::string whole = Scan(input).Log;

        TJoinedTextBuffer buffer;
        buffer.Append(input);
        buffer.Finish();
        const std::string_view text = buffer.Readable();
        TRecorder recorder;
        TPostScanner scanner;
        for (std::size_t end = 0; end < text.size();) {
            end = std::min(text.size(), end + std::uniform_int_distribution<std::size_t>(1, 7)(random));
            const std::uint64_t scanned =
                scanner.Scan(text.substr(0, end), 0, buffer, false, recorder);
            ASSERT_LE(scanned, end);
        }
        scanner.Scan(text, 0, buffer, true, recorder);
        scanner.Finish(recorder);
        ASSERT_EQ(recorder.Log, whole);
    }
}

TEST(CharacterKindOf, KnowsTheLettersAndDigitsOfEveryScript)
{
    const struct {
        char32_t codePoint;
        TCharacterKind kind;
    } cases[] = {
        {U'A', TCharacterKind::Letter},      {U'z', TCharacterKind::Letter},
        {U'7', TCharacterKind::Digit},       {U'_', TCharacterKind::Other},
        {U'+', TCharacterKind::Other},       {0x042F, TCharacterKind::Letter}, // Я
        {0x0451, TCharacterKind::Letter},    {0x03BB, TCharacterKind::Letter}, // ё, λ
        {0x65E5, TCharacterKind::Letter},    {0xAC00, TCharacterKind::Letter}, // 日, a Hangul syllable
        {0x00AA, TCharacterKind::Letter},    {0x02B0, TCharacterKind::Letter}, // Lo, Lm
        {0x0663, TCharacterKind::Digit},     {0x0966, TCharacterKind::Digit},  // Arabic-Indic, Devanagari
        {0x1D7CE, TCharacterKind::Digit},    {0x00A0, TCharacterKind::Other},
        {0x0301, TCharacterKind::Other},     {0x2764, TCharacterKind::Other},  // a combining mark, ❤
        {0x1F600, TCharacterKind::Other},    {0x00BD, TCharacterKind::Other},  // 😀, ½
        {0x10FFFF, TCharacterKind::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CharacterKindOf(c.codePoint), c.kind) << std::hex << std::uint32_t(c.codePoint);
}

} // namespace
} // namespace qlv
