#include "decoder/description.h"

#include "catalogue/program_texts.h"
#include "catalogue/visible_text.h"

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

// Pieces are copied in blocks of this many bytes, the last of them running past the piece's end:
// the pieces' text has this much after its last piece, and the writer this much room ahead. Most
// pieces fit in one block, so most copies take no branch on their length.
constexpr std::size_t CopyBlock = 64;

} // namespace

// Every line that the description can hold, with its line feed (and tab where it is indented),
// and the runs of lines that always come together, written out once. Describing then appends one
// piece per line or run.
struct CodeDescriber::TPieces {
    TPieces(const TCategories &categories, const TOptionLists &optionLists,
            Language language);

    TPieces(const TPieces &) = delete;
    TPieces &operator=(const TPieces &) = delete;

    CodeReader Reader; // its lookup tables are built with the pieces, once per catalogue half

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

CodeDescriber::TPieces::TPieces(const TCategories &categories, const TOptionLists &optionLists,
                                Language language)
    : Reader(categories, optionLists)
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

    m_text.append(CopyBlock, '\0');
    m_text.shrink_to_fit();
    for (const auto &[view, range] : placed)
        *view = std::string_view(m_text).substr(range.first, range.second);
}

// The description's output string, grown ahead of the writing a step at a time (each step stays
// in the cache until it is written over), so that pieces can be copied in whole blocks of
// CopyBlock bytes without a call. On destruction the string is cut back to what was written.
class CodeDescriber::TWriter final {
public:
    explicit TWriter(std::string &out)
        : m_out(out)
    {
        Place(out.size());
    }
    ~TWriter() { m_out.resize(Size()); }

    TWriter(const TWriter &) = delete;
    TWriter &operator=(const TWriter &) = delete;

    std::size_t Size() const { return static_cast<std::size_t>(m_next - m_out.data()); }
    std::string_view Written() const { return {m_out.data(), Size()}; }
    void Truncate(std::size_t size) { m_next = m_out.data() + size; }

private:
    friend class TCursor;

    // Makes room for size bytes and a block more at next, a position in the string; returns where
    // next is now.
    char *Grow(char *next, std::size_t size)
    {
        constexpr std::size_t Step = 16 * 1024;
        const auto written = static_cast<std::size_t>(next - m_out.data());
        m_out.resize(written + std::max(size + CopyBlock, Step));
        Place(written);
        return m_next;
    }

    void Place(std::size_t written)
    {
        m_next = m_out.data() + written;
        m_end = m_out.data() + m_out.size();
    }

    std::string &m_out;
    char *m_next = nullptr;
    char *m_end = nullptr;
};

// Appends through a writer from a copy of its position, taken back on destruction. A copy through
// a char pointer may write anywhere as far as the compiler knows, the writer included, so with the
// position in the writer it would be stored and loaded again around every piece; a cursor that
// stays in one function keeps it in a register.
class CodeDescriber::TCursor final {
public:
    explicit TCursor(TWriter &writer)
        : m_writer(writer)
        , m_next(writer.m_next)
        , m_end(writer.m_end)
    {
    }
    ~TCursor() { m_writer.m_next = m_next; }

    TCursor(const TCursor &) = delete;
    TCursor &operator=(const TCursor &) = delete;

    std::string_view Written() const
    {
        const char *const data = m_writer.m_out.data();
        return {data, static_cast<std::size_t>(m_next - data)};
    }

    // For a piece of TPieces only, which is followed by at least CopyBlock readable bytes.
    void AppendPiece(std::string_view piece)
    {
        char *const to = Room(piece.size());
        std::memcpy(to, piece.data(), CopyBlock);
        for (std::size_t k = CopyBlock; k < piece.size(); k += CopyBlock)
            std::memcpy(to + k, piece.data() + k, CopyBlock);
        m_next += piece.size();
    }

    void Append(std::string_view text)
    {
        std::memcpy(Room(text.size()), text.data(), text.size());
        m_next += text.size();
    }

    void Append(char c)
    {
        *Room(1) = c;
        ++m_next;
    }

private:
    // Where the next bytes go, with room for size of them and a block more.
    char *Room(std::size_t size)
    {
        if (static_cast<std::size_t>(m_end - m_next) < size + CopyBlock) {
            m_next = m_writer.Grow(m_next, size);
            m_end = m_writer.m_end;
        }
        return m_next;
    }

