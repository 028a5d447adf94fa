#pragma once
// The answers behind a code: a text read back into the 22 answer records the wizard would hold for
// it, with a note for every part of the text that could not be carried over.

#include "catalogue/catalogue.h"
#include "grammar/code_grammar.h"
#include "text/joined_text.h"
#include "answers/answer_record.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace qlv {

struct TAnswerNote {
    std::uint64_t Offset = 0; // of the character the note is about, in the joined text
    TTextPosition Position;   // where that character stands in the input
    std::string Message;      // in the interface language; quotes what was left out
};

using TAnswerNoteSink = std::function<void(const TAnswerNote &)>;

// Notes held back until it is clear whether they are given: in memory up to a limit, in a
// temporary file past it, so that a long text before a code does not hold them all in memory.
// They come back in the order they were held.
class TNoteSpool final {
public:
    explicit TNoteSpool(std::size_t inMemory);
    ~TNoteSpool();
    TNoteSpool(const TNoteSpool &) = delete;
    TNoteSpool &operator=(const TNoteSpool &) = delete;

    void Hold(TAnswerNote note);
    // Gives every note held, in order, and holds none after.
    void GiveAll(const TAnswerNoteSink &give);
    void Clear();

private:
    bool WriteToFile(const TAnswerNote &note);

    std::size_t m_inMemory;
    std::vector<TAnswerNote> m_first;  // the first notes, in memory
    std::FILE *m_file = nullptr;       // the notes after them
    std::size_t m_inFile = 0;
    std::vector<TAnswerNote> m_after;  // notes the file could not take any more
};

// Reads a joined text, whole or in the pieces a TJoinedTextBuffer hands out, into answer records:
// - the code starts at the first QLV item (items before it are left out, with one note) and ends
//   before a second one (left out with one note); a text without a QLV item is read whole;
// - the first item of a category that carries anything fills its record, a later one that carries
//   anything is left out whole with one note, one that carries nothing leaves the record to later
//   items;
// - what an item holds that no answer can hold (an unknown key or option, a second option where
//   only one can be chosen, "*" outside RL, a level whose answer is not offered, an age out of
//   range) is left out with a note, and so is every run of marks, level symbols or digits that the
//   reader skips right after an item.
// Notes go to the sink in the order of the text. Notes about items before the first QLV item are
// held back until it is clear whether one comes: they are dropped when it does. A note quotes at
// most QuoteLimit characters of a run of marks or of an age, and "…" after them.
class TAnswerReader final {
public:
    static constexpr std::size_t QuoteLimit = 32;

    // Notes held back (before the code, and those of an item of a category given again) stay in
    // memory up to heldInMemory of each kind, the rest in a temporary file.
    TAnswerReader(TLanguage language, TAnswerNoteSink notes, std::size_t heldInMemory = 4096);

    // From now on items are read in parts of at most limit options, levels or age digits
    // (TItemParts), so that one item that never ends is not held whole. The records and notes are
    // the same.
    void SetPartLimit(std::size_t limit) { m_parts.Limit = limit; }

    // piece is joined text that positions holds, from offset on, ending after a space.
    void Read(std::string_view piece, const TJoinedTextBuffer &positions, std::uint64_t offset);
    // Reads the part of a joined text that may go on (no space ends it yet) that more text cannot
    // change, and returns how much of piece was read for good.
    std::size_t ReadSettled(std::string_view piece, const TJoinedTextBuffer &positions,
                            std::uint64_t offset);
    // Reads what feed hands out of buffer, the way a stream is read (TSettlingFeed), after each
    // piece appended to buffer.
    void TakeFrom(TSettlingFeed &feed, TJoinedTextBuffer &buffer);
    // The end of the text: notes still held back are given.
    void Finish();
    // Starts reading a new text, as a new reader would.
    void Restart();

    const TAnswerRecords &Records() const { return m_records; }
    // Whether any item of the code filled a record.
    bool CarriedAnything() const { return m_carriedAnything; }

private:
    enum class TStage { BeforeCode, InCode, AfterCode };

    void ReadItem(const TCodeItem &item, const TJoinedTextBuffer &positions);
    void FillRecord(const TCodeItem &item, TAnswerRecord &r);
    void AddOption(const TCodeItem &item, const TOptionRead &option, bool future,
                   TAnswerRecord &r);
    void AddLevels(const TCodeItem &item, const std::vector<int> &levels, std::size_t index,
                   std::array<bool, LevelCount> &chosen);
    void AddAgeDigits(const TCodeItem &item);
    void EndAge(TAnswerRecord &r);
    void ItemNote(std::uint64_t offset, std::string_view prefix, std::string_view quoted);
    void ItemNote(TAnswerNote note);
    // Skips the run at the start of piece that a long run noted before goes on with.
    std::size_t SkipNotedRun(std::string_view piece);
    // Notes the run of marks, level symbols or digits that starts at start, if any; returns its end.
    std::size_t NoteSkippedRun(std::string_view piece, std::size_t start, std::uint64_t offset,
                               const TJoinedTextBuffer &positions);
    void Give(std::uint64_t offset, std::string message, const TJoinedTextBuffer &positions);
    void Give(TAnswerNote note);

    const TCodeReader &m_reader;
    TLanguage m_language;
    TAnswerNoteSink m_sink;
    TStage m_stage = TStage::BeforeCode;
    TAnswerRecords m_records{};
    std::array<bool, CategoryCount> m_filled{};
    bool m_carriedAnything = false;

    bool m_itemBeforeCode = false;
    TAnswerNote m_firstItem; // where the first item before a QLV item stood
    TNoteSpool m_heldBack;

    TCodeItem m_item;
    TItemParts m_parts;
    std::uint64_t m_itemEnd = std::numeric_limits<std::uint64_t>::max(); // of the last item read
    // A run longer than QuoteLimit that reached the end of the text held was noted: the text after
    // it goes on with it.
    bool m_inNotedRun = false;

    // The item being read, part by part.
    const TJoinedTextBuffer *m_positions = nullptr;
    TAnswerRecord m_itemRecord;
    bool m_itemRepeated = false; // its category's record was filled before it
    TAnswerNote m_itemKeyAt; // the note that leaves it out, at its key
    // Its age: the value, capped past the largest one, where its digits start, and the first of
    // them as they are quoted.
    std::int64_t m_age = 0;
    TAnswerNote m_ageAt;
    std::string m_ageQuote;
    bool m_inAge = false;
    // The notes of an item whose category's record was filled before it, while it carries
    // nothing, until it is clear whether it is left out whole; the notes of any other item are
    // given as they come.
    TNoteSpool m_itemNotes;
};

// Reads a whole input (lines not yet joined) into answers.
TAnswerRecords AnswersFromCode(std::string_view input, TLanguage language,
                               const TAnswerNoteSink &notes, bool *carriedAnything = nullptr);

// The fan's code cleaned of what could not be carried over: for each category whose record holds
// anything, in catalogue order, its item as composition writes it, separated by single spaces. A
// category with an empty record is left out: its bare key would read as the neutral level.
std::string TidyCode(const TAnswerRecords &records);
void AppendTidyCode(std::string &out, const TAnswerRecords &records);

} // namespace qlv
