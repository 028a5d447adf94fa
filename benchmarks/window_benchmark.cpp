// The windows' figures, each measured in processes of their own started from here: a decode of
// generated texts in the real decoder window (time until M2 shows the result, peak memory), a paste
// into its input box (time until it is painted, time per typed key, time until Escape closes the
// window, processor time when idle afterwards), the decoding as the fan types (time until M2
// follows the text put in and each key typed), and the program's start-up until its main window
// is painted beside a bare Qt program that shows one window. The run ends with the ratio of the two
// start-ups and each figure beside its target.

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace qlv::bench {

namespace {

std::filesystem::path g_folder; // where the probe executables are

struct TChildRun {
    bool ok = false;
    std::string output; // everything the child wrote to standard output
    double secondsToFirstLine = 0;
    long peakKiB = 0;
};

// Starts executable with args and the offscreen platform, reads its output, and waits for it.
TChildRun Spawn(const std::string &executable, const std::vector<std::string> &args)
{
    TChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::string path = (g_folder / executable).string();
    std::vector<char *> argv{const_cast<char *>(path.c_str())};
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    char buffer[4096];
    bool firstLine = false;
    for (;;) {
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(count));
        if (!firstLine && run.output.find('\n') != std::string::npos) {
            firstLine = true;
            run.secondsToFirstLine =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    run.ok = firstLine && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// "key=value key=value ..." as the decoder window probe writes it.
std::map<std::string, double> Fields(const std::string &line)
{
    std::map<std::string, double> fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos)
            fields[word.substr(0, equals)] = std::atof(word.c_str() + equals + 1);
    }
    return fields;
}

void DecoderWindow(benchmark::State &state, const std::string &kind, std::size_t bytes,
                   const std::string &language)
{
    std::map<std::string, double> fields;
    for (auto _ : state) {
        const TChildRun run =
            Spawn("qlv_decoder_window_probe", {kind, std::to_string(bytes), language});
        if (!run.ok) {
            state.SkipWithError("the decoder window probe failed");
            return;
        }
        fields = Fields(run.output);
        state.SetIterationTime(fields["shown_ms"] / 1e3);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["paste_ms"] = fields["paste_ms"];
    state.counters["peak_MiB"] = fields["peak_kib"] / 1024;
    state.counters["M2_lines"] = fields["m2_lines"];
    state.counters["stopped"] = fields["stopped"];
    if (fields["matches"] != 1)
        state.SkipWithError("M2 does not hold the description of the input");
}

void DecoderPaste(benchmark::State &state, const std::string &kind, std::size_t bytes)
{
    std::map<std::string, double> fields;
    for (auto _ : state) {
        const TChildRun run =
            Spawn("qlv_decoder_window_probe", {"paste", kind, std::to_string(bytes), "en"});
        if (!run.ok) {
            state.SkipWithError("the paste probe failed or Escape did not close the window");
            return;
        }
        fields = Fields(run.output);
        state.SetIterationTime(fields["paste_ms"] / 1e3);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["key_median_ms"] = fields["key_median_ms"];
    state.counters["key_max_ms"] = fields["key_max_ms"];
    state.counters["escape_ms"] = fields["escape_ms"];
    state.counters["idle_cpu_ms_in_2s"] = fields["idle_cpu_ms"];
    state.counters["peak_MiB"] = fields["peak_kib"] / 1024;
    state.counters["blocks"] = fields["blocks"];
    state.counters["first_map_ms"] = fields["first_map_ms"];
}

void DecoderLive(benchmark::State &state, const std::string &kind, std::size_t bytes,
                 const std::string &language)
{
    std::map<std::string, double> fields;
    for (auto _ : state) {
        const TChildRun run =
            Spawn("qlv_decoder_window_probe", {"live", kind, std::to_string(bytes), language});
        if (!run.ok) {
            state.SkipWithError("the live decoding probe failed");
            return;
        }
        fields = Fields(run.output);
        state.SetIterationTime(fields["first_ms"] / 1e3);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["end_key_median_ms"] = fields["end_key_median_ms"];
    state.counters["end_key_max_ms"] = fields["end_key_max_ms"];
    state.counters["middle_key_median_ms"] = fields["middle_key_median_ms"];
    state.counters["middle_key_max_ms"] = fields["middle_key_max_ms"];
    state.counters["peak_MiB"] = fields["peak_kib"] / 1024;
    state.counters["M2_lines"] = fields["m2_lines"];
    if (fields["matches"] != 1)
        state.SkipWithError("M2 does not hold the description of what M1 holds");
}

void Startup(benchmark::State &state, const std::string &executable,
             const std::vector<std::string> &args)
{
    long peakKiB = 0;
    for (auto _ : state) {
        const TChildRun run = Spawn(executable, args);
        if (!run.ok || run.output.rfind("shown", 0) != 0) {
            state.SkipWithError("the program did not report its window");
            return;
        }
        peakKiB = run.peakKiB;
        state.SetIterationTime(run.secondsToFirstLine);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}

} // namespace

} // namespace qlv::bench

int main(int argc, char **argv)
{
    using namespace qlv::bench;
    g_folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    constexpr std::size_t KiB = 1024, MiB = 1024 * KiB;
    struct TDecode {
        const char *name;
        const char *kind;
        std::size_t bytes;
        double targetSeconds;
    };
    const TDecode decodes[] = {
        {"fan_codes_100KiB", "fan", 100 * KiB, 0.5},
        // 100 KiB of any shape within half a second: one long line, junk, and one item that goes
        // on to the end, with a message at every character or none.
        {"fan_codes_unbroken_100KiB", "unbroken", 100 * KiB, 0.5},
        {"junk_100KiB", "junk", 100 * KiB, 0.5},
        {"one_item_unknown_options_100KiB", "unknown", 100 * KiB, 0.5},
        {"one_item_levels_100KiB", "levels", 100 * KiB, 0.5},
        {"one_item_occupation_100KiB", "occupation", 100 * KiB, 0.5},
        {"one_item_age_100KiB", "age", 100 * KiB, 0.5},
        {"fan_codes_1MiB", "fan", MiB, 3.0},
        {"fan_codes_one_line_1MiB", "fanline", MiB, 3.0},
        {"junk_1MiB", "junk", MiB, 3.0},
        {"dense_keys_1MiB", "dense", MiB, 3.0},
        {"longest_questions_1MiB", "long", MiB, 3.0},
        // A paste of 5 MiB may take as long to decode as 5 MiB of short lines of codes.
        {"fan_codes_5MiB", "fan", 5 * MiB, 5.0},
        {"fan_codes_one_line_5MiB", "fanline", 5 * MiB, 5.0},
        {"fan_codes_unbroken_5MiB", "unbroken", 5 * MiB, 5.0},
    };

    TRatioReporter reporter;
    for (const TDecode &decode : decodes) {
        for (const char *language : {"en", "ru"}) {
            const std::string name = std::string("DecoderWindow/") + decode.name + "/" + language;
            benchmark::RegisterBenchmark(name.c_str(), DecoderWindow, std::string(decode.kind),
                                         decode.bytes, std::string(language))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
            const std::string label = std::string(decode.name) + "/" + language;
            reporter.AddTarget({"decoder window " + label + ", time", name, decode.targetSeconds});
            reporter.AddTarget({"decoder window " + label + ", peak memory", name, 1024,
                                "peak_MiB", "MiB"});
        }
    }
    // The window must answer within a second of any paste; a key must not be felt.
    for (const char *kind : {"unbroken", "lines", "mix"}) {
        for (const std::size_t bytes : {MiB, 5 * MiB}) {
            const std::string label =
                std::string(kind) + "_" + std::to_string(bytes / MiB) + "MiB";
            const std::string name = "DecoderPaste/" + label;
            benchmark::RegisterBenchmark(name.c_str(), DecoderPaste, std::string(kind), bytes)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
            reporter.AddTarget({"paste " + label + ", until painted", name, 1.0});
            reporter.AddTarget({"paste " + label + ", slowest key", name, 50, "key_max_ms", "ms"});
            reporter.AddTarget({"paste " + label + ", Escape", name, 1000, "escape_ms", "ms"});
            reporter.AddTarget({"paste " + label + ", peak memory", name, 1024, "peak_MiB", "MiB"});
            // Only the cursor's blinking, once idle.
            reporter.AddTarget({"paste " + label + ", processor when idle for 2 s", name, 20,
                                "idle_cpu_ms_in_2s", "ms"});
        }
    }
    // Decoding as the fan types, on as much text as is decoded so: the whole text once it is put
    // in, then each key typed at its end and in its middle. Each is a decode on a pause, which must
    // not hold the window.
    for (const char *kind : {"fan", "fanline", "junk", "dense", "long"}) {
        for (const char *language : {"en", "ru"}) {
            const std::string label = std::string(kind) + "_64KiB/" + language;
            const std::string name = "DecoderLive/" + label;
            benchmark::RegisterBenchmark(name.c_str(), DecoderLive, std::string(kind), 64 * KiB,
                                         std::string(language))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
            reporter.AddTarget({"live " + label + ", whole text", name, 0.1});
            reporter.AddTarget({"live " + label + ", slowest key at the end", name, 100,
                                "end_key_max_ms", "ms"});
            reporter.AddTarget({"live " + label + ", slowest key in the middle", name, 100,
                                "middle_key_max_ms", "ms"});
        }
    }
    // Each start-up many times; the medians are compared. The bare window with a line of text is
    // there for scale only: it pays for loading a font as every window with text does.
    const struct {
        const char *name;
        const char *executable;
        std::vector<std::string> args;
    } startups[] = {
        {"Startup/program", "qlv_startup_probe", {}},
        {"Startup/bare_window", "qlv_bare_window", {}},
        {"Startup/bare_window_with_label", "qlv_bare_window", {"--label"}},
    };
    for (const auto &startup : startups) {
        benchmark::RegisterBenchmark(startup.name, Startup, std::string(startup.executable),
                                     startup.args)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(21)
            ->ReportAggregatesOnly(true);
    }
    reporter.AddRatio({"start-up: program / bare window", "Startup/program", "Startup/bare_window",
                       1.3});
    reporter.AddRatio({"start-up: program / bare window with label", "Startup/program",
                       "Startup/bare_window_with_label"});

    return reporter.RunAll(argc, argv);
}
