#include "fan_text.h"

#include "answers/code_composition.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace qlv::testsupport {

namespace {

// The lower-case Cyrillic alphabet in UTF-8, two bytes a letter.
constexpr std::string_view Cyrillic = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";

constexpr std::array<std::string_view, 12> EnglishWords{
    "my", "code", "is", "here", "the", "Vale", "fan", "since", "forever", "see", "below", "lol"};
constexpr std::array<std::string_view, 6> Openings{
    "My code: ", "QLV code -> ", "Мой код: ", "Here it is:\n", "Код: ", "sig: "};
constexpr std::array<std::string_view, 6> UnknownKeys{"x", "R+", "Z++", "QL", "K#", "Y-"};
constexpr std::array<std::string_view, 4> UnknownOptions{"Gq++", "RLXY", "cz", "!RLZZ"};
// Marks, level symbols and digits that a reader skips when they follow an item.
constexpr std::array<std::string_view, 10> JunkMarks{"#", "+", "++", "$", "*", "?", "/", ">",
                                                     "0", "+++++"};

// What goes before a code, around it and after it, and whether a note names what goes before or
// after it (a quoted reply, a tag and a face are none of the text).
struct TFragment {
    std::string_view Text;
    bool Noted;
    // A clean word on the code's line: in its span unless punctuation or a tag parts them.
    bool JoinsCode = false;
};
constexpr std::array<TFragment, 13> Befores{{
    {"", false},
    {"My QLV code: ", true},
    {"Here is my QLV code 1.6:\n", true},
    {"Мой КЛВ-код: ", true},
    {"Hi all!\n", true},
    {"Made a new one: ", true},
    {"a ", true},
    {"Tom\n", true},
    {"2024 update: ", true},
    {"> Post your codes here!\n", false},
    {"[quote=Ann]QLV++ A+ B++ D-[/quote]\n", false},
    {":) ", false},
    {"\u2764\uFE0F ", false},
}};
struct TWrapper {
    std::string_view Open;
    std::string_view Close;
    // Whether its close parts a word after it from the code: punctuation taken off the code's
    // last word, or a tag.
    bool PartsWordAfter;
};
constexpr std::array<TWrapper, 8> Wrappers{{
    {"", "", false},
    {"[code]", "[/code]", true},
    {"**", "**", false},
    {"\u201C", "\u201D", true},
    {"[b]", "[/b]", true},
    {"<b>", "</b>", true},
    {"\"", "\"", true},
    {"(", ")", true},
}};
constexpr std::array<TFragment, 13> Afters{{
    {"", false},
    {" thanks, Paul", true},
    {"\nTom", true},
    {"\n-- \nsent from my phone", true},
    {" :P", false},
    {"!!!", false},
    {" \u2764\uFE0F", false},
    {" (updated)", true},
    {" \u2014 \u043A\u043E\u0434 \u0444\u0430\u043D\u0430\u0442\u0430", true},
    {"\n> quoted reply", false},
    {" Tom", false, true},
    {" a", false, true},
    {"\r\n\r\nSee you!", true},
}};

// The items of a code that a fan's text marks: a level symbol, a mark or a digit.
bool IsMarked(std::string_view item)
{
    return item.find_first_of("+-!?#>$*0123456789") != std::string_view::npos;
}

std::vector<std::string> Items(const std::string &code)
{
    std::vector<std::string> items;
    for (std::size_t begin = 0; begin <= code.size();) {
        const std::size_t end = std::min(code.find(' ', begin), code.size());
        items.push_back(code.substr(begin, end - begin));
        begin = end + 1;
    }
    return items;
}

template <typename T, std::size_t N>
std::string_view Pick(TAnswerSetMaker &random, const std::array<T, N> &texts)
{
    return texts[std::size_t(random.Below(int(N)))];
}

} // namespace

TFanTextMaker::TFanTextMaker(unsigned seed)
    : m_answers(seed, true)
{
}

