#include "answers/code_extent.h"

#include "catalogue/catalogue.h"
#include "grammar/code_grammar.h"

#include <cstdint>
#include <functional>

namespace qlv {

namespace {

const TCodeReader &EnglishReader()
{
    // Keys and option codes are the same in both halves, and so is where an item ends.
    static const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    return reader;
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
    std::optional<TCodeExtent> whole;   // from the first item to the last one
    std::optional<TCodeExtent> fromQlv; // from the first QLV item to the last item before another
    ForEachItem(joined, [&](const TCodeItem &item) {
        const bool qlv = item.Category == QlvCategory;
        if (qlv && fromQlv)
            return false;
        const TTextPosition first = joined.PositionOf(item.Offset);
        const TTextPosition last = LastPositionOf(joined, item);
        if (!whole)
            whole = TCodeExtent{first, last};
        whole->Last = last;
        if (qlv)
            fromQlv = TCodeExtent{first, last};
        else if (fromQlv)
            fromQlv->Last = last;
        return true;
    });
    return fromQlv ? fromQlv : whole;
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
