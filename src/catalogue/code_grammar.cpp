#include "catalogue/code_grammar.h"

namespace qlv {

namespace {

inline unsigned char ByteAt(std::string_view text, std::size_t pos)
{
    return static_cast<unsigned char>(text[pos]);
}

enum : unsigned char { Letter = 1, Digit = 2, StartsItem = 4 };

// What each byte is to the reader, so that the loops over a text test one table entry per byte.
constexpr std::array<unsigned char, 256> CharClasses = [] {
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

} // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const unsigned char lead = ByteAt(text, pos);
    if (lead < 0x80)
        return 1;
    // The ranges of the second byte exclude overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - pos < length)
        return 0;
    const unsigned char second = ByteAt(text, pos + 1);
    if (second < low || second > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((ByteAt(text, pos + i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

std::string_view QuotableKey(std::string_view key)
{
    // ReadKey takes a well-formed character whole, so a one-byte key from 0x80 up is a stray byte.
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x80)
        return ReplacementCharacter;
    return key;
}

void TCodeItem::Clear()
{
    Text = {};
    Offset = 0;
    Key = {};
    Category.reset();
    NotParticipating = false;
    Options.clear();
    FutureOption.reset();
    Mark = TMark::None;
    MarkIndex = 0;
    LevelsIndex = 0;
    Levels.clear();
    Age = {};
    Future = false;
    FutureIndex = 0;
    FutureLevelsIndex = 0;
    FutureLevels.clear();
    Paid = false;
    Continued = false;
    From = TItemStage::Options;
    To = TItemStage::End;
    RunContinued = false;
    RunGoesOn = false;
}

CodeReader::CodeReader(const TCategories &categories, const TOptionLists &optionLists)
    : m_categories(categories)
    , m_optionLists(optionLists)
{
    m_oneByteKey.fill(-1);
    for (int category = 0; category < CategoryCount; ++category) {
        const std::string_view key = categories[category].Key;
        if (key.size() == 1 && m_oneByteKey[static_cast<unsigned char>(key[0])] < 0)
            m_oneByteKey[static_cast<unsigned char>(key[0])] = static_cast<std::int8_t>(category);
        const auto list = qlv::OptionListOf(category);
        m_listOf[category] = static_cast<std::int8_t>(list ? *list : -1);
    }
    if (const auto category = qlv::FindCategory(categories, "QLV"))
        m_qlvCategory = static_cast<std::int8_t>(*category);
    if (const auto category = qlv::FindCategory(categories, "RL"))
        m_rlCategory = static_cast<std::int8_t>(*category);
    for (int list = 0; list < OptionListCount; ++list) {
        auto &firstSlot = m_firstSlotOf[list];
        firstSlot.fill(-1);
        for (int slot = 0; slot < OptionSlotCount; ++slot) {
            const std::string_view code = optionLists[list][slot].Code;
            if (!code.empty() && firstSlot[static_cast<unsigned char>(code[0])] < 0)
                firstSlot[static_cast<unsigned char>(code[0])] = static_cast<std::int8_t>(slot);
        }
    }
    for (int slot = 0; slot < OptionSlotCount; ++slot)
        m_longestOccupation =
            std::max(m_longestOccupation, optionLists[OccupationsList][slot].Code.size());
}

std::optional<int> CodeReader::FindOption(int list, std::string_view code) const
{
    if (list == OccupationsList) {
        for (int slot = 0; slot < OptionSlotCount; ++slot) {
            if (!code.empty() && m_optionLists[list][slot].Code == code)
                return slot;
        }
        return std::nullopt;
    }
    if (code.size() != 1)
        return std::nullopt;
    const int slot = m_firstSlotOf[list][static_cast<unsigned char>(code[0])];
    if (slot < 0)
        return std::nullopt;
    return slot;
}

std::size_t CodeReader::FindItemStart(std::string_view text, std::size_t pos)
{
    const char *const t = text.data();
    const std::size_t size = text.size();
    while (pos < size && !(CharClasses[static_cast<unsigned char>(t[pos])] & StartsItem))
        ++pos;
    return pos < size ? pos : size;
}

std::size_t CodeReader::ReadOptions(std::string_view text, std::size_t pos, int list,
                                    std::size_t limit, TCodeItem &item) const
{
    // One character per code, looked up in the list's table.
    const char *const t = text.data();
    const std::size_t size = text.size();
    const auto &firstSlot = m_firstSlotOf[list];
    const std::size_t end = size - pos > limit ? pos + limit : size;
    while (pos < end && IsLetterOrDigitByte(t[pos])) {
        const int slot = firstSlot[static_cast<unsigned char>(t[pos])];
        item.Options.push_back({text.substr(pos, 1),
                                slot < 0 ? std::nullopt : std::optional<int>(slot)});
        ++pos;
    }
    return pos;
}

std::size_t CodeReader::ReadOccupation(std::string_view text, std::size_t pos, std::size_t limit,
                                       bool continued, TOptionRead &read, bool &goesOn) const
{
    const char *const t = text.data();
    const std::size_t size = text.size();
    const std::size_t last = size - pos > limit ? pos + limit : size;
    std::size_t end = pos;
    while (end < last && IsLetterOrDigitByte(t[end]))
        ++end;
    goesOn = end < size && IsLetterOrDigitByte(t[end]);
    const std::string_view code = text.substr(pos, end - pos);
    read = {code, continued || goesOn ? std::nullopt : FindOption(OccupationsList, code)};
    return end;
}

std::size_t CodeReader::ReadLevels(std::string_view text, std::size_t pos, std::size_t limit,
                                   std::vector<int> &levels, bool &more)
{
    more = false;
    const char *const t = text.data();
    const std::size_t size = text.size();
    for (std::size_t count = 0;;) {
        // Read through LevelAt, not ReadLevel: its result comes back in registers, where the
        // pair ReadLevel gives went through memory at every symbol.
        std::size_t next = pos;
        const int level = LevelAt(t, size, pos, next);
        if (level < 0)
            return pos;
        levels.push_back(level);
        pos = next;
        if (pos >= size || t[pos] != '/')
            return pos;
        ++pos;
        if (++count == limit) {
            more = true;
            return pos;
        }
    }
}

std::size_t CodeReader::ReadItem(std::string_view text, std::size_t pos, TCodeItem &item,
                                 TItemParts &parts) const
{
    item.Clear();
    const char *const t = text.data();
    const std::size_t size = text.size();
    const std::size_t start = pos;
    const auto finish = [&](std::size_t end) {
        item.Text = text.substr(start, end - start);
        return end;
    };

    int category = -1;
    TItemStage stage = TItemStage::Options;
    if (parts.InItem()) {
        category = parts.Category;
        stage = parts.Next;
        item.Continued = true;
        item.From = stage;
        item.Category = category;
        item.NotParticipating = parts.NotParticipating;
        item.Key = text.substr(pos, 0);
        parts.Next = TItemStage::End;
    } else {
        if (pos < size && t[pos] == '!') {
            item.NotParticipating = true;
            ++pos;
        }

        // The lookup, with a table for the one-byte keys.
        const TKeyRead key = ReadKey(text, pos);
        if (key.Key.size() == 1)
            category = m_oneByteKey[static_cast<unsigned char>(key.Key[0])];
        else if (key.Key.size() == 3 && key.Key == "QLV")
            category = m_qlvCategory;
        else if (key.Key == "RL")
            category = m_rlCategory;
        else if (const auto found = qlv::FindCategory(m_categories, key.Key))
            category = *found;
        const std::size_t keyLength = key.Key.size();
        item.Key = text.substr(pos, keyLength);
        pos += keyLength;
        if (category < 0)
            return finish(pos);
        item.Category = category;
    }
    // The part stops in stage: the next one goes on there.
    const auto stop = [&](TItemStage at, std::size_t end) {
        item.To = at;
        parts.Next = at;
        parts.Category = static_cast<std::int8_t>(category);
        parts.NotParticipating = item.NotParticipating;
        return finish(end);
    };
    const std::size_t limit = std::max<std::size_t>(parts.Limit, 1);
    bool more = false;
    bool levelsRead = false; // on to ">" without reading levels

    if (stage <= TItemStage::FutureOption) {
        // Options are read under "!" too, so that codes the writer keeps there do not turn into
        // items.
        const int list = m_listOf[category];
        if (list == OccupationsList) {
            // An occupation is the whole run of letters and digits, so one item holds at most one.
            // It is cut in parts only past the longest code, so that a code is never cut.
            const std::size_t runLimit = std::max(limit, m_longestOccupation + 1);
            bool goesOn = false;
            if (stage == TItemStage::Options) {
                if (item.Continued || (pos < size && IsLetterOrDigitByte(t[pos]))) {
                    TOptionRead read;
                    pos = ReadOccupation(text, pos, runLimit, item.Continued, read, goesOn);
                    item.Options.push_back(read);
                    item.RunContinued = item.Continued;
                    if (goesOn) {
                        item.RunGoesOn = true;
                        return stop(TItemStage::Options, pos);
                    }
                }
                // The future occupation: ">" directly followed by a code. Any other ">" is the
                // future mark of the levels.
                if (pos + 1 < size && t[pos] == '>' && IsLetterOrDigitByte(t[pos + 1])) {
                    TOptionRead read;
                    pos = ReadOccupation(text, pos + 1, runLimit, false, read, goesOn);
                    item.FutureOption = read;
                }
            } else {
                TOptionRead read;
                pos = ReadOccupation(text, pos, runLimit, true, read, goesOn);
                item.FutureOption = read;
                item.RunContinued = true;
            }
            if (goesOn) {
                item.RunGoesOn = true;
                return stop(TItemStage::FutureOption, pos);
            }
        } else if (list >= 0) {
            pos = ReadOptions(text, pos, list, limit, item);
            if (item.Options.size() == limit && pos < size && IsLetterOrDigitByte(t[pos]))
                return stop(TItemStage::Options, pos);
        }
        if (item.NotParticipating || pos >= size)
            return finish(pos);

        switch (t[pos]) {
        case '#':
            item.Mark = TMark::Private;
            item.MarkIndex = pos - start;
            return finish(pos + 1);
        case '?':
            item.Mark = TMark::Undecided;
            item.MarkIndex = pos - start;
            return finish(pos + 1);
        case '*':
            // The mark stands for the levels. The writer puts RL's future levels and paid mark
            // after it ("RLCT*>++++$"), so they are read there as after levels.
            item.Mark = TMark::Unpaid;
            item.MarkIndex = pos - start;
            ++pos;
            item.LevelsIndex = pos - start;
            levelsRead = true;
            break;
        default:
            item.LevelsIndex = pos - start;
            stage = category == AgeCategory && IsDigit(t[pos]) ? TItemStage::Age
                                                                : TItemStage::Levels;
            break;
        }
    }

    if (!levelsRead && stage == TItemStage::Age) {
        const std::size_t end = size - pos > limit ? pos + limit : size;
        std::size_t digits = pos;
        while (digits < end && IsDigit(t[digits]))
            ++digits;
        item.Age = text.substr(pos, digits - pos);
        pos = digits;
        if (item.Age.size() == limit && pos < size && IsDigit(t[pos]))
            return stop(TItemStage::Age, pos);
    } else if (!levelsRead && stage == TItemStage::Levels) {
        pos = ReadLevels(text, pos, limit, item.Levels, more);
        if (more)
            return stop(TItemStage::Levels, pos);
    }

    if (stage == TItemStage::FutureLevels) {
        pos = ReadLevels(text, pos, limit, item.FutureLevels, more);
    } else if (pos < size && t[pos] == '>') {
        item.Future = true;
        item.FutureIndex = pos - start;
        ++pos;
        item.FutureLevelsIndex = pos - start;
        pos = ReadLevels(text, pos, limit, item.FutureLevels, more);
    }
    if (more)
        return stop(TItemStage::FutureLevels, pos);
    if (pos < size && t[pos] == '$') {
        item.Paid = true;
        ++pos;
    }
    return finish(pos);
}

bool CodeScanner::Next(TCodeItem &item)
{
    // The next part of an item goes on right where the part before stopped.
    if (!m_parts.InItem())
        m_pos = CodeReader::FindItemStart(m_text, m_pos);
    if (m_pos >= m_text.size())
        return false;
    const std::size_t start = m_pos;
    m_pos = m_reader.ReadItem(m_text, m_pos, item, m_parts);
    item.Offset = m_offset + start;
    return true;
}

} // namespace qlv
