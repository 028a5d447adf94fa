#include "answers/code_reading.h"

#include "answers/answer_rules.h"
#include "catalogue/program_texts.h"
#include "text/visible_text.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// A note's message quoting run, or its first QuoteLimit characters and "…" when it is longer (the
// runs quoted this way are of ASCII characters only).
std::string QuotingMessage(std::string_view prefix, std::string_view run)
{
    std::string message;
    if (run.size() <= QuoteLimit) {
        AppendMessage(message, prefix, run);
    } else {
        std::string quoted(run.substr(0, QuoteLimit));
        quoted.append("\u2026");
        AppendMessage(message, prefix, quoted);
    }
    return message;
}

} // namespace

void TKeptNotes::Add(const TAnswerNote &note)
{
    if (m_notes.size() < m_limit) {
        m_notes.push_back(note);
        return;
    }
    if (m_more == 0)
        m_firstMore = {note.Offset, note.Position, {}, {}};
    ++m_more;
}

void TKeptNotes::Append(const TKeptNotes &other)
{
    for (const TAnswerNote &note : other.m_notes)
        Add(note);
    if (other.m_more > 0) {
        if (m_more == 0)
            m_firstMore = other.m_firstMore;
        m_more += other.m_more;
    }
}

void TKeptNotes::TruncateTo(TMark mark)
{
    if (m_notes.size() > mark.Kept)
        m_notes.resize(mark.Kept);
    m_more = std::min(m_more, mark.More);
}

TCodeReading::TCodeReading(std::size_t noteLimit, bool undoable)
    : m_noteLimit(noteLimit)
    , m_undoable(undoable)
    , m_notes(noteLimit)
    , m_pending(noteLimit)
{
}

void TCodeReading::Clear()
{
    for (std::uint32_t touched = m_touched; touched != 0; touched &= touched - 1) {
        const int category = std::countr_zero(touched);
        m_records[category] = {};
        m_filled[category] = false;
    }
    m_touched = 0;
    m_stage = TStage::BeforeCode;
    m_carried = false;
    m_codeStart = std::numeric_limits<std::uint64_t>::max();
    m_itemsBeforeCode = 0;
    m_events = 0;
    m_notes.Clear();
    m_wordNotesFrom = 0;
    m_repeated = false;
    m_pending.Clear();
    m_lastItem.Category = -1;
    m_lastItem.Read = false;
    m_undo.clear();
    m_droppedNotes.clear();
}

void TCodeReading::CopyFrom(const TCodeReading &other)
{
    Clear();
    for (std::uint32_t touched = other.m_touched; touched != 0; touched &= touched - 1) {
        const int category = std::countr_zero(touched);
        m_records[category] = other.m_records[category];
        m_filled[category] = other.m_filled[category];
    }
    m_touched = other.m_touched;
    m_stage = other.m_stage;
    m_carried = other.m_carried;
    m_codeStart = other.m_codeStart;
    m_itemsBeforeCode = other.m_itemsBeforeCode;
    m_events = other.m_events;
    m_notes = other.m_notes;
    m_wordNotesFrom = other.m_wordNotesFrom;
    m_lastItem = other.m_lastItem;
}

void TCodeReading::Give(const TAnswerNote &note)
{
    ++m_events;
    m_notes.Add(note);
}

void TCodeReading::GiveRepeated(const TAnswerNote &note)
{
    if (m_notes.OnlyCounts()) {
        ++m_events;
        m_notes.CountOne();
    } else {
        Give(note);
    }
}

void TCodeReading::WriteRecord(int category, const TAnswerRecord &record, bool filled)
{
    if (m_undoable)
        m_undo.push_back({category, m_filled[category], m_records[category]});
    m_records[category] = record;
    m_filled[category] = filled;
    m_touched |= std::uint32_t{1} << category;
}

