// Opening the transaction history for one day with 2,000 transactions, after
// one or five years of history with eight transactions a day:
// - HistoryOpen/<years>: the day's list as the window reads it, with its sums;
// - BareQuery/<years>: the same statement run straight through the data-access
//   layer, every value fetched.
// The program prints the ratio of the two at five years (target at most 1.3)
// and of five years to one year (target at most 1.1: the work does not grow
// with the history).

#include "CurrencyOffice.h"
#include "BareQueries.h"
#include "OfficeHistory.h"
#include "support/OfficeDriver.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/trading/history/TransHistoryDb.h"
#include "src/trading/history/TransHistoryRows.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>


namespace {

namespace db = wx::db;

const QDate kDay(2024, 6, 3);
constexpr int kTransactionsOfTheDay = 2000;

// Every calendar day before kDay has eight transactions with their headers and
// a fiscal log row for every other one; kDay has its 2,000.
struct Office : wx::bench::CurrencyOffice {
    explicit Office(int years)
    {
        wx::test::runCommitted(attachment, QStringLiteral(
            "insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values (1, 'jan', 'Jan', null, 0)"));
        const QDate first = kDay.addYears(-years);
        wx::test::runCommitted(attachment, QStringLiteral(R"(
execute block as
declare d date;
declare i integer;
declare n integer;
begin
  d = '%1';
  while (d <= '%2') do
  begin
    n = iif(d = '%2', %3, 8);
    i = 1;
    while (i <= n) do
    begin
      insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, STATUS,
                              NRKASJERA, TRID, BANK, NRKASY2, LINKID)
        values (:d, 1, :i, 1, 1 + mod(:i, 2), iif(mod(:i, 3) = 0, 'USD', 'EUR'), 4.1, 100, 410,
                iif(mod(:i, 40) = 0, 0, 1), 1, next value for GEN_TRID, 0, 1, gen_id(GEN_TRID, 0));
      insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, IDKLIENTA, BANK, LINKID, GIIF, STATUS)
        values (:d, 1, :i, 'OKAZICIEL', 0, 0, gen_id(GEN_TRID, 0), 0, iif(mod(:i, 40) = 0, 0, 1));
      if (mod(:i, 2) = 0) then
        insert into FISCAL_LOG (ID, DATA, NRKASY, NRTRANS, FSTATUS)
          values (next value for GEN_FISCAL_LOG_ID, :d, 1, :i, 1);
      i = i + 1;
    end
    d = dateadd(1 day to d);
  end
end)")
                                                   .arg(first.toString(Qt::ISODate), kDay.toString(Qt::ISODate))
                                                   .arg(kTransactionsOfTheDay));
        wx::test::runCommitted(attachment, QStringLiteral(
            "insert into KLIENCI (IDKLIENTA, NAZWA, BANK, AKTYWNY) values (0, 'OKAZICIEL', 0, 'A')"));
    }
};

void HistoryOpen(benchmark::State &state)
{
    Office &o = wx::bench::officeOfYears<Office>(int(state.range(0)));
    wx::core::AttachedDatabase service(o.database.attach());
    wx::trading::TransHistoryDb history(service);
    for (auto _ : state) {
        db::RowSet list;
        history.LoadDay(kDay, list);
        benchmark::DoNotOptimize(wx::trading::SumActive(list));
        if (list.rowCount() != kTransactionsOfTheDay)
            state.SkipWithError("the day's transactions are not all there");
    }
}

void BareQuery(benchmark::State &state)
{
    Office &o = wx::bench::officeOfYears<Office>(int(state.range(0)));
    db::Attachment attachment = o.database.attach();
    for (auto _ : state)
        wx::bench::fetchAll(attachment, wx::trading::TransHistoryDb::DaySql(), {{"DATA", kDay}});
}

} // namespace

BENCHMARK(HistoryOpen)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BareQuery)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv)
{
    return wx::bench::runHistoryBenchmarks<Office>(argc, argv, "transaction history", "HistoryOpen", "BareQuery");
}
