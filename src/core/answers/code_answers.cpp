#include "answers/code_answers.h"

#include "answers/code_composition.h"
#include "catalogue/counted_text.h"
#include "catalogue/program_texts.h"
#include "text/letters.h"
#include "answers/post_words.h"
#include "text/visible_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

namespace qlv {

namespace {

constexpr std::uint64_t None = std::numeric_limits<std::uint64_t>::max();

// The first letters of the keys: a word of ASCII letters and digits that starts with one may be
// part of a code between two clean words.
const std::array<bool, 256> &KeyFirstLetters()
{
    static const std::array<bool, 256> letters = [] {
        std::array<bool, 256> first{};
        for (const TCategory &category : EnglishCategories)
            first[static_cast<unsigned char>(category.Key[0])] = true;
        for (const TCategory &category : RussianCategories)
            first[static_cast<unsigned char>(category.Key[0])] = true;
        return first;
    }();
    return letters;
}

bool IsLetterOrDigitKey(std::string_view key)
{
    if (key.empty())
        return false;
    if (static_cast<unsigned char>(key[0]) < 0x80)
        return IsLetterOrDigit(key[0]);
    const TUtf8Character character = DecodeUtf8(key, 0);
    return character.WellFormed && character.Length == key.size()
           && IsLetterOrDigitCodePoint(character.CodePoint);
}

std::size_t CharacterLength(std::string_view text, std::size_t pos)
{
    return NextCharacter(text, pos) - pos;
}

// The first characters of a text as a note quotes it: white space runs as one space, at most
// QuoteLimit characters, then "…" when there are more. Only the first characters are kept, in
// stretches taken from the text as they are.
class TTextQuote final {
public:
    bool Empty() const { return m_count == 0; }
    bool Full() const { return m_count == Room; }
    // Where the first character stands, its position once TakePosition has taken it.
    const TAnswerNote &First() const { return m_first; }

    void Clear()
    {
        m_size = 0;
        m_count = 0;
        m_stretches = 0;
        m_space = false;
        m_positionKnown = false;
    }

    void WhiteSpace()
    {
        if (m_count > 0)
            m_space = true;
    }

    void Add(std::string_view text, std::uint64_t offset)
    {
        if (text.empty() || m_count == Room)
            return;
        if (m_count == 0)
            m_first.Offset = offset;
        if (m_space) {
            m_space = false;
            Push(" ", offset, 1); // it stands where the next character does
            if (m_count == Room)
                return;
        }
        // As many characters as there is room for.
        std::size_t bytes = 0;
        std::size_t characters = 0;
        while (bytes < text.size() && m_count + characters < Room) {
            bytes += static_cast<unsigned char>(text[bytes]) < 0x80 ? 1 : CharacterLength(text, bytes);
            ++characters;
        }
        Push(text.substr(0, bytes), offset, characters);
    }

    // The position of the first character, where it was taken before the text there went.
    void SetPosition(std::uint64_t offset, const TTextPosition &position)
    {
        if (m_count > 0 && !m_positionKnown && m_first.Offset == offset) {
            m_first.Position = position;
            m_positionKnown = true;
        }
    }

    // The position of the first character, while the text there is held.
    void TakePosition(const TJoinedTextBuffer &positions)
    {
        if (m_count > 0 && !m_positionKnown) {
            m_first.Position = positions.PositionOf(m_first.Offset);
            m_positionKnown = true;
        }
    }

    // What was added before limit, quoted.
    std::string Quote(std::uint64_t limit = None) const
    {
        // The end, in m_text, of each character before limit, up to one past the quote's room.
        std::array<std::size_t, QuoteLimit + 1> ends{};
        std::size_t count = 0;
        for (std::size_t k = 0; k < m_stretches && count <= QuoteLimit; ++k) {
            const TStretch &stretch = m_stretch[k];
            const std::string_view text(m_text.data() + stretch.Begin, stretch.Bytes);
            for (std::size_t pos = 0; pos < text.size() && count <= QuoteLimit;) {
                // (A space stands at the character after it.)
                if (stretch.Offset + pos >= limit)
                    return Cut(ends, count, false);
                pos += CharacterLength(text, pos);
                ends[count++] = stretch.Begin + pos;
            }
        }
        return Cut(ends, count, count > QuoteLimit);
    }

private:
    static constexpr std::size_t Room = QuoteLimit + 1;

    struct TStretch {
        std::uint64_t Offset; // of its first character in the joined text
        std::size_t Begin;    // in m_text
        std::size_t Bytes;
    };

    void Push(std::string_view text, std::uint64_t offset, std::size_t characters)
    {
        std::memcpy(m_text.data() + m_size, text.data(), text.size());
        m_stretch[m_stretches++] = {offset, m_size, text.size()};
        m_size += text.size();
        m_count += characters;
    }

    std::string Cut(const std::array<std::size_t, QuoteLimit + 1> &ends, std::size_t count,
                    bool more) const
    {
        const std::string_view text(m_text.data(), m_size);
        if (!more)
            return std::string(text.substr(0, count == 0 ? 0 : ends[count - 1]));
        // Cut where it is cut; a space there goes.
        std::size_t shown = QuoteLimit;
        if (text[ends[shown - 1] - 1] == ' ')
            --shown;
        return std::string(text.substr(0, ends[shown - 1])) + "\u2026";
    }