void TCodeReading::RestartCode(std::uint64_t offset)
{
    for (std::uint32_t touched = m_touched; touched != 0; touched &= touched - 1) {
        const int category = std::countr_zero(touched);
        if (m_filled[category] || !IsEmpty(m_records[category]))
            WriteRecord(category, {}, false);
    }
    // What was read before the code is not part of it, its notes neither.
    if (m_undoable) {
        m_undo.push_back({-1, false, TAnswerRecord{}});
        m_droppedNotes.push_back(std::move(m_notes));
        m_notes = TKeptNotes(m_noteLimit);
    } else {
        m_notes.Clear();
    }
    m_wordNotesFrom = 0;
    m_carried = false;
    m_codeStart = offset;
    if (m_itemsBeforeCode > 0)
        ++m_events;
}

bool TCodeReading::BeginItem(const TCodeItem &item, const TItemReading &reading)
{
    m_repeated = false;
    m_pending.Clear();
    if (!Active())
        return false;
    if (m_codeStart == std::numeric_limits<std::uint64_t>::max())
        m_codeStart = item.Offset;
    if (item.Category == QlvCategory) {
        if (m_stage == TStage::InCode) {
            Give(reading.NoteAt(item.KeyOffset(),
                                std::string(Texts::SecondCode.In(reading.Language()))));
            m_stage = TStage::AfterCode;
            return false;
        }
        RestartCode(item.Offset);
        m_stage = TStage::InCode;
    } else if (m_stage == TStage::BeforeCode) {
        m_itemsBeforeCode = 1;
    }
    m_repeated = item.Category && m_filled[*item.Category];
    return m_repeated;
}

void TCodeReading::ItemNote(const TAnswerNote &note, bool recordEmpty)
{
    if (!Active())
        return;
    if (!m_repeated)
        Give(note);
    else if (recordEmpty)
        m_pending.Add(note);
}

void TCodeReading::CountItemNote(bool recordEmpty)
{
    if (!Active())
        return;
    if (!m_repeated) {
        ++m_events;
        m_notes.CountOne();
    } else if (recordEmpty) {
        m_pending.CountOne();
    }
}

void TCodeReading::CountRunNote()
{
    if (Active()) {
        ++m_events;
        m_notes.CountOne();
    }
}

void TCodeReading::ItemCarries()
{
    if (m_repeated)
        m_pending.Clear();
}

void TCodeReading::EndItem(std::optional<int> category, const TAnswerRecord &record, bool empty)
{
    m_lastItem.Category = category ? *category : -1;
    m_lastItem.Repeated = m_repeated;
    m_lastItem.Read = Active();
    if (m_repeated && !m_notes.OnlyCounts())
        m_lastItem.RepeatedKey = m_repeatedKey;
    if (!Active() || !category)
        return;
    if (empty) {
        // Nothing to carry over: a later item of the category may still fill its record.
        m_events += static_cast<std::uint32_t>(std::min<std::uint64_t>(m_pending.Total(), 1u << 30));
        m_notes.Append(m_pending);
        m_pending.Clear();
        return;
    }
    if (m_repeated) {
        GiveRepeated(m_repeatedKey);
        return;
    }
    WriteRecord(*category, record, true);
    m_carried = true;
}

void TCodeReading::RunNote(const TAnswerNote &note)
{
    if (Active())
        Give(note);
}

void TCodeReading::ApplyCut(const TCut &cut)
{
    m_notes.TruncateTo(cut.Start.Notes);
    m_wordNotesFrom = std::min(m_wordNotesFrom, m_notes.Kept().size());
    m_carried = cut.Start.Carried;
    m_events = cut.Start.Events;
    const TLastItem &item = cut.Item;
    if (!item.Read || item.Category < 0)
        return;
    if (item.Repeated) {
        // Left out whole once it carries anything.
        if (!IsEmpty(cut.Record)) {
            TAnswerNote note = item.RepeatedKey;
            note.Word = cut.Word;
            GiveRepeated(note);
        }
        return;
    }
    const bool carries = !IsEmpty(cut.Record);
    m_records[item.Category] = cut.Record;
    m_filled[item.Category] = carries;
    m_touched |= std::uint32_t{1} << item.Category;
    m_carried = m_carried || carries;
}

