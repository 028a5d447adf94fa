#pragma once
// Reading the code string: keys, level symbols, and the scan that turns a joined text into items.
// An item holds views into the text it was read from, so the text must outlive it.

#include "catalogue/catalogue.h"
#include "text/utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <algorithm>
#include <limits>
#include <vector>

namespace qlv {

// A key as it is quoted in a message: the key itself, or U+FFFD when the key is a single byte that
// is not UTF-8, so that a message is always valid UTF-8.
std::string_view QuotableKey(std::string_view key);

inline constexpr bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline constexpr bool IsLetterOrDigit(char c)
{
    return IsLetter(c) || IsDigit(c);
}

namespace reading {

enum : unsigned char { Letter = 1, Digit = 2, StartsItem = 4 };

// What each byte is to the reader, so that the loops over a text test one table entry per byte.
inline constexpr std::array<unsigned char, 256> CharClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (IsLetter(static_cast<char>(c)))
            classes[c] = Letter | StartsItem;
        else if (IsDigit(static_cast<char>(c)))
            classes[c] = Digit;
    }
    classes['!'] = StartsItem;
    return classes;
}();

inline bool IsLetterOrDigitByte(char c)
{
    return CharClasses[static_cast<unsigned char>(c)] & (Letter | Digit);
}

} // namespace reading

// Positions past the end of a text hold no character: nothing is read there. A joined text always
// ends with a space, at which every reading step stops.

struct TKeyRead {
    std::string_view Key; // "QLV", "RL", or one character (a whole UTF-8 character where it is one)
    std::size_t Next = 0; // the position after the key
};

// "QLV" and "RL" are taken whole wherever they stand; otherwise the key is the one character at pos,
// whatever it is. Empty only when pos is past the end.
inline TKeyRead ReadKey(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return {{}, pos};
    const char *const t = text.data() + pos;
    const std::size_t rest = text.size() - pos;
    if (t[0] == 'Q' && rest >= 3 && t[1] == 'L' && t[2] == 'V')
        return {text.substr(pos, 3), pos + 3};
    if (t[0] == 'R' && rest >= 2 && t[1] == 'L')
        return {text.substr(pos, 2), pos + 2};
    const std::size_t next = NextCharacter(text, pos);
    return {text.substr(pos, next - pos), next};
}

struct TLevelRead {
    std::optional<int> Level; // 0 to 6, or none
    std::size_t Next = 0;     // the position after the symbol
};

// The longest level symbol at pos ("++++" before "+++" and so on; "--" before "-"). Level 4 has the
// empty symbol: it is read, without moving, where a space, "/", ">" or "$" follows directly.
inline TLevelRead ReadLevel(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return {std::nullopt, pos};
    const auto byte = [&](std::size_t k) {
        return pos + k < text.size() ? static_cast<unsigned char>(text[pos + k]) : 0u;
    };
    switch (text[pos]) {
    case '+': {
        // "++++" is level 0, "+++" level 1, "++" level 2, "+" level 3; a fifth "+" is left.
        const unsigned second = byte(1) == '+';
        const unsigned third = second & (byte(2) == '+');
        const unsigned fourth = third & (byte(3) == '+');
        const std::size_t pluses = 1 + second + third + fourth;
        return {static_cast<int>(4 - pluses), pos + pluses};
    }
    case '-':
        if (byte(1) == '-')
            return {6, pos + 2};
        return {5, pos + 1};
    case ' ':
    case '/':
    case '>':
    case '$':
        return {NeutralLevel, pos};
    default:
        return {std::nullopt, pos};
    }
}

struct TOptionRead {
    std::string_view Code;   // as read: one character, or the whole run of an occupation
    std::optional<int> Slot; // the list's slot, or none for a code that the list does not hold
};

// The character a message about an unknown code quotes and points at: the code itself, or for an
// occupation the last character of the run that matched nothing.
inline std::string_view QuotedCode(std::string_view code)
{
    return code.empty() ? code : code.substr(code.size() - 1);
}

// The one mark that ends an item after its options: nothing of the item is read past it.
enum class TMark : std::uint8_t {
    None,
    Private,   // "#"
    Undecided, // "?"
    Unpaid,    // "*", the first answer of RL
};

