#include "description/description.h"

#include "grammar/item_reading.h"
#include "catalogue/program_texts.h"
#include "text/visible_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qlv {

namespace {

// The separator line and the empty line before every known item but one that comes first.
constexpr std::size_t SeparatorBytes = SeparatorLine.size() + 2;

constexpr std::string_view MessageEnd = "\"\n";

// The line feeds in out from start on. Under a limit and for a map every item's lines are counted
// after it is written, so this runs over the whole description once more; eight bytes at a time it
// costs a fraction of a byte-by-byte count, which the compiler does not vectorise at -O2.
std::size_t CountLineFeeds(const std::string &out, std::size_t start)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7F;
    const char *const text = out.data();
    const std::size_t size = out.size();
    std::size_t count = 0;
    std::size_t pos = start;
    for (; pos + 8 <= size; pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + pos, 8);
        const std::uint64_t x = word ^ (Ones * '\n'); // a zero byte for each line feed
        // The top bit of each byte that is not zero, with no carry from one byte into the next.
        const std::uint64_t nonZero = (((x & Low7) + Low7) | x) & ~Low7;
        const std::uint64_t zeros = (~nonZero & ~Low7) >> 7; // 1 in each byte that was zero
        count += static_cast<std::size_t>((zeros * Ones) >> 56);
    }
    for (; pos < size; ++pos)
        count += text[pos] == '\n' ? 1 : 0;
    return count;
}

// A message line: prefix, then quoted in double quotes. A key may be any character: a control
// must not reach a terminal, nor an invisible one vanish.
void AppendMessageLine(std::string &out, std::string_view prefix, std::string_view quoted)
{
    out.append(prefix);
    AppendVisible(out, quoted);
    out.append(MessageEnd);
}

// A short piece of the description is appended by a copy of fixed size, and the rest cut off
// again: a copy of a size known only at run time branches on the size, and fans' random items
// mispredict that branch at most pieces. The pieces' text can be read that far past each one.
constexpr std::size_t PieceCopy = 64;

[[gnu::always_inline]] inline void AppendPiece(std::string &out, std::string_view piece)
{
    if (piece.size() <= PieceCopy) {
        out.append(piece.data(), PieceCopy);
        out.erase(out.size() - (PieceCopy - piece.size())); // inline, where resize is a call
    } else {
        out.append(piece);
    }
}

} // namespace

// Every line that the description can hold, with its line feed (and tab where it is indented),
// and the runs of lines that always come together, written out once. Describing then appends one
// piece per line or run.
struct TCodeDescriber::TPieces {
    TPieces(const TCategories &categories, const TOptionLists &optionLists, TLanguage language,
            const TCodeReader &reader);

    TPieces(const TPieces &) = delete;
    TPieces &operator=(const TPieces &) = delete;

    const TCodeReader &Reader; // of the same catalogue half

    // Separator line, empty line, question, empty line: 4 lines. Without the first two: 2 lines.
    std::array<std::string_view, CategoryCount> Head;
    std::array<std::array<std::string_view, LevelCount>, CategoryCount> LevelLine;
    std::array<std::array<std::string_view, OptionSlotCount>, OptionListCount> OptionLine;
    std::array<int, CategoryCount> ListOf{};
    std::string_view EmptyLine;
    std::string_view NotParticipatingLine; // indented
    std::string_view PrivateLine;
    std::string_view UndecidedLine;
    std::string_view UnpaidLine;
    std::string_view FutureBlock; // empty line, future heading, empty line: 3 lines
    std::string_view PaidBlock;   // empty line, paid text: 2 lines
    std::string_view ExactAgePrefix;       // tab and the prefix, no line feed
    std::string_view UnknownSectionPrefix; // the prefix and the opening quote, no line feed
    std::string_view UnknownOptionPrefix;
    std::string_view Notice;               // separator line, empty line, notice: 3 lines

private:
    std::string m_text; // every piece, one after the other
};

