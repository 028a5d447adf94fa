// Comparing two arbitrary texts, split at the first NUL byte (or in the middle when there is none),
// in both languages. Besides what the sanitizers catch, every run checks:
// - swapping the sides swaps "only the first" and "only the second" and keeps every other verdict,
//   every closeness and the summary;
// - the figure is a whole percentage from 0 to 100, there exactly when a category both answer can
//   be compared; the counts stay within the 22 categories; each verdict has the closeness it
//   stands for (1 for the same, at least 3/4 for close, below for apart, none for the rest);
// - a text against itself is the same wherever it answers, with 100 % or no figure;
// - each side is read into the records and notes that reading it alone gives, also when its text
//   comes in pieces of any size;
// - every answer in words is one line of valid UTF-8 without a tab, as compare's lines need.

#include "fuzz_checks.h"

#include "grammar/code_grammar.h"
#include "answers/code_answers.h"
#include "answers/code_comparison.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlv {
namespace {

using fuzz::Check;

struct TCompared {
    TCodeComparison Comparison;
    TAnswerRecords First{};
    TAnswerRecords Second{};
    std::vector<TCompareNote> Notes;
};

TCompared Compare(std::string_view first, std::string_view second, TLanguage language)
{
    TCompared c;
    c.Comparison = CompareCodes(first, second, language,
                                [&c](const TCompareNote &note) { c.Notes.push_back(note); },
                                &c.First, &c.Second);
    return c;
}

// The same comparison, each text handed over in pieces of the sizes that sizes gives, in turn.
TCompared CompareInPieces(std::string_view first, std::string_view second, TLanguage language,
                          std::string_view sizes)
{
    TCompared c;
    TCodeComparer comparer(language, [&c](const TCompareNote &note) { c.Notes.push_back(note); });
    std::size_t turn = 0;
    const auto feed = [&](std::string_view text) {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t size =
                sizes.empty() ? text.size() : 1 + std::uint8_t(sizes[turn++ % sizes.size()]) % 16;
            comparer.Append(text.substr(pos, size));
            pos += size;
        }
    };
    feed(first);
    comparer.EndFirst();
    feed(second);
    c.Comparison = comparer.Finish();
    c.First = comparer.Records(TCompareSide::First);
    c.Second = comparer.Records(TCompareSide::Second);
    return c;
}

TVerdict Swapped(TVerdict verdict)
{
    if (verdict == TVerdict::OnlyFirst)
        return TVerdict::OnlySecond;
    if (verdict == TVerdict::OnlySecond)
        return TVerdict::OnlyFirst;
    return verdict;
}

bool SameComparison(const TCodeComparison &a, const TCodeComparison &b)
{
    for (int category = 0; category < CategoryCount; ++category) {
        const auto index = std::size_t(category);
        if (a.Categories[index].Verdict != b.Categories[index].Verdict
            || a.Categories[index].Closeness != b.Categories[index].Closeness)
            return false;
    }
    return a.Same == b.Same && a.BothAnswered == b.BothAnswered && a.Percent == b.Percent;
}

bool SameNotes(const std::vector<TCompareNote> &a, const std::vector<TCompareNote> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].Side != b[k].Side || a[k].Note.Position != b[k].Note.Position
            || a[k].Note.Message != b[k].Note.Message)
            return false;
    }
    return true;
}

// The notes of one side, as reading its text alone gives them.
std::vector<TCompareNote> NotesAlone(std::string_view text, TCompareSide side, TLanguage language,
                                     TAnswerRecords &records)
{
    std::vector<TCompareNote> notes;
    records = AnswersFromCode(text, language, [&](const TAnswerNote &note) {
        notes.push_back({side, note});
    });
    return notes;
}

