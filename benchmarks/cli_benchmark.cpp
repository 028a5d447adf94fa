// qlvcode-cli as a forum bot runs it: `qlvcode-cli decode` in a process of its own, reading a
// megabyte of fans' codes from a file on its standard input, beside `cat` of the very output it
// wrote, read the same way. Each writes to /dev/null, and to a pipe that this program empties.
// Both times include starting the process. Then the start-up of the shortest commands beside a
// decode of one item. The run ends with the ratio of each decode to its cat, and of each short
// command to that decode.

#include "corpus.h"
#include "ratio_reporter.h"

#include "text/joined_text.h"
#include "description/description.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char **environ;

namespace qlv::bench {

namespace {

enum class TSink { DevNull, Pipe };

const char *SinkName(TSink sink)
{
    return sink == TSink::DevNull ? "dev_null" : "pipe";
}

struct TChildRun {
    bool ok = false;
    double seconds = 0; // from the start of the process until it has ended
    std::string output; // what it wrote to the pipe, when kept
};

// Runs argv[0] (looked up in PATH) with standard input from the file input and standard output to
// sink, and waits for it. Through a pipe, the output is read in 64 KiB blocks, as a reader in a
// shell pipeline does, and kept only when keep is set.
TChildRun Run(const std::vector<std::string> &args, const std::filesystem::path &input, TSink sink,
              bool keep = false)
{
    TChildRun run;
    int pipeFds[2] = {-1, -1};
    if (sink == TSink::Pipe && pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (sink == TSink::Pipe) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (sink == TSink::Pipe) {
        close(pipeFds[1]);
        if (spawned == 0) {
            static char buffer[64 * 1024];
            for (;;) {
                const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
                if (count <= 0)
                    break;
                if (keep)
                    run.output.append(buffer, static_cast<std::size_t>(count));
            }
        }
        close(pipeFds[0]);
    }
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void Process(benchmark::State &state, const std::vector<std::string> &args,
             const std::filesystem::path &input, TSink sink, bool readsInput)
{
    for (auto _ : state) {
        const TChildRun run = Run(args, input, sink);
        if (!run.ok) {
            state.SkipWithError(("'" + args[0] + "' failed").c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    if (readsInput)
        state.SetBytesProcessed(
            static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(input)));
}

bool WriteFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

// A folder of its own for the files, removed at the end of the run.
class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qlv-cli-bench-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TTempFolder(const TTempFolder &) = delete;
    TTempFolder &operator=(const TTempFolder &) = delete;

    const std::filesystem::path &Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

} // namespace qlv::bench

int main(int argc, char **argv)
{
    using namespace qlv;
    using namespace qlv::bench;

    const TTempFolder folder;
    if (folder.Path().empty()) {
        std::perror("cannot make a temporary folder");
        return 1;
    }
    const std::string cli = QLV_CLI_PATH;
    const std::filesystem::path input = folder.Path() / "fan_codes_1MiB.txt";
    const std::string codes = FanCodes(MiB);
    if (!WriteFile(input, codes)) {
        std::fprintf(stderr, "cannot write %s\n", input.c_str());
        return 1;
    }

    TRatioReporter reporter;
    for (const char *language : {"en", "ru"}) {
        // Measure what the benchmark claims to measure: the command's output is the core's
        // description of the input, and cat reads exactly that.
        const std::vector<std::string> decode{cli, "decode", "--lang", language};
        const TChildRun written = Run(decode, input, TSink::Pipe, true);
        std::string expected;
        const TLanguage lang = std::string(language) == "ru" ? TLanguage::Russian : TLanguage::English;
        TCodeDescriber(CategoriesOf(lang), OptionListsOf(lang), lang)
            .Describe(JoinLines(codes), expected);
        if (!written.ok || written.output != expected) {
            std::fprintf(stderr, "'%s decode --lang %s' does not write the description of its input\n",
                         cli.c_str(), language);
            return 1;
        }
        const std::filesystem::path output =
            folder.Path() / ("description_" + std::string(language) + ".txt");
        if (!WriteFile(output, written.output)) {
            std::fprintf(stderr, "cannot write %s\n", output.c_str());
            return 1;
        }

        for (const TSink sink : {TSink::DevNull, TSink::Pipe}) {
            const std::string suffix =
                std::string("fan_codes_1MiB/") + language + "/" + SinkName(sink);
            const std::string decodeName = "CliDecode/" + suffix;
            const std::string catName = "CatOfOutput/" + suffix;
            benchmark::RegisterBenchmark(decodeName.c_str(), Process, decode, input, sink, true)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(catName.c_str(), Process, std::vector<std::string>{"cat"},
                                         output, sink, true)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            // The goal is for /dev/null, where nothing but the two programs is timed; through a
            // pipe its reader's copying takes most of either time.
            reporter.AddRatio(
                {"cli decode/cat " + suffix, decodeName, catName, sink == TSink::DevNull ? 5.0 : 0});
        }
    }

    // Start-up, side by side: the shortest commands against a decode of one item, which does
    // little more than start. Each command runs whole; --version and compose of a small input
    // should start within 1.5 times the decode.
    const std::filesystem::path records = folder.Path() / "records.json";
    const TChildRun answers = Run({cli, "answers", "QLV+++ A++/+ B? !D"}, input, TSink::Pipe, true);
    if (!answers.ok || !WriteFile(records, answers.output)) {
        std::fprintf(stderr, "cannot write the records of a code to %s\n", records.c_str());
        return 1;
    }
    const struct {
        const char *name;
        std::vector<std::string> args;
        const std::filesystem::path &input;
    } starts[] = {
        {"CliStart/decode_one_item/dev_null", {cli, "decode", "QLV+++"}, input},
        {"CliStart/version/dev_null", {cli, "--version"}, input},
        {"CliStart/compose_small/dev_null", {cli, "compose"}, records},
    };
    for (const auto &start : starts) {
        benchmark::RegisterBenchmark(start.name, Process, start.args, start.input, TSink::DevNull,
                                     false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    reporter.AddRatio({"cli start: --version/decode 'QLV+++'", starts[1].name, starts[0].name, 1.5});
    reporter.AddRatio({"cli start: compose/decode 'QLV+++'", starts[2].name, starts[0].name, 1.5});

    return reporter.RunAll(argc, argv);
}
