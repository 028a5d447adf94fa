// Reading and description of arbitrary bytes, in both languages. Besides what the sanitizers catch
// (a read outside the text, which is kept in a buffer of exactly its size), every run checks:
// - the description is valid UTF-8 and every line is one the description can hold; a message quotes
//   one character that shows, or the name of one that would not (no control reaches a terminal);
// - every separator line is followed by an empty line and a question or the limit's notice;
// - describing the text in pieces that end after spaces gives what one call gives, and so does
//   describing what of a growing text is settled;
// - the window's map links each item to lines of its own and each message line to the characters
//   it quotes, under a limit and in parts too;
// - the problem lines are exactly the message lines of the description;
// - under a limit, the description is a prefix of whole lines of the unlimited one, then the notice,
//   and holds no more lines and bytes than the limit allows;
// - the JSON rendering of the items parses, holds one object per item, and gives back each key.

#include "fuzz_checks.h"

#include "grammar/code_grammar.h"
#include "catalogue/program_texts.h"
#include "text/visible_text.h"
#include "item_json.h"
#include "description/description.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qlv {
namespace {

using fuzz::Check;
using fuzz::Fail;

// A copy of text in a heap block of exactly its size: a read past its end is a sanitizer report.
class TExactText {
public:
    explicit TExactText(std::string_view text)
        : m_data(new char[text.size() ? text.size() : 1])
        , m_size(text.size())
    {
        std::memcpy(m_data.get(), text.data(), text.size());
    }
    std::string_view View() const { return {m_data.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size;
};

std::vector<std::string_view> SplitLines(std::string_view out)
{
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < out.size()) {
        const std::size_t end = out.find('\n', begin);
        Check(end != std::string_view::npos, "the last line has no line feed", out.substr(begin));
        lines.push_back(out.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

// Every line the description of one language can hold.
class TLineShapes {
public:
    explicit TLineShapes(TLanguage language)
        : m_language(language)
    {
        const TCategories &categories = CategoriesOf(language);
        const TOptionLists &lists = OptionListsOf(language);
        for (const TCategory &category : categories) {
            m_questions.insert(std::string(category.Question));
            for (std::string_view answer : category.Answers)
                m_fixed.insert("\t" + std::string(answer));
        }
        for (const TOptionList &list : lists) {
            for (const TOption &option : list)
                m_fixed.insert(std::string(option.Text));
        }
        m_fixed.insert(std::string(categories[RealLifeCategory].Answers[0]));
        m_fixed.insert("");
        m_fixed.insert(std::string(SeparatorLine));
        m_fixed.insert("\t" + std::string(Texts::NotParticipating.In(language)));
        for (const TBilingualText &text :
             {Texts::Private, Texts::Undecided, Texts::FutureHeading, Texts::Paid})
            m_fixed.insert(std::string(text.In(language)));
    }

    bool IsQuestion(std::string_view line) const { return m_questions.count(std::string(line)); }
    bool IsNotice(std::string_view line) const { return line == Texts::LimitNotice.In(m_language); }
    bool IsMessage(std::string_view line) const
    {
        return IsQuoted(line, Texts::UnknownSection.In(m_language))
               || IsQuoted(line, Texts::UnknownOption.In(m_language));
    }

    bool IsKnown(std::string_view line) const
    {
        if (m_fixed.count(std::string(line)) || IsQuestion(line) || IsNotice(line) || IsMessage(line))
            return true;
        // A tab, the exact-age prefix and the digits as written.
        const std::string agePrefix = "\t" + std::string(Texts::ExactAge.In(m_language));
        if (!line.starts_with(agePrefix) || line.size() == agePrefix.size())
            return false;
        for (char c : line.substr(agePrefix.size())) {
            if (!IsDigit(c))
                return false;
        }
        return true;
    }

private:
    // The prefix, then in double quotes one whole UTF-8 character that shows (a control shows as
    // its picture), or the name "U+XXXX" of an invisible code point that is no C0 control or DEL.
    static bool IsQuoted(std::string_view line, std::string_view prefix)
    {
        if (!line.starts_with(prefix) || line.size() < prefix.size() + 3)
            return false;
        const std::string_view quoted = line.substr(prefix.size());
        if (quoted.front() != '"' || quoted.back() != '"')
            return false;
        const std::string_view shown = quoted.substr(1, quoted.size() - 2);
        if (Utf8CharacterLength(shown, 0) == shown.size()) {
            std::string again;
            AppendVisible(again, shown);
            return again == shown;
        }
        return IsCodePointName(shown);
    }

    static bool IsCodePointName(std::string_view shown)
    {
        if (!shown.starts_with("U+") || shown.size() < 6 || shown.size() > 8)
            return false;
        char32_t codePoint = 0;
        for (char c : shown.substr(2)) {
            const bool digit = IsDigit(c);
            if (!digit && !(c >= 'A' && c <= 'F'))
                return false;
            codePoint = codePoint * 16 + static_cast<char32_t>(digit ? c - '0' : c - 'A' + 10);
        }
        // The shortest name: four digits, or no leading zero.
        if (shown.size() > 6 && shown[2] == '0')
            return false;
        return codePoint >= 0x80 && codePoint != 0x7F && codePoint <= 0x10FFFF
               && IsInvisibleCodePoint(codePoint);
    }

    TLanguage m_language;
    std::unordered_set<std::string> m_questions;
    std::unordered_set<std::string> m_fixed;
};

void CheckShapes(const std::vector<std::string_view> &lines, const TLineShapes &shapes)
{
    for (std::size_t k = 0; k < lines.size(); ++k) {
        Check(shapes.IsKnown(lines[k]), "a line of no known shape", lines[k]);
        if (lines[k] == SeparatorLine) {
            Check(k + 2 < lines.size() && lines[k + 1].empty()
                      && (shapes.IsQuestion(lines[k + 2]) || shapes.IsNotice(lines[k + 2])),
                  "a separator line not followed by an empty line and an item");
        }
    }
}

std::string Describe(std::string_view text, TLanguage language)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    std::string out;
    describer.Describe(text, out);
    return out;
}

void CheckPieces(std::string_view text, TLanguage language, const std::string &whole,
                 std::uint8_t seed)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    std::string out;
    // Pieces end after every (seed % 4 + 1)-th space.
    const int spacesPerPiece = seed % 4 + 1;
    std::size_t begin = 0;
    int spaces = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == ' ' && ++spaces == spacesPerPiece) {
            const TExactText piece(text.substr(begin, pos + 1 - begin));
            describer.Describe(piece.View(), out);
            begin = pos + 1;
            spaces = 0;
        }
    }
    const TExactText rest(text.substr(begin));
    describer.Describe(rest.View(), out);
    Check(out == whole, "describing in pieces differs from describing at once");