TCodeDescriber::TPieces::TPieces(const TCategories &categories, const TOptionLists &optionLists,
                                 TLanguage language, const TCodeReader &reader)
    : Reader(reader)
{
    // The pieces are placed first and viewed once the text has its final place.
    std::vector<std::pair<std::string_view *, std::pair<std::size_t, std::size_t>>> placed;
    const auto piece = [&](std::string_view &view, std::initializer_list<std::string_view> parts) {
        const std::size_t begin = m_text.size();
        for (std::string_view part : parts)
            m_text.append(part);
        placed.push_back({&view, {begin, m_text.size() - begin}});
    };

    for (int category = 0; category < CategoryCount; ++category) {
        const TCategory &c = categories[category];
        piece(Head[category], {SeparatorLine, "\n\n", c.Question, "\n\n"});
        for (int level = 0; level < LevelCount; ++level)
            piece(LevelLine[category][level], {"\t", c.Answers[level], "\n"});
        const auto list = OptionListOf(category);
        ListOf[category] = list ? *list : -1;
    }
    for (int list = 0; list < OptionListCount; ++list) {
        for (int slot = 0; slot < OptionSlotCount; ++slot)
            piece(OptionLine[list][slot], {optionLists[list][slot].Text, "\n"});
    }
    piece(EmptyLine, {"\n"});
    piece(NotParticipatingLine, {"\t", Texts::NotParticipating.In(language), "\n"});
    piece(PrivateLine, {Texts::Private.In(language), "\n"});
    piece(UndecidedLine, {Texts::Undecided.In(language), "\n"});
    // The unpaid mark means RL's first answer, whichever key it follows.
    piece(UnpaidLine, {categories[RealLifeCategory].Answers[0], "\n"});
    piece(FutureBlock, {"\n", Texts::FutureHeading.In(language), "\n\n"});
    piece(PaidBlock, {"\n", Texts::Paid.In(language), "\n"});
    piece(ExactAgePrefix, {"\t", Texts::ExactAge.In(language)});
    piece(UnknownSectionPrefix, {Texts::UnknownSection.In(language), "\""});
    piece(UnknownOptionPrefix, {Texts::UnknownOption.In(language), "\""});
    piece(Notice, {SeparatorLine, "\n\n", Texts::LimitNotice.In(language), "\n"});

    m_text.append(PieceCopy, '\0'); // read by AppendPiece past the last piece
    m_text.shrink_to_fit();
    for (const auto &[view, range] : placed)
        *view = std::string_view(m_text).substr(range.first, range.second);
}

// Writes the lines of items as a TCodeReader reads them (ReadItemTo), the lines WriteItem writes
// for the same items, so that describing a text needs no TCodeItem. The reading hands out the
// parts of an item in the order of its lines.
struct TCodeDescriber::TItemWriter {
    const TPieces &P;
    std::string &Out;
    bool &HasWrittenLine;
    int Category = -1;
    int List = -1;
    bool Silent = false; // under "!" nothing follows the item's one line