void TCodeReading::CarryOver(std::span<const TWordItem> items, const TItemReading &reading,
                             bool undo)
{
    const bool undoable = m_undoable;
    m_undoable = m_undoable && undo;
    for (const TWordItem &item : items) {
        if (!Active())
            break;
        if (m_codeStart == std::numeric_limits<std::uint64_t>::max())
            m_codeStart = item.Offset;
        if (item.Category == QlvCategory) {
            if (m_stage == TStage::InCode) {
                Give(reading.NoteAt(item.KeyOffset,
                                    std::string(Texts::SecondCode.In(reading.Language()))));
                m_stage = TStage::AfterCode;
                break;
            }
            RestartCode(item.Offset);
            m_stage = TStage::InCode;
        } else if (m_stage == TStage::BeforeCode) {
            m_itemsBeforeCode = 1;
        }
        if (!item.Carried)
            continue; // an item that carries nothing leaves the record to later ones
        if (m_filled[item.Category]) {
            if (m_notes.OnlyCounts()) {
                GiveRepeated({});
                continue;
            }
            TAnswerNote note = reading.NoteAt(item.KeyOffset, {});
            AppendMessage(note.Message, Texts::Repeated.In(reading.Language()),
                          std::string_view(item.Key, item.KeyLength));
            Give(note);
            continue;
        }
        WriteRecord(item.Category, item.Record, true);
        m_carried = true;
    }
    m_undoable = undoable;
}

void TCodeReading::NameWord(const std::string &quote)
{
    std::vector<TAnswerNote> &notes = m_notes.Kept();
    for (std::size_t k = m_wordNotesFrom; k < notes.size(); ++k)
        notes[k].Word = quote;
    m_wordNotesFrom = notes.size();
}

TCodeReading::TMark TCodeReading::Mark() const
{
    return {m_undo.size(), m_notes.Mark(), m_codeStart,  m_events,
            m_carried,     static_cast<unsigned char>(m_stage), m_itemsBeforeCode};
}

void TCodeReading::RollbackTo(const TMark &mark)
{
    while (m_undo.size() > mark.Undo) {
        TUndo &undo = m_undo.back();
        if (undo.Category < 0) {
            m_notes = std::move(m_droppedNotes.back());
            m_droppedNotes.pop_back();
        } else {
            m_records[undo.Category] = undo.Record;
            m_filled[undo.Category] = undo.Filled;
        }
        m_undo.pop_back();
    }
    m_notes.TruncateTo(mark.Notes);
    m_wordNotesFrom = std::min(m_wordNotesFrom, m_notes.Kept().size());
    m_codeStart = mark.CodeStart;
    m_events = mark.Events;
    m_carried = mark.Carried;
    m_stage = static_cast<TStage>(mark.Stage);
    m_itemsBeforeCode = mark.ItemsBeforeCode;
    m_repeated = false;
    m_pending.Clear();
}

void TCodeReading::Commit()
{
    m_undo.clear();
    m_droppedNotes.clear();
}

TItemReading::TItemReading(const TCodeReader &reader, TLanguage language)
    : m_reader(reader)
    , m_language(language)
{
}

void TItemReading::Start(TCodeReading *first, TCodeReading *second, TItemWatch *watch)
{
    m_readings = {first, second};
    m_lite = !first && !second;
    m_notesSeen = 0;
    m_firstNoteAt = std::numeric_limits<std::uint64_t>::max();
    m_watch = watch;
    m_itemEnd = std::numeric_limits<std::uint64_t>::max();
    m_inNotedRun = false;
    m_parts = TItemParts{m_parts.Limit};
    m_inAge = false;
}

TAnswerNote TItemReading::NoteAt(std::uint64_t offset, std::string message) const
{
    return {offset, m_positions->PositionOf(offset), std::move(message), {}};
}

bool TItemReading::AnyActive() const
{
    if (m_lite)
        return true;
    for (const TCodeReading *reading : m_readings) {
        if (reading && reading->Active())
            return true;
    }
    return false;
}

void TItemReading::Seen(std::uint64_t offset)
{
    ++m_notesSeen;
    m_firstNoteAt = std::min(m_firstNoteAt, offset);
}