    TWriter &m_writer;
    char *m_next;
    char *m_end;
};

CodeDescriber::CodeDescriber(const TCategories &categories, const TOptionLists &optionLists,
                             Language language)
{
    // The two halves of the catalogue are constant, so their pieces are written once per run.
    const bool russian = language == Language::Russian;
    if (&categories == &CategoriesOf(language) && &optionLists == &OptionListsOf(language)) {
        if (russian) {
            static const TPieces pieces(RussianCategories, RussianOptionLists, language);
            m_pieces = &pieces;
        } else {
            static const TPieces pieces(EnglishCategories, EnglishOptionLists, language);
            m_pieces = &pieces;
        }
    } else {
        m_ownPieces = std::make_unique<const TPieces>(categories, optionLists, language);
        m_pieces = m_ownPieces.get();
    }
}

CodeDescriber::~CodeDescriber() = default;

const CodeReader &CodeDescriber::Reader() const
{
    return m_pieces->Reader;
}

void CodeDescriber::SetLimit(TDescriptionLimit limit)
{
    m_limited = true;
    m_limit = limit;
    m_writtenLines = 0;
    m_writtenBytes = 0;
}

void CodeDescriber::SetMap(TDescriptionMap *map)
{
    m_map = map;
    m_mapLines = 0;
}

void CodeDescriber::MapItem(const TCodeItem &item, std::size_t start, std::string_view out)
{
    std::size_t lines = static_cast<std::size_t>(std::count(out.begin() + start, out.end(), '\n'));
    std::size_t first = m_mapLines;
    if (item.Category && out.compare(start, SeparatorLine.size(), SeparatorLine) == 0) {
        first += 2; // the separator line and the empty line belong to no item
        lines -= 2;
    }
    m_map->Items.push_back({item.Offset, item.Text.size(), first, lines});
    m_mapLines = first + lines;
}

void CodeDescriber::MapMessage(const TCodeItem &item, std::string_view part, std::string_view out)
{
    if (!m_map)
        return;
    const auto line = m_mapLines + static_cast<std::size_t>(std::count(
                          out.begin() + static_cast<std::ptrdiff_t>(m_mapItemStart), out.end(), '\n'));
    m_map->Messages.push_back({item.OffsetOf(part), part.size(), line});
}

void CodeDescriber::Describe(std::string_view joinedText, std::string &out)
{
    TWriter writer(out);
    CodeScanner scanner(m_pieces->Reader, joinedText);
    while (!m_stopped && scanner.Next(m_item))
        DescribeItem(m_item, writer);
}

std::size_t CodeDescriber::DescribeSettled(std::string_view joinedText, std::string &out)
{
    TWriter writer(out);
    return ReadSettledItems(m_pieces->Reader, joinedText, 0, m_item,
                            [&](const TCodeItem &item, std::size_t) {
                                DescribeItem(item, writer);
                                return true;
                            });
}

void CodeDescriber::DescribeItem(const TCodeItem &item, std::string &out)
{
    TWriter writer(out);
    DescribeItem(item, writer);
}

void CodeDescriber::DescribeItem(const TCodeItem &item, TWriter &out)
{
    if (m_stopped)
        return;
    const std::size_t start = out.Size();
    m_mapItemStart = start;
    if (!m_limited) {
        WriteItem(item, out);
        if (m_map)
            MapItem(item, start, out.Written());
        return;
    }
    // The item is written, then taken back if it leaves no room for the notice after it.
    const bool hadWrittenLine = m_hasWrittenLine;
    const std::size_t messages = m_map ? m_map->Messages.size() : 0;
    WriteItem(item, out);
    const std::size_t bytes = out.Size() - start;
    const std::string_view written = out.Written().substr(start);
    const auto lines = static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n'));
    constexpr std::size_t NoticeLines = 3; // separator, empty line, notice
    if (m_writtenLines + lines + NoticeLines > m_limit.Lines
        || m_writtenBytes + bytes + m_pieces->Notice.size() > m_limit.Bytes) {
        out.Truncate(start);
        if (m_map)
            m_map->Messages.resize(messages);
        std::string_view notice = m_pieces->Notice;
        if (!hadWrittenLine)
            notice.remove_prefix(SeparatorBytes);
        TCursor(out).AppendPiece(notice);
        m_hasWrittenLine = true;
        m_stopped = true;
        return;
    }
    m_writtenLines += lines;
    m_writtenBytes += bytes;
    if (m_map)
        MapItem(item, start, out.Written());
}

