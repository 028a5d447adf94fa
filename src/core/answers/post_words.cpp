#include "answers/post_words.h"

#include "grammar/code_grammar.h"
#include "text/letters.h"
#include "text/utf8.h"
#include "text/visible_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qlv {

namespace {

bool IsWhiteSpace(char32_t c)
{
    switch (c) {
    case 0x09: case 0x0B: case 0x0C: case 0x20: case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x2060: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200F;
    }
}

bool IsLeadingPunctuation(char32_t c)
{
    switch (c) {
    case '(': case '[': case '{': case '"': case '\'': case '`': case '*': case '_':
    case 0xAB: case 0x201C: case 0x201E: case 0x2018: case 0x201A:
        return true;
    default:
        return false;
    }
}

bool IsTrailingPunctuation(char32_t c)
{
    switch (c) {
    case '.': case ',': case ';': case ':': case ')': case ']': case '}': case '"': case '\'':
    case '`': case '_': case 0xBB: case 0x201D: case 0x2019: case 0x2026:
        return true;
    default:
        return false;
    }
}

// The number of bytes the UTF-8 character that starts with lead takes, when it is a lead byte
// that can start one; 1 otherwise.
enum class TTagMatch { NeedMore, NoTag, Tag };

struct TTag {
    TTagMatch Match = TTagMatch::NoTag;
    std::size_t Length = 0;
    int QuoteDepthChange = 0;
    bool LineBreak = false; // <br>
};

bool NameIn(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (std::string_view known : names) {
        if (known.size() == name.size()
            && std::equal(known.begin(), known.end(), name.begin(),
                          [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b + 32 : b); }))
            return true;
    }
    return false;
}

// The forum tag at pos: "[name]", "[/name]", "[name=value]" of BBCode, "<name>", "</name>",
// "<name/>" of HTML, with the names forums use.
TTag MatchTag(std::string_view text, std::size_t pos, bool final)
{
    const char open = text[pos];
    const char close = open == '[' ? ']' : '>';
    const std::size_t size = text.size();
    const std::size_t limit = std::min(size, pos + TPostScanner::TagLimit);
    const TTag needMore{final || limit < size || size - pos >= TPostScanner::TagLimit
                            ? TTagMatch::NoTag
                            : TTagMatch::NeedMore};
    std::size_t j = pos + 1;
    bool closing = false;
    if (j < limit && text[j] == '/') {
        closing = true;
        ++j;
    }
    const std::size_t nameStart = j;
    while (j < limit && IsLetterOrDigit(text[j]))
        ++j;
    if (j == limit)
        return needMore;
    const std::string_view name = text.substr(nameStart, j - nameStart);
    if (name.empty() || !IsLetter(name[0]))
        return {};
    if (open == '[' && text[j] == '=' && !closing) {
        ++j;
        while (j < limit) {
            const unsigned char c = static_cast<unsigned char>(text[j]);
            if (c <= 0x20 || c == '[' || c == ']' || c == '<' || c == '>')
                break;
            ++j;
        }
        if (j == limit)
            return needMore;
    } else if (open == '<' && text[j] == '/' && !closing) {
        ++j;
        if (j == limit)
            return needMore;
    }
    if (text[j] != close)
        return {};
    const bool known =
        open == '['
            ? NameIn(name, {"b", "i", "u", "s", "code", "quote", "url", "img", "color", "colour",
                            "size", "font", "spoiler", "center", "left", "right", "list", "li",
                            "ul", "ol", "sub", "sup", "hr", "table", "tr", "td", "th", "youtube",
                            "noparse", "indent", "justify", "pre", "tt", "h1", "h2", "h3", "h4",
                            "h5", "h6", "strike", "email"})
            : NameIn(name, {"a", "b", "i", "u", "s", "em", "strong", "code", "pre", "blockquote",
                            "q", "br", "hr", "p", "div", "span", "sub", "sup", "tt", "small", "big",
                            "del", "ins", "strike", "mark", "h1", "h2", "h3", "h4", "h5", "h6",
                            "table", "tr", "td", "th", "ul", "ol", "li", "img", "font", "center"});
    if (!known)
        return {};
    TTag tag{TTagMatch::Tag, j + 1 - pos, 0};
    if (NameIn(name, {open == '[' ? "quote" : "blockquote"}))
        tag.QuoteDepthChange = closing ? -1 : 1;
    tag.LineBreak = open == '<' && NameIn(name, {"br"});
    return tag;
}