void TItemReading::RunNote(const TAnswerNote &note)
{
    for (TCodeReading *reading : m_readings) {
        if (reading)
            reading->RunNote(note);
    }
}

std::size_t TItemReading::NoteSkippedRun(std::string_view piece, std::size_t start,
                                         std::uint64_t offset)
{
    const std::size_t end = SkippedRunEnd(piece, start);
    if (end > start) {
        Seen(offset + start);
        bool wanted = false;
        for (const TCodeReading *reading : m_readings)
            wanted = wanted || (reading && reading->Active() && !reading->OnlyCountsRunNote());
        if (wanted) {
            RunNote(NoteAt(offset + start, QuotingMessage(Texts::NotRead.In(m_language),
                                                          piece.substr(start, end - start))));
        } else {
            for (TCodeReading *reading : m_readings) {
                if (reading)
                    reading->CountRunNote();
            }
        }
        // A run that reaches the end of a text that goes on may go on in the next one.
        m_inNotedRun = end == piece.size();
    }
    return end;
}

std::size_t TItemReading::SkipNotedRun(std::string_view piece)
{
    const std::size_t end = SkippedRunEnd(piece, 0);
    m_inNotedRun = end == piece.size();
    return end;
}

void TItemReading::Read(std::string_view piece, const TJoinedTextBuffer &positions,
                        std::uint64_t offset)
{
    m_positions = &positions;
    // A piece ends after a space, so a run noted before ends in it; the scan skips it.
    m_inNotedRun = false;
    // An item read after "!" may end with the space that ends the piece ("! 25"): its run starts
    // the next piece.
    if (AnyActive() && m_itemEnd == offset)
        NoteSkippedRun(piece, 0, offset);
    TCodeScanner scanner(m_reader, piece, offset, m_parts);
    while (AnyActive() && scanner.Next(m_item)) {
        ReadItem(m_item);
        if (m_item.To != TItemStage::End)
            continue; // the item goes on right after this part
        // A run the scan would skip right after the item: one note for the whole run.
        NoteSkippedRun(piece, scanner.Position(), offset);
        m_itemEnd = offset + scanner.Position();
    }
    m_parts = scanner.Parts();
}

std::size_t TItemReading::ReadSettled(std::string_view piece, const TJoinedTextBuffer &positions,
                                      std::uint64_t offset)
{
    m_positions = &positions;
    if (!AnyActive())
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
        NoteSkippedRun(piece, 0, offset);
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
                                ReadItem(item);
                                if (!AnyActive())
                                    return false;
                                if (ends)
                                    NoteSkippedRun(piece, end, offset);
                                return true;
                            });
}

void TItemReading::ItemNote(std::uint64_t offset, std::string_view prefix, std::string_view quoted)
{
    Seen(offset);
    // No message is built for nobody, nor for readings that only count notes by now.
    bool wanted = false;
    for (const TCodeReading *reading : m_readings) {
        wanted = wanted
                 || (reading && reading->WantsItemNote(m_itemEmpty)
                     && !reading->OnlyCountsItemNote(m_itemEmpty));
    }
    if (!wanted) {
        for (TCodeReading *reading : m_readings) {
            if (reading)
                reading->CountItemNote(m_itemEmpty);
        }
        return;
    }
    std::string message;
    AppendMessage(message, prefix, quoted);
    ItemNote(NoteAt(offset, std::move(message)));
}

void TItemReading::ItemNote(const TAnswerNote &note)
{
    for (TCodeReading *reading : m_readings) {
        if (reading)
            reading->ItemNote(note, m_itemEmpty);
    }
}

void TItemReading::Carries()
{
    if (!m_itemEmpty)
        return;
    m_itemEmpty = false;
    // An item of a category filled before is left out whole once it carries anything, so its
    // notes wait until then, and no longer.
    for (TCodeReading *reading : m_readings) {
        if (reading)
            reading->ItemCarries();
    }
}

