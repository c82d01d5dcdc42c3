// The bank side's two heavy steps, each against its bare statements in the
// same run:
// - AccountRebuild: TBankAccountUpdate rebuilding an account from 50,000
//   operations; BareAccountRebuild: the same select fetched and the same
//   update run straight through the data-access layer.
// - StocktakingApply: TRemanentDb::Apply recomputing a year of 100,000
//   transactions; BareStocktakingApply: the procedure called straight.
// The program prints both ratios (target at most 1.3).

#include "CurrencyOffice.h"
#include "TransactionYear.h"
#include "BenchmarkRatios.h"
#include "support/OfficeDriver.h"

#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/TRemanentDb.h"
#include "src/core/connection/AttachedDatabase.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

namespace {

using wx::Money;
namespace db = wx::db;

// Account 1 is the one the office inserts into KONTO; the year and today bound the 2024
// transactions that addTransactionYear writes.
constexpr int kAccount = 1;
constexpr int kYear = 2024;
const QDate kToday(2024, 12, 31);

// Adds to the currency office one USD account opening at 1000 at price 4, with 50,000 operations:
// those whose number divides by 3 are of kind 1 and the rest of kind 0, with amounts 10 to 16,
// prices 4.00 to 4.10, and dates spread over the 365 days from 1 January 2024.
struct Office : wx::bench::CurrencyOffice {
    Office()
    {
        wx::test::runCommitted(attachment, QStringLiteral(R"(
execute block as
declare i integer;
begin
  insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, CENA_SR) values (1, 'USD', 'Konto', 1000, 4, 1000, 4);
  i = 1;
  while (i <= 50000) do
  begin
    insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, OPIS, RODZAJ, KWOTA, STATUS, DATA, CENA1)
      values (1, :i, 'Operacja', iif(mod(:i, 3) = 0, 1, 0), 10 + mod(:i, 7), 1,
              dateadd(mod(:i, 365) day to date '2024-01-01'), 4 + mod(:i, 11) / 100.0);
    i = i + 1;
  end
end)"));
        // Lines of kind 1 + mod(i, 2): odd numbers get 2 and even ones 1, all with bank 0.
        wx::bench::addTransactionYear(attachment, QStringLiteral("1 + mod(:i, 2)"), QStringLiteral("0"));
        // The first rebuild writes the withdrawals' prices; the measured ones find them right.
        wx::core::AttachedDatabase service(database.attach());
        wx::bank::TBankAccountUpdate(service).Recalculate(kAccount);
    }
};

// Built on first call and kept for the run; main calls it before the benchmarks so that no
// measurement pays for the building.
Office &office()
{
    static Office made;
    return made;
}

// The service and the updater are made once; each iteration is one full rebuild of account 1, with
// its price kept from being optimised away.
void AccountRebuild(benchmark::State &state)
{
    wx::core::AttachedDatabase service(office().database.attach());
    wx::bank::TBankAccountUpdate update(service);
    for (auto _ : state)
        benchmark::DoNotOptimize(update.Recalculate(kAccount).price);
}

void BareAccountRebuild(benchmark::State &state)
{
    db::Attachment attachment = office().database.attach();
    // Each iteration is one transaction that prepares its statements, reads the opening values,
    // recomputes and writes, and is committed at the end.
    for (auto _ : state) {
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions());
        db::Statement opening = attachment.prepare(tx, QStringLiteral("select saldop, cenap from konto where IDKONTA = :K"));
        opening.set(QStringLiteral("K"), kAccount);
        db::ResultSet first = opening.open(tx);
        // Account 1 was inserted by the office, so one row is expected here.
        first.next();
        Money balance = first.value(0).value<Money>();
        double price = first.value(1).toDouble();
        first.close();
        db::Statement select = attachment.prepare(
            tx, QStringLiteral("SELECT b.waluta, a.rodzaj, a.kwota, a.cena1, a.idoperacji FROM KONTO_OPERACJE a join "
                               "konto b on (a.idkonta = b.idkonta) WHERE a.IDKONTA = :IDKONTA AND a.STATUS = 1 ORDER BY "
                               "b.waluta, a.DATA, a.IDOPERACJI"));
        select.set(QStringLiteral("IDKONTA"), kAccount);
        db::ResultSet rows = select.open(tx);
        // Rows come in date and operation order. Kind 0 adds to the balance and moves the price to
        // the weighted average: from 1000 at 4, an amount of 10 at 4.05 gives (4000 + 40.5) / 1010
        // ≈ 4.0005. Any other kind only lowers the balance and leaves the price.
        while (rows.next()) {
            const Money amount = rows.value(2).value<Money>();
            if (rows.value(1).toInt() == 0) {
                price = (balance.toDouble() * price + amount.toDouble() * rows.value(3).toDouble())
                    / (balance + amount).toDouble();
                balance += amount;
            } else {
                balance -= amount;
            }
            // Currency and operation id play no part in the arithmetic, but they are read so that
            // every selected column is fetched.
            benchmark::DoNotOptimize(rows.value(0));
            benchmark::DoNotOptimize(rows.value(4));
        }
        rows.close();
        db::Statement update = attachment.prepare(
            tx, QStringLiteral("update KONTO set SALDO = :KWOTA, CENA_SR = :CENAP, AKTUALIZACJA = current_timestamp "
                               "where (IDKONTA = :IDKONTA)"));
        update.set(QStringLiteral("KWOTA"), balance).set(QStringLiteral("CENAP"), price).set(QStringLiteral("IDKONTA"), kAccount);
        update.execute(tx);
        tx.commit();
    }
}

// Each iteration recomputes the 2024 stocktaking up to 31 December through the service.
void StocktakingApply(benchmark::State &state)
{
    wx::core::AttachedDatabase service(office().database.attach());
    wx::bank::TRemanentDb reman(service);
    for (auto _ : state)
        reman.Apply(kYear, kToday);
}

void BareStocktakingApply(benchmark::State &state)
{
    db::Attachment attachment = office().database.attach();
    for (auto _ : state) {
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions());
        db::Statement call =
            attachment.prepare(tx, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:DATA1, :DATA2, :LOKALNA)"));
        // The same period, with PLN as the local currency, is bound straight to the procedure's
        // parameters.
        call.set(QStringLiteral("DATA1"), QDate(kYear, 1, 1))
            .set(QStringLiteral("DATA2"), kToday)
            .set(QStringLiteral("LOKALNA"), QStringLiteral("PLN"));
        call.execute(tx);
        tx.commit();
    }
}

} // namespace

// Fixed iteration counts: twenty of each account rebuild and three of each year's recomputation.
BENCHMARK(AccountRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BareAccountRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(StocktakingApply)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareStocktakingApply)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Builds the shared office before any timing starts.
    office();
    return wx::bench::runBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        // The names are the bare function names, since none of these benchmarks takes arguments.
        if (const auto ratio = times.ratio("AccountRebuild", "BareAccountRebuild"))
            std::cout << "account rebuild / bare statements (50,000 operations): " << ratio->wall << " wall, "
                      << ratio->processor << " processor (target <= 1.3)\n";
        if (const auto ratio = times.ratio("StocktakingApply", "BareStocktakingApply"))
            std::cout << "stocktaking apply / bare procedure (100,000 transactions): " << ratio->wall << " wall, "
                      << ratio->processor << " processor (target <= 1.3)\n";
    });
}
