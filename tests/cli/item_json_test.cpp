#include "item_json.h"

#include "grammar/code_grammar.h"
#include "text/joined_text.h"
#include "fan_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qlv::cli {
namespace {

// The JSON of a joined text's items as decode --json writes them, one object a line, with items
// read in parts of partLimit (or whole).
std::string ItemsJson(std::string_view input, std::size_t partLimit)
{
    TJoinedTextBuffer buffer;
    buffer.Append(input);
    buffer.Finish();
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    TCodeScanner scanner(reader, buffer.Readable(), buffer.ReadableOffset(), TItemParts{partLimit});
    TCodeItem item;
    std::string out;
    std::size_t elements = 0;
    while (scanner.Next(item)) {
        if (!item.Continued && !out.empty())
            out.push_back('\n');
        AppendItemPartJson(out, item, buffer.PositionOf(item.Offset), elements);
    }
    return out;
}

// An item read in parts is one object, with its arrays, its codes cut between parts and its
// columns as those of the item read whole.
TEST(ItemJson, ItemsReadInPartsGiveTheObjectsOfWholeItems)
{
    for (const std::string &input : testsupport::LongItems()) {
        SCOPED_TRACE(input);
        const std::string whole = ItemsJson(input, SIZE_MAX);
        for (std::size_t partLimit = 1; partLimit <= 5; ++partLimit)
            ASSERT_EQ(ItemsJson(input, partLimit), whole) << "parts of " << partLimit;
    }
    EXPECT_EQ(ItemsJson("RLCTCTC>BM$ a12345", 1),
              "{\"line\":1,\"column\":1,\"key\":\"RL\",\"category\":13,\"not_participating\":false,"
              "\"options\":[{\"column\":3,\"code\":\"CTCTC\",\"slot\":null}],"
              "\"future_option\":{\"column\":9,\"code\":\"BM\",\"slot\":1},\"mark\":null,"
              "\"levels\":[4],\"age\":null,\"future\":false,\"future_levels\":[],\"paid\":true}\n"
              "{\"line\":1,\"column\":13,\"key\":\"a\",\"category\":14,\"not_participating\":false,"
              "\"options\":[],\"future_option\":null,\"mark\":null,\"levels\":[],"
              "\"age\":\"12345\",\"future\":false,\"future_levels\":[],\"paid\":false}");
}

} // namespace
} // namespace qlv::cli
