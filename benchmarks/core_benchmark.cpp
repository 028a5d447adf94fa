// The core's speed: composing the whole string, and reading plus describing texts from one code to
// a megabyte of fan codes or of junk, beside the floor of copying as many bytes as the description
// produced. The run ends with the ratio of each description to its copy.

#include "corpus.h"
#include "ratio_reporter.h"

#include "catalogue/code_grammar.h"
#include "decoder/description.h"
#include "encoder/code_composition.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qlv::bench {

namespace {

struct Corpus {
    std::string name;
    std::string text;
};

const char *LanguageName(Language language)
{
    return language == Language::English ? "en" : "ru";
}

void BM_ComposeCode(benchmark::State &state)
{
    const TAnswerRecords records = WholeStringRecords();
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
void Describe(benchmark::State &state, const std::string &input, Language language)
{
    std::string out;
    for (auto _ : state) {
        out.clear();
        const std::string joined = JoinLines(input);
        CodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
        describer.Describe(joined, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["output_bytes"] = static_cast<double>(out.size());
}

// Reading alone: the scan into items, without the description.
void Read(benchmark::State &state, const std::string &input)
{
    const std::string joined = JoinLines(input);
    const CodeReader reader(EnglishCategories, EnglishOptionLists);
    TCodeItem item;
    std::size_t items = 0;
    for (auto _ : state) {
        CodeScanner scanner(reader, joined);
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

std::size_t DescriptionSize(const std::string &input, Language language)
{
    std::string out;
    CodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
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
    const std::string composed =
        ComposeCode(WholeStringRecords(), EnglishCategories, EnglishOptionLists, LevelSymbols);
    if (composed != WholeString) {
        std::fprintf(stderr, "the records compose \"%s\", not the whole string\n", composed.c_str());
        return 1;
    }

    static const std::vector<Corpus> corpora{
        {"whole_string", std::string(WholeString)},
        {"fan_codes_1MiB", FanCodes(MiB)},
        {"junk_1MiB", Junk(MiB)},
    };

    RatioReporter reporter;
    benchmark::RegisterBenchmark("ComposeCode/whole_string", BM_ComposeCode);
    for (const Corpus &corpus : corpora) {
        benchmark::RegisterBenchmark(("JoinLines/" + corpus.name).c_str(), Join, corpus.text);
        benchmark::RegisterBenchmark(("Read/" + corpus.name).c_str(), Read, corpus.text);
        for (Language language : {Language::English, Language::Russian}) {
            const std::string suffix = corpus.name + "/" + LanguageName(language);
            const std::string describe = "Describe/" + suffix;
            const std::string copy = "CopyFloor/" + suffix;
            benchmark::RegisterBenchmark(describe.c_str(), Describe, corpus.text, language);
            benchmark::RegisterBenchmark(copy.c_str(), Copy, DescriptionSize(corpus.text, language));
            reporter.AddRatio({"decode/copy " + suffix, describe, copy, 3.0});
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(stdout);
    benchmark::Shutdown();
    return 0;
}
