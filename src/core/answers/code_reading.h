#pragma once
// The reading of a code into answers, below the choice of the code in a post (code_answers.h):
// items read into the records they carry and their notes (TItemReading), merged into the 22
// records of a code by the rules of one code (TCodeReading): the code starts at a QLV item and ends
// before a second one, a category given again is left out, and so on.

#include "answers/answer_record.h"
#include "catalogue/catalogue.h"
#include "grammar/code_grammar.h"
#include "text/joined_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qlv {

struct TAnswerNote {
    std::uint64_t Offset = 0; // of the character the note is about, in the joined text
    TTextPosition Position;   // where that character stands in the input
    std::string Message;      // in the interface language; quotes what was left out
    // The word of the text the note lies in, as a note quotes it (its first QuoteLimit characters
    // and "…" when it is longer); empty for the notes about the text around the code.
    std::string Word;
    // For the line that stands for the notes not shown ("… and 12 more notes"): how many they are.
    std::uint64_t MoreNotes = 0;
};

// At most QuoteLimit characters of a run of marks, an age, a word or a text are quoted, then "…".
inline constexpr std::size_t QuoteLimit = 32;

// Notes kept in the order of the text: the first Limit of them, and a count of the rest with where
// the first of the rest stands.
class TKeptNotes final {
public:
    explicit TKeptNotes(std::size_t limit = 0)
        : m_limit(limit)
    {
    }

    void Add(const TAnswerNote &note);
    // All of other's notes after these.
    void Append(const TKeptNotes &other);
    void Clear()
    {
        if (!m_notes.empty())
            m_notes.clear();
        m_more = 0;
    }

    const std::vector<TAnswerNote> &Kept() const { return m_notes; }
    std::vector<TAnswerNote> &Kept() { return m_notes; }
    std::uint64_t More() const { return m_more; }
    // Where the first note that is not kept stands (only its offset and position).
    const TAnswerNote &FirstMore() const { return m_firstMore; }
    std::uint64_t Total() const { return m_notes.size() + m_more; }
    // Whether a note added now is only counted, its position known already.
    bool OnlyCounts() const { return m_more > 0; }
    void CountOne() { ++m_more; }

    struct TMark {
        std::size_t Kept = 0;
        std::uint64_t More = 0;
    };
    TMark Mark() const { return {m_notes.size(), m_more}; }
    // Drops the notes added since mark.
    void TruncateTo(TMark mark);

private:
    std::size_t m_limit;
    std::vector<TAnswerNote> m_notes;
    std::uint64_t m_more = 0;
    TAnswerNote m_firstMore;
};

class TItemReading;

// One reading of items into the records of a code, by the rules of one code:
// - the code starts at its first QLV item, and what was read before it is dropped; a second QLV
//   item ends it (one note), and nothing after it is read;
// - the first item of a category that carries anything fills its record; a later one that carries
//   anything is left out whole with one note; one that carries nothing gives its own notes and
//   leaves the record to later items.
// It can go back to an earlier state (Mark, RollbackTo): what it changed since is undone.
class TCodeReading final {
public:
    TCodeReading(std::size_t noteLimit, bool undoable);

    // An empty reading, as if nothing had been read; or another reading's state.
    void Clear();
    void CopyFrom(const TCodeReading &other);

    // What TItemReading hands out.
    bool Active() const { return m_stage != TStage::AfterCode; }
    // A new item; true when its category's record was filled before.
    bool BeginItem(const TCodeItem &item, const TItemReading &reading);
    void SetRepeatedNote(const TAnswerNote &note) { m_repeatedKey = note; }
    // Whether the note that leaves a repeated item out would be more than counted.
    bool NeedsRepeatedNote() const { return m_repeated && !m_notes.OnlyCounts(); }
    // Whether a note of the item would be given or held (not when it is left out whole).
    bool WantsItemNote(bool recordEmpty) const { return Active() && (!m_repeated || recordEmpty); }
    void ItemNote(const TAnswerNote &note, bool recordEmpty);
    // Whether the reading would only count an item note or a run note now, and counting it.
    bool OnlyCountsItemNote(bool recordEmpty) const
    {
        return !m_repeated ? m_notes.OnlyCounts() : !recordEmpty || m_pending.OnlyCounts();
    }
    void CountItemNote(bool recordEmpty);
    bool OnlyCountsRunNote() const { return m_notes.OnlyCounts(); }
    void CountRunNote();
    void ItemCarries();
    void EndItem(std::optional<int> category, const TAnswerRecord &record, bool empty);
    void RunNote(const TAnswerNote &note);
    // A note about a whole word between items.
    void AddNote(const TAnswerNote &note) { RunNote(note); }

