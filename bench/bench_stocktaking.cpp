// The stocktaking report of a whole year over about 100,000 transaction lines
// (generated data, the stock rows of every day computed by the engine):
// - Stocktaking: the report's rows and its text, as the launcher runs it;
// - BareQueries: its four statements run straight through the data-access
//   layer, every value fetched.
// The program prints the ratio of the two (target at most 1.5).

#include "BareQueries.h"
#include "BenchmarkRatios.h"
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

struct Office {
    Office()
    {
        attachment = database.attach();
        wx::test::LedgerModel model;
        wx::test::OfficeDriver office(attachment, model);
        for (const char *code : {"PLN", "USD", "EUR"})
            office.addCurrency(QString::fromLatin1(code), 0);
        wx::test::runCommitted(attachment, QStringLiteral(R"(
execute block as
declare d date;
declare i integer;
begin
  d = '2024-01-02';
  while (d <= '2024-12-31') do
  begin
    insert into DNI (DATA, NRKASY, STAN) values (:d, 1, 2);
    i = 1;
    while (i <= 275) do
    begin
      insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, STATUS,
                              NRKASJERA, TRID, BANK, NRKASY2)
        values (:d, 1, :i, 1, decode(mod(:i, 10), 0, 5, 1, 6, 2 - mod(:i, 2)), iif(mod(:i, 3) = 0, 'USD', 'EUR'),
                4.1, 100, 410, 1, 1, next value for GEN_TRID, mod(:i, 20) / 10, 1);
      i = i + 1;
    end
    d = dateadd(1 day to d);
  end
  insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (2024, 'PLN', 0, 1000000, 1000000);
  insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (2024, 'USD', 0, 100000, 410000);
  insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (2024, 'EUR', 0, 100000, 430000);
end)"));
        wx::test::runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:A, :B, 'PLN')"),
                               {{"A", QDate(2024, 1, 1)}, {"B", kLast}});
    }

    wx::test::TestDatabase database;
    db::Attachment attachment;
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

BENCHMARK(Stocktaking)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BareQueries)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    office();
    return wx::bench::runBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        if (const auto ratio = times.ratio("Stocktaking", "BareQueries"))
            std::cout << "stocktaking report of a year / bare queries: " << ratio->wall << " wall, "
                      << ratio->processor << " processor (target <= 1.5)\n";
    });
}