void CodeDescriber::WriteMessage(std::string_view prefix, std::string_view quoted, TCursor &out)
{
    out.AppendPiece(prefix);
    m_quoted.clear();
    AppendVisible(m_quoted, quoted);
    out.Append(m_quoted);
    out.Append(MessageEnd);
}

void CodeDescriber::WriteMessage(std::string_view prefix, std::string_view quoted,
                                 std::string &out) const
{
    out.append(prefix);
    // A key may be any character: a control must not reach a terminal, nor an invisible one vanish.
    AppendVisible(out, quoted);
    out.append(MessageEnd);
}

void CodeDescriber::WriteOption(const TCodeItem &item, const TOptionRead &option, int list,
                                TCursor &out)
{
    if (option.Slot) {
        out.AppendPiece(m_pieces->OptionLine[list][*option.Slot]);
        return;
    }
    MapMessage(item, option.Code, out.Written());
    WriteMessage(m_pieces->UnknownOptionPrefix, QuotedCode(option.Code), out);
}

void CodeDescriber::WriteItem(const TCodeItem &item, TWriter &writer)
{
    TCursor out(writer);
    const TPieces &p = *m_pieces;
    if (!item.Category) {
        MapMessage(item, item.Key, out.Written());
        WriteMessage(p.UnknownSectionPrefix, QuotableKey(item.Key), out);
        m_hasWrittenLine = true;
        return;
    }
    const int category = *item.Category;

    std::string_view head = p.Head[category];
    if (!m_hasWrittenLine)
        head.remove_prefix(SeparatorBytes);
    out.AppendPiece(head);
    m_hasWrittenLine = true;

    if (item.NotParticipating) {
        // Option codes read after "!" are not described.
        out.AppendPiece(p.NotParticipatingLine);
        return;
    }
    if (const int list = p.ListOf[category]; list >= 0) {
        for (const TOptionRead &option : item.Options)
            WriteOption(item, option, list, out);
        if (item.FutureOption) {
            out.AppendPiece(p.FutureBlock);
            WriteOption(item, *item.FutureOption, list, out);
        }
        out.AppendPiece(p.EmptyLine);
    }

    switch (item.Mark) {
    case TMark::Private: out.AppendPiece(p.PrivateLine); break;
    case TMark::Undecided: out.AppendPiece(p.UndecidedLine); break;
    case TMark::Unpaid: out.AppendPiece(p.UnpaidLine); break;
    case TMark::None: break;
    }

    const auto &levelLine = p.LevelLine[category];
    for (int level : item.Levels)
        out.AppendPiece(levelLine[level]);
    if (!item.Age.empty()) {
        out.AppendPiece(p.ExactAgePrefix);
        out.Append(item.Age);
        out.Append('\n');
    }
    if (item.Future) {
        out.AppendPiece(p.FutureBlock);
        for (int level : item.FutureLevels)
            out.AppendPiece(levelLine[level]);
    }
    if (item.Paid)
        out.AppendPiece(p.PaidBlock);
}

void CodeDescriber::AppendProblems(const TCodeItem &item, std::string &out)
{
    const TPieces &p = *m_pieces;
    ForEachMessage(item, [&](std::uint64_t, bool unknownKey, std::string_view quoted) {
        WriteMessage(unknownKey ? p.UnknownSectionPrefix : p.UnknownOptionPrefix, quoted, out);
        ++m_problemCount;
    });
}

void CodeDescriber::DescribeProblems(std::string_view joinedText, std::string &out)
{
    CodeScanner scanner(m_pieces->Reader, joinedText);
    while (scanner.Next(m_item))
        AppendProblems(m_item, out);
}

} // namespace qlv
