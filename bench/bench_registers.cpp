// The transaction register of a whole year over 100,000 transaction lines
// (generated data):
// - Register: the report's parameters and its text, as the launcher runs it
//   for all desks from the shipped named query, under the program's database
//   waiting window (its calls run aside);
// - BareQuery: the same statement run straight through the data-access layer
//   as plain calls, every value fetched.
// The program prints the ratio of the two (target at most 1.5), in wall time
// and in the processor time of the whole process.

#include "BareQueries.h"
#include "BenchmarkRatios.h"
#include "ProgramWaitWindow.h"
#include "YearOffice.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/TXmlContainer.h"
#include "src/reports/SqlMacros.h"
#include "src/reports/TRaportTransakcji.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <iostream>

namespace {

using wx::bench::kFirst;
using wx::bench::kLast;
using wx::bench::kLines;
using wx::bench::office;

QString registerSql()
{
    static const QString text = [] {
        wx::core::TXmlContainer statements;
        statements.SetRootName(QStringLiteral("sql-container"));
        statements.LoadFromFile(QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml"));
        return statements.GetValue(QStringLiteral("report-trans"));
    }();
    return text;
}

void Register(benchmark::State &state)
{
    wx::core::AttachedDatabase service(office().database.attach());
    QTemporaryDir folder;
    wx::core::TAppParams params(folder.path());
    const wx::bench::ProgramWaitWindow waitWindow;
    for (auto _ : state) {
        wx::reports::TRaportTransakcji report(service, params, registerSql(), true);
        report.SetParams(QVariantList{kFirst, kLast, QStringLiteral("1=1"), QStringLiteral("1=1")});
        report.BuildReport();
        if (report.Lines().size() < kLines * 7 / 10)
            state.SkipWithError("the year's lines are not all there");
        benchmark::DoNotOptimize(report.Lines().size());
    }
}

void BareQuery(benchmark::State &state)
{
    wx::db::Attachment attachment = office().database.attach();
    const QString sql = wx::reports::ExpandSqlMacros(registerSql(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(wx::bench::fetchAll(attachment, sql, {{"d1", kFirst}, {"d2", kLast}}));
}

} // namespace

// The register reads its rows on a thread of its own: the processor time is the
// whole process's.
BENCHMARK(Register)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(BareQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    office();
    return wx::bench::runProgramBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        if (const auto ratio = times.ratio("Register", "BareQuery"))
            std::cout << "transaction register of a year / bare query: " << ratio->wall << " wall, "
                      << ratio->processor << " processor (target <= 1.5)\n";
    });
}
