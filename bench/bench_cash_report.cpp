// The cash report of a whole year over 100,000 transaction lines and 5,000
// cash documents (generated data):
// - CashReport: the report's parameters (its four queries and the rows of its
//   table) and its text, as the launcher runs it;
// - BareQueries: the same four statements run straight through the
//   data-access layer, every value fetched.
// The program prints the ratio of the two (target at most 1.5).

#include "BareQueries.h"
#include "BenchmarkRatios.h"
#include "support/OfficeDriver.h"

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

const QDate kFirst(2024, 1, 1);
const QDate kLast(2024, 12, 31);
constexpr int kLines = 100000;
constexpr int kDocuments = 5000;

struct Office {
    Office()
    {
        attachment = database.attach();
        wx::test::LedgerModel model;
        wx::test::OfficeDriver office(attachment, model);
        for (const char *code : {"PLN", "USD", "EUR"})
            office.addCurrency(QString::fromLatin1(code), 0);
        const int days = int(kFirst.daysTo(kLast)) + 1;
        wx::test::runCommitted(attachment, QStringLiteral(R"(
execute block as
declare d date;
declare i integer;
declare n integer;
begin
  d = '%1';
  n = 0;
  while (d <= '%2') do
  begin
    insert into DNI (DATA, NRKASY, STAN) values (:d, 1, 2);
    i = 1;
    while (i <= %3) do
    begin
      insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, IDKLIENTA, PRZELEW, LINKID, GIIF)
        values (:d, 1, :i, 'OKAZICIEL', 0, 0, :n, 0);
      insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, STATUS,
                              NRKASJERA, TRID, BANK, NRKASY2)
        values (:d, 1, :i, 1, decode(mod(:i, 10), 0, 5, 1, 6, 2 - mod(:i, 2)), iif(mod(:i, 3) = 0, 'USD', 'EUR'),
                4.1234, 100, 412.34, 1, 1, next value for GEN_TRID, 0, 1);
      i = i + 1;
      n = n + 1;
    end
    i = 1;
    while (i <= %4) do
    begin
      insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, NRKASJERA, DEPOZYT)
        values (next value for GEN_KASA_ID, :d, 1, :i, 1 + mod(:i, 2), 10 + mod(:i, 7), 'Dokument kasowy', 1, 1, 0);
      i = i + 1;
    end
    d = dateadd(1 day to d);
  end
end)")
                                                   .arg(kFirst.toString(Qt::ISODate), kLast.toString(Qt::ISODate))
                                                   .arg(kLines / days + 1)
                                                   .arg(kDocuments / days + 1));
    }

    wx::test::TestDatabase database;
    db::Attachment attachment;
};

Office &office()
{
    static Office made;
    return made;
}

// The report run `withText` or its rows alone (where the report's time goes).
void runCashReport(benchmark::State &state, bool withText)
{
    wx::core::AttachedDatabase service(office().database.attach());
    QTemporaryDir folder;
    wx::core::TAppParams params(folder.path());
    db::RowSet table = wx::datamod::NewCashReportTable();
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

BENCHMARK(CashReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(HelperQueries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CashReportRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BareQueries)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    office();
    return wx::bench::runBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        if (const auto ratio = times.ratio("CashReport", "BareQueries"))
            std::cout << "cash report of a year / bare queries: " << ratio->wall << " wall, " << ratio->processor
                      << " processor (target <= 1.5)\n";
    });
}