    std::array<char, 4 * Room> m_text;
    std::size_t m_size = 0;
    std::size_t m_count = 0; // characters
    std::array<TStretch, 2 * Room> m_stretch;
    std::size_t m_stretches = 0;
    bool m_space = false;
    bool m_positionKnown = false;
    TAnswerNote m_first;
};

} // namespace

std::string NoteWithWord(const TAnswerNote &note, TLanguage language)
{
    std::string text = note.Message;
    if (note.Word.empty())
        return text;
    // A note that quotes its whole word does not name it again.
    std::string quoted;
    AppendMessage(quoted, {}, note.Word);
    if (!text.ends_with(quoted))
        AppendMessage(text, Texts::InWord.In(language), note.Word);
    return text;
}

class TAnswerReader::TPostReading final : private TPostWordSink, private TItemWatch {
public:
    TPostReading(TLanguage language, TAnswerNoteSink sink, std::size_t shownNotes)
        : m_language(language)
        , m_sink(std::move(sink))
        , m_items(CodeReaderOf(language), language)
        , m_probe(std::make_unique<TCodeReading>(shownNotes, false))
        , m_spanCode(std::make_unique<TCodeReading>(shownNotes, true))
        , m_bestCode(std::make_unique<TCodeReading>(shownNotes, true))
    {
    }

    void SetPartLimit(std::size_t limit) { m_items.SetPartLimit(limit); }

    void Read(std::string_view piece, const TJoinedTextBuffer &positions, std::uint64_t offset)
    {
        Enter(positions, offset);
        m_pieceEnd = piece.data() + piece.size();
        m_scanner.Scan(piece, offset, positions, true, *this);
        m_pieceEnd = nullptr;
        TakePositions();
    }

    std::size_t ReadSettled(std::string_view piece, const TJoinedTextBuffer &positions,
                            std::uint64_t offset)
    {
        Enter(positions, offset);
        m_pieceEnd = piece.data() + piece.size();
        std::uint64_t settled = m_scanner.Scan(piece, offset, positions, false, *this);
        m_pieceEnd = nullptr;
        if (m_word.Active)
            m_word.Copy(); // the next piece may not start where this one did
        if (m_word.Active && !m_word.Text.empty()) {
            // A long word is read as it comes, alone and in the span at once.
            if (!m_word.Started)
                StartItems(true);
            Retire(m_items.ReadSettled(m_word.Text, positions, m_word.TextOffset));
            // The notes of what is still to be read point into the text from here.
            if (!m_word.Text.empty())
                settled = std::min(settled, m_word.TextOffset);
        }
        if (m_word.Active) {
            TakeWordStart();
            // Where the word's last letter or digit so far ends, where a code may end.
            const std::uint64_t end = m_scanner.Facts().LastLetterOrDigitEnd;
            if (!m_word.LetterEndKnown || m_word.LetterEnd != end) {
                m_word.LetterEndKnown = true;
                m_word.LetterEnd = end;
                m_word.LetterEndPosition = positions.PositionOf(end);
            }
        }
        TakePositions();
        return static_cast<std::size_t>(settled - offset);
    }

    void Finish();
    void Restart();

    // The best span's, when it is the code: 22 empty records otherwise.
    const TAnswerRecords &Records() const
    {
        static const TAnswerRecords none{};
        return m_foundCode && m_best->Exists ? m_bestCode->Records() : none;
    }
    bool CarriedAnything() const
    {
        return m_foundCode && m_best->Exists && m_bestCode->CarriedAnything();
    }
    bool FoundCode() const { return m_foundCode; }
    std::uint64_t CodeStart() const { return m_foundCode && m_best->Exists ? m_best->CodeStart : 0; }
    std::uint64_t CodeEnd() const { return m_foundCode && m_best->Exists ? m_best->End : 0; }

private:
    // What a word is to the code.
    struct TWordClass {
        bool Clean = false;
        std::uint64_t CleanEnd = 0;
        bool Cut = false;     // its clean beginning ends in its last item, or after it
        bool Marked = false;
        bool Qlv = false;     // it holds a QLV item
        bool Signed = false;  // starts with a letter or "!", a mark or digit after it
        bool KeyLike = false; // ASCII letters and digits from a key's first letter on
    };

    // The last item of a word that holds a letter or digit, and how the readings stood when it
    // began: where a clean beginning of the word ends.
    struct TLastItem {
        bool Valid = false;
        std::uint64_t Start = 0;
        std::uint64_t End = 0;
        std::uint32_t ProbeEventsAtEnd = 0;
        TCodeReading::TMark ProbeStart;
        TCodeReading::TMark SpanStart;
        TCodeReading::TLastItem ProbeItem;
        TCodeReading::TLastItem SpanItem;
        TAnswerRecord Record;
        // A space at its end would have given it the neutral level, or the neutral future level.
        bool NeutralAtEnd = false;
        bool FutureNeutralAtEnd = false;
    };