// Faces made of a key and punctuation: ":P", ";-D", "=O", "D:", "c:", "XD", "o_O", "T_T".
bool IsEmoticon(std::string_view run)
{
    const auto in = [](char c, std::string_view set) {
        return set.find(c) != std::string_view::npos;
    };
    const std::string_view eyes = ":;=";
    const std::string_view noses = "-'^";
    const auto face = [&](std::string_view s) {
        if (s.size() == 2 && in(s[0], eyes) && in(s[1], "DPpOoSsXxbcCLJ"))
            return true;
        if (s.size() == 2 && in(s[0], "DCcJ") && in(s[1], eyes))
            return true;
        if (s.size() == 2 && in(s[0], "Xx") && in(s[1], "DPp"))
            return true;
        return false;
    };
    if (face(run))
        return true;
    if (run.size() == 3 && in(run[1], noses)) {
        const char shortened[] = {run[0], run[2]};
        if (face(std::string_view(shortened, 2)) && !in(run[0], "Xx"))
            return true;
    }
    if (run.size() == 3 && run[1] == '_' && in(run[0], "oO0T") && in(run[2], "oO0T"))
        return true;
    return false;
}

// What an ASCII byte is to the facts of a word.
enum : unsigned char {
    Letter = 1,
    Digit = 2,
    Mark = 4,
    Slash = 8,
    Hyphen = 16,
    Plain = 32, // a character of a word's content that nothing else can be
    LetterOrDigit = 64,
};

constexpr std::array<unsigned char, 256> ByteFlags = [] {
    std::array<unsigned char, 256> flags{};
    for (int c = 0x21; c < 0x7F; ++c)
        flags[c] = Plain;
    // What may end a word, start a tag or be punctuation goes the long way.
    for (unsigned char c :
         {'[', '<', '.', ',', ';', ':', ')', ']', '}', '"', '\'', '`', '_', '(', '{'})
        flags[c] = 0;
    for (int c = 'A'; c <= 'Z'; ++c)
        flags[c] |= Letter | LetterOrDigit;
    for (int c = 'a'; c <= 'z'; ++c)
        flags[c] |= Letter | LetterOrDigit;
    for (int c = '0'; c <= '9'; ++c)
        flags[c] |= Digit | LetterOrDigit;
    for (unsigned char c : {'+', '-', '!', '?', '#', '>', '$', '*'})
        flags[c] |= Mark;
    flags['/'] |= Slash;
    flags['-'] |= Hyphen;
    return flags;
}();

} // namespace

void TPostScanner::Restart()
{
    m_scanned = 0;
    m_started = false;
    m_nextLineStart = UINT64_MAX;
    m_lineStart = true;
    m_quoteLine = false;
    m_quoteDepth = 0;
    m_lineBreak = false;
    m_tag = false;
    m_phase = TPhase::Between;
    m_runLength = 0;
}

