#include "description/description.h"

#include "grammar/item_reading.h"
#include "catalogue/program_texts.h"
#include "text/visible_text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qlv {

namespace {

// The separator line and the empty line before every known item but one that comes first.
constexpr std::size_t SeparatorBytes = SeparatorLine.size() + 2;
constexpr std::size_t SeparatorLines = 2;

// A run of whole lines of the description (or the start of one line), and how many line feeds it
// holds.
struct TPiece {
    std::string_view Text;
    std::size_t Lines = 0;

    TPiece WithoutSeparator() const
    {
        return {Text.substr(SeparatorBytes), Lines - SeparatorLines};
    }
};

// A message line: prefix, then quoted in double quotes. A key may be any character: a control
// must not reach a terminal, nor an invisible one vanish.
void AppendMessageLine(std::string &out, std::string_view prefix, std::string_view quoted)
{
    out.append(prefix);
    AppendVisible(out, quoted);
    out.append("\"\n");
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

    // Separator line, empty line, question, empty line: 4 lines.
    std::array<TPiece, CategoryCount> Head;
    std::array<std::array<TPiece, LevelCount>, CategoryCount> LevelLine;
    std::array<std::array<TPiece, OptionSlotCount>, OptionListCount> OptionLine;
    std::array<int, CategoryCount> ListOf{};
    TPiece EmptyLine;
    TPiece NotParticipatingLine; // indented
    TPiece PrivateLine;
    TPiece UndecidedLine;
    TPiece UnpaidLine;
    TPiece FutureBlock; // empty line, future heading, empty line: 3 lines
    TPiece PaidBlock;   // empty line, paid text: 2 lines
    TPiece ExactAgePrefix;       // tab and the prefix, no line feed
    TPiece UnknownSectionPrefix; // the prefix and the opening quote, no line feed
    TPiece UnknownOptionPrefix;
    TPiece Notice;               // separator line, empty line, notice: 3 lines

private:
    std::string m_text; // every piece, one after the other
};

TCodeDescriber::TPieces::TPieces(const TCategories &categories, const TOptionLists &optionLists,
                                 TLanguage language, const TCodeReader &reader)
    : Reader(reader)
{
    // The pieces are placed first and viewed once the text has its final place.
    std::vector<std::pair<TPiece *, std::pair<std::size_t, std::size_t>>> placed;
    const auto piece = [&](TPiece &to, std::initializer_list<std::string_view> parts) {
        const std::size_t begin = m_text.size();
        for (std::string_view part : parts)
            m_text.append(part);
        placed.push_back({&to, {begin, m_text.size() - begin}});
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

    m_text.shrink_to_fit();
    for (const auto &[to, range] : placed) {
        to->Text = std::string_view(m_text).substr(range.first, range.second);
        to->Lines = static_cast<std::size_t>(std::count(to->Text.begin(), to->Text.end(), '\n'));
    }
}

// Writes the lines of items as a TCodeReader reads them (ReadItemTo), counting them as it goes,
// and enters every message in the describer's map. The reading hands out the parts of an item in
// the order of its lines.
struct TCodeDescriber::TItemWriter {
    TItemWriter(TCodeDescriber &describer, std::string &out, std::string_view text)
        : D(describer)
        , Out(out)
        , Text(text)
        , P(*describer.m_pieces)
    {
    }

    TCodeDescriber &D;
    std::string &Out;
    std::string_view Text; // the joined text read, which the map's offsets count from
    const TPieces &P;
    int Category = -1;
    int List = -1;
    bool Silent = false; // under "!" nothing follows the item's one line

    // The part being read: whether it goes on from the part before, whether its separator line
    // was written, and its characters once read.
    bool Continued = false;
    bool Separated = false;
    std::string_view PartText;

    void Append(const TPiece &piece)
    {
        Out.append(piece.Text);
        D.m_lines += piece.Lines;
    }
    // A message about part, a view into Text, quoting quoted.
    void Message(const TPiece &prefix, std::string_view part, std::string_view quoted)
    {
        if (D.m_map) {
            D.m_map->Messages.push_back({static_cast<std::uint64_t>(part.data() - Text.data()),
                                         part.size(), D.m_lines - D.m_mapFirstLine});
        }
        AppendMessageLine(Out, prefix.Text, quoted);
        ++D.m_lines;
    }

    void Key(std::string_view key, int category, bool notParticipating)
    {
        Continued = false;
        Separated = false;
        if (category < 0) {
            Message(P.UnknownSectionPrefix, key, QuotableKey(key));
            D.m_hasWrittenLine = true;
            Silent = true;
            return;
        }
        Category = category;
        List = P.ListOf[category];
        Silent = notParticipating;
        Separated = D.m_hasWrittenLine;
        Append(Separated ? P.Head[category] : P.Head[category].WithoutSeparator());
        D.m_hasWrittenLine = true;
        if (notParticipating) // option codes read after "!" are not described
            Append(P.NotParticipatingLine);
    }
    void Resume(std::string_view, int category, bool notParticipating, TItemStage)
    {
        Continued = true;
        Separated = false;
        Category = category;
        List = P.ListOf[category];
        Silent = notParticipating;
    }
    void Option(const TOptionRead &read)
    {
        if (read.Slot)
            Append(P.OptionLine[List][*read.Slot]);
        else
            Message(P.UnknownOptionPrefix, read.Code, QuotedCode(read.Code));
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
            Append(P.FutureBlock);
        if (!goesOn)
            Option(read);
    }
    void OptionsPassed()
    {
        if (!Silent && List >= 0)
            Append(P.EmptyLine);
    }
    void Mark(TMark mark, std::size_t)
    {
        switch (mark) {
        case TMark::Private: Append(P.PrivateLine); break;
        case TMark::Undecided: Append(P.UndecidedLine); break;
        case TMark::Unpaid: Append(P.UnpaidLine); break;
        case TMark::None: break;
        }
    }
    void LevelsAt(std::size_t) {}
    void Level(int level) { Append(P.LevelLine[Category][level]); }
    // The digits of an age go on from the part before when the part starts in them.
    void Age(std::string_view digits, bool continued, bool goesOn)
    {
        if (digits.empty())
            return;
        if (!continued)
            Append(P.ExactAgePrefix);
        Out.append(digits);
        if (!goesOn) {
            Out.push_back('\n');
            ++D.m_lines;
        }
    }
    void Future(std::size_t) { Append(P.FutureBlock); }
    void FutureLevel(int level) { Level(level); }
    void Paid() { Append(P.PaidBlock); }
    void Stop(TItemStage) {}
    void Finish(std::string_view text) { PartText = text; }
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
    m_limitedLines = 0;
    m_limitedBytes = 0;
}

void TCodeDescriber::SetMap(TDescriptionMap *map)
{
    m_map = map;
    m_mapFirstLine = m_lines;
}

TCodeDescriber::TPartStart TCodeDescriber::StartPart(const std::string &out) const
{
    return {out.size(), m_lines, m_map ? m_map->Messages.size() : 0, m_hasWrittenLine};
}

void TCodeDescriber::TakeBack(const TPartStart &start, std::string &out)
{
    out.resize(start.Bytes);
    m_lines = start.Lines;
    if (m_map)
        m_map->Messages.resize(start.Messages);
    m_hasWrittenLine = start.HadWrittenLine;
}

void TCodeDescriber::EndPart(const TPartStart &start, const TItemWriter &writer, std::string &out)
{
    const std::size_t bytes = out.size() - start.Bytes;
    const std::size_t lines = m_lines - start.Lines;
    if (m_limited) {
        // The item is written, then taken back if it leaves no room for the notice after it.
        constexpr std::size_t NoticeLines = 3; // separator, empty line, notice
        if (m_limitedLines + lines + NoticeLines > m_limit.Lines
            || m_limitedBytes + bytes + m_pieces->Notice.Text.size() > m_limit.Bytes) {
            TakeBack(start, out);
            const TPiece notice =
                m_hasWrittenLine ? m_pieces->Notice : m_pieces->Notice.WithoutSeparator();
            out.append(notice.Text);
            m_lines += notice.Lines;
            m_hasWrittenLine = true;
            m_stopped = true;
            return;
        }
        m_limitedLines += lines;
        m_limitedBytes += bytes;
    }
    if (!m_map)
        return;
    const auto offset = static_cast<std::uint64_t>(writer.PartText.data() - writer.Text.data());
    if (writer.Continued && !m_map->Items.empty()) {
        // A later part of the item the last entry holds: it comes right after that part.
        TDescriptionMap::TItem &whole = m_map->Items.back();
        whole.Length = offset + writer.PartText.size() - whole.Offset;
        whole.LineCount += lines;
        return;
    }
    // The separator line and the empty line belong to no item.
    const std::size_t separator = writer.Separated ? SeparatorLines : 0;
    m_map->Items.push_back({offset, writer.PartText.size(),
                            start.Lines - m_mapFirstLine + separator, lines - separator});
}

void TCodeDescriber::Describe(std::string_view joinedText, std::string &out)
{
    const TCodeReader &reader = m_pieces->Reader;
    TItemWriter writer(*this, out, joinedText);
    const bool counted = m_limited || m_map; // each item is counted or mapped once written
    const std::size_t size = joinedText.size();
    for (std::size_t pos = 0; !m_stopped;) {
        if (!m_parts.InItem())
            pos = TCodeReader::FindItemStart(joinedText, pos);
        if (pos >= size)
            return;
        if (!counted) {
            pos = reader.ReadItemTo(joinedText, pos, m_parts, writer);
            continue;
        }
        const TPartStart start = StartPart(out);
        pos = reader.ReadItemTo(joinedText, pos, m_parts, writer);
        EndPart(start, writer, out);
    }
}

std::size_t TCodeDescriber::DescribeSettled(std::string_view joinedText, std::string &out)
{
    if (m_stopped)
        return SettledEndWithoutItem(joinedText, 0);
    // The lines are written as the reader reads; those of an item that more text could still
    // change are taken back.
    const TCodeReader &reader = m_pieces->Reader;
    TItemWriter writer(*this, out, joinedText);
    TPartStart start;
    return ReadSettledParts(
        joinedText, m_parts,
        [&](std::size_t pos, TItemParts &next) {
            start = StartPart(out);
            // Past the notice nothing is read for good: the rest is left as not settled.
            if (m_stopped)
                return joinedText.size();
            return reader.ReadItemTo(joinedText, pos, next, writer);
        },
        [&](std::size_t) {
            EndPart(start, writer, out);
            return true;
        },
        [&] { TakeBack(start, out); });
}

void TCodeDescriber::DescribeProblems(std::string_view joinedText, std::string &out)
{
    const TPieces &p = *m_pieces;
    TCodeScanner scanner(p.Reader, joinedText);
    TCodeItem item;
    while (scanner.Next(item)) {
        ForEachMessage(item, [&](std::uint64_t, bool unknownKey, std::string_view quoted) {
            AppendMessageLine(out, (unknownKey ? p.UnknownSectionPrefix : p.UnknownOptionPrefix).Text,
                              quoted);
            ++m_problemCount;
        });
    }
}

} // namespace qlv
