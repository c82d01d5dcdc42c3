// The stocktaking report of a whole year over about 100,000 transaction lines
// (generated data, the stock rows of every day computed by the engine):
// - Stocktaking: the report's rows and its text, as the launcher runs it,
//   under the program's database waiting window (its calls run aside);
// - BareQueries: its four statements run straight through the data-access
//   layer as plain calls, every value fetched.
// The program prints the ratio of the two (target at most 1.5), in wall time
// and in the processor time of the whole process.

#include "CurrencyOffice.h"
#include "TransactionYear.h"
#include "BareQueries.h"
#include "BenchmarkRatios.h"
#include "ProgramWaitWindow.h"
#include "support/OfficeDriver.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/reports/TRemanent.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <iostream>

namespace {

namespace db = wx::db;

const QDate kFirst(2024, 1, 2);
const QDate kLast(2024, 12, 31);

struct Office : wx::bench::CurrencyOffice {
    Office()
    {
        wx::bench::addTransactionYear(attachment, QStringLiteral("decode(mod(:i, 10), 0, 5, 1, 6, 2 - mod(:i, 2))"),
                                      QStringLiteral("mod(:i, 20) / 10"));
        wx::test::runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:A, :B, 'PLN')"),
                               {{"A", QDate(2024, 1, 1)}, {"B", kLast}});
    }
};

Office &office()
{
    static Office made;
    return made;
}

void Stocktaking(benchmark::State &state)
{
    wx::core::AttachedDatabase service(office().database.attach());
    QTemporaryDir folder;
    wx::core::TAppParams params(folder.path());
    const wx::bench::ProgramWaitWindow waitWindow;
    for (auto _ : state) {
        wx::reports::TRemanent report(service, params);
        report.SetParams(QVariantList{kFirst, kLast});
        report.BuildReport();
        if (report.totals().purchases.isZero())
            state.SkipWithError("the year's stock rows are not there");
        benchmark::DoNotOptimize(report.Lines().size());
    }
}

void BareQueries(benchmark::State &state)
{
    db::Attachment attachment = office().database.attach();
    const QStringList statements = wx::reports::TRemanent::Statements(1);
    for (auto _ : state)
        for (const QString &sql : statements)
            wx::bench::fetchAll(attachment, sql, {{"d1", kFirst}, {"d2", kLast}});
}

} // namespace

// The calls aside run on a thread of the data-access layer: the processor time
// is the whole process's.
BENCHMARK(Stocktaking)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();
BENCHMARK(BareQueries)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    office();
    return wx::bench::runProgramBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        if (const auto ratio = times.ratio("Stocktaking", "BareQueries"))
            std::cout << "stocktaking report of a year / bare queries: " << ratio->wall << " wall, "
                      << ratio->processor << " processor (target <= 1.5)\n";
    });
}
