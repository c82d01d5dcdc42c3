// The stock and cash engine on the embedded engine:
// - BookPurchaseLine: one purchase line saved as the program saves it (the
//   customer header, the line, its stock and desk bookings, the commit);
// - RecalculateYear: N_AKTUALIZUJ_OKRES over a year of 100,000 transactions in
//   20 currencies, with four desks open every day;
// - OpenDay/1 and OpenDay/5: a new working day with its four desk days, after
//   one and after five years of history. The program prints the ratio of the
//   two, which should stay near 1: opening a day must not grow with the history.

#include "BenchmarkRatios.h"
#include "lib/base/Money.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <memory>

namespace {

using wx::Money;
namespace db = wx::db;

// The codes are built as 'C' plus the index padded to two digits, so they run C00..C19. addDays
// picks each line's currency as mod(t * 7, kCurrencies), so its lines only name codes created here
// while both use this same constant.
constexpr int kCurrencies = 20;
// Each working day gets this many desk days. Its lines are spread over desks 1..kDesks by mod(n,
// kDesks) + 1, so NRTRANS counts within the day, not within one desk.
constexpr int kDesks = 4;
// RecalculateYear spreads this over 262 working days, rounding up: (100000 + 261) / 262 = 382
// lines a day, so 382 * 262 = 100,084 lines in all.
constexpr int kTransactionsPerYear = 100000;

// Each statement runs in its own transaction and is committed at once, so later steps and other
// attachments see its rows. A DbError thrown by execute skips the commit and reaches the
// benchmark's catch.
void run(const db::Attachment &attachment, const QString &sql)
{
    db::Transaction tx = attachment.startTransaction();
    attachment.prepare(tx, sql).execute(tx);
    tx.commit();
}

// PLN and 20 currencies C00..C19.
void addCurrencies(const db::Attachment &attachment)
{
    // PLN is the one local currency (LOKALNA = 1) with TABELA 0. C00..C19 get TABELA 1..20 from :i
    // + 1.
    run(attachment, QStringLiteral(
        "execute block as declare i integer = 0; begin"
        "  insert into WALUTY (WALUTA, NAZWA, LOKALNA, ODDNIA, TABELA) values ('PLN', 'PLN', 1, '2000-01-01', 0);"
        "  while (i < %1) do begin"
        "    insert into WALUTY (WALUTA, NAZWA, LOKALNA, ODDNIA, TABELA) values ('C' || lpad(:i, 2, '0'), 'C', 0, '2000-01-01', :i + 1);"
        "    i = i + 1;"
        "  end "
        "end").arg(kCurrencies));
}

// Working days (Monday to Friday) from `from` to `to`, each with its desk days;
// `perDay` purchase and sale lines stored on each day, booked afterwards by
// one recalculation.
void addDays(const db::Attachment &attachment, const QDate &from, const QDate &to, int perDay)
{
    // On each day other than Sunday (0) and Saturday (6), the open day (STAN 1) is closed to STAN
    // 2 before the new DNI row, so only the newest day stays open. Then its desk days are created
    // and perDay lines stored. Example for t = 3: kind 2 (every third TRID is kind 2), currency
    // C01 (21 mod 20), quantity 13, value 53.3. With perDay 0 only days and desk days are made.
    run(attachment, QStringLiteral(
        "execute block as"
        "  declare d date = '%1'; declare n integer; declare k integer; declare t bigint = 0;"
        "begin"
        "  while (d <= '%2') do begin"
        "    if (extract(weekday from d) not in (0, 6)) then begin"
        "      update DNI set STAN = 2 where STAN = 1;"
        "      insert into DNI (DATA, NRKASY, STAN, CM) values (:d, 1, 1, 2);"
        "      k = 1;"
        "      while (k <= %4) do begin"
        "        execute procedure UTWORZ_DZIEN_KASY(:d, :k, 1, 1, 0);"
        "        k = k + 1;"
        "      end"
        "      n = 0;"
        "      while (n < %3) do begin"
        "        t = gen_id(GEN_TRID, 1); k = mod(n, %4) + 1;"
        "        insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, STATUS,"
        "                                NRKASJERA, TRID, BANK, NRKASY2, KOSZT2, KSR, LINKID)"
        "          values (:d, :k, :n + 1, 1, iif(mod(:t, 3) = 0, 2, 1), 'C' || lpad(mod(:t * 7, %5), 2, '0'), 4.1,"
        "                  10 + mod(:t, 50), (10 + mod(:t, 50)) * 4.1, 1, 1, :t, 0, :k, 0, 0, :t);"
        "        n = n + 1;"
        "      end"
        "    end"
        "    d = d + 1;"
        "  end "
        "end").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)).arg(perDay).arg(kDesks).arg(kCurrencies));
    // The lines are stored unbooked. This single recalculation over the same range books them all,
    // with PLN as the local currency, after the inserts are committed.
    run(attachment, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES('%1', '%2', 'PLN')")
                        .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
}

