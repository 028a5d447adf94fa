#include "answers/code_extent.h"

#include "answers/code_answers.h"

#include "catalogue/catalogue.h"
#include "grammar/code_grammar.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace qlv {

namespace {

// Keys and option codes are the same in both halves, and so is where an item ends.
const TCodeReader &EnglishReader()
{
    return CodeReaderOf(TLanguage::English);
}

TJoinedTextBuffer Joined(std::string_view input)
{
    TJoinedTextBuffer joined;
    joined.Append(input);
    joined.Finish();
    return joined;
}

// Calls take(item) for every whole item of the joined text, in order, until it returns false.
void ForEachItem(const TJoinedTextBuffer &joined,
                 const std::function<bool(const TCodeItem &)> &take)
{
    TCodeScanner scanner(EnglishReader(), joined.Readable(), joined.ReadableOffset());
    TCodeItem item;
    while (scanner.Next(item)) {
        if (!take(item))
            return;
    }
}

// Where the last character of item stands: an item never runs past its line, so in the column
// before its end.
TTextPosition LastPositionOf(const TJoinedTextBuffer &joined, const TCodeItem &item)
{
    TTextPosition end = joined.PositionOf(item.Offset + item.Text.size());
    --end.Column;
    return end;
}

bool Before(const TTextPosition &a, const TTextPosition &b)
{
    return a.Line < b.Line || (a.Line == b.Line && a.Column < b.Column);
}

} // namespace

std::optional<TCodeExtent> FindCodeExtent(std::string_view input)
{
    const TJoinedTextBuffer joined = Joined(input);
    // The code among the words of the text, as reading the text into answers finds it.
    TAnswerReader reader(TLanguage::English, [](const TAnswerNote &) {});
    reader.Read(joined.Readable(), joined, joined.ReadableOffset());
    reader.Finish();
    const std::uint64_t start = reader.CodeStart();
    const std::uint64_t end = reader.CodeEnd();
    if (!reader.FoundCode() || end <= start)
        return std::nullopt;
    // Inside it, a second QLV item ends the code: what follows is another fan's code, left out.
    std::uint64_t last = end - 1;
    bool qlvSeen = false;
    ForEachItem(joined, [&](const TCodeItem &item) {
        if (item.Offset >= end)
            return false;
        if (item.Offset < start)
            return true;
        if (item.Category == QlvCategory) {
            if (qlvSeen) {
                last = std::min(last, item.Offset - 1);
                return false;
            }
            qlvSeen = true;
        }
        return true;
    });
    // What stands between the code's last item and a second one is not part of the code either.
    std::uint64_t lastItemEnd = start;
    ForEachItem(joined, [&](const TCodeItem &item) {
        if (item.Offset > last)
            return false;
        if (item.Offset >= start)
            lastItemEnd = std::min(last + 1, item.Offset + item.Text.size());
        return true;
    });
    TTextPosition first = joined.PositionOf(start);
    TTextPosition lastPosition = joined.PositionOf(lastItemEnd);
    --lastPosition.Column;
    return TCodeExtent{first, lastPosition};
}

std::optional<int> CategoryOfItemAt(std::string_view input, TTextPosition position)
{
    const std::optional<TCodeExtent> code = FindCodeExtent(input);
    if (!code || Before(position, code->First) || Before(code->Last, position))
        return std::nullopt;
    const TJoinedTextBuffer joined = Joined(input);
    std::optional<int> category;
    ForEachItem(joined, [&](const TCodeItem &item) {
        const TTextPosition first = joined.PositionOf(item.Offset);
        if (Before(position, first))
            return false; // between items
        if (!Before(LastPositionOf(joined, item), position)) {
            category = item.Category;
            return false;
        }
        return true;
    });
    return category;
}

} // namespace qlv
