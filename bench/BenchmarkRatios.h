#pragma once
// The main of a benchmark program whose target is the ratio of two benchmarks'
// times: it runs the benchmarks with the usual console output, keeps the time per
// iteration of each one that ran without error, and then lets the program print
// its ratios.
//
//     return wx::bench::runBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
//         if (const auto r = times.ratio("Layer", "Raw"))
//             std::cout << "Layer / raw: " << r->wall << "\n";
//     });

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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
                m_times[nameOf(run)] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }

    // The numerator's time per iteration over the denominator's; none when either
    // did not run or the denominator took no wall time. A benchmark is named by its
    // function (or the name given it) and its arguments, without run options:
    // "OpenDay/5", "DirectSave".
    std::optional<Ratio> ratio(const std::string &numerator, const std::string &denominator) const
    {
        const auto top = m_times.find(numerator);
        const auto bottom = m_times.find(denominator);
        if (top == m_times.end() || bottom == m_times.end() || bottom->second.wall <= 0)
            return std::nullopt;
        return Ratio{top->second.wall / bottom->second.wall, top->second.processor / bottom->second.processor};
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
    std::map<std::string, Times> m_times;
};

// Runs the benchmarks chosen on the command line, then `printRatios`.
inline int runBenchmarks(int argc, char **argv, const std::function<void(const RatioReporter &)> &printRatios)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace wx::bench
