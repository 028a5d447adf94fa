#include "answers/code_comparison.h"

#include "catalogue/program_texts.h"
#include "grammar/code_grammar.h"
#include "answers/canonical.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace qlv {

namespace {

// Wide enough for the products of two fractions' terms. The denominators that arise all divide
// one number below 2^63 (60 times the least common multiple of 1 to 34, 7 squared and 6), so a sum
// of 22 closenesses, and its mean, stay within the fraction's 64 bits.
__extension__ using TWide = __int128;

TFraction MakeFraction(TWide numerator, TWide denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    TWide a = numerator < 0 ? -numerator : numerator;
    TWide b = denominator;
    while (b != 0) {
        const TWide rest = a % b;
        a = b;
        b = rest;
    }
    const TWide divisor = a == 0 ? 1 : a;
    return {std::int64_t(numerator / divisor), std::int64_t(denominator / divisor)};
}

TFraction Plus(const TFraction &a, const TFraction &b)
{
    const std::int64_t common = std::lcm(a.Denominator, b.Denominator);
    return MakeFraction(TWide(a.Numerator) * (common / a.Denominator)
                            + TWide(b.Numerator) * (common / b.Denominator),
                        common);
}

TFraction DividedBy(const TFraction &a, int count)
{
    return MakeFraction(a.Numerator, TWide(a.Denominator) * count);
}

constexpr TFraction Zero{0, 1};
constexpr TFraction One{1, 1};

// The parts two records are compared by, summed as they are added.
class TParts {
public:
    void Add(const TFraction &part)
    {
        m_sum = Plus(m_sum, part);
        ++m_count;
    }
    // A part that only one of the two holds counts 0; one that neither holds does not count.
    void AddIf(bool first, bool second, const TFraction &bothHold)
    {
        if (first && second)
            Add(bothHold);
        else if (first || second)
            Add(Zero);
    }
    TFraction Mean() const
    {
        // Records that differ differ in a part one of them holds, so there is always one.
        return m_count == 0 ? One : DividedBy(m_sum, m_count);
    }

private:
    TFraction m_sum = Zero;
    int m_count = 0;
};

TFraction LevelsCloseness(const TAnswerRecord &a, const TAnswerRecord &b)
{
    // 1 - |sumA / countA - sumB / countB| / 6, over one denominator.
    std::int64_t sumA = 0, countA = 0, sumB = 0, countB = 0;
    for (int level = 0; level < LevelCount; ++level) {
        if (a.Levels[std::size_t(level)]) {
            sumA += level;
            ++countA;
        }
        if (b.Levels[std::size_t(level)]) {
            sumB += level;
            ++countB;
        }
    }
    const std::int64_t denominator = 6 * countA * countB;
    return MakeFraction(denominator - std::llabs(sumA * countB - sumB * countA), denominator);
}

bool AnyOf(const auto &flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

TFraction Closeness(const TAnswerRecord &a, const TAnswerRecord &b)
{
    TParts parts;
    const bool levelsA = AnyOf(a.Levels);
    const bool levelsB = AnyOf(b.Levels);
    parts.AddIf(levelsA, levelsB, levelsA && levelsB ? LevelsCloseness(a, b) : Zero);

    int shared = 0, either = 0;
    for (int slot = 0; slot < OptionSlotCount; ++slot) {
        shared += a.Options[std::size_t(slot)] && b.Options[std::size_t(slot)];
        either += a.Options[std::size_t(slot)] || b.Options[std::size_t(slot)];
    }
    if (either > 0)
        parts.Add(MakeFraction(shared, either));

    const std::int64_t years = std::min<std::int64_t>(std::llabs(std::int64_t(a.Age) - b.Age), 20);
    parts.AddIf(a.Age != 0, b.Age != 0, MakeFraction(20 - years, 20));

    parts.AddIf(a.Paid, b.Paid, One);
    const bool sameFuture = a.FutureLevels == b.FutureLevels && a.FutureOptions == b.FutureOptions;
    if (a.FutureOn || b.FutureOn)
        parts.Add(a.FutureOn == b.FutureOn && sameFuture ? One : Zero);
    return parts.Mean();
}

TCategoryComparison CompareRecords(int category, const TAnswerRecord &first,
                                   const TAnswerRecord &second)
{
    const bool firstEmpty = IsEmpty(first);
    const bool secondEmpty = IsEmpty(second);
    if (firstEmpty && secondEmpty)
        return {TVerdict::Neither, std::nullopt};
    if (firstEmpty || secondEmpty)
        return {secondEmpty ? TVerdict::OnlyFirst : TVerdict::OnlySecond, std::nullopt};
    const TAnswerRecord a = Canonical(category, first);
    const TAnswerRecord b = Canonical(category, second);
    if (a == b)
        return {TVerdict::Same, One};
    if (a.Modifier != mdNone || b.Modifier != mdNone)
        return {TVerdict::NotComparable, std::nullopt};
    const TFraction closeness = Closeness(a, b);
    const bool close = TWide(closeness.Numerator) * 4 >= TWide(closeness.Denominator) * 3;
    return {close ? TVerdict::Close : TVerdict::Apart, closeness};
}

// Whole percent of a fraction from 0 to 1, halves rounded up.
int RoundedPercent(const TFraction &f)
{
    return int((TWide(f.Numerator) * 200 + f.Denominator) / (TWide(f.Denominator) * 2));
}

// text with %1, %2 and %3 replaced by the values.
std::string Filled(std::string_view text, const std::array<std::string, 3> &values)
{
    std::string out;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == '%' && pos + 1 < text.size() && text[pos + 1] >= '1'
            && text[pos + 1] <= '3') {
            out += values[std::size_t(text[pos + 1] - '1')];
            ++pos;
        } else {
            out += text[pos];
        }
    }
    return out;
}