    // A stream whose runs without a space are described as far as more text cannot change them,
    // a few bytes at a time, as qlvcode-cli does with long ones.
    // Items are read in parts of a few options, levels or digits, as qlvcode-cli reads them in
    // parts of thousands.
    TCodeDescriber settling(CategoriesOf(language), OptionListsOf(language), language);
    settling.SetPartLimit(seed % 5 + 1);
    std::string settled;
    const std::size_t step = seed % 7 + 1;
    std::size_t from = 0;
    for (std::size_t to = step; from < text.size(); to += step) {
        const TExactText held(text.substr(from, std::min(to, text.size()) - from));
        if (to >= text.size()) {
            settling.Describe(held.View(), settled);
            break;
        }
        from += settling.DescribeSettled(held.View(), settled);
    }
    Check(settled == whole, "describing what is settled, piece by piece, differs from at once");
}

// The window's map: the items in the order of the text, each with lines of its own (every line
// left to none a separator line or an empty one), and every message line of the description
// entered once, with the characters it quotes. Under a limit too, and with items read in parts.
void CheckMap(std::string_view text, TLanguage language, const std::string &whole,
              const TLineShapes &shapes, std::uint8_t seed)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    if (seed % 3 == 0)
        describer.SetPartLimit(seed % 5 + 1);
    if (seed % 2 == 0)
        describer.SetLimit({whole.size() / 40 + seed % 11, whole.size() / 2 + seed});
    TDescriptionMap map;
    describer.SetMap(&map);
    std::string out;
    describer.Describe(text, out);
    Check(describer.HasStopped() || out == whole, "the description with a map differs");
    const std::vector<std::string_view> lines = SplitLines(out);

    std::vector<bool> owned(lines.size(), false);
    std::uint64_t itemsEnd = 0;
    std::size_t linesEnd = 0;
    for (const TDescriptionMap::TItem &item : map.Items) {
        Check(item.Offset >= itemsEnd && item.Length > 0 && item.Offset + item.Length <= text.size(),
              "a mapped item out of order or out of the text");
        Check(item.FirstLine >= linesEnd && item.FirstLine + item.LineCount <= lines.size(),
              "mapped lines out of order or out of the description");
        for (std::size_t line = item.FirstLine; line < item.FirstLine + item.LineCount; ++line)
            owned[line] = true;
        itemsEnd = item.Offset + item.Length;
        linesEnd = item.FirstLine + item.LineCount;
    }
    const std::size_t noticeLines = describer.HasStopped() ? (lines.size() >= 3 ? 3 : 1) : 0;
    for (std::size_t line = 0; line + noticeLines < lines.size(); ++line) {
        Check(owned[line] || lines[line].empty() || lines[line] == SeparatorLine,
              "a line of no item", lines[line]);
    }

    std::size_t messageLines = 0;
    for (std::string_view line : lines)
        messageLines += shapes.IsMessage(line) ? 1 : 0;
    Check(map.Messages.size() == messageLines, "not every message line is mapped once");
    for (std::size_t k = 0; k < map.Messages.size(); ++k) {
        const TDescriptionMap::TMessage &message = map.Messages[k];
        Check(message.Line < lines.size() && (k == 0 || message.Line > map.Messages[k - 1].Line),
              "a mapped message out of order");
        Check(message.Length > 0 && message.Offset + message.Length <= text.size(),
              "a mapped message out of the text");
        const std::string_view line = lines[message.Line];
        const std::string_view part = text.substr(message.Offset, message.Length);
        const bool unknownKey = line.starts_with(Texts::UnknownSection.In(language));
        std::string expected(unknownKey ? Texts::UnknownSection.In(language)
                                        : Texts::UnknownOption.In(language));
        AppendMessage(expected, "", unknownKey ? QuotableKey(part) : QuotedCode(part));
        Check(line == expected, "a mapped message line that does not quote its characters", line);
    }
}