    void Key(std::string_view key, int category, bool notParticipating)
    {
        if (category < 0) {
            AppendMessageLine(Out, P.UnknownSectionPrefix, QuotableKey(key));
            HasWrittenLine = true;
            Silent = true;
            return;
        }
        Category = category;
        List = P.ListOf[category];
        Silent = notParticipating;
        std::string_view head = P.Head[category];
        if (!HasWrittenLine)
            head.remove_prefix(SeparatorBytes);
        AppendPiece(Out, head);
        HasWrittenLine = true;
        if (notParticipating) // option codes read after "!" are not described
            AppendPiece(Out, P.NotParticipatingLine);
    }
    void Resume(std::string_view, int category, bool notParticipating, TItemStage)
    {
        Category = category;
        List = P.ListOf[category];
        Silent = notParticipating;
    }
    void Option(const TOptionRead &read)
    {
        if (read.Slot)
            AppendPiece(Out, P.OptionLine[List][*read.Slot]);
        else
            AppendMessageLine(Out, P.UnknownOptionPrefix, QuotedCode(read.Code));
    }
    void ListOption(const TOptionRead &read)
    {
        if (!Silent)
            Option(read);
    }
    // A code cut between parts is written by the part that holds its end.
    void Occupation(const TOptionRead &read, bool, bool goesOn)
    {
        if (!Silent && !goesOn)
            Option(read);
    }
    void FutureOccupation(const TOptionRead &read, bool continued, bool goesOn)
    {
        if (Silent)
            return;
        if (!continued)
            AppendPiece(Out, P.FutureBlock);
        if (!goesOn)
            Option(read);
    }
    void OptionsPassed()
    {
        if (!Silent && List >= 0)
            AppendPiece(Out, P.EmptyLine);
    }
    void Mark(TMark mark, std::size_t)
    {
        switch (mark) {
        case TMark::Private: AppendPiece(Out, P.PrivateLine); break;
        case TMark::Undecided: AppendPiece(Out, P.UndecidedLine); break;
        case TMark::Unpaid: AppendPiece(Out, P.UnpaidLine); break;
        case TMark::None: break;
        }
    }
    void LevelsAt(std::size_t) {}
    void Level(int level) { AppendPiece(Out, P.LevelLine[Category][level]); }
    // The digits of an age go on from the part before when the part starts in them.
    void Age(std::string_view digits, bool continued, bool goesOn)
    {
        if (digits.empty())
            return;
        if (!continued)
            AppendPiece(Out, P.ExactAgePrefix);
        Out.append(digits);
        if (!goesOn)
            Out.push_back('\n');
    }
    void Future(std::size_t) { AppendPiece(Out, P.FutureBlock); }
    void FutureLevel(int level) { Level(level); }
    void Paid() { AppendPiece(Out, P.PaidBlock); }
    void Stop(TItemStage) {}
    void Finish(std::string_view) {}
};

TCodeDescriber::TCodeDescriber(const TCategories &categories, const TOptionLists &optionLists,
                             TLanguage language)
{
    // The two halves of the catalogue are constant, so their pieces are written once per run.
    if (&categories == &CategoriesOf(language) && &optionLists == &OptionListsOf(language)) {
        if (language == TLanguage::Russian) {
            static const TPieces pieces(RussianCategories, RussianOptionLists, language,
                                        CodeReaderOf(language));
            m_pieces = &pieces;
        } else {
            static const TPieces pieces(EnglishCategories, EnglishOptionLists, language,
                                        CodeReaderOf(language));
            m_pieces = &pieces;
        }
    } else {
        m_ownReader = std::make_unique<const TCodeReader>(categories, optionLists);
        m_ownPieces = std::make_unique<const TPieces>(categories, optionLists, language, *m_ownReader);
        m_pieces = m_ownPieces.get();
    }
}

TCodeDescriber::~TCodeDescriber() = default;

const TCodeReader &TCodeDescriber::Reader() const
{
    return m_pieces->Reader;
}

void TCodeDescriber::SetLimit(TDescriptionLimit limit)
{
    m_limited = true;
    m_limit = limit;
    m_writtenLines = 0;
    m_writtenBytes = 0;
}

void TCodeDescriber::SetMap(TDescriptionMap *map)
{
    m_map = map;
    m_mapLines = 0;
}

void TCodeDescriber::MapItem(const TCodeItem &item, std::size_t start, const std::string &out)
{
    std::size_t lines = CountLineFeeds(out, start);
    if (item.Continued && !m_map->Items.empty()) {
        // A later part of the item the last entry holds: it comes right after that part.
        TDescriptionMap::TItem &whole = m_map->Items.back();
        whole.Length = item.Offset + item.Text.size() - whole.Offset;
        whole.LineCount += lines;
        m_mapLines += lines;
        return;
    }
    std::size_t first = m_mapLines;
    if (item.Category && out.compare(start, SeparatorLine.size(), SeparatorLine) == 0) {
        first += 2; // the separator line and the empty line belong to no item
        lines -= 2;
    }
    m_map->Items.push_back({item.Offset, item.Text.size(), first, lines});
    m_mapLines = first + lines;
}