// Databases shared by the runs of one benchmark, built on first use.
struct Office {
    // Declared before attachment, so the attachment is destroyed first, members being destroyed in
    // reverse order.
    wx::test::TestDatabase database;
    db::Attachment attachment;
};

// Offices are kept for the whole process, keyed by name, so each distinct name is a separate
// database; OpenDay uses history1 and history5. Only the first call for a name runs build, and
// later calls ignore the build they pass.
Office &office(const QString &name, const std::function<void(const db::Attachment &)> &build)
{
    static std::map<QString, std::unique_ptr<Office>> offices;
    auto &slot = offices[name];
    if (!slot) {
        slot = std::make_unique<Office>();
        slot->attachment = slot->database.attach();
        build(slot->attachment);
    }
    return *slot;
}

void BookPurchaseLine(benchmark::State &state)
{
    // Any DbError, in setup or in the loop, ends the benchmark as skipped with the database's
    // message.
    try {
        // 2024-03-04 is a Monday, so addDays gives it a day and four desk days but no lines.
        const QDate day(2024, 3, 4);
        const db::Attachment &attachment = office(QStringLiteral("booking"), [&](const db::Attachment &a) {
                                               addCurrencies(a);
                                               addDays(a, day, day, 0);
                                           }).attachment;
        // The statements are prepared once in this transaction. The same Transaction object is
        // started again in every iteration.
        db::Transaction tx = attachment.transaction();
        tx.start();
        db::Statement header = attachment.prepare(
            tx, QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, IDKLIENTA, PRZELEW, LINKID, GIIF)"
                               " values (:D, 1, :N, 'OKAZICIEL', 0, 0, :L, 0)"));
        db::Statement line = attachment.prepare(
            tx, QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC,"
                               " STATUS, NRKASJERA, TRID, BANK, NRKASY2, KOSZT2, KSR, LINKID)"
                               " values (:D, 1, :N, 1, 1, 'C07', 4.1, :I, :W, 1, 1, :T, 0, 1, 0, 0, :L)"));
        // Gives the next transaction number at desk 1 for the day, 1 on an empty day. Each
        // iteration commits, so successive iterations get 1, 2, 3 and so on.
        db::Statement number = attachment.prepare(
            tx, QStringLiteral("select coalesce(max(NRTRANS), 0) + 1 from TRANSAKCJE where DATA = :D and NRKASY = 1"));
        tx.commit();
        db::ProcedureCall stock = attachment.procedure(QStringLiteral("N_ZAKUP_DEWIZ"));
        db::ProcedureCall desk = attachment.procedure(QStringLiteral("TRANSAKCJA_KASJERA"));
        // 100 units for 410 matches the line's price of 4.1.
        const Money quantity = Money::fromUnits(100);
        const Money value = Money::fromUnits(410);
        for (auto _ : state) {
            tx.start();
            // The link joins the header and its line through LINKID. The TRID ties the line to its
            // stock booking.
            const qint64 link = attachment.genId(tx, QStringLiteral("GEN_TRANS_LINK"));
            const qint64 trid = attachment.genId(tx, QStringLiteral("GEN_TRID"));
            db::ResultSet next = number.set("D", day).open(tx);
            // coalesce makes the query return one row even on an empty day.
            next.next();
            const int n = next.value(0).toInt();
            next.close();
            header.set("D", day).set("N", n).set("L", link).execute(tx);
            line.set("D", day).set("N", n).set("I", quantity).set("W", value).set("T", trid).set("L", link).execute(tx);
            // The stock and desk bookings go into the same transaction as the header and line, so
            // each timed iteration covers the whole save up to the commit.
            stock.set("DATA", day).set("WALUTA", QStringLiteral("C07")).set("ILOSC", quantity).set("WARTOSC", value).set("TRID", trid);
            stock.execute(tx);
            desk.set("OK", 1).set("DATA", day).set("NRKASY", 1).set("RODZAJ", 1).set("WALUTA", QStringLiteral("C07"));
            desk.set("ILOSC", quantity).set("WARTOSC", value).set("DEPOZYT", 0).execute(tx);
            tx.commit();
        }
    } catch (const db::DbError &e) {
        state.SkipWithError(e.what());
    }
}

