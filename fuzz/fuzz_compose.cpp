// The compose command's input: arbitrary bytes as JSON. Either a clear error (one line of visible
// characters, naming the input or the record) or 22 records whose code is the same from both
// halves of the catalogue and, reads back as the 22 categories in order with nothing unknown in it. Records that the wizard never
// writes (several occupations, which run together into one code; future options outside RL, whose
// ">" reads as the future mark) must be refused, since their codes would not read back.

#include "fuzz_checks.h"

#include "grammar/code_grammar.h"
#include "compose_input.h"
#include "answers/answer_rules.h"
#include "answers/code_composition.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qlv {
namespace {

using fuzz::Check;

bool AnyOf(const auto &flags)
{
    for (bool flag : flags) {
        if (flag)
            return true;
    }
    return false;
}

int CountOf(const auto &flags)
{
    int count = 0;
    for (bool flag : flags)
        count += flag ? 1 : 0;
    return count;
}

bool WizardCanWrite(const TAnswerRecords &records)
{
    for (int category = 0; category < CategoryCount; ++category) {
        const TAnswerRecord &r = records[category];
        if (IsSingleChoice(category) && (CountOf(r.Options) > 1 || CountOf(r.FutureOptions) > 1))
            return false;
        if (category != RealLifeCategory && AnyOf(r.FutureOptions))
            return false;
    }
    return true;
}

void CheckCode(const TAnswerRecords &records, const std::string &code)
{
    const std::string russian =
        ComposeCode(records, RussianCategories, RussianOptionLists, LevelSymbols);
    Check(code == russian, "the two halves of the catalogue compose different codes", code);
    Check(WizardCanWrite(records), "records the wizard cannot write were accepted", code);

    // The code is read as the decoder reads it: with a space after its one line.
    const std::string joined = code + " ";
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    TCodeScanner scanner(reader, joined);
    TCodeItem item;
    int category = 0;
    while (scanner.Next(item)) {
        Check(category < CategoryCount, "the code holds more than 22 items", code);
        Check(item.Category == category, "an item out of catalogue order", item.Text);
        const TAnswerRecord &r = records[category];
        Check(item.NotParticipating == (r.Modifier == mdNotParticipating),
              "the not-participating mark does not read back", item.Text);
        for (const TOptionRead &option : item.Options)
            Check(option.Slot.has_value(), "an option code that reads as unknown", item.Text);
        if (item.FutureOption)
            Check(item.FutureOption->Slot.has_value(), "a future option that reads as unknown",
                  item.Text);
        if (r.Modifier == mdNone && category == AgeCategory && !AnyOf(r.Levels) && r.Age > 0)
            Check(item.Age == std::to_string(r.Age), "the age does not read back", item.Text);
        ++category;
    }
    Check(category == CategoryCount, "the code holds fewer than 22 items", code);
}

} // namespace
} // namespace qlv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qlv;
    const std::string_view json(reinterpret_cast<const char *>(data), size);
    TAnswerRecords records{};
    std::string error;
    if (!cli::ParseAnswerRecords(json, records, error)) {
        Check(!error.empty(), "malformed input without a message");
        Check(error.find('\n') == std::string::npos, "a message of more than one line", error);
        // A syntax error starts with the LINE:COLUMN where the JSON stops.
        std::string_view named = error;
        if (const std::size_t prefix = named.find(": "); prefix != std::string_view::npos
            && named.substr(0, prefix).find_first_not_of("0123456789:") == std::string_view::npos)
            named.remove_prefix(prefix + 2);
        Check(named.starts_with("the input") || named.starts_with("record "),
              "a message that names neither the input nor a record", error);
        Check(IsValidUtf8(error), "a message that is not UTF-8", error);
        for (const char c : error)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                  "a message with a control character", error);
        return 0;
    }
    for (const TAnswerRecord &r : records)
        Check(r.Age >= 0, "a negative age was accepted");
    CheckCode(records, ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols));
    return 0;
}