void TPostScanner::NoteContentCharacter(std::string_view character, std::uint64_t offset)
{
    const unsigned char byte = static_cast<unsigned char>(character[0]);
    TCharacterKind kind;
    if (byte < 0x80)
        kind = IsLetter(static_cast<char>(byte))  ? TCharacterKind::Letter
               : IsDigit(static_cast<char>(byte)) ? TCharacterKind::Digit
                                                  : TCharacterKind::Other;
    else
        kind = Utf8CharacterLength(character, 0) == character.size()
                   ? CharacterKindOf(DecodeUtf8(character, 0).CodePoint)
                   : TCharacterKind::Other;
    TWordFacts &f = m_facts;
    const bool ascii = byte < 0x80;
    const bool mark = (ByteFlags[byte] & Mark) != 0;
    const bool digit = ascii && IsDigit(static_cast<char>(byte));
    if (f.Characters == 0) {
        f.FirstByte = static_cast<char>(byte);
        f.StartsWithLetterOrBang = kind == TCharacterKind::Letter || byte == '!';
    } else if (mark || digit || byte == '/') {
        f.MarkOrDigitAfterFirst = true;
    }
    if ((mark || digit) && f.FirstMark == UINT64_MAX)
        f.FirstMark = offset;
    if (kind == TCharacterKind::Letter)
        f.HasLetter = true;
    if (kind != TCharacterKind::Other) {
        f.LastLetterOrDigitEnd = offset + character.size();
        f.TailSize = 0;
    } else if (f.TailSize + character.size() <= TWordFacts::TailRoom) {
        std::memcpy(f.Tail + f.TailSize, character.data(), character.size());
        f.TailSize += character.size();
    }
    if (!(ascii && IsLetterOrDigit(static_cast<char>(byte))))
        f.AsciiLettersAndDigits = false;
    if (byte != '-')
        f.AllHyphens = false;
    ++f.Characters;
}

void TPostScanner::NoteAsciiContent(std::string_view text, std::uint64_t offset,
                                    unsigned char any, unsigned char all,
                                    unsigned char anyAfterFirst)
{
    TWordFacts &f = m_facts;
    unsigned char afterFirst = any;
    if (f.Characters == 0) {
        const unsigned char first = static_cast<unsigned char>(text[0]);
        f.FirstByte = static_cast<char>(first);
        f.StartsWithLetterOrBang = (ByteFlags[first] & Letter) || first == '!';
        afterFirst = anyAfterFirst;
    }
    f.Characters += text.size();
    if (afterFirst & (Mark | Digit | Slash))
        f.MarkOrDigitAfterFirst = true;
    if ((any & (Mark | Digit)) && f.FirstMark == UINT64_MAX) {
        std::size_t k = 0;
        while (!(ByteFlags[static_cast<unsigned char>(text[k])] & (Mark | Digit)))
            ++k;
        f.FirstMark = offset + k;
    }
    if (any & Letter)
        f.HasLetter = true;
    if (!(all & LetterOrDigit))
        f.AsciiLettersAndDigits = false;
    if (!(all & Hyphen))
        f.AllHyphens = false;
    std::size_t tailFrom = 0; // after the last letter or digit of text
    if (any & LetterOrDigit) {
        tailFrom = text.size();
        while (!(ByteFlags[static_cast<unsigned char>(text[tailFrom - 1])] & LetterOrDigit))
            --tailFrom;
        f.LastLetterOrDigitEnd = offset + tailFrom;
        f.TailSize = 0;
    }
    const std::size_t tail = std::min(text.size() - tailFrom, TWordFacts::TailRoom - f.TailSize);
    std::memcpy(f.Tail + f.TailSize, text.data() + tailFrom, tail);
    f.TailSize += tail;
}

void TPostScanner::EndRun(TPostWordSink &sink)
{
    if (m_phase == TPhase::Between)
        return;
    if (m_facts.Characters == 0) {
        m_facts.AsciiLettersAndDigits = false;
        m_facts.AllHyphens = false;
    }
    m_facts.Emoticon = m_runLength <= 3 && IsEmoticon(std::string_view(m_runHead, m_runLength));
    sink.RunEnd(m_facts);
    m_phase = TPhase::Between;
}