// The stretches of an item that can go on without end, in the order they are read, and End after
// the last of them. A scan may hand out an item in parts, each ending in one of these stretches.
enum class TItemStage : std::uint8_t {
    Options,      // the option codes: one character each, or an occupation run
    FutureOption, // the run of the future occupation after ">"
    Levels,       // the levels
    Age,          // the digits of an exact age
    FutureLevels, // the levels after ">"
    End,
};

// One item of a code string as read, or one part of it. The vectors are cleared, not released, when
// the item is read again, so one item object reused for a whole text allocates only while it grows.
//
// Every view lies inside Text, so the offset of any part of the item in the joined text is
// Offset plus its distance from Text's start (OffsetOf).
//
// A scan with a part limit (TItemParts) hands out an item that holds more options, levels or age
// digits than that, or an occupation run longer than that, in parts. The first part reads the "!"
// and the key; a later one (Continued) reads on from the stage where the part before it stopped
// (From), with Key empty and Category and NotParticipating those of the item. A part that the next
// one goes on from stops in To. Each field holds what the part read: Mark, FutureOption and Future
// come in the part that read them, Paid in the last. A whole item is one part from Options to End.
//
// An occupation run cut between parts is a code in each: the part that stops in it holds its start
// as its last code (RunGoesOn), the next part the rest as its first (RunContinued), and the
// parts between hold a piece each. A code cut this way is longer than any in the list, and its
// pieces are read with no slot.
struct TCodeItem {
    std::string_view Text;        // the characters read for the item, from its "!" or key on
    std::uint64_t Offset = 0;     // of Text's first character in the joined text
    std::string_view Key;         // as read, also when no category has it
    std::optional<int> Category;  // none: an unknown key, and nothing else of the item is read
    bool NotParticipating = false; // "!" before the key; the item holds nothing but its options then
    std::vector<TOptionRead> Options;
    std::optional<TOptionRead> FutureOption; // RL only: ">" and an occupation right after the options
    TMark Mark = TMark::None;
    std::size_t MarkIndex = 0;    // where the mark stands in Text, when there is one
    std::size_t LevelsIndex = 0;  // where the levels (or the age) start in Text
    std::vector<int> Levels;
    std::string_view Age;         // the digits of an exact age (category a); empty when none
    bool Future = false;          // ">" was read before the future levels
    std::size_t FutureLevelsIndex = 0; // where the future levels start in Text
    std::vector<int> FutureLevels;
    bool Paid = false;

    bool Continued = false;              // a later part of an item
    TItemStage From = TItemStage::Options; // where the part's reading starts
    TItemStage To = TItemStage::End;       // where the part stops; End for a whole item's last part
    bool RunContinued = false; // the first code read (in stage From) goes on from the part before
    bool RunGoesOn = false;    // the last code read (in stage To) goes on in the next part

    void Clear();

    // Whether the part reads on past stage: it holds what comes after that stage.
    bool Passes(TItemStage stage) const { return From <= stage && To > stage; }
    // Whether the last of Options, or FutureOption, goes on in the next part.
    bool OptionGoesOn() const { return RunGoesOn && To == TItemStage::Options; }
    bool FutureOptionGoesOn() const { return RunGoesOn && To == TItemStage::FutureOption; }
    // Whether the first of Options, or FutureOption, is the rest of a code cut before it.
    bool OptionContinued() const { return RunContinued && From == TItemStage::Options; }
    bool FutureOptionContinued() const { return RunContinued && From == TItemStage::FutureOption; }
    // The options of which this part holds the end (all but a last one that goes on).
    std::size_t EndedOptionCount() const { return Options.size() - (OptionGoesOn() ? 1 : 0); }

    // The offset in the joined text of part, a view into Text.
    std::uint64_t OffsetOf(std::string_view part) const
    {
        return Offset + static_cast<std::uint64_t>(part.data() - Text.data());
    }
    std::uint64_t KeyOffset() const { return OffsetOf(Key); }
};

