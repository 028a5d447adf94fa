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
        // Before the code: the notes are held back, and dropped when it comes.
        "G" + times("z", 30) + " a" + times("0", 50) + " QLV T" + times("ski", 8),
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