    // The words the notes lie in: the notes given since BeginWord lie in the word named by
    // NameWord.
    void BeginWord() { m_wordNotesFrom = m_notes.Kept().size(); }
    void NameWord(const std::string &quote);
    bool HasUnnamedNotes() const { return m_wordNotesFrom < m_notes.Kept().size(); }

    // An item of a word, as a word read alone is carried over (CarryOver).
    struct TWordItem {
        int Category = -1;
        std::uint64_t Offset = 0;
        std::uint64_t KeyOffset = 0;
        char Key[4] = {};
        unsigned char KeyLength = 0;
        bool Carried = false;
        TAnswerRecord Record;

        void Begin(const TCodeItem &item)
        {
            Category = item.Category ? *item.Category : -1;
            Offset = item.Offset;
            KeyOffset = item.KeyOffset();
            KeyLength = static_cast<unsigned char>(std::min<std::size_t>(item.Key.size(), 4));
            std::copy_n(item.Key.data(), KeyLength, Key);
            Carried = false;
        }
    };
    // The items of a word that gave no note of their own, read on here as they would be: a QLV
    // item starts the code or is a second one, and each item that carries something fills its
    // record, or is left out with a note when its record was filled before.
    // Without undo, what it does cannot be rolled back (a word that is then committed at once).
    void CarryOver(std::span<const TWordItem> items, const TItemReading &reading,
                   bool undo = true);

    struct TMark {
        std::size_t Undo = 0;
        TKeptNotes::TMark Notes;
        std::uint64_t CodeStart = 0;
        std::uint32_t Events = 0;
        bool Carried = false;
        unsigned char Stage = 0;
        unsigned char ItemsBeforeCode = 0;
    };
    TMark Mark() const;
    // Undoes what was done since mark, which was taken since the last Commit.
    void RollbackTo(const TMark &mark);
    // The state now is the earliest one can go back to.
    void Commit();

    // What the last item that ended was to this reading.
    struct TLastItem {
        int Category = -1;
        bool Repeated = false; // its category's record was filled before it
        bool Read = false;     // the reading was active at it
        TAnswerNote RepeatedKey;
    };
    const TLastItem &LastItem() const { return m_lastItem; }

    // A word read only up to a point in or after its last item, as if a space followed there:
    // the reading when that item began (after its key), the item, and what it carries then.
    struct TCut {
        TMark Start;
        TLastItem Item;
        TAnswerRecord Record;
        std::string Word;
    };
    // After a rollback to a state at the end of the word, makes it what the cut word gives.
    void ApplyCut(const TCut &cut);

    const TAnswerRecords &Records() const { return m_records; }
    bool CarriedAnything() const { return m_carried; }
    const TKeptNotes &Notes() const { return m_notes; }
    // Where the code starts: its QLV item, or the first item read; UINT64_MAX before any.
    std::uint64_t CodeStart() const { return m_codeStart; }
    // Notes given, a second code, items before the code: whatever a clean reading has none of.
    std::uint32_t Events() const { return m_events; }

private:
    enum class TStage : unsigned char { BeforeCode, InCode, AfterCode };

    void Give(const TAnswerNote &note);
    // Gives the note that leaves an item of a category filled before out, or counts it only.
    void GiveRepeated(const TAnswerNote &note);
    void WriteRecord(int category, const TAnswerRecord &record, bool filled);
    void RestartCode(std::uint64_t offset);

    std::size_t m_noteLimit;
    bool m_undoable;
    TStage m_stage = TStage::BeforeCode;
    TAnswerRecords m_records{};
    std::array<bool, CategoryCount> m_filled{};
    std::uint32_t m_touched = 0; // categories whose record or filled flag may be set
    bool m_carried = false;
    std::uint64_t m_codeStart = std::numeric_limits<std::uint64_t>::max();
    unsigned char m_itemsBeforeCode = 0; // counted up to 1
    std::uint32_t m_events = 0;
    TKeptNotes m_notes;
    std::size_t m_wordNotesFrom = 0;

    // The item being read.
    bool m_repeated = false;
    TAnswerNote m_repeatedKey;
    TKeptNotes m_pending; // the notes of an item given again, while it carries nothing
    TLastItem m_lastItem;

