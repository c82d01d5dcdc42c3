#pragma once
// What the benchmarks of a window over one day share: their databases of one
// or more years of history, each built once on first use and kept for the
// run, and the two targets they print (against the bare statements at five
// years, and five years against one).

#include "BenchmarkRatios.h"

#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace wx::bench {

// The office of that many years; Office is built from the number of years.
template <typename Office>
Office &officeOfYears(int years)
{
    static std::map<int, std::unique_ptr<Office>> offices;
    auto &made = offices[years];
    if (!made)
        made = std::make_unique<Office>(years);
    return *made;
}

// "<what> / bare ... (5 years)" against `bare`/5 and "<what>, 5 years / 1 year"
// of `measured`/5 against `measured`/1.
inline void printHistoryRatios(const RatioReporter &times, const std::string &what, const std::string &measured,
                               const std::string &bare)
{
    if (const auto ratio = times.ratio(measured + "/5", bare + "/5"))
        std::cout << what << " / bare " << (bare == "BareQuery" ? "query" : "queries") << " (5 years): " << ratio->wall
                  << " wall, " << ratio->processor << " processor (target <= 1.3)\n";
    if (const auto ratio = times.ratio(measured + "/5", measured + "/1"))
        std::cout << what << ", 5 years / 1 year: " << ratio->wall << " wall, " << ratio->processor
                  << " processor (target <= 1.1)\n";
}

// Builds the offices of one and five years before the first measurement, so
// that neither run pays for the other's building in the file system's caches,
// then runs the benchmarks and prints their two ratios.
template <typename Office>
int runHistoryBenchmarks(int argc, char **argv, const std::string &what, const std::string &measured,
                         const std::string &bare)
{
    officeOfYears<Office>(1);
    officeOfYears<Office>(5);
    return runBenchmarks(argc, argv, [&](const RatioReporter &times) { printHistoryRatios(times, what, measured, bare); });
}

} // namespace wx::bench