constexpr std::string_view WordSeparator = " \u00B7 ";

// Past this much text without a space, the part of it that more text cannot change is read at
// once, as qlvcode-cli reads its other commands' input.
constexpr std::size_t SettleAt = 64 * 1024;

} // namespace

std::string_view VerdictSymbol(TVerdict verdict)
{
    switch (verdict) {
    case TVerdict::Neither:
        return "";
    case TVerdict::Same:
        return "=";
    case TVerdict::OnlyFirst:
        return "<";
    case TVerdict::OnlySecond:
        return ">";
    case TVerdict::NotComparable:
        return "?";
    case TVerdict::Close:
        return "~";
    case TVerdict::Apart:
        return "<>";
    }
    return "";
}

std::string_view VerdictName(TVerdict verdict)
{
    switch (verdict) {
    case TVerdict::Neither:
        return "neither";
    case TVerdict::Same:
        return "same";
    case TVerdict::OnlyFirst:
        return "only_first";
    case TVerdict::OnlySecond:
        return "only_second";
    case TVerdict::NotComparable:
        return "not_comparable";
    case TVerdict::Close:
        return "close";
    case TVerdict::Apart:
        return "apart";
    }
    return "";
}

std::string_view VerdictWord(TVerdict verdict, TLanguage language)
{
    switch (verdict) {
    case TVerdict::Neither:
        return "";
    case TVerdict::Same:
        return Texts::SameVerdict.In(language);
    case TVerdict::OnlyFirst:
        return Texts::OnlyFirstVerdict.In(language);
    case TVerdict::OnlySecond:
        return Texts::OnlySecondVerdict.In(language);
    case TVerdict::NotComparable:
        return Texts::NotComparableVerdict.In(language);
    case TVerdict::Close:
        return Texts::CloseVerdict.In(language);
    case TVerdict::Apart:
        return Texts::ApartVerdict.In(language);
    }
    return "";
}

TCodeComparison CompareAnswers(const TAnswerRecords &first, const TAnswerRecords &second)
{
    TCodeComparison comparison;
    TFraction sum = Zero;
    int comparable = 0;
    for (int category = 0; category < CategoryCount; ++category) {
        TCategoryComparison &c = comparison.Categories[std::size_t(category)];
        c = CompareRecords(category, first[std::size_t(category)], second[std::size_t(category)]);
        switch (c.Verdict) {
        case TVerdict::Neither:
        case TVerdict::OnlyFirst:
        case TVerdict::OnlySecond:
            continue;
        case TVerdict::Same:
            ++comparison.Same;
            break;
        case TVerdict::NotComparable:
        case TVerdict::Close:
        case TVerdict::Apart:
            break;
        }
        ++comparison.BothAnswered;
        if (c.Closeness) {
            sum = Plus(sum, *c.Closeness);
            ++comparable;
        }
    }
    if (comparable > 0)
        comparison.Percent = RoundedPercent(DividedBy(sum, comparable));
    return comparison;
}

std::string PercentText(const std::optional<int> &percent)
{
    return percent ? std::to_string(*percent) + " %" : std::string("\u2014");
}

std::string ComparisonSummary(const TCodeComparison &comparison, TLanguage language)
{
    return Filled(Texts::ComparisonSummaryText.In(language),
                  {std::to_string(comparison.Same), std::to_string(comparison.BothAnswered),
                   PercentText(comparison.Percent)});
}