    // The word being read.
    struct TWord {
        bool Active = false;
        std::string Text;            // its content not yet read for good
        std::uint64_t TextOffset = 0;
        // Until it is copied into Text, the content is where the scan found it.
        const char *ViewData = nullptr;
        std::size_t ViewSize = 0;
        bool Copied = false;
        std::string_view Content() const
        {
            return Copied ? std::string_view(Text) : std::string_view(ViewData, ViewSize);
        }
        void Copy()
        {
            if (!Copied) {
                Text.assign(ViewData, ViewSize);
                Copied = true;
            }
        }
        std::uint64_t Start = 0;
        bool StartKnown = false;     // its position was taken
        TTextPosition StartPosition;
        // The end of its last letter or digit as a part of it read for good had it, and its
        // position, taken then.
        bool LetterEndKnown = false;
        std::uint64_t LetterEnd = 0;
        TTextPosition LetterEndPosition;
        bool SpanOpen = false;       // a span was open when it started
        bool Started = false;        // its items are being read
        bool Full = false;           // read alone (the probe) and in the span, if one is open
        bool Simple = false;         // its items gave no note: they are carried over as they are
        bool FedSpan = false;        // the span's reading has it
        TCodeReading::TMark SpanMark; // the span's reading before it
        // Its first items, for carrying a word read alone over into the span.
        static constexpr std::size_t ListedItems = 8;
        std::array<TCodeReading::TWordItem, ListedItems> ItemList;
        std::string Head;            // its first characters, of what was read for good
        std::size_t HeadCharacters = 0;
        std::uint64_t TailFrom = None; // where its last item with a letter or digit ends
        TTextQuote Tail;               // the characters from there
        // Its items: how many, where the first one that did not start where the one before
        // ended should have started, where the last one ended, where the first QLV item starts.
        std::size_t Items = 0;
        std::uint64_t Expected = 0;
        std::uint64_t GapAt = None;
        std::uint64_t LastItemEnd = 0;
        std::uint64_t FirstQlv = None;
        // The item being read: whether its key is a letter or digit, the readings when it began.
        bool ItemHasLetterOrDigit = false;
        std::uint64_t ItemStart = 0;
        TCodeReading::TMark ItemProbeStart;
        TCodeReading::TMark ItemSpanStart;
        TLastItem Last;
    };

    // What stands between the word before and the next one.
    struct TSeparation {
        bool LineBreak = false;
        bool Punctuation = false;
        bool Letterless = false;
        bool Tag = false;
        bool Any() const { return LineBreak || Punctuation || Letterless || Tag; }
    };

    // A span of code: the one being read, or the best one so far.
    struct TSpan {
        bool Open = false;   // of the span being read
        bool Exists = false; // of the best one
        int Score = 0;
        bool MarkedQlv = false;
        bool FirstRemovable = false; // it is one clean word, not marked
        std::uint64_t CodeStart = 0;
        std::uint64_t End = 0;
        TTextQuote After;
        TCodeReading::TMark Anchor; // the reading at the end of its last word
        bool Cut = false;           // that word ends at its clean beginning
        TCodeReading::TCut CutReading;

        void Reset()
        {
            Open = Exists = MarkedQlv = FirstRemovable = Cut = false;
            Score = 0;
            CodeStart = End = 0;
            After.Clear();
        }
    };

    void Enter(const TJoinedTextBuffer &positions, std::uint64_t offset)
    {
        m_positions = &positions;
        if (!m_textStarted) {
            m_textStarted = true;
            m_textStartKnown = false;
            m_textStartOffset = offset;
        }
    }

    // The positions of where the quotes start, before the text there is dropped.
    void TakePositions()
    {
        if (!m_textStartKnown) {
            m_textStartKnown = true;
            m_textStart = m_positions->PositionOf(m_textStartOffset);
        }
        m_beforeCode.TakePosition(*m_positions);
        m_best->After.TakePosition(*m_positions);
        m_span->After.TakePosition(*m_positions);
        m_word.Tail.TakePosition(*m_positions);
    }

    // Where the word starts, taken while the text there is held.
    void TakeWordStart()
    {
        if (!m_word.StartKnown) {
            m_word.StartKnown = true;
            m_word.StartPosition = m_positions->PositionOf(m_word.Start);
        }
    }

    // TPostWordSink
    void RunStart(std::uint64_t, bool lineBreak, bool tag) override
    {
        m_sep.LineBreak = m_sep.LineBreak || lineBreak;
        m_sep.Tag = m_sep.Tag || tag;
        m_trailing.clear();
        m_trailingOffset = 0;
        m_beforeCode.WhiteSpace();
        m_best->After.WhiteSpace();
        m_span->After.WhiteSpace();
    }

    void LeadingPunctuation(std::string_view text, std::uint64_t offset) override
    {
        m_sep.Punctuation = true;
        Visible(text, offset);
    }

    void Content(std::string_view text, std::uint64_t offset) override
    {
        if (!m_word.Active)
            BeginWord(offset);
        if (!m_word.Copied
            && (m_word.ViewSize == 0 || text.data() == m_word.ViewData + m_word.ViewSize)) {
            if (m_word.ViewSize == 0) {
                m_word.ViewData = text.data();
                m_word.TextOffset = offset;
            }
            m_word.ViewSize += text.size();
        } else {
            m_word.Copy();
            if (m_word.Text.empty())
                m_word.TextOffset = offset;
            m_word.Text.append(text);
        }
        Visible(text, offset);
    }

    void TrailingPunctuation(std::string_view text, std::uint64_t offset) override
    {
        if (m_trailing.empty())
            m_trailingOffset = offset;
        constexpr std::size_t room = 4 * (QuoteLimit + 1);
        if (m_trailing.size() < room)
            m_trailing.append(text.substr(0, room - m_trailing.size()));
        Visible(text, offset);
    }

