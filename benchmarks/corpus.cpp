#include "corpus.h"

#include "encoder/code_composition.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace qlv::bench {

namespace {

enum : int { QLV, A, B, D, U, G, L, F, M, P, W, S, T, RL, Age, c, e, h, i, l, p, s };

// The slot of the entry with this code in the category's option list.
int Slot(int category, std::string_view code)
{
    const TOptionList &list = EnglishOptionLists[*OptionListOf(category)];
    for (int slot = 0; slot < OptionCount(list); ++slot) {
        if (list[slot].Code == code)
            return slot;
    }
    throw std::logic_error("no such option code: " + std::string(code));
}

class Generator {
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {
    }

    bool Chance(int percent) { return Below(100) < percent; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    unsigned char Byte() { return static_cast<unsigned char>(Below(256)); }

    // Answers of the kinds the wizard produces.
    TAnswerRecord Record(int category)
    {
        TAnswerRecord r;
        if (category == RL)
            r.Levels[0] = Chance(50);
        else if (category != l)
            for (bool &level : r.Levels)
                level = Chance(category == QLV ? 40 : 18);
        if (const auto list = OptionListOf(category)) {
            const int count = OptionCount(EnglishOptionLists[*list]);
            if (category == RL || category == s) {
                if (Chance(70))
                    r.Options[Below(count)] = true;
            } else {
                for (int slot = 0; slot < count; ++slot)
                    r.Options[slot] = Chance(20);
            }
            if (category == RL && Chance(40))
                r.FutureOptions[Below(count)] = true;
        }
        if (category != Age) {
            r.FutureOn = Chance(25);
            for (bool &level : r.FutureLevels)
                level = Chance(15);
        } else if (Chance(60)) {
            r.Levels.fill(false);
            r.Age = 12 + Below(60);
        }
        r.Paid = Chance(10);
        switch (Below(10)) {
        case 0: r.Modifier = mdUndecided; break;
        case 1: r.Modifier = mdNotParticipating; break;
        case 2: r.Modifier = mdPrivate; break;
        default: break;
        }
        return r;
    }

    // One line: a composed code, sometimes spoilt the ways pasted codes are.
    void AppendCodeLine(std::string &out)
    {
        TAnswerRecords records{};
        for (int category = 0; category < CategoryCount; ++category)
            records[category] = Record(category);
        const std::string code =
            ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);

        std::vector<std::string> items;
        for (std::size_t begin = 0; begin <= code.size();) {
            const std::size_t end = std::min(code.find(' ', begin), code.size());
            items.push_back(code.substr(begin, end - begin));
            begin = end + 1;
        }
        if (Chance(20))
            std::shuffle(items.begin(), items.end(), m_random);
        if (Chance(20))
            items.erase(items.begin() + Below(static_cast<int>(items.size())));
        if (Chance(10))
            items.push_back(items[Below(static_cast<int>(items.size()))]);
        if (Chance(15))
            items.insert(items.begin() + Below(static_cast<int>(items.size())),
                         std::string(UnknownKeys[Below(4)]));
        if (Chance(15)) {
            // An option code the list does not hold, after a key with an option list.
            items.push_back(std::string(Chance(50) ? "RLXY" : "Gq") + "++");
        }

        if (Chance(10))
            out += "My code: ";
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k > 0)
                out += Chance(3) ? "  " : " ";
            out += items[k];
        }
        if (Chance(5))
            out += " — код фаната";
        out += Chance(20) ? "\r\n" : "\n";
    }

private:
    static constexpr std::string_view UnknownKeys[] = {"x", "R+", "Z++", "QL"};

    std::mt19937 m_random;
};

// The lower-case Cyrillic alphabet in UTF-8, two bytes per letter.
constexpr std::string_view Cyrillic =
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";

void AppendCyrillicWords(Generator &random, std::string &out, std::size_t bytes)
{
    const std::size_t letters = Cyrillic.size() / 2;
    const std::size_t end = out.size() + bytes;
    while (out.size() < end) {
        const int length = 1 + random.Below(10);
        for (int k = 0; k < length; ++k)
            out.append(Cyrillic.substr(2 * static_cast<std::size_t>(random.Below(static_cast<int>(letters))), 2));
        out += random.Chance(10) ? ". " : " ";
    }
}

} // namespace

