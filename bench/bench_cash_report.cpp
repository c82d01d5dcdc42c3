// The cash report of a whole year over 100,000 transaction lines and 5,000
// cash documents (generated data):
// - CashReport: the report's parameters (its four queries and the rows of its
//   table) and its text, as the launcher runs it, under the program's
//   database waiting window (its calls run aside);
// - BareQueries: the same four statements run straight through the
//   data-access layer as plain calls, every value fetched.
// The program prints the ratio of the two (target at most 1.5), in wall time
// and in the processor time of the whole process.

#include "BareQueries.h"
#include "BenchmarkRatios.h"
#include "ProgramWaitWindow.h"
#include "YearOffice.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/datamod/CashReportTable.h"
#include "src/reports/TRaportKasowy.h"
#include "src/reports/TSQLQueryHelper.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <tuple>

namespace {

namespace db = wx::db;

using wx::bench::kFirst;
using wx::bench::kLast;
using wx::bench::kLines;
using wx::bench::office;

// The report run `withText` or its rows alone (where the report's time goes).
void runCashReport(benchmark::State &state, bool withText)
{
    wx::core::AttachedDatabase service(office().database.attach());
    QTemporaryDir folder;
    wx::core::TAppParams params(folder.path());
    db::RowSet table = wx::datamod::NewCashReportTable();
    const wx::bench::ProgramWaitWindow waitWindow;
    for (auto _ : state) {
        wx::reports::TRaportKasowy report(service, params, table);
        report.SetParams(QVariantList{kFirst, kLast});
        if (withText)
            report.BuildReport();
        if (table.rowCount() < kLines * 8 / 10)
            state.SkipWithError("the year's rows are not all there");
        benchmark::DoNotOptimize(report.Lines().size());
    }
}

void CashReport(benchmark::State &state)
{
    runCashReport(state, true);
}

void CashReportRows(benchmark::State &state)
{
    runCashReport(state, false);
}

// The four queries read into memory tables through the report's query helper.
void HelperQueries(benchmark::State &state)
{
    wx::core::AttachedDatabase service(office().database.attach());
    const wx::bench::ProgramWaitWindow waitWindow;
    for (auto _ : state) {
        for (const auto &[sql, from, to] :
             {std::tuple{wx::reports::TRaportKasowy::TransactionsSql(), 1, 2},
              std::tuple{wx::reports::TRaportKasowy::TransactionsSql(), 5, 6},
              std::tuple{wx::reports::TRaportKasowy::BalanceSql(), 0, 0},
              std::tuple{wx::reports::TRaportKasowy::DocumentsSql(), 0, 0}}) {
            wx::reports::TSQLQueryHelper query(service);
            query.SetSQL(sql);
            query.SetParam(QStringLiteral("D1"), kFirst);
            query.SetParam(QStringLiteral("D2"), kLast);
            query.SetParam(QStringLiteral("RODZ1"), from);
            query.SetParam(QStringLiteral("RODZ2"), to);
            benchmark::DoNotOptimize(query.DataSet().rowCount());
        }
    }
}

using wx::bench::fetchAll;

void BareQueries(benchmark::State &state)
{
    db::Attachment attachment = office().database.attach();
    using wx::reports::TRaportKasowy;
    const QString lines = TRaportKasowy::TransactionsSql();
    for (auto _ : state) {
        fetchAll(attachment, lines, {{"D1", kFirst}, {"D2", kLast}, {"RODZ1", 1}, {"RODZ2", 2}});
        fetchAll(attachment, lines, {{"D1", kFirst}, {"D2", kLast}, {"RODZ1", 5}, {"RODZ2", 6}});
        fetchAll(attachment, TRaportKasowy::BalanceSql(), {{"D1", kFirst}, {"D2", kLast}});
        fetchAll(attachment, TRaportKasowy::DocumentsSql(), {{"d1", kFirst}, {"d2", kLast}});
    }
}

} // namespace

// The report reads its transaction lines on a thread of its own: the processor
// time is the whole process's.
BENCHMARK(CashReport)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();
BENCHMARK(HelperQueries)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();
BENCHMARK(CashReportRows)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();
BENCHMARK(BareQueries)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    office();
    return wx::bench::runProgramBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        if (const auto ratio = times.ratio("CashReport", "BareQueries"))
            std::cout << "cash report of a year / bare queries: " << ratio->wall << " wall, " << ratio->processor
                      << " processor (target <= 1.5)\n";
    });
}