    void RunEnd(const TWordFacts &facts) override;

    // TItemWatch
    void ItemBegins(const TCodeItem &item) override
    {
        m_word.ItemHasLetterOrDigit = IsLetterOrDigitKey(item.Key);
        if (m_word.ItemHasLetterOrDigit) {
            m_word.ItemStart = item.Offset;
            if (m_word.Full) {
                m_word.ItemProbeStart = m_probe->Mark();
                if (m_word.FedSpan)
                    m_word.ItemSpanStart = m_spanCode->Mark();
            }
        }
        if (m_word.Items < TWord::ListedItems)
            m_word.ItemList[m_word.Items].Begin(item);
        if (item.Offset != m_word.Expected && m_word.GapAt == None)
            m_word.GapAt = m_word.Expected;
        ++m_word.Items;
        if (item.Category == QlvCategory && m_word.FirstQlv == None)
            m_word.FirstQlv = item.Offset;
    }

    void ItemEnds(const TCodeItem &lastPart, std::uint64_t end, const TAnswerRecord &record,
                  bool empty, char lastByte) override;

    void Visible(std::string_view text, std::uint64_t offset)
    {
        if (!m_beforeCode.Full())
            m_beforeCode.Add(text, offset);
        if (m_best->Exists && !m_best->After.Full())
            m_best->After.Add(text, offset);
        if (m_span->Open && !m_span->After.Full())
            m_span->After.Add(text, offset);
    }

    void BeginWord(std::uint64_t offset);
    // Starts reading the word's items: in full, alone and in the span if one is open, or only
    // for their records and whether they give notes.
    void StartItems(bool full)
    {
        m_word.Started = true;
        m_word.Full = full;
        m_word.Items = 0;
        m_word.Expected = m_word.Start;
        m_word.GapAt = None;
        m_word.LastItemEnd = m_word.Start;
        m_word.FirstQlv = None;
        m_word.Last.Valid = false;
        m_word.TailFrom = None;
        m_word.Tail.Clear();
        if (full) {
            m_probe->Clear();
            m_word.FedSpan = m_word.SpanOpen;
            if (m_word.FedSpan) {
                m_spanCode->BeginWord();
                m_word.SpanMark = m_spanCode->Mark(); // for a word read as a space after all
            }
            m_items.Start(m_probe.get(), m_word.FedSpan ? m_spanCode.get() : nullptr, this);
        } else {
            m_items.Start(nullptr, nullptr, this);
        }
    }
    // Whether the word, read for its items only, is read alone without a note: its items gave
    // none and take it all up, and read one after the other they give none either (no second
    // QLV item, none before one, no category given again).
    bool IsSimple(const TWordFacts &facts) const
    {
        if (m_items.NotesSeen() > 0 || m_word.Items == 0 || m_word.Items > TWord::ListedItems
            || m_word.GapAt != None || m_word.LastItemEnd < facts.ContentEnd)
            return false;
        std::uint32_t filled = 0;
        bool inCode = false;
        for (std::size_t k = 0; k < m_word.Items; ++k) {
            const TCodeReading::TWordItem &item = m_word.ItemList[k];
            if (item.Category == QlvCategory) {
                if (inCode || k > 0)
                    return false;
                inCode = true;
            }
            if (!item.Carried)
                continue;
            const std::uint32_t bit = std::uint32_t{1} << item.Category;
            if (filled & bit)
                return false;
            filled |= bit;
        }
        return true;
    }
    // Whether a word read for its items only could still be clean: nothing before its last
    // item with a letter or digit gave a note, and no letter or digit follows that item.
    bool MayBeClean(const TWordFacts &facts) const
    {
        const TLastItem &last = m_word.Last;
        return last.Valid && facts.LastLetterOrDigitEnd <= last.End
               && (m_word.GapAt == None || m_word.GapAt >= last.End)
               && m_items.FirstNoteAt() >= last.Start;
    }
    void CaptureTail(std::string_view text, std::uint64_t offset);
    void Retire(std::size_t count);
    std::string WordQuote() const;
    TWordClass Classify(const TWordFacts &facts) const;
    void EndWord(const TWordFacts &facts);
    // The reading of the word alone, into reading.
    void ReadWordAlone(TCodeReading &reading);
    // The notes reading gave since the word began lie in it.
    void NameNotes(TCodeReading &reading)
    {
        if (reading.HasUnnamedNotes())
            reading.NameWord(WordQuote());
    }
    void StartSpan(const TWordClass &word, const TWordFacts &facts);
    void Anchor(const TWordClass &word, const TWordFacts &facts, bool fromProbe);
    void EndSpan();
    void Give(const TAnswerNote &note)
    {
        if (m_sink)
            m_sink(note);
    }

    TLanguage m_language;
    TAnswerNoteSink m_sink;
    const TJoinedTextBuffer *m_positions = nullptr;
    TPostScanner m_scanner;
    TItemReading m_items;
    // The word read alone; the span being read; the best span so far.
    std::unique_ptr<TCodeReading> m_probe;
    std::unique_ptr<TCodeReading> m_spanCode;
    std::unique_ptr<TCodeReading> m_bestCode;