// How a scan hands out items: whole, or in parts of at most Limit options, levels or age digits
// each, so that one item that goes on without end is never held whole. Between the parts of an
// item it holds where the next part goes on; a scan of a text read in pieces carries it from one
// piece to the next.
struct TItemParts {
    std::size_t Limit = std::numeric_limits<std::size_t>::max(); // at least 1
    TItemStage Next = TItemStage::End; // End: the next item starts afresh
    std::int8_t Category = -1;
    bool NotParticipating = false;

    bool InItem() const { return Next != TItemStage::End; }
};

// The part limit of the command-line tool's streams: parts of fans' items are never cut by it.
inline constexpr std::size_t StreamPartLimit = 4096;

// The reading rules bound to one catalogue half. Keys and option codes are looked up through tables
// built once here, so reading an item costs no search through the catalogue's texts.
class TCodeReader final {
public:
    TCodeReader(const TCategories &categories, const TOptionLists &optionLists);

    const TCategories &Categories() const { return m_categories; }
    const TOptionLists &OptionLists() const { return m_optionLists; }

    // The slot a code reads as in a list: in Occupations the first entry whose whole Code equals
    // code; in any other list the first slot whose Code is not empty and starts with code's one
    // character.
    std::optional<int> FindOption(int list, std::string_view code) const;

    // The position of the next item start (a letter or "!") at or after pos, or text.size().
    static std::size_t FindItemStart(std::string_view text, std::size_t pos)
    {
        const char *const t = text.data();
        const std::size_t size = text.size();
        while (pos < size
               && !(reading::CharClasses[static_cast<unsigned char>(t[pos])] & reading::StartsItem))
            ++pos;
        return pos < size ? pos : size;
    }

    // Reads the item that starts at pos into item and returns the position where the scan goes on.
    std::size_t ReadItem(std::string_view text, std::size_t pos, TCodeItem &item) const
    {
        TItemParts whole;
        return ReadItem(text, pos, item, whole);
    }

    // Reads the part of an item that starts at pos (where parts says the item goes on, or a new
    // item) into item, updates parts, and returns the position where the scan goes on.
    std::size_t ReadItem(std::string_view text, std::size_t pos, TCodeItem &item,
                         TItemParts &parts) const;

    // Reads as ReadItem does, but hands what it reads to sink as it reads it, so that a consumer
    // that only goes through an item once (the description) needs no TCodeItem. The sink's calls
    // are listed in catalogue/item_reading.h, which defines this.
    template <typename Sink>
    std::size_t ReadItemTo(std::string_view text, std::size_t pos, TItemParts &parts,
                           Sink &sink) const;

private:
    template <typename Sink>
    std::size_t ReadOptions(std::string_view text, std::size_t pos,
                            const std::array<std::int8_t, 256> &slotOf, std::size_t limit,
                            Sink &sink) const;
    // Reads at most limit characters of the occupation run at pos into read (with no slot when
    // the run is the rest of one cut before, or goes on past limit); goesOn tells the latter.
    std::size_t ReadOccupation(std::string_view text, std::size_t pos, std::size_t limit,
                               bool continued, TOptionRead &read, bool &goesOn) const;
    // Reads levels separated by "/", handing each to take; sets more when limit levels were read
    // with a "/" after the last, so that more may follow.
    template <typename Take>
    static std::size_t ReadLevels(std::string_view text, std::size_t pos, std::size_t limit,
                                  Take &&take, bool &more);

    const TCategories &m_categories;
    const TOptionLists &m_optionLists;
    // Category of each one-byte key, -1 for none.
    std::array<std::int8_t, 256> m_oneByteKey{};
    // Categories of the two long keys, -1 for none.
    std::int8_t m_qlvCategory = -1;
    std::int8_t m_rlCategory = -1;
    // OptionListOf for each category, -1 for none.
    std::array<std::int8_t, CategoryCount> m_listOf{};
    // Per list, and last for the categories without one (no byte is a code there): the first
    // slot whose Code starts with the byte, -1 for a letter or digit that starts none, and
    // NotACode for any other byte.
    static constexpr std::int8_t NotACode = -2;
    std::array<std::array<std::int8_t, 256>, OptionListCount + 1> m_slotOf{};
    // The length of the longest occupation code: a run is cut in parts only past it.
    std::size_t m_longestOccupation = 0;
};

