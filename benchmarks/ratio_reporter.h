#pragma once
// A console reporter that also keeps each benchmark's time and counters, so that a run can end
// with ratios of benchmarks measured in that same run and with each figure beside its target.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qlv::bench {

class TRatioReporter final : public benchmark::ConsoleReporter {
public:
    TRatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    // Benchmarks are named as registered; "time" is the real (or manual) time in seconds.
    struct TRatio {
        std::string label;
        std::string numerator;
        std::string denominator;
        double goal = 0; // 0 for none
    };

    struct TTarget {
        std::string label;
        std::string benchmark;
        double bound = 0;            // the figure must stay at or below this
        std::string measure = "time"; // "time" or the name of a counter
        const char *unit = "s";
    };

    void AddRatio(TRatio ratio) { m_ratios.push_back(std::move(ratio)); }
    void AddTarget(TTarget target) { m_targets.push_back(std::move(target)); }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions the median stands for the benchmark; otherwise its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            auto &values = (median ? m_median : m_iteration)[run.run_name.function_name];
            values["time"] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto &[name, counter] : run.counters)
                values[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> ValueOf(const std::string &benchmark, const std::string &measure) const
    {
        for (const auto *values : {&m_median, &m_iteration}) {
            const auto it = values->find(benchmark);
            if (it == values->end())
                continue;
            const auto value = it->second.find(measure);
            if (value != it->second.end())
                return value->second;
        }
        return std::nullopt;
    }

    // "754.0 ns", "12.30 us", "10.54 ms", "2.218 s".
    static std::string FormatSeconds(double seconds)
    {
        char text[32];
        if (seconds < 1e-6)
            std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
        else if (seconds < 1e-3)
            std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
        else if (seconds < 1)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.3f s", seconds);
        return text;
    }

    // Prints every ratio whose two benchmarks ran.
    void PrintRatios(std::FILE *out) const
    {
        bool header = false;
        for (const TRatio &ratio : m_ratios) {
            const auto num = ValueOf(ratio.numerator, "time");
            const auto den = ValueOf(ratio.denominator, "time");
            if (!num || !den || *den <= 0)
                continue;
            if (!header) {
                std::fprintf(out, "\n%-48s %13s %13s %8s %6s\n", "ratio", "numerator",
                             "denominator", "ratio", "goal");
                header = true;
            }
            const double value = *num / *den;
            std::fprintf(out, "%-48s %13s %13s %8.2f", ratio.label.c_str(),
                         FormatSeconds(*num).c_str(), FormatSeconds(*den).c_str(), value);
            if (ratio.goal > 0)
                std::fprintf(out, " %6.2f %s", ratio.goal, value <= ratio.goal ? "met" : "MISSED");
            std::fprintf(out, "\n");
        }
    }

    // Prints every target whose benchmark ran.
    void PrintTargets(std::FILE *out) const
    {
        bool header = false;
        for (const TTarget &target : m_targets) {
            const auto value = ValueOf(target.benchmark, target.measure);
            if (!value)
                continue;
            if (!header) {
                std::fprintf(out, "\n%-60s %14s %14s\n", "target", "figure", "at most");
                header = true;
            }
            std::fprintf(out, "%-60s %10.3f %-3s %10.3f %-3s %s\n", target.label.c_str(), *value,
                         target.unit, target.bound, target.unit,
                         *value <= target.bound ? "met" : "MISSED");
        }
    }

    // Runs the benchmarks registered, as a benchmark's main does, then prints the ratios and the
    // targets; the exit status for main.
    int RunAll(int &argc, char **argv)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks(this);
        PrintRatios(stdout);
        PrintTargets(stdout);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::vector<TRatio> m_ratios;
    std::vector<TTarget> m_targets;
    std::map<std::string, std::map<std::string, double>> m_iteration; // the last run of each
    std::map<std::string, std::map<std::string, double>> m_median;
};

} // namespace qlv::bench