void TCodeDescriber::MapMessage(const TCodeItem &item, std::string_view part, const std::string &out)
{
    if (!m_map)
        return;
    const std::size_t line = m_mapLines + CountLineFeeds(out, m_mapItemStart);
    m_map->Messages.push_back({item.OffsetOf(part), part.size(), line});
}

void TCodeDescriber::Describe(std::string_view joinedText, std::string &out)
{
    if (m_limited || m_map) {
        // Each item is counted or entered in the map once written, so it is read whole first.
        TCodeScanner scanner(m_pieces->Reader, joinedText, 0, m_parts);
        while (!m_stopped && scanner.Next(m_item))
            DescribeItem(m_item, out);
        m_parts = scanner.Parts();
        return;
    }
    // Otherwise the lines are written as the reader reads each item, with no TCodeItem between.
    const TCodeReader &reader = m_pieces->Reader;
    TItemWriter writer{*m_pieces, out, m_hasWrittenLine};
    const std::size_t size = joinedText.size();
    for (std::size_t pos = 0;;) {
        if (!m_parts.InItem())
            pos = TCodeReader::FindItemStart(joinedText, pos);
        if (pos >= size)
            return;
        pos = reader.ReadItemTo(joinedText, pos, m_parts, writer);
    }
}

std::size_t TCodeDescriber::DescribeSettled(std::string_view joinedText, std::string &out)
{
    if (m_limited || m_map) {
        return ReadSettledItems(m_pieces->Reader, joinedText, 0, m_item, m_parts,
                                [&](const TCodeItem &item, std::size_t) {
                                    DescribeItem(item, out);
                                    return true;
                                });
    }
    // The lines are written as the reader reads; those of an item that more text could still
    // change are taken back.
    const TCodeReader &reader = m_pieces->Reader;
    TItemWriter writer{*m_pieces, out, m_hasWrittenLine};
    std::size_t written = 0;
    bool hadWrittenLine = false;
    return ReadSettledParts(
        joinedText, m_parts,
        [&](std::size_t pos, TItemParts &next) {
            written = out.size();
            hadWrittenLine = m_hasWrittenLine;
            return reader.ReadItemTo(joinedText, pos, next, writer);
        },
        [](std::size_t) { return true; },
        [&] {
            out.resize(written);
            m_hasWrittenLine = hadWrittenLine;
        });
}

void TCodeDescriber::DescribeItem(const TCodeItem &item, std::string &out)
{
    if (m_stopped)
        return;
    const std::size_t start = out.size();
    m_mapItemStart = start;
    if (!m_limited) {
        WriteItem(item, out);
        if (m_map)
            MapItem(item, start, out);
        return;
    }
    // The item is written, then taken back if it leaves no room for the notice after it.
    const bool hadWrittenLine = m_hasWrittenLine;
    const std::size_t messages = m_map ? m_map->Messages.size() : 0;
    WriteItem(item, out);
    const std::size_t bytes = out.size() - start;
    const std::size_t lines = CountLineFeeds(out, start);
    constexpr std::size_t NoticeLines = 3; // separator, empty line, notice
    if (m_writtenLines + lines + NoticeLines > m_limit.Lines
        || m_writtenBytes + bytes + m_pieces->Notice.size() > m_limit.Bytes) {
        out.resize(start);
        if (m_map)
            m_map->Messages.resize(messages);
        std::string_view notice = m_pieces->Notice;
        if (!hadWrittenLine)
            notice.remove_prefix(SeparatorBytes);
        AppendPiece(out, notice);
        m_hasWrittenLine = true;
        m_stopped = true;
        return;
    }
    m_writtenLines += lines;
    m_writtenBytes += bytes;
    if (m_map)
        MapItem(item, start, out);
}

