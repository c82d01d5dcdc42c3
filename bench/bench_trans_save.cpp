// One two-line retail transaction (a purchase and a sale) saved on the embedded
// engine, two ways, each on a database of its own:
// - TdmTransSave: through TdmTrans::Save, as the transaction window saves it,
//   under the program's database waiting window (its calls run aside);
// - DirectSave: the same statements and procedure calls issued straight through
//   the data-access layer in one write transaction, as plain calls: the desk's
//   lock and the closed-day check, the numbering, the header, the checks of
//   the desk's złoty and stock and of its carried days, the lines with their
//   bookings, and the day's shared rows booked last.
// The program prints the ratio of the two (target at most 1.3), in wall time
// and in the processor time of the whole process (the calls aside run on a
// thread of the data-access layer).

#include "CurrencyOffice.h"
#include "BenchmarkRatios.h"
#include "ProgramWaitWindow.h"
#include "support/OfficeDriver.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/retail/TdmTrans.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

namespace {

using wx::Money;
namespace db = wx::db;

const QDate kDay(2024, 6, 3);
const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");
constexpr double kBuyRate = 4.05;
constexpr double kSellRate = 4.41;
const Money kBuyQuantity = Money::fromUnits(10);
const Money kSellQuantity = Money::fromUnits(5);

// A database with the working day, desk 1 open, the bearer, plenty of PLN in
// the desk and of EUR in stock.
struct Office : wx::bench::CurrencyOffice {
    Office()
    {
        wx::test::LedgerModel model;
        wx::test::OfficeDriver office(attachment, model);
        office.openDay(kDay);
        office.openDeskDay(kDay, 1);
        wx::test::runCommitted(attachment, QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, BANK) values (0, 'OKAZICIEL', 0)"));
        office.saveCashDocument(kDay, 1, 1, Money::fromUnits(100000000), kDay);
        office.saveTransaction(kDay, 1, {{wx::test::kPurchase, kEur, Money::fromUnits(1000000), Money::fromUnits(4300000)}});
    }
};

void TdmTransSave(benchmark::State &state)
{
    Office office;
    wx::core::AttachedDatabase service(office.database.attach());
    QTemporaryDir appDir;
    wx::core::TAppParams params(appDir.path());
    params.Login().SetDeskNo(1);
    params.Login().SetWorkDate(kDay);
    params.Login().SetCashierId(3);
    params.Param(wx::core::param::kCashierSettlementEnabled).SetAsBoolean(true);
    const wx::bench::ProgramWaitWindow waitWindow;
    for (auto _ : state) {
        wx::trading::TdmTrans trans(service, params);
        trans.SetCustomerId(wx::trading::kBearerCustomerId);
        trans.AppendLine(wx::trading::LineKind::Purchase, kUsd, kBuyRate, kBuyQuantity);
        trans.AppendLine(wx::trading::LineKind::Sale, kEur, kSellRate, kSellQuantity);
        using SaveResult = wx::trading::TdmTrans::SaveResult;
        if (const SaveResult result = trans.Save(true); result != SaveResult::Saved)
            state.SkipWithError(result == SaveResult::LockConflict ? "lock conflict" : "refused");
    }
}

QVariant first(const db::Attachment &attachment, db::Transaction &tx, const QString &sql,
               const std::vector<std::pair<QString, QVariant>> &values)
{
    db::Statement statement = attachment.prepare(tx, sql);
    for (const auto &[name, value] : values)
        statement.set(name, value);
    db::ResultSet rows = statement.open(tx);
    const QVariant result = rows.next() ? rows.value(0) : QVariant();
    rows.close();
    return result;
}

void execute(const db::Attachment &attachment, db::Transaction &tx, const QString &sql,
             const std::vector<std::pair<QString, QVariant>> &values)
{
    db::Statement statement = attachment.prepare(tx, sql);
    for (const auto &[name, value] : values)
        statement.set(name, value);
    statement.execute(tx);
}

void storeLine(const db::Attachment &attachment, db::Transaction &tx, int number, int lp, qint64 link, int kind,
               const QString &currency, double rate, Money quantity)
{
    const Money value = Money::multiply(quantity, rate, 2);
    const qint64 trid = attachment.genId(tx, QStringLiteral("GEN_TRID"));
    execute(attachment, tx,
            QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC,"
                           " STATUS, NRKASJERA, TRID, BANK, NRKASY2, KOSZT2, KSR, LINKID) values (:DATA, 1, :N, :LP,"
                           " :R, :W, :C, :I, :V, 1, 3, :T, 0, 1, 0, 0, :L)"),
            {{"DATA", kDay}, {"N", number}, {"LP", lp}, {"R", kind}, {"W", currency}, {"C", rate},
             {"I", QVariant::fromValue(quantity)}, {"V", QVariant::fromValue(value)}, {"T", trid}, {"L", link}});
    db::ProcedureCall booking = attachment.procedure(kind == 1 ? QStringLiteral("N_ZAKUP_DEWIZ") : QStringLiteral("N_SPRZEDAZ_DEWIZ"));
    booking.set("DATA", kDay).set("WALUTA", currency).set("ILOSC", quantity).set("WARTOSC", value).set("TRID", trid);
    booking.set("ODLOZ", 1);
    booking.execute(tx);
    db::ProcedureCall desk = attachment.procedure(QStringLiteral("TRANSAKCJA_KASJERA"));
    desk.set("OK", 1).set("DATA", kDay).set("NRKASY", 1).set("RODZAJ", kind).set("WALUTA", currency);
    desk.set("ILOSC", quantity).set("WARTOSC", value).set("DEPOZYT", 0).execute(tx);
}