    // What was changed since the last Commit, to undo it: records, and the notes a restart of
    // the code dropped (Category -1, the index in m_droppedNotes).
    struct TUndo {
        int Category = -1;
        bool Filled = false;
        TAnswerRecord Record;
    };
    std::vector<TUndo> m_undo;
    std::vector<TKeptNotes> m_droppedNotes;
};

// Hears where the items of a text start and end.
class TItemWatch {
public:
    virtual ~TItemWatch() = default;
    // A new item, once the readings began it (read its key).
    virtual void ItemBegins(const TCodeItem &item) = 0;
    // The item's last part ends at end; record is what it carries, lastByte the last character
    // read for it.
    virtual void ItemEnds(const TCodeItem &lastPart, std::uint64_t end, const TAnswerRecord &record,
                          bool empty, char lastByte) = 0;
};

// Reads a text, whole or in the pieces a stream gives, into items: what each carries for a record,
// and its notes (an unknown key or option, a second option where only one can be chosen, "*"
// outside RL, a level whose answer is not offered, an age out of range, and a run of marks, level
// symbols or digits that the reader skips right after it), handed to up to two readings at once.
class TItemReading final {
public:
    TItemReading(const TCodeReader &reader, TLanguage language);

    void SetPartLimit(std::size_t limit) { m_parts.Limit = limit; }
    // A new text: the readings that take what it holds (either may be null) and the watch. With
    // no reading at all the items are only told to the watch, and the notes only counted.
    void Start(TCodeReading *first, TCodeReading *second, TItemWatch *watch);
    std::size_t NotesSeen() const { return m_notesSeen; }
    std::uint64_t FirstNoteAt() const { return m_firstNoteAt; }

    // piece is joined text that positions holds, from offset on, ending after a space.
    void Read(std::string_view piece, const TJoinedTextBuffer &positions, std::uint64_t offset);
    // Reads the part of a text that may go on that more text cannot change, and returns how much
    // of piece was read for good.
    std::size_t ReadSettled(std::string_view piece, const TJoinedTextBuffer &positions,
                            std::uint64_t offset);

    TLanguage Language() const { return m_language; }
    const TCodeReader &Reader() const { return m_reader; }
    TAnswerNote NoteAt(std::uint64_t offset, std::string message) const;

private:
    bool AnyActive() const;
    void Seen(std::uint64_t offset);
    void ReadItem(const TCodeItem &item);
    void FillRecord(const TCodeItem &item, TAnswerRecord &r);
    void AddOption(const TCodeItem &item, const TOptionRead &option, bool future,
                   TAnswerRecord &r);
    void AddLevels(const TCodeItem &item, const std::vector<int> &levels, std::size_t index,
                   std::array<bool, LevelCount> &chosen);
    void AddAgeDigits(const TCodeItem &item);
    void EndAge(TAnswerRecord &r);
    void ItemNote(std::uint64_t offset, std::string_view prefix, std::string_view quoted);
    void ItemNote(const TAnswerNote &note);
    void Carries();
    std::size_t SkipNotedRun(std::string_view piece);
    std::size_t NoteSkippedRun(std::string_view piece, std::size_t start, std::uint64_t offset);
    void RunNote(const TAnswerNote &note);

    const TCodeReader &m_reader;
    TLanguage m_language;
    std::array<TCodeReading *, 2> m_readings{};
    bool m_lite = false;
    std::size_t m_notesSeen = 0;
    std::uint64_t m_firstNoteAt = std::numeric_limits<std::uint64_t>::max();
    TItemWatch *m_watch = nullptr;
    const TJoinedTextBuffer *m_positions = nullptr;

    TCodeItem m_item;
    TItemParts m_parts;
    std::uint64_t m_itemEnd = std::numeric_limits<std::uint64_t>::max(); // of the last item read
    // A run longer than QuoteLimit that reached the end of the text held was noted: the text after
    // it goes on with it.
    bool m_inNotedRun = false;

    // The item being read, part by part.
    TAnswerRecord m_itemRecord;
    bool m_itemEmpty = true;
    char m_lastByte = 0;
    // Its age: the value, capped past the largest one, where its digits start, and the first of
    // them as they are quoted.
    std::int64_t m_age = 0;
    TAnswerNote m_ageAt;
    std::string m_ageQuote;
    bool m_inAge = false;
};

} // namespace qlv