    TWord m_word;
    // What the last item of a word whose clean beginning ends in or after it carries there.
    mutable TAnswerRecord m_cutRecord;
    const char *m_pieceEnd = nullptr; // of the piece being scanned
    TSeparation m_sep;
    std::string m_trailing; // the first characters of the run's trailing punctuation
    std::uint64_t m_trailingOffset = 0;
    struct {
        bool Clean = false;
        bool Qlv = false;
    } m_prev;
    bool m_keyLikePending = false; // the word before is code-like if this one is clean
    // The span being read and the best one so far, swapped when the one becomes the other.
    std::array<TSpan, 2> m_spans;
    TSpan *m_span = &m_spans[0];
    TSpan *m_best = &m_spans[1];

    // The whole text.
    bool m_textStarted = false;
    bool m_textStartKnown = false;
    TTextPosition m_textStart;
    std::uint64_t m_textStartOffset = 0;
    TTextQuote m_beforeCode; // its first characters
    std::uint64_t m_firstLetterOrDigitRun = None; // where the first run with one starts
    std::uint64_t m_lastLetterOrDigitEnd = 0;
    bool m_anyWord = false;  // a word with a letter
    bool m_allClean = true;  // every such word is clean

    bool m_foundCode = false;
};

void TAnswerReader::TPostReading::BeginWord(std::uint64_t offset)
{
    m_word.Active = true;
    m_word.Text.clear();
    m_word.ViewData = nullptr;
    m_word.ViewSize = 0;
    m_word.Copied = false;
    m_word.TextOffset = offset;
    m_word.Start = offset;
    m_word.StartKnown = false;
    m_word.LetterEndKnown = false;
    m_word.Head.clear();
    m_word.HeadCharacters = 0;
    m_word.TailFrom = None;
    m_word.Tail.Clear();
    m_word.Items = 0;
    m_word.Expected = offset;
    m_word.GapAt = None;
    m_word.LastItemEnd = offset;
    m_word.FirstQlv = None;
    m_word.Last.Valid = false;
    m_word.SpanOpen = m_span->Open;
    m_word.Started = false;
    m_word.Full = false;
    m_word.Simple = false;
    m_word.FedSpan = false;
}

void TAnswerReader::TPostReading::ItemEnds(const TCodeItem &lastPart, std::uint64_t end,
                                           const TAnswerRecord &record, bool empty,
                                           char lastByte)
{
    TLastItem &last = m_word.Last;
    if (m_word.Items <= TWord::ListedItems) {
        TCodeReading::TWordItem &listed = m_word.ItemList[m_word.Items - 1];
        listed.Carried = !empty;
        if (!m_word.Full && listed.Carried)
            listed.Record = record;
    }
    m_word.Expected = end;
    m_word.LastItemEnd = end;
    if (!m_word.ItemHasLetterOrDigit)
        return;
    last.Valid = true;
    last.Start = m_word.ItemStart;
    last.End = end;
    if (m_word.Full) {
        last.ProbeEventsAtEnd = m_probe->Events();
        last.ProbeStart = m_word.ItemProbeStart;
        last.ProbeItem = m_probe->LastItem();
        if (m_word.FedSpan) {
            last.SpanStart = m_word.ItemSpanStart;
            last.SpanItem = m_spanCode->LastItem();
        }
        last.Record = record;
    }
    m_word.TailFrom = end;
    m_word.Tail.Clear();

    // Where the item ended trying to read a level, a space there would have given the neutral
    // one: after its key and options, after a "/", or after ">".
    last.NeutralAtEnd = last.FutureNeutralAtEnd = false;
    if (!lastPart.Category || lastPart.NotParticipating)
        return;
    const bool afterSeparator = lastByte == '/' || lastByte == '>';
    const bool atLevels = lastPart.From <= TItemStage::FutureOption && lastPart.Mark == TMark::None
                          && lastPart.Levels.empty() && lastPart.Age.empty() && !lastPart.Future
                          && !lastPart.Paid && lastPart.Text.size() == lastPart.LevelsIndex;
    if (afterSeparator)
        (lastByte == '>' || lastPart.Future || lastPart.From == TItemStage::FutureLevels
             ? last.FutureNeutralAtEnd
             : last.NeutralAtEnd) = true;
    else if (atLevels)
        last.NeutralAtEnd = true;
}

void TAnswerReader::TPostReading::CaptureTail(std::string_view text, std::uint64_t offset)
{
    if (m_word.TailFrom != None && m_word.TailFrom < offset + text.size()) {
        const std::size_t from =
            static_cast<std::size_t>(std::max(m_word.TailFrom, offset) - offset);
        m_word.Tail.Add(text.substr(from), offset + from);
    }
}

void TAnswerReader::TPostReading::Retire(std::size_t count)
{
    const std::string_view text = std::string_view(m_word.Text).substr(0, count);
    for (std::size_t pos = 0; pos < text.size() && m_word.HeadCharacters <= QuoteLimit;) {
        std::size_t length = CharacterLength(text, pos);
        if (length == 1) {
            // A stretch of ASCII characters at once.
            while (pos + length < text.size() && m_word.HeadCharacters + length <= QuoteLimit
                   && static_cast<unsigned char>(text[pos + length]) < 0x80)
                ++length;
            m_word.HeadCharacters += length;
        } else {
            ++m_word.HeadCharacters;
        }
        m_word.Head.append(text.substr(pos, length));
        pos += length;
    }
    CaptureTail(text, m_word.TextOffset);
    m_word.Text.erase(0, count);
    m_word.TextOffset += count;
}

std::string TAnswerReader::TPostReading::WordQuote() const
{
    // What was read for good of it, and the rest.
    std::string quote;
    std::size_t characters = 0;
    for (std::string_view part : {std::string_view(m_word.Head), m_word.Content()}) {
        for (std::size_t pos = 0; pos < part.size(); ++characters) {
            if (characters == QuoteLimit)
                return quote + "\u2026";
            const std::size_t length = CharacterLength(part, pos);
            quote.append(part.substr(pos, length));
            pos += length;
        }
    }
    return quote;
}

TAnswerReader::TPostReading::TWordClass
TAnswerReader::TPostReading::Classify(const TWordFacts &facts) const
{
    TWordClass word;
    word.Signed = facts.StartsWithLetterOrBang && facts.MarkOrDigitAfterFirst;
    word.KeyLike = facts.AsciiLettersAndDigits
                   && KeyFirstLetters()[static_cast<unsigned char>(facts.FirstByte)];
    const TLastItem &last = m_word.Last;
    if (!m_word.Full) {
        // Read for its items only: simple, or it cannot be clean.
        if (m_word.Simple) {
            word.Clean = true;
            word.CleanEnd = facts.ContentEnd;
        }
    } else if (m_word.Items > 0 && m_word.GapAt == None && m_word.LastItemEnd >= facts.ContentEnd
               && m_probe->Events() == 0) {
        word.Clean = true;
        word.CleanEnd = facts.ContentEnd;
    } else if (last.Valid && facts.LastLetterOrDigitEnd <= last.End
               && (m_word.GapAt == None || m_word.GapAt >= last.End)
               && last.ProbeStart.Events == 0) {
        // Read alone up to the end of its last item with a letter or digit, or up to that
        // letter or digit, followed by a space: a clean beginning where that gives no note.
        const TCategory *category =
            last.ProbeItem.Category >= 0
                ? &m_items.Reader().Categories()[last.ProbeItem.Category]
                : nullptr;
        const bool neutralOffered = category && !category->Answers[NeutralLevel].empty();
        const auto leftOutAlone = [&](const TAnswerRecord &r) {
            return last.ProbeItem.Read && last.ProbeItem.Repeated && !IsEmpty(r);
        };
        if (last.End < facts.ContentEnd && last.ProbeEventsAtEnd == last.ProbeStart.Events) {
            TAnswerRecord r = last.Record;
            if (neutralOffered && last.NeutralAtEnd)
                r.Levels[NeutralLevel] = true;
            if (neutralOffered && last.FutureNeutralAtEnd) {
                r.FutureLevels[NeutralLevel] = true;
                r.FutureOn = true;
            }
            if (!leftOutAlone(r)) {
                word.Clean = true;
                word.CleanEnd = last.End;
                m_cutRecord = r;
            }
        }
        if (!word.Clean && facts.LastLetterOrDigitEnd < last.End) {
            // Up to the last letter or digit: the key, the options and the age digits.
            const std::uint64_t end = facts.LastLetterOrDigitEnd;
            bool noted = m_probe->Notes().More() > last.ProbeStart.Notes.More;
            const auto &notes = m_probe->Notes().Kept();
            for (std::size_t k = last.ProbeStart.Notes.Kept; k < notes.size() && !noted; ++k)
                noted = notes[k].Offset < end;
            TAnswerRecord r;
            const TAnswerRecord &whole = last.Record;
            r.Options = whole.Options;
            r.FutureOptions = whole.FutureOptions;
            r.FutureOn = std::find(whole.FutureOptions.begin(), whole.FutureOptions.end(), true)
                         != whole.FutureOptions.end();
            r.Age = whole.Age;
            if (whole.Modifier == mdNotParticipating)
                r.Modifier = mdNotParticipating;
            else if (whole.Age == 0 && neutralOffered)
                r.Levels[NeutralLevel] = true;
            if (!noted && !leftOutAlone(r)) {
                word.Clean = true;
                word.CleanEnd = end;
                m_cutRecord = r;
            }
        }
        word.Cut = word.Clean;
    }
    word.Marked = word.Clean && facts.FirstMark < word.CleanEnd;
    word.Qlv = word.Clean && m_word.FirstQlv < word.CleanEnd;
    return word;
}

void TAnswerReader::TPostReading::RunEnd(const TWordFacts &facts)
{
    if (!facts.Emoticon && facts.LastLetterOrDigitEnd > facts.ContentStart) {
        m_firstLetterOrDigitRun = std::min(m_firstLetterOrDigitRun, facts.ContentStart);
        m_lastLetterOrDigitEnd = std::max(m_lastLetterOrDigitEnd, facts.LastLetterOrDigitEnd);
    }
    if (m_word.Active) {
        // The word ends: what is left of it is read with the space that ends every word, which
        // most words have after them already.
        std::string_view reading;
        if (!m_word.Copied && m_pieceEnd && m_word.ViewData + m_word.ViewSize < m_pieceEnd
            && m_word.ViewData[m_word.ViewSize] == ' ') {
            reading = std::string_view(m_word.ViewData, m_word.ViewSize + 1);
        } else {
            m_word.Copy();
            m_word.Text.push_back(' ');
            reading = m_word.Text;
        }
        if (m_word.Started) {
            m_items.Read(reading, *m_positions, m_word.TextOffset);
        } else if (!facts.Letterless()) {
            // Read for its items first: most words are carried over as they are; the others are
            // read again, alone and in the span, where that can matter.
            StartItems(false);
            m_items.Read(reading, *m_positions, m_word.TextOffset);
            if (IsSimple(facts)) {
                // Carried over into the span once it is clear how (EndWord).
                m_word.Simple = true;
            } else if (m_word.SpanOpen || MayBeClean(facts)) {
                StartItems(true);
                m_items.Read(reading, *m_positions, m_word.TextOffset);
            }
        }
        // Its characters after its last item with a letter or digit: what may follow a code.
        if (m_word.Copied)
            m_word.Text.pop_back();
        CaptureTail(m_word.Content(), m_word.TextOffset);
        m_word.Active = false;
        EndWord(facts);
        m_word.Text.clear();
    } else {
        m_sep.Punctuation = true; // a run of punctuation alone
    }
    if (!m_trailing.empty())
        m_sep.Punctuation = true;
}

void TAnswerReader::TPostReading::EndWord(const TWordFacts &facts)
{
    if (m_word.Full)
        NameNotes(*m_probe);
    if (m_word.FedSpan)
        NameNotes(*m_spanCode);
    if (facts.Letterless()) {
        // Read as a space.
        if (m_word.FedSpan)
            m_spanCode->RollbackTo(m_word.SpanMark);
        if (facts.IsDashes())
            EndSpan();
        m_sep.Letterless = true;
        return;
    }
    m_anyWord = true;
    const TWordClass word = Classify(facts);
    if (m_keyLikePending) {
        m_keyLikePending = false;
        if (!(word.Clean && !word.Qlv && !m_sep.LineBreak)) {
            // The word before was prose after all: the span ended before it.
            EndSpan();
            m_prev = {};
        }
    }
    const bool separated = m_sep.Any();
    if (word.Clean) {
        // A span without a marked QLV word is cut before each word with a QLV item: each part
        // is a code of its own.
        if (m_span->Open && word.Qlv && !word.Marked && !m_span->MarkedQlv)
            EndSpan();
        if (!m_span->Open || (m_span->FirstRemovable && separated)) {
            StartSpan(word, facts);
        } else {
            m_span->FirstRemovable = false;
            bool fromProbe = false;
            if (word.Marked && word.Qlv && !m_span->MarkedQlv) {
                // The code starts here: the words before it are text before the code.
                ReadWordAlone(*m_spanCode);
                m_span->MarkedQlv = true;
                fromProbe = true;
            }
            const bool anchor = word.Marked || !separated;
            if (m_word.Simple && !fromProbe) {
                // Carried over into the span now; what an anchor commits needs no undoing.
                if (anchor)
                    m_spanCode->Commit();
                m_word.FedSpan = true;
                m_spanCode->BeginWord();
                m_spanCode->CarryOver(std::span(m_word.ItemList.data(), m_word.Items), m_items,
                                      !anchor);
                NameNotes(*m_spanCode);
            }
            if (anchor)
                Anchor(word, facts, fromProbe);
        }
    } else if (word.Signed || (word.KeyLike && m_prev.Clean && !m_prev.Qlv && !m_sep.LineBreak)) {
        m_allClean = false;
        if (m_span->Open) {
            if (m_span->FirstRemovable && separated) {
                m_span->Open = false; // its one word leaves it, and no clean word is left
            } else {
                m_span->FirstRemovable = false;
                m_keyLikePending = !word.Signed;
                if (m_word.Items == 0 && m_word.FedSpan) {
                    // Nothing of it reads (a key in another script, say): one note quoting it.
                    TakeWordStart();
                    const std::string quote = WordQuote();
                    TAnswerNote note{m_word.Start, m_word.StartPosition, {}, quote};
                    AppendMessage(note.Message, Texts::NotRead.In(m_language), quote);
                    m_spanCode->AddNote(note);
                }
            }
        }
    } else {
        m_allClean = false;
        EndSpan();
    }
    m_prev.Clean = word.Clean;
    m_prev.Qlv = word.Qlv;
    m_sep = {};
}

void TAnswerReader::TPostReading::ReadWordAlone(TCodeReading &reading)
{
    if (m_word.Full) {
        reading.CopyFrom(*m_probe);
        return;
    }
    reading.Clear();
    reading.CarryOver(std::span(m_word.ItemList.data(), m_word.Items), m_items, false);
    NameNotes(reading);
}

void TAnswerReader::TPostReading::StartSpan(const TWordClass &word, const TWordFacts &facts)
{
    ReadWordAlone(*m_spanCode);
    m_span->Reset();
    m_span->Open = true;
    m_span->MarkedQlv = word.Marked && word.Qlv;
    m_span->FirstRemovable = !word.Marked;
    Anchor(word, facts, true);
}

void TAnswerReader::TPostReading::Anchor(const TWordClass &word, const TWordFacts &facts,
                                         bool fromProbe)
{
    m_span->Score += word.Marked ? 1 : 0;
    m_spanCode->Commit();
    m_span->Anchor = m_spanCode->Mark();
    m_span->End = word.CleanEnd;
    m_span->After.Clear();
    m_span->Cut = word.Cut;
    if (word.Cut) {
        // The span ends with the word's clean beginning: read as if a space followed it.
        const TLastItem &last = m_word.Last;
        TCodeReading::TCut &cut = m_span->CutReading;
        cut.Start = fromProbe ? last.ProbeStart : last.SpanStart;
        cut.Item = fromProbe ? last.ProbeItem : last.SpanItem;
        cut.Record = m_cutRecord;
        cut.Word = cut.Item.Repeated ? WordQuote() : std::string();
        if (word.CleanEnd == last.End)
            m_span->After = m_word.Tail;
        else
            m_span->After.Add(facts.TailText(), facts.LastLetterOrDigitEnd);
        if (m_word.LetterEndKnown)
            m_span->After.SetPosition(m_word.LetterEnd, m_word.LetterEndPosition);
    }
    if (!m_trailing.empty())
        m_span->After.Add(m_trailing, m_trailingOffset);
}

void TAnswerReader::TPostReading::EndSpan()
{
    m_keyLikePending = false;
    if (!m_span->Open)
        return;
    m_span->Open = false;
    m_spanCode->RollbackTo(m_span->Anchor);
    if (m_span->Cut)
        m_spanCode->ApplyCut(m_span->CutReading);
    m_span->CodeStart = m_spanCode->CodeStart();
    // The best span holds a marked QLV word if any does; then the highest score; the first of
    // equal ones.
    const bool better = !m_best->Exists
                        || (m_span->MarkedQlv != m_best->MarkedQlv ? m_span->MarkedQlv
                                                                 : m_span->Score > m_best->Score);
    if (better) {
        std::swap(m_spanCode, m_bestCode);
        std::swap(m_best, m_span);
        m_best->Exists = true;
        m_best->Open = false;
    }
    m_span->Reset();
}

void TAnswerReader::TPostReading::Finish()
{
    m_scanner.Finish(*this);
    EndSpan();
    m_foundCode = m_best->Exists ? m_best->MarkedQlv || m_best->Score >= 2 || m_allClean : m_allClean;
    if (!m_foundCode) {
        if (m_anyWord) {
            Give({m_textStartOffset, m_textStart, std::string(Texts::NoCodeNote.In(m_language)),
                  {}});
        }
        return;
    }
    if (!m_best->Exists)
        return;
    const TCodeReading &code = *m_bestCode;
    if (!m_sink)
        return;
    if (m_firstLetterOrDigitRun < m_best->CodeStart && !m_beforeCode.Empty()) {
        TAnswerNote note = m_beforeCode.First();
        AppendMessage(note.Message, Texts::TextBefore.In(m_language),
                      m_beforeCode.Quote(m_best->CodeStart));
        Give(note);
    }
    for (const TAnswerNote &note : code.Notes().Kept())
        Give(note);
    if (code.Notes().More() > 0) {
        TAnswerNote more = code.Notes().FirstMore();
        more.Message = CountedText({Texts::MoreNotesOne, Texts::MoreNotesFew, Texts::MoreNotesMany},
                                   code.Notes().More(), m_language);
        more.Word.clear();
        more.MoreNotes = code.Notes().More();
        Give(more);
    }
    if (m_lastLetterOrDigitEnd > m_best->End && !m_best->After.Empty()) {
        TAnswerNote note = m_best->After.First();
        AppendMessage(note.Message, Texts::TextAfter.In(m_language), m_best->After.Quote());
        Give(note);
    }
}

void TAnswerReader::TPostReading::Restart()
{
    m_scanner.Restart();
    m_probe->Clear();
    m_spanCode->Clear();
    m_bestCode->Clear();
    m_word.Active = false;
    m_word.Text.clear();
    m_word.ViewSize = 0;
    m_word.Copied = false;
    m_word.Tail.Clear();
    m_sep = {};
    m_trailing.clear();
    m_prev = {};
    m_keyLikePending = false;
    m_span->Reset();
    m_best->Reset();
    m_textStarted = false;
    m_textStartKnown = false;
    m_beforeCode.Clear();
    m_firstLetterOrDigitRun = None;
    m_lastLetterOrDigitEnd = 0;
    m_anyWord = false;
    m_allClean = true;
    m_foundCode = false;
}

TAnswerReader::TAnswerReader(TLanguage language, TAnswerNoteSink notes, std::size_t shownNotes)
    : m_reading(std::make_unique<TPostReading>(language, std::move(notes), shownNotes))
{
}

TAnswerReader::~TAnswerReader() = default;

void TAnswerReader::SetPartLimit(std::size_t limit)
{
    m_reading->SetPartLimit(limit);
}

void TAnswerReader::Read(std::string_view piece, const TJoinedTextBuffer &positions,
                         std::uint64_t offset)
{
    m_reading->Read(piece, positions, offset);
}

std::size_t TAnswerReader::ReadSettled(std::string_view piece, const TJoinedTextBuffer &positions,
                                       std::uint64_t offset)
{
    return m_reading->ReadSettled(piece, positions, offset);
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
    m_reading->Finish();
}

void TAnswerReader::Restart()
{
    m_reading->Restart();
}

const TAnswerRecords &TAnswerReader::Records() const
{
    return m_reading->Records();
}

bool TAnswerReader::CarriedAnything() const
{
    return m_reading->CarriedAnything();
}

bool TAnswerReader::FoundCode() const
{
    return m_reading->FoundCode();
}

std::uint64_t TAnswerReader::CodeStart() const
{
    return m_reading->CodeStart();
}

std::uint64_t TAnswerReader::CodeEnd() const
{
    return m_reading->CodeEnd();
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