void TCodeDescriber::WriteMessage(std::string_view prefix, std::string_view quoted,
                                 std::string &out) const
{
    AppendMessageLine(out, prefix, quoted);
}

void TCodeDescriber::WriteOption(const TCodeItem &item, const TOptionRead &option, int list,
                                std::string &out)
{
    if (option.Slot) {
        AppendPiece(out, m_pieces->OptionLine[list][*option.Slot]);
        return;
    }
    MapMessage(item, option.Code, out);
    WriteMessage(m_pieces->UnknownOptionPrefix, QuotedCode(option.Code), out);
}

void TCodeDescriber::WriteItem(const TCodeItem &item, std::string &out)
{
    const TPieces &p = *m_pieces;
    if (!item.Category) {
        MapMessage(item, item.Key, out);
        WriteMessage(p.UnknownSectionPrefix, QuotableKey(item.Key), out);
        m_hasWrittenLine = true;
        return;
    }
    const int category = *item.Category;

    if (!item.Continued) {
        std::string_view head = p.Head[category];
        if (!m_hasWrittenLine)
            head.remove_prefix(SeparatorBytes);
        AppendPiece(out, head);
        m_hasWrittenLine = true;
        if (item.NotParticipating) {
            // Option codes read after "!" are not described.
            AppendPiece(out, p.NotParticipatingLine);
            return;
        }
    }
    if (item.NotParticipating)
        return;

    // Each part writes what it read: the lines of an item that ends in a stage come when the part
    // that passes it is written.
    if (const int list = p.ListOf[category]; list >= 0) {
        // A code cut between parts is written by the part that holds its end.
        const std::size_t ended = item.EndedOptionCount();
        for (std::size_t k = 0; k < ended; ++k)
            WriteOption(item, item.Options[k], list, out);
        if (item.FutureOption) {
            if (!item.FutureOptionContinued())
                AppendPiece(out, p.FutureBlock);
            if (!item.FutureOptionGoesOn())
                WriteOption(item, *item.FutureOption, list, out);
        }
        if (item.Passes(TItemStage::FutureOption))
            AppendPiece(out, p.EmptyLine);
    }

    switch (item.Mark) {
    case TMark::Private: AppendPiece(out, p.PrivateLine); break;
    case TMark::Undecided: AppendPiece(out, p.UndecidedLine); break;
    case TMark::Unpaid: AppendPiece(out, p.UnpaidLine); break;
    case TMark::None: break;
    }

    const auto &levelLine = p.LevelLine[category];
    for (int level : item.Levels)
        AppendPiece(out, levelLine[level]);
    // The digits of an age go on from the part before when the part starts in them (a part that
    // starts in them holds some: an age is cut only where more digits follow).
    if (!item.Age.empty() && item.From != TItemStage::Age)
        AppendPiece(out, p.ExactAgePrefix);
    out.append(item.Age);
    if (!item.Age.empty() && item.Passes(TItemStage::Age))
        out.push_back('\n');
    if (item.Future)
        AppendPiece(out, p.FutureBlock);
    for (int level : item.FutureLevels)
        AppendPiece(out, levelLine[level]);
    if (item.Paid)
        AppendPiece(out, p.PaidBlock);
}

void TCodeDescriber::AppendProblems(const TCodeItem &item, std::string &out)
{
    const TPieces &p = *m_pieces;
    ForEachMessage(item, [&](std::uint64_t, bool unknownKey, std::string_view quoted) {
        WriteMessage(unknownKey ? p.UnknownSectionPrefix : p.UnknownOptionPrefix, quoted, out);
        ++m_problemCount;
    });
}

void TCodeDescriber::DescribeProblems(std::string_view joinedText, std::string &out)
{
    TCodeScanner scanner(m_pieces->Reader, joinedText);
    while (scanner.Next(m_item))
        AppendProblems(m_item, out);
}

} // namespace qlv