void TItemReading::ReadItem(const TCodeItem &item)
{
    if (!item.Text.empty())
        m_lastByte = item.Text.back();
    if (!item.Continued) {
        m_itemRecord = {};
        m_itemEmpty = true;
        m_inAge = false;
        bool repeated = false;
        for (TCodeReading *reading : m_readings) {
            if (reading && reading->BeginItem(item, *this) && reading->NeedsRepeatedNote())
                repeated = true;
        }
        if (m_watch)
            m_watch->ItemBegins(item);
        if (repeated) {
            // Made now: the text of a long item's first part is gone by its end.
            TAnswerNote note = NoteAt(item.KeyOffset(), {});
            AppendMessage(note.Message, Texts::Repeated.In(m_language), item.Key);
            for (TCodeReading *reading : m_readings) {
                if (reading)
                    reading->SetRepeatedNote(note);
            }
        }
        if (!item.Category) {
            ItemNote(item.KeyOffset(), Texts::UnknownSection.In(m_language), QuotableKey(item.Key));
            for (TCodeReading *reading : m_readings) {
                if (reading)
                    reading->EndItem(std::nullopt, m_itemRecord, true);
            }
            if (m_watch)
                m_watch->ItemEnds(item, item.Offset + item.Text.size(), m_itemRecord, true, m_lastByte);
            return;
        }
    }

    FillRecord(item, m_itemRecord);
    if (item.To != TItemStage::End)
        return;
    for (TCodeReading *reading : m_readings) {
        if (reading)
            reading->EndItem(item.Category, m_itemRecord, m_itemEmpty);
    }
    if (m_watch)
        m_watch->ItemEnds(item, item.Offset + item.Text.size(), m_itemRecord, m_itemEmpty,
                          m_lastByte);
}

void TItemReading::FillRecord(const TCodeItem &item, TAnswerRecord &r)
{
    const int category = *item.Category;
    if (item.NotParticipating) {
        r.Modifier = mdNotParticipating;
        Carries();
    }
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
        Carries();
        return;
    case TMark::Undecided:
        r.Modifier = mdUndecided;
        Carries();
        return;
    case TMark::Unpaid:
        // The first answer of RL; anywhere else it means nothing the wizard can hold.
        if (category == RealLifeCategory) {
            r.Levels[0] = true;
            Carries();
        } else {
            ItemNote(item.OffsetOf(item.Text.substr(item.MarkIndex)),
                     Texts::NotRead.In(m_language), "*");
        }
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
    if (item.Paid) {
        r.Paid = true;
        Carries();
    }
}

void TItemReading::AddAgeDigits(const TCodeItem &item)
{
    if (item.Age.empty())
        return;
    if (!m_inAge) {
        m_inAge = true;
        m_age = 0;
        const std::uint64_t offset = item.OffsetOf(item.Age);
        m_ageAt = m_lite ? TAnswerNote{offset, {}, {}, {}} : NoteAt(offset, {});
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

void TItemReading::EndAge(TAnswerRecord &r)
{
    m_inAge = false;
    if (m_age >= 1 && m_age <= std::numeric_limits<std::int32_t>::max()) {
        r.Age = static_cast<std::int32_t>(m_age);
        Carries();
        return;
    }
    Seen(m_ageAt.Offset);
    if (m_lite)
        return;
    TAnswerNote note = m_ageAt;
    note.Message = QuotingMessage(Texts::NotRead.In(m_language), m_ageQuote);
    ItemNote(note);
}

void TItemReading::AddOption(const TCodeItem &item, const TOptionRead &option, bool future,
                             TAnswerRecord &r)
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
    Carries();
}

void TItemReading::AddLevels(const TCodeItem &item, const std::vector<int> &levels,
                             std::size_t index, std::array<bool, LevelCount> &chosen)
{
    const TCategory &c = m_reader.Categories()[*item.Category];
    for (int level : levels) {
        const std::string_view symbol = item.Text.substr(index, SymbolLength(level));
        index += SymbolLength(level) + 1; // the level separator after it
        if (!c.Answers[level].empty()) {
            chosen[level] = true;
            Carries();
        } else if (level != NeutralLevel) { // the bare key is no answer of its own
            ItemNote(item.OffsetOf(symbol), Texts::NotRead.In(m_language), symbol);
        }
    }
}

} // namespace qlv
