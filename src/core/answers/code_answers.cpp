#include "answers/code_answers.h"

#include "catalogue/program_texts.h"
#include "text/visible_text.h"
#include "answers/answer_rules.h"
#include "answers/code_composition.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qlv {

namespace {

// What the reader skips right after an item without reading it: marks, level symbols and digits.
bool IsSkippedMark(char c)
{
    switch (c) {
    case '+': case '-': case '/': case '>': case '$': case '?': case '#': case '*':
        return true;
    default:
        return IsDigit(c);
    }
}

// Where the run of skipped marks that starts at start ends (start itself when there is none).
std::size_t SkippedRunEnd(std::string_view piece, std::size_t start)
{
    std::size_t end = start;
    while (end < piece.size() && IsSkippedMark(piece[end]))
        ++end;
    return end;
}

// The length of a level's symbol: "++++" for level 0 down to "--" for level 6.
constexpr std::size_t SymbolLength(int level)
{
    constexpr std::size_t lengths[LevelCount] = {4, 3, 2, 1, 0, 1, 2};
    return lengths[level];
}

} // namespace

namespace {

// Reads size bytes a character at a time. The notes read back are few and short, and the calls
// that read a block at once are those a hardened build wants checked, which a buffer of a size
// known only at run time cannot be.
bool ReadBytes(std::FILE *file, char *to, std::size_t size)
{
    for (std::size_t k = 0; k < size; ++k) {
        const int c = getc_unlocked(file);
        if (c == EOF)
            return false;
        to[k] = static_cast<char>(c);
    }
    return true;
}

} // namespace

TNoteSpool::TNoteSpool(std::size_t inMemory)
    : m_inMemory(inMemory)
{
}

TNoteSpool::~TNoteSpool()
{
    Clear();
}

void TNoteSpool::Hold(TAnswerNote note)
{
    if (m_first.size() < m_inMemory) {
        m_first.push_back(std::move(note));
        return;
    }
    if (m_after.empty() && !m_file)
        m_file = std::tmpfile();
    // Without a file (none could be made, or it is full) the notes stay in memory after all.
    if (!m_after.empty() || !m_file || !WriteToFile(note))
        m_after.push_back(std::move(note));
}

bool TNoteSpool::WriteToFile(const TAnswerNote &note)
{
    const std::uint64_t header[] = {note.Offset, note.Position.Line, note.Position.Column,
                                    note.Message.size()};
    const bool written = std::fwrite(header, sizeof header, 1, m_file) == 1
                         && std::fwrite(note.Message.data(), 1, note.Message.size(), m_file)
                                == note.Message.size();
    if (!written) {
        // The file ends with a note cut short; it is read up to the last whole one.
        return false;
    }
    ++m_inFile;
    return true;
}

void TNoteSpool::GiveAll(const TAnswerNoteSink &give)
{
    for (const TAnswerNote &note : m_first)
        give(note);
    if (m_file && std::fflush(m_file) == 0) {
        std::rewind(m_file);
        TAnswerNote note;
        for (std::size_t k = 0; k < m_inFile; ++k) {
            std::uint64_t header[4];
            char bytes[sizeof header];
            if (!ReadBytes(m_file, bytes, sizeof bytes))
                break;
            std::memcpy(header, bytes, sizeof header);
            note.Offset = header[0];
            note.Position = {header[1], header[2]};
            note.Message.resize(header[3]);
            if (!ReadBytes(m_file, note.Message.data(), note.Message.size()))
                break;
            give(note);
        }
    }
    for (const TAnswerNote &note : m_after)
        give(note);
    Clear();
}

void TNoteSpool::Clear()
{
    m_first.clear();
    m_after.clear();
    if (m_file)
        std::fclose(m_file); // a temporary file goes with it
    m_file = nullptr;
    m_inFile = 0;
}

TAnswerReader::TAnswerReader(TLanguage language, TAnswerNoteSink notes, std::size_t heldInMemory)
    : m_reader(CodeReaderOf(language))
    , m_language(language)
    , m_sink(std::move(notes))
    , m_heldBack(heldInMemory)
    , m_itemNotes(heldInMemory)
{
}

namespace {

// A note's message quoting run, or its first QuoteLimit characters and "…" when it is longer (the
// runs quoted this way are of ASCII characters only).
std::string QuotingMessage(std::string_view prefix, std::string_view run)
{
    std::string message;
    if (run.size() <= TAnswerReader::QuoteLimit) {
        AppendMessage(message, prefix, run);
    } else {
        std::string quoted(run.substr(0, TAnswerReader::QuoteLimit));
        quoted.append("\u2026");
        AppendMessage(message, prefix, quoted);
    }
    return message;
}

} // namespace

