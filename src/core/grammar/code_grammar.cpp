#include "grammar/code_grammar.h"

#include "grammar/item_reading.h"

namespace qlv {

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
    FutureLevelsIndex = 0;
    FutureLevels.clear();
    Paid = false;
    Continued = false;
    From = TItemStage::Options;
    To = TItemStage::End;
    RunContinued = false;
    RunGoesOn = false;
}

TCodeReader::TCodeReader(const TCategories &categories, const TOptionLists &optionLists)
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
    for (auto &slotOf : m_slotOf)
        slotOf.fill(NotACode);
    for (int list = 0; list < OptionListCount; ++list) {
        auto &slotOf = m_slotOf[list];
        for (int c = 0; c < 256; ++c) {
            if (IsLetterOrDigit(static_cast<char>(c)))
                slotOf[c] = -1;
        }
        for (int slot = 0; slot < OptionSlotCount; ++slot) {
            const std::string_view code = optionLists[list][slot].Code;
            if (!code.empty() && slotOf[static_cast<unsigned char>(code[0])] < 0)
                slotOf[static_cast<unsigned char>(code[0])] = static_cast<std::int8_t>(slot);
        }
    }
    for (int slot = 0; slot < OptionSlotCount; ++slot)
        m_longestOccupation =
            std::max(m_longestOccupation, optionLists[OccupationsList][slot].Code.size());
}

std::optional<int> TCodeReader::FindOption(int list, std::string_view code) const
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
    const int slot = m_slotOf[list][static_cast<unsigned char>(code[0])];
    if (slot < 0)
        return std::nullopt;
    return slot;
}

std::size_t TCodeReader::ReadOccupation(std::string_view text, std::size_t pos, std::size_t limit,
                                       bool continued, TOptionRead &read, bool &goesOn) const
{
    const char *const t = text.data();
    const std::size_t size = text.size();
    const std::size_t last = size - pos > limit ? pos + limit : size;
    std::size_t end = pos;
    while (end < last && reading::IsLetterOrDigitByte(t[end]))
        ++end;
    goesOn = end < size && reading::IsLetterOrDigitByte(t[end]);
    const std::string_view code = text.substr(pos, end - pos);
    read = {code, continued || goesOn ? std::nullopt : FindOption(OccupationsList, code)};
    return end;
}

namespace {

// Fills a TCodeItem with what a reading step reads.
struct TItemBuilder {
    TCodeItem &Item;

    void Key(std::string_view key, int category, bool notParticipating)
    {
        Item.Clear();
        Item.NotParticipating = notParticipating;
        Item.Key = key;
        if (category >= 0)
            Item.Category = category;
    }
    void Resume(std::string_view key, int category, bool notParticipating, TItemStage stage)
    {
        Item.Clear();
        Item.Continued = true;
        Item.From = stage;
        Item.Category = category;
        Item.NotParticipating = notParticipating;
        Item.Key = key;
    }
    void ListOption(const TOptionRead &read) { Item.Options.push_back(read); }
    void Occupation(const TOptionRead &read, bool continued, bool goesOn)
    {
        Item.Options.push_back(read);
        Item.RunContinued = continued;
        Item.RunGoesOn = goesOn;
    }
    void FutureOccupation(const TOptionRead &read, bool continued, bool goesOn)
    {
        Item.FutureOption = read;
        Item.RunContinued = Item.RunContinued || continued;
        Item.RunGoesOn = goesOn;
    }
    void OptionsPassed() {}
    void Mark(TMark mark, std::size_t index)
    {
        Item.Mark = mark;
        Item.MarkIndex = index;
    }
    void LevelsAt(std::size_t index) { Item.LevelsIndex = index; }
    void Level(int level) { Item.Levels.push_back(level); }
    void Age(std::string_view digits, bool, bool) { Item.Age = digits; }
    void Future(std::size_t levelsIndex)
    {
        Item.Future = true;
        Item.FutureLevelsIndex = levelsIndex;
    }
    void FutureLevel(int level) { Item.FutureLevels.push_back(level); }
    void Paid() { Item.Paid = true; }
    void Stop(TItemStage stage) { Item.To = stage; }
    void Finish(std::string_view text) { Item.Text = text; }
};

} // namespace

std::size_t TCodeReader::ReadItem(std::string_view text, std::size_t pos, TCodeItem &item,
                                 TItemParts &parts) const
{
    TItemBuilder builder{item};
    return ReadItemTo(text, pos, parts, builder);
}

const TCodeReader &CodeReaderOf(TLanguage language)
{
    if (language == TLanguage::Russian) {
        static const TCodeReader reader(RussianCategories, RussianOptionLists);
        return reader;
    }
    static const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    return reader;
}

bool TCodeScanner::Next(TCodeItem &item)
{
    // The next part of an item goes on right where the part before stopped.
    if (!m_parts.InItem())
        m_pos = TCodeReader::FindItemStart(m_text, m_pos);
    if (m_pos >= m_text.size())
        return false;
    const std::size_t start = m_pos;
    m_pos = m_reader.ReadItem(m_text, m_pos, item, m_parts);
    item.Offset = m_offset + start;
    return true;
}

} // namespace qlv