void TFanTextMaker::AppendCyrillicWords(std::string &out, std::size_t bytes)
{
    const int letters = int(Cyrillic.size() / 2);
    const std::size_t end = out.size() + bytes;
    while (out.size() < end) {
        const int length = 1 + m_answers.Below(10);
        for (int k = 0; k < length; ++k)
            out.append(Cyrillic.substr(2 * std::size_t(m_answers.Below(letters)), 2));
        out += m_answers.Chance(10) ? ". " : " ";
    }
}

void TFanTextMaker::AppendEnglishWords(std::string &out, int words)
{
    for (int k = 0; k < words; ++k) {
        out += Pick(m_answers, EnglishWords);
        out += ' ';
    }
}

void TFanTextMaker::AppendLineBreak(std::string &out)
{
    const int kind = m_answers.Below(10);
    out += kind < 6 ? "\n" : kind < 9 ? "\r\n" : "\r";
}

void TFanTextMaker::AppendPost(std::string &out)
{
    const TLanguage language = m_answers.Chance(50) ? TLanguage::English : TLanguage::Russian;
    const auto compose = [&] {
        return ComposeCode(m_answers.Make(), CategoriesOf(language), OptionListsOf(language),
                           LevelSymbols);
    };
    std::vector<std::string> items = Items(compose());

    if (m_answers.Chance(10))
        std::shuffle(items.begin() + 1, items.end(), m_answers.Random());
    if (m_answers.Chance(15))
        items.erase(items.begin() + 1 + m_answers.Below(int(items.size()) - 1));
    if (m_answers.Chance(15)) {
        // A category given again: the same item, or the item of another answer set.
        const std::vector<std::string> other = Items(compose());
        const int category = m_answers.Below(CategoryCount);
        const int at = m_answers.Below(int(items.size()) + 1);
        items.insert(items.begin() + at,
                     m_answers.Chance(50) ? other[std::size_t(category)]
                                          : items[std::size_t(std::min(category, int(items.size()) - 1))]);
    }
    if (m_answers.Chance(15)) {
        items.insert(items.begin() + m_answers.Below(int(items.size()) + 1),
                     std::string(Pick(m_answers, UnknownKeys)));
    }
    if (m_answers.Chance(10))
        items.push_back(std::string(Pick(m_answers, UnknownOptions)));
    if (m_answers.Chance(10)) {
        std::string &item = items[std::size_t(m_answers.Below(int(items.size())))];
        item += Pick(m_answers, JunkMarks);
    }

    if (m_answers.Chance(25)) {
        if (m_answers.Chance(50))
            AppendEnglishWords(out, 1 + m_answers.Below(6));
        else
            AppendCyrillicWords(out, std::size_t(2 + m_answers.Below(40)));
    }
    if (m_answers.Chance(30))
        out += Pick(m_answers, Openings);
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            if (m_answers.Chance(2))
                AppendLineBreak(out);
            else
                out += m_answers.Chance(5) ? "  " : " ";
        }
        out += items[k];
    }
    if (m_answers.Chance(5)) {
        out += " and my old one: ";
        out += compose();
    }
    if (m_answers.Chance(10))
        out += m_answers.Chance(50) ? " — код фаната" : " (updated)";
    AppendLineBreak(out);
}

TFanPost TFanTextMaker::MakePost()
{
    TFanPost post;
    const TAnswerRecords records = m_answers.Make();
    const std::string code =
        ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
    post.Answers = Canonical(records);
    const std::vector<std::string> items = Items(code);
    const bool findable = IsMarked(items.front())
                          || std::count_if(items.begin(), items.end(), [](const std::string &item) {
                                 return IsMarked(item);
                             }) >= 2;
    const bool alone = !findable || m_answers.Chance(15);
    const TFragment &before =
        alone ? Befores[0] : Befores[std::size_t(m_answers.Below(int(Befores.size())))];
    const TFragment &after =
        alone ? Afters[0] : Afters[std::size_t(m_answers.Below(int(Afters.size())))];
    const TWrapper *wrapper = &Wrappers[alone ? 0 : std::size_t(m_answers.Below(int(Wrappers.size())))];
    // A trailing "*" is a mark: "**" after a code, and a word after it on its line, would make
    // the "**" part of the code's last item.
    if (after.JoinsCode && wrapper->Open == "**")
        wrapper = &Wrappers[0];
    post.Text.append(before.Text);
    post.Text.append(wrapper->Open);
    post.CodeStart = post.Text.size();
    post.Text.append(code);
    post.CodeEnd = post.Text.size();
    post.Text.append(wrapper->Close);
    post.Text.append(after.Text);
    post.TextBefore = before.Noted;
    post.TextAfter = after.Noted || (after.JoinsCode && wrapper->PartsWordAfter);
    return post;
}

