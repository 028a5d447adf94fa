#include "corpus.h"

#include "fan_text.h"

namespace qlv::bench {

std::string FanCodes(std::size_t size, unsigned seed)
{
    return testsupport::FanText(size, seed);
}

std::string FanPosts(std::size_t size, unsigned seed)
{
    return testsupport::FanPosts(size, seed);
}

std::string Junk(std::size_t size, unsigned seed)
{
    testsupport::TFanTextMaker text(seed);
    testsupport::TAnswerSetMaker &random = text.Answers();
    std::string out;
    out.reserve(size + 64 * KiB);
    while (out.size() < size) {
        const std::size_t length = 1 + static_cast<std::size_t>(random.Below(8 * KiB));
        switch (random.Below(6)) {
        case 0:
            for (std::size_t k = 0; k < length; ++k)
                out.push_back(static_cast<char>(random.Below(256)));
            break;
        case 1:
            text.AppendCyrillicWords(out, length);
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

std::string DenseKeys(std::size_t size, TDenseKind kind, TLanguage language)
{
    // One-letter keys that a letter after them does not extend: no option list, not a.
    const TCategories &categories = CategoriesOf(language);
    std::string keys;
    std::size_t longest = 0;
    for (int category = 0; category < CategoryCount; ++category) {
        const std::string_view key = categories[category].Key;
        if (key.size() != 1 || OptionListOf(category) || category == AgeCategory)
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

std::string OneLongItem(std::size_t size, TLongItemKind kind)
{
    struct TShape {
        std::string_view start; // LongItemStart bytes
        std::string_view run;
    };
    static constexpr TShape Shapes[] = {
        {"QLV+++ M", "z"},
        {"QLV+++ A", "++/"},
        {"QLV++ RL", "CT"},
        {"QLV+++ a", "1234567890"},
    };
    const TShape &shape = Shapes[static_cast<int>(kind)];
    std::string out(shape.start);
    out.reserve(size + shape.run.size());
    while (out.size() < size)
        out.append(shape.run);
    out.resize(size);
    return out;
}

} // namespace qlv::bench