std::size_t TAnswerReader::NoteSkippedRun(std::string_view piece, std::size_t start,
                                         std::uint64_t offset, const TJoinedTextBuffer &positions)
{
    const std::size_t end = SkippedRunEnd(piece, start);
    if (end > start) {
        Give(offset + start, QuotingMessage(Texts::NotRead.In(m_language),
                                            piece.substr(start, end - start)),
             positions);
        // A run that reaches the end of a text that goes on may go on in the next one.
        m_inNotedRun = end == piece.size();
    }
    return end;
}

std::size_t TAnswerReader::SkipNotedRun(std::string_view piece)
{
    const std::size_t end = SkippedRunEnd(piece, 0);
    m_inNotedRun = end == piece.size();
    return end;
}

void TAnswerReader::Read(std::string_view piece, const TJoinedTextBuffer &positions,
                        std::uint64_t offset)
{
    // A piece ends after a space, so a run noted before ends in it; the scan skips it.
    m_inNotedRun = false;
    // An item read after "!" may end with the space that ends the piece ("! 25"): its run starts
    // the next piece.
    if (m_stage != TStage::AfterCode && m_itemEnd == offset)
        NoteSkippedRun(piece, 0, offset, positions);
    TCodeScanner scanner(m_reader, piece, offset, m_parts);
    while (m_stage != TStage::AfterCode && scanner.Next(m_item)) {
        ReadItem(m_item, positions);
        if (m_stage == TStage::AfterCode)
            break;
        if (m_item.To != TItemStage::End)
            continue; // the item goes on right after this part
        // A run the scan would skip right after the item: one note for the whole run.
        NoteSkippedRun(piece, scanner.Position(), offset, positions);
        m_itemEnd = offset + scanner.Position();
    }
    m_parts = scanner.Parts();
}

std::size_t TAnswerReader::ReadSettled(std::string_view piece, const TJoinedTextBuffer &positions,
                                      std::uint64_t offset)
{
    if (m_stage == TStage::AfterCode)
        return piece.size();
    if (m_inNotedRun) {
        SkipNotedRun(piece);
        if (m_inNotedRun)
            return piece.size();
    }
    // A run is noted whole, so one that reaches the end of the text held waits for more, unless
    // it is already too long for its note to change.
    const auto runWaits = [&](std::size_t start) {
        const std::size_t end = SkippedRunEnd(piece, start);
        return end == piece.size() && end - start <= QuoteLimit;
    };
    if (m_itemEnd == offset) {
        if (runWaits(0))
            return 0;
        NoteSkippedRun(piece, 0, offset, positions);
        if (m_inNotedRun)
            return piece.size();
    }
    // The runs noted here are not noted again when the next piece starts with them.
    m_itemEnd = std::numeric_limits<std::uint64_t>::max();
    return ReadSettledItems(m_reader, piece, offset, m_item, m_parts,
                            [&](const TCodeItem &item, std::size_t end) {
                                const bool ends = item.To == TItemStage::End;
                                if (ends && runWaits(end))
                                    return false;
                                ReadItem(item, positions);
                                if (m_stage == TStage::AfterCode)
                                    return false;
                                if (ends)
                                    NoteSkippedRun(piece, end, offset, positions);
                                return true;
                            });
}

void TAnswerReader::TakeFrom(TSettlingFeed &feed, TJoinedTextBuffer &buffer)
{
    feed.Take(
        buffer,
        [this](const TJoinedTextBuffer &joined) {
            Read(joined.Readable(), joined, joined.ReadableOffset());
        },
        [this](const TJoinedTextBuffer &joined) {
            return ReadSettled(joined.Held(), joined, joined.ReadableOffset());
        });
}

void TAnswerReader::Finish()
{
    if (m_stage == TStage::BeforeCode) {
        // No QLV item came: the whole text was the code.
        m_stage = TStage::InCode;
        m_heldBack.GiveAll([this](const TAnswerNote &note) { Give(note); });
    }
}

void TAnswerReader::Restart()
{
    m_stage = TStage::BeforeCode;
    m_records = {};
    m_filled = {};
    m_carriedAnything = false;
    m_itemBeforeCode = false;
    m_heldBack.Clear();
    m_itemEnd = std::numeric_limits<std::uint64_t>::max();
    m_inNotedRun = false;
    m_parts = TItemParts{m_parts.Limit};
    m_itemNotes.Clear();
    m_inAge = false;
}