void CheckBounds(const TCodeComparison &c)
{
    int same = 0, comparable = 0, bothAnswered = 0;
    for (const TCategoryComparison &category : c.Categories) {
        const std::optional<TFraction> &f = category.Closeness;
        if (f) {
            Check(f->Denominator > 0 && f->Numerator >= 0 && f->Numerator <= f->Denominator,
                  "a closeness outside 0 to 1");
        }
        switch (category.Verdict) {
        case TVerdict::Same:
            Check(f && f->Numerator == 1 && f->Denominator == 1, "the same with a closeness not 1");
            ++same;
            ++comparable;
            ++bothAnswered;
            break;
        case TVerdict::Close:
        case TVerdict::Apart: {
            Check(f.has_value(), "close or apart without a closeness");
            const bool close = f->Numerator * 4 >= f->Denominator * 3;
            Check(close == (category.Verdict == TVerdict::Close),
                  "close and apart on the wrong side of 3/4");
            ++comparable;
            ++bothAnswered;
            break;
        }
        case TVerdict::NotComparable:
            ++bothAnswered;
            [[fallthrough]];
        case TVerdict::Neither:
        case TVerdict::OnlyFirst:
        case TVerdict::OnlySecond:
            Check(!f.has_value(), "a closeness where nothing is compared");
            break;
        }
    }
    Check(c.Same == same && c.BothAnswered == bothAnswered, "counts that are not the verdicts'");
    Check(c.Percent.has_value() == (comparable > 0), "a figure without a comparable category");
    if (c.Percent)
        Check(*c.Percent >= 0 && *c.Percent <= 100, "a figure outside 0 to 100 %");
}

void CheckWords(const TAnswerRecords &records, TLanguage language)
{
    for (int category = 0; category < CategoryCount; ++category) {
        const std::string words = AnswerInWords(category, records[std::size_t(category)], language);
        Check(IsValidUtf8(words), "answer words that are not UTF-8", words);
        Check(words.find_first_of("\t\n\r") == std::string::npos,
              "answer words with a tab or a line break", words);
    }
}

} // namespace
} // namespace qlv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qlv;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t nul = input.find('\0');
    const bool atNul = nul != std::string_view::npos;
    const std::string_view first = input.substr(0, atNul ? nul : input.size() / 2);
    const std::string_view second = input.substr(atNul ? nul + 1 : input.size() / 2);

    for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        const TCompared there = Compare(first, second, language);
        CheckBounds(there.Comparison);
        CheckWords(there.First, language);
        CheckWords(there.Second, language);

        const TCompared back = Compare(second, first, language);
        for (int category = 0; category < CategoryCount; ++category) {
            const auto index = std::size_t(category);
            Check(there.Comparison.Categories[index].Verdict
                      == Swapped(back.Comparison.Categories[index].Verdict),
                  "swapping the sides changes a verdict");
            Check(there.Comparison.Categories[index].Closeness
                      == back.Comparison.Categories[index].Closeness,
                  "swapping the sides changes a closeness");
        }
        Check(there.Comparison.Same == back.Comparison.Same
                  && there.Comparison.BothAnswered == back.Comparison.BothAnswered
                  && there.Comparison.Percent == back.Comparison.Percent,
              "swapping the sides changes the summary");

        const TCodeComparison itself = Compare(first, first, language).Comparison;
        for (const TCategoryComparison &c : itself.Categories)
            Check(c.Verdict == TVerdict::Same || c.Verdict == TVerdict::Neither,
                  "a text against itself is not the same");
        Check(!itself.Percent || *itself.Percent == 100, "a text against itself is not 100 %");

        TAnswerRecords firstAlone{}, secondAlone{};
        std::vector<TCompareNote> notes =
            NotesAlone(first, TCompareSide::First, language, firstAlone);
        const std::vector<TCompareNote> secondNotes =
            NotesAlone(second, TCompareSide::Second, language, secondAlone);
        notes.insert(notes.end(), secondNotes.begin(), secondNotes.end());
        Check(there.First == firstAlone && there.Second == secondAlone,
              "a side reads into other records than alone");
        Check(SameNotes(there.Notes, notes), "a side reads with other notes than alone");

        const TCompared pieces = CompareInPieces(first, second, language, input);
        Check(SameComparison(pieces.Comparison, there.Comparison),
              "reading in pieces gives another comparison");
        Check(pieces.First == there.First && pieces.Second == there.Second,
              "reading in pieces gives other records");
        Check(SameNotes(pieces.Notes, there.Notes), "reading in pieces gives other notes");
    }
    return 0;
}