void RecalculateYear(benchmark::State &state)
{
    try {
        // This gives 382 lines a day, 100,084 in total.
        const int workingDays = 262; // Monday to Friday of 2024
        const db::Attachment &attachment = office(QStringLiteral("year"), [&](const db::Attachment &a) {
                                               addCurrencies(a);
                                               addDays(a, QDate(2024, 1, 1), QDate(2024, 12, 31),
                                                       (kTransactionsPerYear + workingDays - 1) / workingDays);
                                           }).attachment;
        // Each run is rolled back with timing paused, so every run recalculates the same state
        // that addDays built and booked once.
        for (auto _ : state) {
            db::Transaction tx = attachment.startTransaction();
            attachment.procedure(QStringLiteral("N_AKTUALIZUJ_OKRES"))
                .set("DATA1", QDate(2024, 1, 1))
                .set("DATA2", QDate(2024, 12, 31))
                .set("LOKALNA", QStringLiteral("PLN"))
                .execute(tx);
            state.PauseTiming();
            tx.rollback();
            state.ResumeTiming();
        }
        // Records the actual line count (100,084, not kTransactionsPerYear). It is read after the
        // timed loop in a reading transaction.
        state.counters["transactions"] = double(
            [&] {
                db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
                db::Statement q = attachment.prepare(tx, QStringLiteral("select count(*) from TRANSAKCJE"));
                db::ResultSet rows = q.open(tx);
                rows.next();
                return rows.value(0).toLongLong();
            }());
    } catch (const db::DbError &e) {
        state.SkipWithError(e.what());
    }
}

// A new working day after `years` years of history, rolled back after each run.
void OpenDay(benchmark::State &state)
{
    try {
        // The range is 1 or 5. With 5, the history runs from 2020-01-01 to 2024-12-31 with four
        // lines per working day.
        const int years = int(state.range(0));
        const QDate last(2024, 12, 31);
        const db::Attachment &attachment = office(QStringLiteral("history%1").arg(years), [&](const db::Attachment &a) {
                                               addCurrencies(a);
                                               addDays(a, QDate(last.year() - years + 1, 1, 1), last, 4);
                                           }).attachment;
        // 2025-01-02 is a Thursday, the first working day after the history.
        const QDate day(2025, 1, 2);
        for (auto _ : state) {
            db::Transaction tx = attachment.startTransaction();
            // Repeats addDays's per-day steps: close the open day, add the day, then create each
            // desk day with the same arguments 1, 1, 0.
            attachment.prepare(tx, QStringLiteral("update DNI set STAN = 2 where STAN = 1")).execute(tx);
            attachment.prepare(tx, QStringLiteral("insert into DNI (DATA, NRKASY, STAN, CM) values (:D, 1, 1, 2)"))
                .set("D", day)
                .execute(tx);
            for (int desk = 1; desk <= kDesks; ++desk)
                attachment.procedure(QStringLiteral("UTWORZ_DZIEN_KASY"))
                    .set("DZIEN", day)
                    .set("NRKASY", desk)
                    .set("IDKASJERA", 1)
                    .set("ZAWSZE", 1)
                    .set("AKTUALIZACJA", 0)
                    .execute(tx);
            // The rollback is not timed, so every run opens the same day against unchanged
            // history.
            state.PauseTiming();
            tx.rollback();
            state.ResumeTiming();
        }
    } catch (const db::DbError &e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BookPurchaseLine)->Unit(benchmark::kMicrosecond);
// The recalculation is slow, so it is fixed at three runs.
BENCHMARK(RecalculateYear)->Unit(benchmark::kMillisecond)->Iterations(3);
// These arguments name the runs "OpenDay/1" and "OpenDay/5", the names main looks up.
BENCHMARK(OpenDay)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wx::bench::runBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        // The ratio is printed only when it is present, that is, when both runs were reported.
        if (const auto ratio = times.ratio("OpenDay/5", "OpenDay/1"))
            std::cout << "Opening a day after 5 years / after 1 year of history: " << ratio->wall
                      << " (target near 1)\n";
    });
}