void TAnswerReader::Give(std::uint64_t offset, std::string message,
                        const TJoinedTextBuffer &positions)
{
    Give(TAnswerNote{offset, positions.PositionOf(offset), std::move(message)});
}

void TAnswerReader::Give(TAnswerNote note)
{
    if (m_stage == TStage::BeforeCode)
        m_heldBack.Hold(std::move(note));
    else if (m_sink)
        m_sink(note);
}

void TAnswerReader::ItemNote(std::uint64_t offset, std::string_view prefix, std::string_view quoted)
{
    if (m_itemRepeated && !IsEmpty(m_itemRecord))
        return; // dropped by ItemNote(TAnswerNote) too; checked first so no message is built for it
    std::string message;
    AppendMessage(message, prefix, quoted);
    ItemNote({offset, m_positions->PositionOf(offset), std::move(message)});
}

void TAnswerReader::ItemNote(TAnswerNote note)
{
    // An item of a category filled before is left out whole once it carries anything, so its
    // notes wait until then, and no longer.
    if (!m_itemRepeated)
        Give(std::move(note));
    else if (IsEmpty(m_itemRecord))
        m_itemNotes.Hold(std::move(note));
}

void TAnswerReader::ReadItem(const TCodeItem &item, const TJoinedTextBuffer &positions)
{
    m_positions = &positions;
    if (!item.Continued) {
        if (item.Category == QlvCategory) {
            if (m_stage == TStage::InCode) {
                Give(item.KeyOffset(), std::string(Texts::SecondCode.In(m_language)), positions);
                m_stage = TStage::AfterCode;
                return;
            }
            // The code starts here: what was read before it is left out.
            m_heldBack.Clear();
            m_records = {};
            m_filled = {};
            m_carriedAnything = false;
            m_stage = TStage::InCode;
            if (m_itemBeforeCode)
                Give(m_firstItem);
        } else if (m_stage == TStage::BeforeCode && !m_itemBeforeCode) {
            m_itemBeforeCode = true;
            m_firstItem = {item.Offset, positions.PositionOf(item.Offset),
                           std::string(Texts::TextBefore.In(m_language))};
        }

        m_itemNotes.Clear();
        m_itemRepeated = false;
        m_inAge = false;
        if (!item.Category) {
            ItemNote(item.KeyOffset(), Texts::UnknownSection.In(m_language), QuotableKey(item.Key));
            return;
        }
        m_itemRecord = {};
        m_itemRepeated = m_filled[*item.Category];
        if (m_itemRepeated) {
            // Made now: the text of a long item's first part is gone by its end.
            m_itemKeyAt = {item.KeyOffset(), positions.PositionOf(item.KeyOffset()), {}};
            AppendMessage(m_itemKeyAt.Message, Texts::Repeated.In(m_language), item.Key);
        }
    }

    FillRecord(item, m_itemRecord);
    if (m_itemRepeated && !IsEmpty(m_itemRecord))
        m_itemNotes.Clear();
    if (item.To != TItemStage::End)
        return;

    const int category = *item.Category;
    const TAnswerRecord &r = m_itemRecord;
    if (IsEmpty(r)) {
        // Nothing to carry over: a later item of the category may still fill its record.
        m_itemNotes.GiveAll([this](const TAnswerNote &note) { Give(note); });
        return;
    }
    if (m_itemRepeated) {
        Give(m_itemKeyAt);
        return;
    }
    m_records[category] = r;
    m_filled[category] = true;
    m_carriedAnything = true;
}

void TAnswerReader::FillRecord(const TCodeItem &item, TAnswerRecord &r)
{
    const int category = *item.Category;
    if (item.NotParticipating)
        r.Modifier = mdNotParticipating;
    if (const auto list = OptionListOf(category)) {
        // Options are kept under "!" as well: the wizard keeps them there too.
        // A code cut between parts is read in the part that holds its end.
        const std::size_t ended = item.EndedOptionCount();
        for (std::size_t k = 0; k < ended; ++k)
            AddOption(item, item.Options[k], false, r);
        if (item.FutureOption && !item.FutureOptionGoesOn())
            AddOption(item, *item.FutureOption, true, r);
    }
    if (item.NotParticipating)
        return;

    switch (item.Mark) {
    case TMark::Private:
        r.Modifier = mdPrivate;
        return;
    case TMark::Undecided:
        r.Modifier = mdUndecided;
        return;
    case TMark::Unpaid:
        // The first answer of RL; anywhere else it means nothing the wizard can hold.
        if (category == RealLifeCategory)
            r.Levels[0] = true;
        else
            ItemNote(item.OffsetOf(item.Text.substr(item.MarkIndex)),
                     Texts::NotRead.In(m_language), "*");
        break;
    case TMark::None:
        break;
    }

    AddLevels(item, item.Levels, item.LevelsIndex, r.Levels);
    AddAgeDigits(item);
    if (m_inAge && item.Passes(TItemStage::Age))
        EndAge(r);
    if (item.Future || !item.FutureLevels.empty()) {
        AddLevels(item, item.FutureLevels, item.FutureLevelsIndex, r.FutureLevels);
        for (bool chosen : r.FutureLevels)
            r.FutureOn = r.FutureOn || chosen;
    }
    r.Paid = r.Paid || item.Paid;
}