void DirectSave(benchmark::State &state)
{
    Office office;
    const db::Attachment &a = office.attachment;
    const db::TransactionOptions writing = db::TransactionOptions().readCommitted().readWrite().noWait();
    const QString carriedDays =
        QStringLiteral("select NRKASY, DATA, WALUTA, BZ from STANY_KASY where NRKASY = :NRKASY and DATA = :DATA union all"
                       " select s.NRKASY, s.DATA, s.WALUTA, s.BZ from N_KASA_PRZENIESIONE(:NRKASY, :DATA) p left join"
                       " STANY_KASY s on (s.NRKASY = p.DNIA_NRKASY and s.DATA = p.DNIA_DATA)");
    for (auto _ : state) {
        db::Transaction tx = a.startTransaction(writing);
        first(a, tx, QStringLiteral("select NRKASY from BLOKADY_KAS where NRKASY = :NRKASY with lock"), {{"NRKASY", 1}});
        first(a, tx, QStringLiteral("select STAN from DNI where DATA = :DATA"), {{"DATA", kDay}});
        const qint64 link = a.genId(tx, QStringLiteral("GEN_TRANS_LINK"));
        const int number = first(a, tx, QStringLiteral("select max(NRTRANS) from TRANSAKCJE where DATA = :DATA and NRKASY = 1"),
                                 {{"DATA", kDay}}).toInt() + 1;
        first(a, tx,
              QStringLiteral("select NRTRANS from TRANSAKCJE where DATA = :DATA and NRKASY = 1 and NRTRANS >= :N union"
                             " select NRTRANS from TRANSAKCJA_KLIENT where DATA = :DATA and NRKASY = 1 and NRTRANS >= :N"
                             " order by 1"),
              {{"DATA", kDay}, {"N", number}});
        first(a, tx, QStringLiteral("select IDKLIENTA, NAZWA, VATID from KLIENCI where IDKLIENTA = 0"), {});
        execute(a, tx,
                QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, VATID, IDKLIENTA, PRZELEW,"
                               " LINKID, GIIF, GIIF_ID) values (:DATA, 1, :N, 'OKAZICIEL', null, 0, 0, :L, 0, null)"),
                {{"DATA", kDay}, {"N", number}, {"L", link}});
        first(a, tx, QStringLiteral("select bz from stany_kasy where nrkasy = 1 and data = :data and waluta = 'PLN'"),
              {{"data", kDay}});
        first(a, tx, QStringLiteral("select BZ from STANY_KASY WHERE DATA = :DATA AND WALUTA = :WALUTA AND NRKASY = 1"),
              {{"DATA", kDay}, {"WALUTA", kEur}});
        first(a, tx, QStringLiteral("SELECT BZ_CALC FROM STANY WHERE DATA = :DATA AND WALUTA = :WALUTA"),
              {{"DATA", kDay}, {"WALUTA", kEur}});
        first(a, tx, carriedDays, {{"NRKASY", 1}, {"DATA", kDay}});
        storeLine(a, tx, number, 1, link, 1, kUsd, kBuyRate, kBuyQuantity);
        storeLine(a, tx, number, 2, link, 2, kEur, kSellRate, kSellQuantity);
        first(a, tx, carriedDays, {{"NRKASY", 1}, {"DATA", kDay}});
        a.procedure(QStringLiteral("N_KSIEGUJ_WSPOLNE")).execute(tx);
        tx.commit();
    }
}

} // namespace

BENCHMARK(DirectSave)->Unit(benchmark::kMicrosecond)->Iterations(2000)->MeasureProcessCPUTime();
BENCHMARK(TdmTransSave)->Unit(benchmark::kMicrosecond)->Iterations(2000)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    return wx::bench::runProgramBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        // Commits wait for the disk, which other work on the machine disturbs;
        // the processor time shows the program's own share.
        if (const auto ratio = times.ratio("TdmTransSave", "DirectSave"))
            std::cout << "TdmTrans::Save / direct statements: " << ratio->wall << " wall, " << ratio->processor
                      << " processor (target <= 1.3)\n";
    });
}
