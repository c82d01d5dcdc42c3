// The data of the cash state window for one day (the state per currency, the
// cash book and the deposits and withdrawals with the focused one's
// settlements, and the cash book's totals), on a day with 2,000 cash documents
// after one or five years of history:
// - CashStateOpen/<years>: through CashStateData, as the window refreshes;
// - BareQueries/<years>: the same statements run straight through the
//   data-access layer, every value fetched.
// The program prints the ratio of the two at five years (target at most 1.3)
// and of five years to one year (target at most 1.1: the work does not grow
// with the history).

#include "CurrencyOffice.h"
#include "OfficeHistory.h"
#include "BareQueries.h"
#include "BenchmarkRatios.h"
#include "support/OfficeDriver.h"

#include "src/cash/CashStateData.h"
#include "src/core/connection/AttachedDatabase.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>


namespace {

using wx::Money;
namespace db = wx::db;

const QDate kDay(2024, 6, 3);
constexpr int kDocumentsOfTheDay = 2000;

// A working day per calendar day over the years before kDay, each with 20 cash
// documents and eight currency operations, then kDay with its 2,000 documents
// and deposits and withdrawals with settlements.
struct Office : wx::bench::CurrencyOffice {
    explicit Office(int years)
    {
        const QDate first = kDay.addYears(-years);
        wx::test::runCommitted(attachment, QStringLiteral(R"(
execute block as
declare d date;
declare i integer;
begin
  d = '%1';
  while (d <= '%2') do
  begin
    insert into DNI (DATA, NRKASY, STAN) values (:d, 1, 2);
    i = 1;
    while (i <= iif(d = '%2', %3, 20)) do
    begin
      insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, NRKASJERA, DEPOZYT)
        values (next value for GEN_KASA_ID, :d, 1 + mod(:i, 3), :i, 1 + mod(:i, 2), 10 + mod(:i, 7),
                'Dokument kasowy', iif(mod(:i, 50) = 0, 0, 1), 1, iif(mod(:i, 10) = 0, 1, 0));
      i = i + 1;
    end
    i = 1;
    while (i <= 8) do
    begin
      insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, STATUS,
                              NRKASJERA, TRID, BANK, NRKASY2)
        values (:d, 1, :i, 1, decode(mod(:i, 4), 0, 1, 1, 2, 2, 5, 6), iif(:i > 4, 'USD', 'EUR'), 4.1,
                100, 410, 1, 1, next value for GEN_TRID, 0, 1);
      i = i + 1;
    end
    d = dateadd(1 day to d);
  end
end)")
                                                   .arg(first.toString(Qt::ISODate), kDay.toString(Qt::ISODate))
                                                   .arg(kDocumentsOfTheDay));
        wx::test::runCommitted(attachment, QStringLiteral(
            "insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC) "
            "select next value for GEN_ROZLICZENIA_ID, TRID, DATA, WALUTA, 50, 4.2, 210 from TRANSAKCJE "
            "where RODZAJ = 6"));
    }
};

void CashStateOpen(benchmark::State &state)
{
    Office &o = wx::bench::officeOfYears<Office>(int(state.range(0)));
    wx::core::AttachedDatabase service(o.database.attach());
    const wx::cash::CashStateData data(service);
    for (auto _ : state) {
        const db::RowSet stany = data.Stany(kDay, false);
        const db::RowSet kasa = data.Kasa(kDay);
        const db::RowSet settlements = data.Rozliczenia(kDay, kDay);
        const db::RowSet detail =
            settlements.isEmpty() ? db::RowSet() : data.RozliczeniaDetail(settlements.value(0, QStringLiteral("TRID")).toLongLong());
        benchmark::DoNotOptimize(wx::cash::CashStateData::Totals(kasa));
        if (kasa.rowCount() != kDocumentsOfTheDay)
            state.SkipWithError("the day's cash book is not all there");
        benchmark::DoNotOptimize(stany.rowCount() + detail.rowCount());
    }
}

using wx::bench::fetchAll;

void BareQueries(benchmark::State &state)
{
    Office &o = wx::bench::officeOfYears<Office>(int(state.range(0)));
    db::Attachment attachment = o.database.attach();
    using wx::cash::CashStateData;
    for (auto _ : state) {
        fetchAll(attachment, CashStateData::StanySql(), {{"DATA1", kDay}, {"DATA2", kDay}, {"NOGOLD", 1}});
        fetchAll(attachment, CashStateData::KasaSql(), {{"DATA", kDay}});
        QVariant trid;
        fetchAll(attachment, CashStateData::RozliczeniaSql(), {{"D1", kDay}, {"D2", kDay}}, &trid);
        if (trid.isValid())
            fetchAll(attachment, CashStateData::RozliczeniaDetailSql(), {{"TRID", trid}});
    }
}

} // namespace

BENCHMARK(CashStateOpen)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BareQueries)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv)
{
    return wx::bench::runHistoryBenchmarks<Office>(argc, argv, "cash state data", "CashStateOpen", "BareQueries");
}