void TAnswerReader::AddAgeDigits(const TCodeItem &item)
{
    if (item.Age.empty())
        return;
    if (!m_inAge) {
        m_inAge = true;
        m_age = 0;
        const std::uint64_t offset = item.OffsetOf(item.Age);
        m_ageAt = {offset, m_positions->PositionOf(offset), {}};
        m_ageQuote.clear();
    }
    for (char digit : item.Age) {
        // Past the largest age the value is out of range whatever follows.
        if (m_age <= std::numeric_limits<std::int32_t>::max())
            m_age = m_age * 10 + (digit - '0');
    }
    // One more digit than is quoted, so that a longer age is seen to be cut.
    const std::size_t room = QuoteLimit + 1 - std::min(m_ageQuote.size(), QuoteLimit + 1);
    m_ageQuote.append(item.Age.substr(0, room));
}

void TAnswerReader::EndAge(TAnswerRecord &r)
{
    m_inAge = false;
    if (m_age >= 1 && m_age <= std::numeric_limits<std::int32_t>::max()) {
        r.Age = static_cast<std::int32_t>(m_age);
        return;
    }
    TAnswerNote note = m_ageAt;
    note.Message = QuotingMessage(Texts::NotRead.In(m_language), m_ageQuote);
    ItemNote(std::move(note));
}

void TAnswerReader::AddOption(const TCodeItem &item, const TOptionRead &option,
                             bool future, TAnswerRecord &r)
{
    const std::string_view quoted = QuotedCode(option.Code);
    if (!option.Slot) {
        ItemNote(item.OffsetOf(quoted), Texts::UnknownOption.In(m_language), quoted);
        return;
    }
    auto &flags = future ? r.FutureOptions : r.Options;
    const int category = *item.Category;
    if (future || IsSingleChoice(category)) { // one future occupation, one sex, one occupation
        for (int slot = 0; slot < OptionSlotCount; ++slot) {
            if (flags[slot] && slot != *option.Slot) {
                ItemNote(item.OffsetOf(option.Code), Texts::SingleChoice.In(m_language),
                         option.Code);
                return;
            }
        }
    }
    flags[*option.Slot] = true;
    if (future)
        r.FutureOn = true;
}

void TAnswerReader::AddLevels(const TCodeItem &item, const std::vector<int> &levels,
                             std::size_t index, std::array<bool, LevelCount> &chosen)
{
    const TCategory &c = m_reader.Categories()[*item.Category];
    for (int level : levels) {
        const std::string_view symbol = item.Text.substr(index, SymbolLength(level));
        index += SymbolLength(level) + 1; // the level separator after it
        if (!c.Answers[level].empty())
            chosen[level] = true;
        else if (level != NeutralLevel) // the bare key is no answer of its own
            ItemNote(item.OffsetOf(symbol), Texts::NotRead.In(m_language), symbol);
    }
}

TAnswerRecords AnswersFromCode(std::string_view input, TLanguage language,
                               const TAnswerNoteSink &notes, bool *carriedAnything)
{
    TJoinedTextBuffer joined;
    joined.Append(input);
    joined.Finish();
    TAnswerReader reader(language, notes);
    reader.Read(joined.Readable(), joined, joined.ReadableOffset());
    reader.Finish();
    if (carriedAnything)
        *carriedAnything = reader.CarriedAnything();
    return reader.Records();
}

std::string TidyCode(const TAnswerRecords &records)
{
    std::string code;
    AppendTidyCode(code, records);
    return code;
}

void AppendTidyCode(std::string &out, const TAnswerRecords &records)
{
    bool first = true;
    for (int category = 0; category < CategoryCount; ++category) {
        if (IsEmpty(records[category]))
            continue;
        if (!first)
            out += ' ';
        first = false;
        AppendComposedItem(out, category, records[category], EnglishCategories,
                           EnglishOptionLists, LevelSymbols);
    }
}

} // namespace qlv