std::string FanPosts(std::size_t size, unsigned seed)
{
    TFanTextMaker maker(seed);
    std::string out;
    out.reserve(size + 1024);
    while (out.size() < size) {
        if (maker.Answers().Chance(70)) {
            out += maker.MakePost().Text;
            out += '\n';
        } else {
            maker.AppendPost(out);
        }
    }
    out.resize(size);
    return out;
}

std::string FanText(std::size_t size, unsigned seed)
{
    TFanTextMaker maker(seed);
    std::string out;
    out.reserve(size + 1024);
    while (out.size() < size)
        maker.AppendPost(out);
    out.resize(size);
    return out;
}

std::string RunsWithoutSpaces(std::mt19937 &random, int maxParts)
{
    // With the items that are long enough to be read in parts: occupation runs longer than any
    // code, ages of many digits, runs of levels and of marks.
    static constexpr std::string_view Parts[] = {
        "B",    "QLV", "!",   "\xD0", "Ж",   "日",   "x",       "RLCT",   "RL",       "a25",
        "a0",   "++",  "A+",  "/",    ">",   "$",    "*",       "#",      "?",        "Mzt",
        "sfm",  "G",   "t",   "l9",   "\n",  " ",    "RLCTBMS", ">CTCTx", "RLHM>MHC", "a0123456789",
        "+/-/", "/+/", "++++", "Gtajpgc", "sffm", "RL*>",
    };
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, maxParts)(random);
    for (int k = 0; k < count; ++k) {
        std::string_view part =
            Parts[std::uniform_int_distribution<std::size_t>(0, std::size(Parts) - 1)(random)];
        if ((part == " " || part == "\n") && random() % 4 != 0)
            part = Parts[0];
        text += part;
    }
    return text;
}

std::vector<std::string> LongItems()
{
    const auto times = [](std::string_view part, int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += part;
        return text;
    };
    return {
        "QLV Gtajpgcobkvsexyz+/-$ G" + times("t", 9) + "#",
        // A category given again: the notes of the item are held until it is left out whole, past
        // the notes held in memory too.
        "QLV Gt G" + times("z", 5000) + "tz+",
        "QLV Gt G" + times("z", 20) + " Mz" + times("t", 12) + "ax?",
        "QLV a" + times("1", 40) + ">++$ a" + times("0", 38) + "42 a" + times("9", 9) + "?",
        "QLV RL" + times("CT", 20) + ">" + times("BM", 20) + "*$ RLCT>" + times("S", 7)
            + " RL" + times("HM", 3) + "> RL*>" + times("+/", 10) + "$",
        "QLV A" + times("+/", 30) + "-->" + times("-/", 30) + "$ B" + times("/", 12) + " C+/",
        "QLV !G" + times("zz", 20) + " !RL" + times("C", 30) + ">" + times("T", 9) + " s"
            + times("f", 10) + "m",
        "QLV A+" + times("+", 40) + " B++++" + times("+-/", 15) + " D#" + times("?", 35),
        // Before the code: read, and then left out with the text before it.
        "Gz" + times("z", 29) + " a" + times("0", 50) + " QLV T" + times("ski", 8),
    };
}

void FeedInPieces(std::string_view input, TJoinedTextBuffer &buffer, std::mt19937 &random,
                  std::size_t maxPiece, const std::function<void()> &take)
{
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(1, maxPiece)(random);
        buffer.Append(input.substr(pos, size));
        take();
        pos += size;
    }
    buffer.Finish();
    take();
}

} // namespace qlv::testsupport
