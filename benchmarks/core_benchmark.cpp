// The core's speed: composing the whole string, and reading plus describing texts from one code to
// a megabyte of fan codes or of junk, beside the floor of copying as many bytes as the description
// produced. The run ends with the ratio of each description to its copy.

#include "corpus.h"
#include "example_code.h"
#include "ratio_reporter.h"

#include "grammar/code_grammar.h"
#include "catalogue/program_texts.h"
#include "description/description.h"
#include "text/joined_text.h"
#include "item_json.h"
#include "answers/code_answers.h"
#include "answers/code_composition.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qlv::bench {

namespace {

struct TCorpus {
    std::string name;
    std::string text;
};

const char *LanguageName(TLanguage language)
{
    return language == TLanguage::English ? "en" : "ru";
}

void BM_ComposeCode(benchmark::State &state)
{
    const TAnswerRecords records = testsupport::WholeStringRecords();
    std::size_t written = 0;
    for (auto _ : state) {
        std::string code = ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
        written += code.size();
        benchmark::DoNotOptimize(code.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * CategoryCount);
    state.SetBytesProcessed(static_cast<std::int64_t>(written));
    state.SetLabel("records in, bytes of code out");
}

// What the decoder window does with its input: join the lines, then describe the joined text.
// The output string is kept between iterations, so that growing it is measured once only, as the
// copy below writes into a buffer that exists already.
void Describe(benchmark::State &state, const std::string &input, TLanguage language)
{
    std::string out;
    for (auto _ : state) {
        out.clear();
        const std::string joined = JoinLines(input);
        TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
        describer.Describe(joined, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["output_bytes"] = static_cast<double>(out.size());
}

// What the decoder window does: the same under the window's limit, with the map that links each
// item and message to its lines.
void DescribeForWindow(benchmark::State &state, const std::string &input, TLanguage language)
{
    std::string out;
    std::size_t messages = 0;
    for (auto _ : state) {
        out.clear();
        const std::string joined = JoinLines(input);
        TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
        TDescriptionMap map;
        describer.SetLimit(WindowDescriptionLimit);
        describer.SetMap(&map);
        describer.Describe(joined, out);
        messages = map.Messages.size();
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(map.Items.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["output_bytes"] = static_cast<double>(out.size());
    state.counters["messages"] = static_cast<double>(messages);
}

// Reading alone: the scan into items, without the description.
void Read(benchmark::State &state, const std::string &input)
{
    const std::string joined = JoinLines(input);
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    TCodeItem item;
    std::size_t items = 0;
    for (auto _ : state) {
        TCodeScanner scanner(reader, joined);
        while (scanner.Next(item))
            ++items;
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
}

void Join(benchmark::State &state, const std::string &input)
{
    for (auto _ : state) {
        std::string joined = JoinLines(input);
        benchmark::DoNotOptimize(joined.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// The floor: the description's bytes copied into a buffer that is already there.
void Copy(benchmark::State &state, std::size_t bytes)
{
    const std::string source(bytes, 'x');
    const auto target = std::make_unique<char[]>(bytes + 1);
    for (auto _ : state) {
        std::memcpy(target.get(), source.data(), bytes);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// What qlvcode-cli check does between reading and writing: the messages with their positions.
void Check(benchmark::State &state, const std::string &input)
{
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    std::string out;
    TCodeItem item;
    for (auto _ : state) {
        out.clear();
        TJoinedTextBuffer buffer;
        buffer.Append(input);
        buffer.Finish();
        TCodeScanner scanner(reader, buffer.Readable(), buffer.ReadableOffset());
        while (scanner.Next(item)) {
            ForEachMessage(item, [&](std::uint64_t offset, bool unknownKey, std::string_view quoted) {
                AppendPositionPrefix(out, buffer.PositionOf(offset));
                AppendMessage(out, (unknownKey ? Texts::UnknownSection : Texts::UnknownOption).English,
                              quoted);
                out.push_back('\n');
            });
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// What qlvcode-cli answers and tidy do between reading and writing: the answers, the notes with
// their positions, and the records as JSON or the tidied code.
void Answers(benchmark::State &state, const std::string &input, bool tidy)
{
    std::string out;
    std::string notes;
    for (auto _ : state) {
        out.clear();
        notes.clear();
        TJoinedTextBuffer buffer;
        buffer.Append(input);
        buffer.Finish();
        // Each line a code of its own, as a bot reads one code a line (--each-line): reading the
        // whole text would stop at its second code.
        const auto note = [&notes](const TAnswerNote &n) {
            AppendPositionPrefix(notes, n.Position);
            notes.append(n.Message);
            notes.push_back('\n');
        };
        TAnswerReader reader(TLanguage::English, note);
        buffer.ForEachLinePiece([&](std::string_view piece, std::uint64_t offset, bool endsLine) {
            reader.Read(piece, buffer, offset);
            if (!endsLine)
                return;
            reader.Finish();
            if (tidy)
                AppendTidyCode(out, reader.Records());
            else
                cli::AppendRecordsJson(out, reader.Records(), true);
            out.push_back('\n');
            reader.Restart();
        });
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(notes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

std::size_t DescriptionSize(const std::string &input, TLanguage language)
{
    std::string out;
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    describer.Describe(JoinLines(input), out);
    return out.size();
}

} // namespace

} // namespace qlv::bench

int main(int argc, char **argv)
{
    using namespace qlv;
    using namespace qlv::bench;

    // Measure what the benchmarks claim to measure: the records must compose the whole string.
    const std::string composed = ComposeCode(testsupport::WholeStringRecords(), EnglishCategories,
                                             EnglishOptionLists, LevelSymbols);
    if (composed != testsupport::WholeString) {
        std::fprintf(stderr, "the records compose \"%s\", not the whole string\n", composed.c_str());
        return 1;
    }

    static const std::vector<TCorpus> corpora{
        {"whole_string", std::string(testsupport::WholeString)},
        {"fan_codes_1MiB", FanCodes(MiB)},
        {"junk_1MiB", Junk(MiB)},
    };

    TRatioReporter reporter;
    benchmark::RegisterBenchmark("ComposeCode/whole_string", BM_ComposeCode);
    for (const TCorpus &corpus : corpora) {
        benchmark::RegisterBenchmark(("JoinLines/" + corpus.name).c_str(), Join, corpus.text);
        benchmark::RegisterBenchmark(("Read/" + corpus.name).c_str(), Read, corpus.text);
        for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
            const std::string suffix = corpus.name + "/" + LanguageName(language);
            const std::string describe = "Describe/" + suffix;
            const std::string copy = "CopyFloor/" + suffix;
            benchmark::RegisterBenchmark(describe.c_str(), Describe, corpus.text, language);
            benchmark::RegisterBenchmark(copy.c_str(), Copy, DescriptionSize(corpus.text, language));
            // For scale only: the copy swings by 40 % from run to run, too much for a goal.
            reporter.AddRatio({"decode/copy " + suffix, describe, copy});
        }
    }

    // The window's description, and one item with ever more messages in it, which must take time
    // in proportion to its length.
    for (const TCorpus &corpus : corpora) {
        for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
            const std::string name =
                "DescribeForWindow/" + corpus.name + "/" + LanguageName(language);
            benchmark::RegisterBenchmark(name.c_str(), DescribeForWindow, corpus.text, language);
        }
    }
    const auto unknownOptions = [](const char *count) {
        return std::string("DescribeForWindow/one_item_") + count + "_unknown_options/en";
    };
    for (const auto &[count, options] : {std::pair{"1e3", 1000}, {"1e4", 10000}, {"1e5", 100000}}) {
        benchmark::RegisterBenchmark(
            unknownOptions(count).c_str(), DescribeForWindow,
            OneLongItem(LongItemStart + options, TLongItemKind::UnknownOptions), TLanguage::English);
    }
    reporter.AddRatio({"window, 10^4 / 10^3 unknown options (linear: 10)", unknownOptions("1e4"),
                       unknownOptions("1e3"), 15});
    reporter.AddRatio({"window, 10^5 / 10^3 unknown options (linear: 100)", unknownOptions("1e5"),
                       unknownOptions("1e3"), 150});

    // The commands that read a text back into answers, beside the one that only checks it, on
    // fans' codes and on fans' posts, where the code stands among words.
    static const std::string fanPosts = FanPosts(MiB);
    for (const TCorpus &corpus : {corpora[1], TCorpus{"fan_posts_1MiB", fanPosts}}) {
        const std::string check = "Check/" + corpus.name;
        const std::string answers = "Answers/" + corpus.name;
        const std::string tidy = "Tidy/" + corpus.name;
        benchmark::RegisterBenchmark(check.c_str(), Check, corpus.text);
        benchmark::RegisterBenchmark(answers.c_str(), Answers, corpus.text, false);
        benchmark::RegisterBenchmark(tidy.c_str(), Answers, corpus.text, true);
        reporter.AddRatio({"answers/check " + corpus.name, answers, check, 1.5});
        reporter.AddRatio({"tidy/check " + corpus.name, tidy, check, 1.5});
    }

    return reporter.RunAll(argc, argv);
}