// The reader of the catalogue half of language, whose tables are built once, at the first call.
const TCodeReader &CodeReaderOf(TLanguage language);

// Walks a joined text item by item:
//     TCodeScanner scanner(reader, text);
//     while (scanner.Next(item)) ...
// The text may be a piece of a longer joined text that ends after a space; offset is where the
// piece starts in the whole. With parts, items are handed out in parts, and the piece starts where
// parts says (the scan before ended in an item, or not); Parts() then tells how the next piece
// starts.
class TCodeScanner final {
public:
    TCodeScanner(const TCodeReader &reader, std::string_view text, std::uint64_t offset = 0,
                TItemParts parts = {})
        : m_reader(reader)
        , m_text(text)
        , m_offset(offset)
        , m_parts(parts)
    {
    }

    // Reads the next item or part into item; false when the text holds no more.
    bool Next(TCodeItem &item);

    const TItemParts &Parts() const { return m_parts; }

    // The position in the piece right after the last item read: the scan skips what follows it
    // up to the next item.
    std::size_t Position() const { return m_pos; }
    std::string_view Text() const { return m_text; }
    std::uint64_t Offset() const { return m_offset; }

private:
    const TCodeReader &m_reader;
    std::string_view m_text;
    std::uint64_t m_offset = 0;
    std::size_t m_pos = 0;
    TItemParts m_parts;
};

// How far past an item's end its reading looks: an item that ends this far before the end of the
// text held reads the same whatever text follows.
inline constexpr std::size_t ReadingLookahead = 8;

// Where a text that may go on, and in which no item starts from settled on, is read for good: the
// scan skips all of it. But a character that the text may still complete must not be cut, or a
// line's columns would count it twice: the cut goes before the lead byte of a last character with
// all its continuation bytes (a lead byte always starts a character of its own).
inline std::size_t SettledEndWithoutItem(std::string_view text, std::size_t settled)
{
    std::size_t end = text.size();
    std::size_t back = end;
    while (back > settled && end - back < 3 && IsContinuationByte(text[back - 1]))
        --back;
    if (back > settled && static_cast<unsigned char>(text[back - 1]) >= 0xC0)
        end = back - 1;
    return end;
}

// For a text that may go on (no space ends it yet): reads the items, or parts as parts says, that
// more text cannot change, and returns the position up to which text is read for good; parts then
// tells how the text from there starts. read(pos, parts) reads the item or part at pos, updates
// parts and returns its end. keep(end) takes it for good, or refuses it (false) when what it needs
// after the item is not all there yet; reading stops before the first item that is not taken for
// good, after drop() has undone whatever read did with it.
template <typename Read, typename Keep, typename Drop>
std::size_t ReadSettledParts(std::string_view text, TItemParts &parts, Read &&read, Keep &&keep,
                             Drop &&drop)
{
    std::size_t settled = 0;
    for (std::size_t pos = 0;;) {
        if (!parts.InItem())
            pos = TCodeReader::FindItemStart(text, pos);
        if (pos >= text.size())
            return SettledEndWithoutItem(text, settled);
        TItemParts next = parts;
        const std::size_t end = read(pos, next);
        if (end + ReadingLookahead > text.size() || !keep(end)) {
            drop();
            return std::max(settled, pos);
        }
        settled = pos = end;
        parts = next;
    }
}

// ReadSettledParts with each item or part read into item, and take(item, end) keeping it.
template <typename Take>
std::size_t ReadSettledItems(const TCodeReader &reader, std::string_view text, std::uint64_t offset,
                             TCodeItem &item, TItemParts &parts, Take &&take)
{
    return ReadSettledParts(
        text, parts,
        [&](std::size_t pos, TItemParts &next) {
            const std::size_t end = reader.ReadItem(text, pos, item, next);
            item.Offset = offset + pos;
            return end;
        },
        [&](std::size_t end) { return take(item, end); }, [] {});
}

} // namespace qlv
