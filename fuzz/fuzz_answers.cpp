// Reading arbitrary bytes back into answers, in both languages. Besides what the sanitizers catch,
// every run checks:
// - every note is one line of valid UTF-8 at a position inside the text, and notes come in the
//   order of the text;
// - the code found lies inside the text: the note about the text before it stands before it, the
//   one about the text after it after it, and the code's own notes in it; a text without a code
//   has empty records and one note at most;
// - reading the text in pieces of any size, settling long runs without a space as they come,
//   gives the same records and notes as reading it whole;
// - the tidied code reads without a note into records of the same code, and tidying it changes
//   nothing;
// - the records as JSON are taken by compose, which gives back the same records.

#include "fuzz_checks.h"

#include "grammar/code_grammar.h"
#include "text/joined_text.h"
#include "compose_input.h"
#include "item_json.h"
#include "answers/code_answers.h"
#include "answers/code_composition.h"
#include "catalogue/program_texts.h"

#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qlv {
namespace {

using fuzz::Check;
using fuzz::Fail;

struct TRead {
    TAnswerRecords records;
    std::vector<TAnswerNote> notes;
    bool foundCode = false;
    std::uint64_t codeStart = 0;
    std::uint64_t codeEnd = 0;
};

// Reads input handed to the joiner in pieces of the sizes that sizes gives, in turn.
TRead ReadInPieces(std::string_view input, TLanguage language, std::string_view sizes)
{
    TRead read;
    TJoinedTextBuffer buffer;
    TAnswerReader reader(language, [&read](const TAnswerNote &note) { read.notes.push_back(note); });
    // Items are read in parts of a few options, levels or digits, as qlvcode-cli reads them in
    // parts of thousands.
    if (sizes.size() > 1)
        reader.SetPartLimit(1 + std::uint8_t(sizes[1]) % 6);
    // Past a few bytes without a space, the part that more text cannot change is read at once, as
    // qlvcode-cli does past its own, larger threshold.
    TSettlingFeed feed(sizes.empty() ? SIZE_MAX : std::uint8_t(sizes[0]) % 24);
    const auto take = [&] { reader.TakeFrom(feed, buffer); };
    std::size_t turn = 0;
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t size = sizes.empty() ? input.size() : 1 + std::uint8_t(sizes[turn++ % sizes.size()]) % 16;
        buffer.Append(input.substr(pos, size));
        take();
        pos += size;
    }
    buffer.Finish();
    take();
    reader.Finish();
    read.records = reader.Records();
    read.foundCode = reader.FoundCode();
    read.codeStart = reader.CodeStart();
    read.codeEnd = reader.CodeEnd();
    return read;
}

bool SameNotes(const std::vector<TAnswerNote> &a, const std::vector<TAnswerNote> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].Offset != b[k].Offset || a[k].Position != b[k].Position
            || a[k].Message != b[k].Message)
            return false;
    }
    return true;
}

} // namespace
} // namespace qlv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qlv;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string joined = JoinLines(input);

    for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        const TRead whole = ReadInPieces(input, language, {});
        std::uint64_t last = 0;
        for (const TAnswerNote &note : whole.notes) {
            Check(note.Offset < joined.size(), "a note past the text", note.Message);
            Check(note.Offset >= last, "a note out of the text's order", note.Message);
            last = note.Offset;
            Check(note.Position.Line >= 1 && note.Position.Column >= 1, "a note before the text");
            Check(IsValidUtf8(note.Message), "a note that is not UTF-8");
            Check(note.Message.find('\n') == std::string::npos
                      && note.Message.find('\r') == std::string::npos,
                  "a note of more than one line", note.Message);
        }

        // The code lies inside the text, and every note about it in it.
        Check(whole.codeStart <= whole.codeEnd && whole.codeEnd <= joined.size(),
              "a code outside the text");
        const std::string_view before = Texts::TextBefore.In(language);
        const std::string_view after = Texts::TextAfter.In(language);
        for (const TAnswerNote &note : whole.notes) {
            if (!whole.foundCode)
                Check(whole.notes.size() == 1 && note.Message == Texts::NoCodeNote.In(language),
                      "a text without a code with notes about one", note.Message);
            else if (note.Message.starts_with(before))
                Check(note.Offset < whole.codeStart, "text before the code after it", note.Message);
            else if (note.Message.starts_with(after))
                Check(note.Offset >= whole.codeEnd, "text after the code before it", note.Message);
            else
                Check(note.Offset >= whole.codeStart && note.Offset < whole.codeEnd,
                      "a note of the code outside it", note.Message);
        }
        if (!whole.foundCode)
            Check(whole.records == TAnswerRecords{}, "records without a code");

        const TRead pieces = ReadInPieces(input, language, input);
        Check(pieces.records == whole.records, "reading in pieces gives other records");
        Check(SameNotes(pieces.notes, whole.notes), "reading in pieces gives other notes");

        const std::string tidy = TidyCode(whole.records);
        const TRead again = ReadInPieces(tidy, language, {});
        Check(again.notes.empty(), "the tidied code reads with a note",
              again.notes.empty() ? std::string_view{} : std::string_view(again.notes[0].Message));
        // Records can differ where the code cannot tell them apart: options with no level followed
        // by a letter ("cod:") read without a level, and written back they are followed by a space,
        // which reads as the neutral level. Their codes are the same.
        Check(ComposeCode(again.records, EnglishCategories, EnglishOptionLists, LevelSymbols)
                  == ComposeCode(whole.records, EnglishCategories, EnglishOptionLists, LevelSymbols),
              "the tidied code reads into records of another code", tidy);
        Check(TidyCode(again.records) == tidy, "tidying a tidied code changes it", tidy);

        std::string json;
        cli::AppendRecordsJson(json, whole.records, language == TLanguage::English);
        TAnswerRecords composed{};
        std::string error;
        Check(cli::ParseAnswerRecords(json, composed, error), "compose refuses the answers", error);
        Check(composed == whole.records, "compose reads other records from the answers", json);
    }
    return 0;
}