void CheckProblems(std::string_view text, TLanguage language,
                   const std::vector<std::string_view> &lines, const TLineShapes &shapes)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    std::string problems;
    describer.DescribeProblems(text, problems);
    std::string expected;
    std::size_t count = 0;
    for (std::string_view line : lines) {
        if (shapes.IsMessage(line)) {
            expected.append(line);
            expected.push_back('\n');
            ++count;
        }
    }
    Check(problems == expected, "the problems are not the message lines of the description");
    Check(describer.ProblemCount() == count, "the problems are miscounted");
}

void CheckLimit(std::string_view text, TLanguage language, const std::string &whole,
                const std::vector<std::string_view> &wholeLines, TDescriptionLimit limit)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    describer.SetLimit(limit);
    std::string out;
    describer.Describe(text, out);
    if (!describer.HasStopped()) {
        Check(out == whole, "an unstopped limited description differs from the whole");
        return;
    }
    const std::vector<std::string_view> lines = SplitLines(out);
    Check(!lines.empty() && lines.back() == Texts::LimitNotice.In(language),
          "a stopped description does not end with the notice");
    // Before the notice (and its separator line and empty line): lines of the whole description.
    const std::size_t kept = lines.size() >= 3 && lines[lines.size() - 3] == SeparatorLine
                                 ? lines.size() - 3
                                 : lines.size() - 1;
    Check(kept <= wholeLines.size(), "a limited description longer than the whole");
    for (std::size_t k = 0; k < kept; ++k)
        Check(lines[k] == wholeLines[k], "a limited description differs from the whole", lines[k]);
    // The notice alone may stand past a limit too small to hold it.
    if (kept > 0) {
        Check(lines.size() <= limit.Lines, "more lines than the limit allows");
        Check(out.size() <= limit.Bytes, "more bytes than the limit allows");
    }
}

void CheckJson(std::string_view input, std::string_view text)
{
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    TCodeScanner scanner(reader, text);
    TJoinedTextBuffer positions;
    positions.Append(input);
    positions.Finish();
    TCodeItem item;
    std::string json = "[";
    std::vector<std::string> keys;
    while (scanner.Next(item)) {
        if (keys.size() > 0)
            json.push_back(',');
        const TTextPosition position = positions.PositionOf(item.Offset);
        Check(position.Line >= 1 && position.Column >= 1, "a position before the text");
        cli::AppendItemJson(json, item, position);
        const std::string_view key = item.Key;
        keys.push_back(IsValidUtf8(key) ? std::string(key) : std::string(ReplacementCharacter));
    }
    json.push_back(']');

    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    Check(error.error == QJsonParseError::NoError, "the JSON rendering does not parse", json);
    const QJsonArray array = document.array();
    Check(static_cast<std::size_t>(array.size()) == keys.size(), "not one JSON object per item");
    for (qsizetype k = 0; k < array.size(); ++k) {
        const QByteArray key = array.at(k).toObject().value(QLatin1String("key")).toString().toUtf8();
        Check(std::string_view(key.data(), static_cast<std::size_t>(key.size())) == keys[k],
              "a key that the JSON does not give back", keys[k]);
    }
}

} // namespace
} // namespace qlv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qlv;
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    // The raw bytes too: a text that need not end with a space must be read within its bounds.
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    TCodeScanner rawScanner(reader, input);
    TCodeItem item;
    while (rawScanner.Next(item)) {
    }

    const TExactText joined(JoinLines(input));
    const std::string_view text = joined.View();
    const std::uint8_t seed = size > 0 ? data[0] : 0;

    for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        static const TLineShapes englishShapes(TLanguage::English);
        static const TLineShapes russianShapes(TLanguage::Russian);
        const TLineShapes &shapes = language == TLanguage::English ? englishShapes : russianShapes;

        const std::string whole = Describe(text, language);
        Check(IsValidUtf8(whole), "the description is not valid UTF-8");
        const std::vector<std::string_view> lines = SplitLines(whole);
        CheckShapes(lines, shapes);
        CheckPieces(text, language, whole, seed);
        CheckMap(text, language, whole, shapes, seed);
        CheckProblems(text, language, lines, shapes);
        const std::size_t limitLines = lines.size() / (seed % 3 + 2) + seed % 7;
        CheckLimit(text, language, whole, lines, {limitLines, TDescriptionLimit{}.Bytes});
        CheckLimit(text, language, whole, lines, {TDescriptionLimit{}.Lines, whole.size() / 2 + seed});
    }
    CheckJson(input, text);
    return 0;
}
