#pragma once
// The main of a benchmark program whose target is the ratio of two benchmarks'
// times: it runs the benchmarks with the usual console output, keeps the time per
// iteration of each one that ran without error, and then lets the program print
// its ratios. Run with repetitions, the ratio is that of the medians: on a
// computer shared with other work, `--benchmark_repetitions=7
// --benchmark_enable_random_interleaving=true` runs the two sides of a ratio
// in turns, under much the same load, and the medians leave out the runs that
// met a burst of it.
//
//     return wx::bench::runBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
//         if (const auto r = times.ratio("Layer", "Raw"))
//             std::cout << "Layer / raw: " << r->wall << "\n";
//     });

#include "lib/base/MemoryReuse.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wx::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        double wall;
        double processor;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[nameOf(run)].push_back({run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
    }

    // The numerator's time per iteration over the denominator's; none when either
    // did not run or the denominator took no wall time. A benchmark is named by its
    // function (or the name given it) and its arguments, without run options:
    // "OpenDay/5", "DirectSave".
    std::optional<Ratio> ratio(const std::string &numerator, const std::string &denominator) const
    {
        const auto top = m_times.find(numerator);
        const auto bottom = m_times.find(denominator);
        if (top == m_times.end() || bottom == m_times.end())
            return std::nullopt;
        const Times above = median(top->second);
        const Times below = median(bottom->second);
        if (below.wall <= 0)
            return std::nullopt;
        return Ratio{above.wall / below.wall, above.processor / below.processor};
    }

private:
    static std::string nameOf(const Run &run)
    {
        const std::string &args = run.run_name.args;
        return args.empty() ? run.run_name.function_name : run.run_name.function_name + '/' + args;
    }

    struct Times {
        double wall;
        double processor;
    };

    // Of each time apart; of an even count the mean of the middle two.
    static Times median(std::vector<Times> runs)
    {
        const auto middle = [&runs](double Times::*time) {
            std::vector<double> values;
            for (const Times &run : runs)
                values.push_back(run.*time);
            std::sort(values.begin(), values.end());
            const std::size_t half = values.size() / 2;
            return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
        };
        return {middle(&Times::wall), middle(&Times::processor)};
    }

    // Every repetition's times, by benchmark.
    std::map<std::string, std::vector<Times>> m_times;
};

// Runs the benchmarks chosen on the command line, then `printRatios`, in an
// `Application` (QApplication where a benchmark shows windows).
template <class Application = QCoreApplication>
int runBenchmarks(int argc, char **argv, const std::function<void(const RatioReporter &)> &printRatios)
{
    // As the program does at its start.
    KeepFreedMemoryForReuse();
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace wx::bench