std::string AnswerInWords(int category, const TAnswerRecord &record, TLanguage language)
{
    if (IsEmpty(record))
        return {};
    const TAnswerRecord r = Canonical(category, record);
    const TCategory &c = CategoriesOf(language)[std::size_t(category)];
    const std::optional<int> list = OptionListOf(category);
    const int optionCount = list ? OptionCount(OptionListsOf(language)[std::size_t(*list)]) : 0;

    std::string words;
    const auto add = [&words](std::string_view piece) {
        if (piece.empty())
            return;
        if (!words.empty())
            words += WordSeparator;
        words += piece;
    };
    const auto addOptions = [&](const std::array<bool, OptionSlotCount> &options) {
        for (int slot = 0; slot < optionCount; ++slot) {
            if (options[std::size_t(slot)])
                add(OptionListsOf(language)[std::size_t(*list)][std::size_t(slot)].Text);
        }
    };
    const auto addLevels = [&](const std::array<bool, LevelCount> &levels) {
        for (int level = 0; level < LevelCount; ++level) {
            if (levels[std::size_t(level)])
                add(c.Answers[std::size_t(level)]);
        }
    };

    addOptions(r.Options);
    switch (r.Modifier) {
    case mdNone:
        break;
    case mdUndecided:
        add(Texts::Undecided.In(language));
        break;
    case mdNotParticipating:
        add(Texts::NotParticipating.In(language));
        break;
    case mdPrivate:
        add(Texts::Private.In(language));
        break;
    }
    addLevels(r.Levels);
    if (r.Age != 0)
        add(std::string(Texts::ExactAge.In(language)) + std::to_string(r.Age));
    if (r.FutureOn) {
        add(Texts::FutureHeading.In(language));
        addOptions(r.FutureOptions);
        addLevels(r.FutureLevels);
    }
    if (r.Paid)
        add(Texts::Paid.In(language));
    return words;
}

void AppendCompareNote(std::string &out, const TCompareNote &note, const TTextPosition &position,
                       TLanguage language, TNoteWord word)
{
    AppendPositionPrefix(out, position);
    out += (note.Side == TCompareSide::First ? Texts::FirstCodeCaption : Texts::SecondCodeCaption)
               .In(language);
    out += ": ";
    out += word == TNoteWord::Named ? NoteWithWord(note.Note, language) : note.Note.Message;
}

TCodeComparer::TCodeComparer(TLanguage language, TCompareNoteSink notes)
    : m_sink(std::move(notes))
    , m_reader(language,
               [this](const TAnswerNote &note) {
                   if (m_sink)
                       m_sink(TCompareNote{m_side, note});
               })
    , m_feed(SettleAt)
{
    // Items are read in parts, so that one that never ends is not held whole.
    m_reader.SetPartLimit(StreamPartLimit);
}

void TCodeComparer::Append(std::string_view input)
{
    m_buffer.Append(input);
    m_reader.TakeFrom(m_feed, m_buffer);
}

void TCodeComparer::EndSide()
{
    m_buffer.Finish();
    m_reader.TakeFrom(m_feed, m_buffer);
    m_reader.Finish();
    m_records[std::size_t(m_side)] = m_reader.Records();
}

void TCodeComparer::EndFirst()
{
    EndSide();
    // Read to its end: the position after its last character tells how many lines it had.
    const TTextPosition end = m_buffer.PositionOf(m_buffer.ReadableOffset());
    m_firstLineCount = end.Column == 1 ? end.Line - 1 : end.Line;
    m_side = TCompareSide::Second;
    m_buffer = TJoinedTextBuffer();
    m_feed = TSettlingFeed(SettleAt);
    m_reader.Restart();
}

TCodeComparison TCodeComparer::Finish()
{
    EndSide();
    return CompareAnswers(m_records[0], m_records[1]);
}

const TAnswerRecords &TCodeComparer::Records(TCompareSide side) const
{
    return m_records[std::size_t(side)];
}

TCodeComparison CompareCodes(std::string_view first, std::string_view second, TLanguage language,
                             const TCompareNoteSink &notes, TAnswerRecords *firstRecords,
                             TAnswerRecords *secondRecords)
{
    TCodeComparer comparer(language, notes);
    comparer.Append(first);
    comparer.EndFirst();
    comparer.Append(second);
    const TCodeComparison comparison = comparer.Finish();
    if (firstRecords)
        *firstRecords = comparer.Records(TCompareSide::First);
    if (secondRecords)
        *secondRecords = comparer.Records(TCompareSide::Second);
    return comparison;
}

} // namespace qlv
