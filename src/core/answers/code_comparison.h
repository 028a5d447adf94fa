#pragma once
// Two codes side by side: each read into its answers, each category given a verdict, and how close
// the two fans are overall.

#include "catalogue/catalogue.h"
#include "text/joined_text.h"
#include "answers/answer_record.h"
#include "answers/code_answers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qlv {

// A closeness as an exact fraction, so that a figure that is a half rounds the same on every
// machine. Always in lowest terms with a positive denominator.
struct TFraction {
    std::int64_t Numerator = 0;
    std::int64_t Denominator = 1;

    friend bool operator==(const TFraction &, const TFraction &) = default;
    double Value() const { return double(Numerator) / double(Denominator); }
};

// What one category of two codes comes to, the first of these that applies.
enum class TVerdict : std::uint8_t {
    Neither,       // both records are empty
    Same,          // equal in their canonical form
    OnlyFirst,     // only the second record is empty
    OnlySecond,    // only the first record is empty
    NotComparable, // unequal, and either holds a modifier
    Close,         // closeness of at least 3/4
    Apart,         // closeness below 3/4
};

// The verdict's symbol, the same in both languages ("=", "~", "<>", "<", ">", "?"; empty for
// Neither), and its name in JSON ("same", "only_first", ...).
std::string_view VerdictSymbol(TVerdict verdict);
std::string_view VerdictName(TVerdict verdict);
// The verdict in words, in the interface language; empty for Neither.
std::string_view VerdictWord(TVerdict verdict, TLanguage language);

struct TCategoryComparison {
    TVerdict Verdict = TVerdict::Neither;
    // 1 for Same; the mean of the parts both records are compared by for Close and Apart; none
    // for the other verdicts.
    std::optional<TFraction> Closeness;
};

struct TCodeComparison {
    std::array<TCategoryComparison, CategoryCount> Categories{};
    int Same = 0;         // categories the same
    int BothAnswered = 0; // categories that both records answer, comparable or not
    // The mean closeness of the categories both answered and comparable, in whole percent, halves
    // rounded up; none when there is no such category.
    std::optional<int> Percent;
};

// Compares two codes' records category by category. Swapping the sides swaps OnlyFirst and
// OnlySecond and changes nothing else.
//
// The closeness of two records that are neither equal nor under a modifier is the mean of the
// parts that either of them holds, a part only one holds counting 0: the levels,
// 1 - |mean level of one - mean level of the other| / 6; the options, those both hold over those
// either holds; the exact age, 1 - min(|difference in years|, 20) / 20; the paid mark and the
// future part, 1 when equal and 0 when not.
TCodeComparison CompareAnswers(const TAnswerRecords &first, const TAnswerRecords &second);

// The line under a comparison: "N of M categories the same; closeness P %" in the interface
// language, with "—" for a closeness there is none of.
std::string ComparisonSummary(const TCodeComparison &comparison, TLanguage language);
// The closeness figure alone: "78 %", or "—".
std::string PercentText(const std::optional<int> &percent);

// A record in words, in the interface language: the texts of its options, its modifier, its
// levels or its exact age, its future part and its paid mark, in that order, separated by " · ".
// Empty for an empty record.
std::string AnswerInWords(int category, const TAnswerRecord &record, TLanguage language);

enum class TCompareSide : std::uint8_t { First, Second };

// A note of reading one side, where it stands in that side's own text.
struct TCompareNote {
    TCompareSide Side = TCompareSide::First;
    TAnswerNote Note;
};

using TCompareNoteSink = std::function<void(const TCompareNote &)>;

// Whether a note shown names the word of the text it lies in, as the windows name it.
enum class TNoteWord { Left, Named };

// Appends a note as it is shown: "LINE:COLUMN: First code: message", at position (where the
// note stands in the side's text, or in all the texts read when they are counted together), with
// ' in "word"' after the message where word is Named.
void AppendCompareNote(std::string &out, const TCompareNote &note, const TTextPosition &position,
                       TLanguage language, TNoteWord word = TNoteWord::Left);

// Reads the two sides, the first and then the second, each as its text comes, in bounded memory:
// each as Edit in wizard reads a code into answers, each note named by its side and given to the
// sink as it comes.
class TCodeComparer final {
public:
    TCodeComparer(TLanguage language, TCompareNoteSink notes);

    // More of the text of the side being read.
    void Append(std::string_view input);
    // The first side's text has ended: what comes next is the second side's.
    void EndFirst();
    // The second side's text has ended: compares the two.
    TCodeComparison Finish();

    const TAnswerRecords &Records(TCompareSide side) const;
    // The number of lines of the first side's text, once it has ended: a line break after its
    // last line starts none.
    std::uint64_t FirstLineCount() const { return m_firstLineCount; }

private:
    void EndSide();

    TCompareSide m_side = TCompareSide::First;
    TCompareNoteSink m_sink;
    TAnswerReader m_reader;
    TJoinedTextBuffer m_buffer; // of the side being read
    TSettlingFeed m_feed;
    std::array<TAnswerRecords, 2> m_records{};
    std::uint64_t m_firstLineCount = 0;
};

// Reads two whole texts (lines not yet joined) and compares them.
TCodeComparison CompareCodes(std::string_view first, std::string_view second, TLanguage language,
                             const TCompareNoteSink &notes, TAnswerRecords *firstRecords = nullptr,
                             TAnswerRecords *secondRecords = nullptr);

} // namespace qlv