std::uint64_t TPostScanner::Scan(std::string_view text, std::uint64_t offset,
                                 const TJoinedTextBuffer &lines, bool final, TPostWordSink &sink)
{
    if (!m_started) {
        m_started = true;
        m_scanned = offset;
    }
    if (m_scanned < offset)
        m_scanned = offset; // cannot happen: the text held starts where the scan may go on
    if (m_scanned >= offset + text.size())
        return m_scanned; // scanned before
    // The first line start not yet passed; one that was not known yet may be by now.
    if (m_nextLineStart == UINT64_MAX || m_nextLineStart < m_scanned)
        m_nextLineStart = lines.LineStartAfter(m_scanned == 0 ? 0 : m_scanned - 1);
    std::size_t pos =
        static_cast<std::size_t>(std::min<std::uint64_t>(m_scanned - offset, text.size()));
    const std::size_t size = text.size();
    // Content not yet handed to the sink: text[contentFrom, pos).
    std::size_t contentFrom = SIZE_MAX;
    const auto flush = [&] {
        if (contentFrom != SIZE_MAX && pos > contentFrom)
            sink.Content(text.substr(contentFrom, pos - contentFrom), offset + contentFrom);
        contentFrom = SIZE_MAX;
    };
    const auto stop = [&] {
        flush();
        m_scanned = offset + pos;
        return m_scanned;
    };
    const auto white = [&] {
        flush();
        EndRun(sink);
    };
    const auto runCharacter = [&](std::size_t at, std::size_t length) {
        if (m_runLength < sizeof m_runHead)
            std::memcpy(m_runHead + m_runLength, text.data() + at,
                        std::min(length, sizeof m_runHead - m_runLength));
        m_runLength += length;
    };
    // The length of the character at at, 0 when more text is needed to tell.
    const auto characterLength = [&](std::size_t at) -> std::size_t {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80)
            return 1;
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length != 0)
            return length;
        if (!final && at + Utf8SequenceLength(static_cast<char>(lead)) > size) {
            // A character cut at the end of what is held: wait for the rest, unless what is
            // there already cannot start it.
            bool couldGoOn = true;
            for (std::size_t k = at + 1; k < size; ++k)
                couldGoOn = couldGoOn && IsContinuationByte(text[k]);
            if (couldGoOn && Utf8SequenceLength(static_cast<char>(lead)) > 1)
                return 0;
        }
        return 1; // a byte that starts no character is a character of its own
    };
    const auto codePointAt = [&](std::size_t at, std::size_t length) -> char32_t {
        if (length == 1)
            return static_cast<unsigned char>(text[at]);
        const TUtf8Character character = DecodeUtf8(text, at);
        return character.Length == length ? character.CodePoint : 0xFFFD;
    };

    while (pos < size) {
        const std::uint64_t here = offset + pos;
        if (here >= m_nextLineStart) {
            m_lineStart = true;
            m_quoteLine = false;
            m_nextLineStart = lines.LineStartAfter(here);
        }
        if (m_quoteLine) {
            // A quoted line is white space to its end, its line break included.
            white();
            const std::uint64_t end = std::min<std::uint64_t>(m_nextLineStart, offset + size);
            if (end == m_nextLineStart)
                m_lineBreak = true;
            pos = static_cast<std::size_t>(end - offset);
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c == ' ') {
            white();
            if (here + 1 == m_nextLineStart)
                m_lineBreak = true;
            ++pos;
            continue;
        }
        if ((ByteFlags[c] & Plain) && m_quoteDepth == 0
            && (m_phase == TPhase::Content || (c != '*' && !(c == '>' && m_lineStart)))) {
            // The common case: a stretch of a word's ASCII letters, digits and marks.
            if (m_phase == TPhase::Between) {
                sink.RunStart(here, m_lineBreak, m_tag);
                m_lineBreak = false;
                m_tag = false;
                m_facts.Reset(here);
                m_runLength = 0;
            }
            m_phase = TPhase::Content;
            m_lineStart = false;
            unsigned char rest = 0;
            unsigned char all = ByteFlags[c];
            std::size_t j = pos + 1;
            for (; j < size; ++j) {
                const unsigned char flags = ByteFlags[static_cast<unsigned char>(text[j])];
                if (!(flags & Plain))
                    break;
                rest |= flags;
                all &= flags;
            }
            if (contentFrom == SIZE_MAX)
                contentFrom = pos;
            runCharacter(pos, j - pos);
            NoteAsciiContent(text.substr(pos, j - pos), here,
                             static_cast<unsigned char>(ByteFlags[c] | rest), all, rest);
            pos = j;
            m_facts.ContentEnd = offset + pos;
            continue;
        }
        if (c == '[' || c == '<') {
            const TTag tag = MatchTag(text, pos, final);
            if (tag.Match == TTagMatch::NeedMore)
                return stop();
            if (tag.Match == TTagMatch::Tag) {
                white();
                m_tag = true;
                m_lineBreak = m_lineBreak || tag.LineBreak;
                m_quoteDepth = std::max(0, m_quoteDepth + tag.QuoteDepthChange);
                m_lineStart = false;
                pos += tag.Length;
                continue;
            }
        }
        const std::size_t length = characterLength(pos);
        if (length == 0)
            return stop();
        const char32_t codePoint = codePointAt(pos, length);
        if (m_quoteDepth > 0 || IsWhiteSpace(codePoint)) {
            white();
            pos += length;
            continue;
        }
        if (m_lineStart && c == '>') {
            std::size_t j = pos;
            while (j < size && text[j] == '>')
                ++j;
            if (j == size)
                return stop(); // a final text ends after a space
            const std::size_t after = characterLength(j);
            if (after == 0)
                return stop();
            if (IsWhiteSpace(codePointAt(j, after))) {
                white();
                m_quoteLine = true;
                pos = j;
                continue;
            }
        }
        m_lineStart = false;

        if (m_phase == TPhase::Between) {
            sink.RunStart(here, m_lineBreak, m_tag);
            m_lineBreak = false;
            m_tag = false;
            m_phase = TPhase::Leading;
            m_facts.Reset(here);
            m_runLength = 0;
        }
        if (m_phase == TPhase::Leading && IsLeadingPunctuation(codePoint)) {
            runCharacter(pos, length);
            sink.LeadingPunctuation(text.substr(pos, length), here);
            pos += length;
            m_facts.ContentStart = m_facts.ContentEnd = m_facts.LastLetterOrDigitEnd = offset + pos;
            continue;
        }
        if (IsTrailingPunctuation(codePoint)) {
            // A stretch of it: the run's end when white space follows, else part of the word.
            std::size_t j = pos;
            std::size_t characters = 0;
            std::size_t next = 0;
            while (j < size && characters <= PunctuationLimit) {
                next = characterLength(j);
                if (next == 0 || !IsTrailingPunctuation(codePointAt(j, next)))
                    break;
                j += next;
                ++characters;
            }
            if (characters > PunctuationLimit) {
                flush();
                for (std::size_t k = pos; k < j; k += characterLength(k))
                    runCharacter(k, characterLength(k));
                sink.TrailingPunctuation(text.substr(pos, j - pos), here);
                pos = j;
                EndRun(sink);
                continue;
            }
            if (next == 0 || (j == size && !final))
                return stop();
            bool ends = j == size;
            const unsigned char after = j < size ? static_cast<unsigned char>(text[j]) : ' ';
            if (!ends && (after == '[' || after == '<')) {
                const TTag tag = MatchTag(text, j, final);
                if (tag.Match == TTagMatch::NeedMore)
                    return stop();
                ends = tag.Match == TTagMatch::Tag;
            } else if (!ends) {
                ends = IsWhiteSpace(codePointAt(j, next));
            }
            for (std::size_t k = pos; k < j; k += characterLength(k))
                runCharacter(k, characterLength(k));
            if (ends) {
                flush();
                sink.TrailingPunctuation(text.substr(pos, j - pos), here);
                pos = j;
                continue;
            }
            // Punctuation inside the word is part of it.
            m_phase = TPhase::Content;
            if (contentFrom == SIZE_MAX)
                contentFrom = pos;
            for (std::size_t k = pos; k < j;) {
                const std::size_t l = characterLength(k);
                NoteContentCharacter(text.substr(k, l), offset + k);
                k += l;
            }
            pos = j;
            m_facts.ContentEnd = offset + pos;
            continue;
        }
        runCharacter(pos, length);
        m_phase = TPhase::Content;
        if (contentFrom == SIZE_MAX)
            contentFrom = pos;
        NoteContentCharacter(text.substr(pos, length), here);
        pos += length;
        m_facts.ContentEnd = offset + pos;
    }
    return stop();
}

void TPostScanner::Finish(TPostWordSink &sink)
{
    EndRun(sink);
}

} // namespace qlv