TAnswerRecords WholeStringRecords()
{
    TAnswerRecords r{};
    r[QLV].Levels[1] = true;
    r[A].Levels[2] = r[A].Levels[3] = true;
    r[B].Modifier = mdUndecided;
    r[D].Modifier = mdNotParticipating;
    r[U].Modifier = mdPrivate;
    r[G].Options[Slot(G, "t")] = r[G].Options[Slot(G, "s")] = true;
    r[G].Levels[3] = true;
    r[L].Levels[0] = true;
    r[L].Paid = true;
    r[F].Levels[2] = true;
    r[F].FutureOn = true;
    r[F].FutureLevels[0] = true;
    r[M].Options[Slot(M, "t")] = true;
    r[M].Levels[3] = true;
    r[P].Levels[4] = true;
    r[W].Levels[5] = true;
    r[S].Levels[6] = true;
    r[T].Modifier = mdPrivate;
    r[RL].Options[Slot(RL, "CT")] = true;
    r[RL].FutureOptions[Slot(RL, "S")] = true;
    r[RL].Levels[0] = true;
    r[Age].Age = 25;
    r[c].Options[Slot(c, "l")] = r[c].Options[Slot(c, "x")] = true;
    r[c].Levels[2] = true;
    r[e].Levels[0] = true;
    r[h].Levels[1] = true;
    r[i].Options[Slot(i, "w")] = r[i].Options[Slot(i, "t")] = true;
    r[i].Levels[2] = true;
    r[l].Options[Slot(l, "m")] = r[l].Options[Slot(l, "n")] = true;
    r[p].Options[Slot(p, "d")] = r[p].Options[Slot(p, "c")] = true;
    r[s].Options[Slot(s, "m")] = true;
    r[s].Modifier = mdPrivate;
    return r;
}

std::string FanCodes(std::size_t size, unsigned seed)
{
    Generator random(seed);
    std::string out;
    out.reserve(size + 4 * KiB);
    while (out.size() < size)
        random.AppendCodeLine(out);
    out.resize(size);
    return out;
}

std::string Junk(std::size_t size, unsigned seed)
{
    Generator random(seed);
    std::string out;
    out.reserve(size + 64 * KiB);
    while (out.size() < size) {
        const std::size_t length = 1 + static_cast<std::size_t>(random.Below(8 * KiB));
        switch (random.Below(6)) {
        case 0:
            for (std::size_t k = 0; k < length; ++k)
                out.push_back(static_cast<char>(random.Byte()));
            break;
        case 1:
            AppendCyrillicWords(random, out, length);
            break;
        case 2:
            // After a key a run of "+" is one level and then skipped, a run of "/" a level each.
            if (random.Chance(50))
                out.push_back('A');
            out.append(length, random.Chance(50) ? '+' : '/');
            break;
        case 3:
            out.append(length, random.Chance(50) ? '+' : '/');
            break;
        case 4:
            for (std::size_t k = 0; k < length; ++k)
                out.push_back(static_cast<char>("+-/>$?#*! "[random.Below(10)]));
            break;
        default:
            // Letters without separators: every one an item, most of them unknown keys.
            for (std::size_t k = 0; k < length; ++k)
                out.push_back(static_cast<char>(random.Chance(50) ? 'a' + random.Below(26)
                                                                  : 'A' + random.Below(26)));
            break;
        }
    }
    out.resize(size);
    return out;
}

std::string DenseKeys(std::size_t size, TDenseKind kind, Language language)
{
    // One-letter keys that a letter after them does not extend: no option list, not a.
    const TCategories &categories = CategoriesOf(language);
    std::string keys;
    std::size_t longest = 0;
    for (int category = 0; category < CategoryCount; ++category) {
        const std::string_view key = categories[category].Key;
        if (key.size() != 1 || OptionListOf(category) || category == Age)
            continue;
        if (kind == TDenseKind::EveryKey) {
            keys.push_back(key[0]);
        } else if (categories[category].Question.size() > longest) {
            longest = categories[category].Question.size();
            keys.assign(1, key[0]);
        }
    }
    std::string out;
    out.reserve(size);
    while (out.size() < size) {
        for (int k = 0; k < 1023 && out.size() < size; ++k)
            out += keys[static_cast<std::size_t>(k) % keys.size()];
        out += '\n';
    }
    out.resize(size);
    return out;
}

} // namespace qlv::bench
