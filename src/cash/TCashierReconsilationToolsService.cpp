/*
 * Recomputes a desk's STANY_KASY turnover columns from sums over TRANSAKCJE, KASA and TRANSFERY,
 * and opens or re-opens desk days. Each public method hands its work to change. change runs the
 * work in a write transaction after the closed-working-day check of its dates, commits, and
 * retries while another desk holds the rows. Inside, recalculateDesk sends each currency row to
 * recalculatePln or recalculateCurrency, and both end in store, which adds the transfer sums and
 * writes the row. The database comes through the TSqlDataHelper base; m_workDate feeds the guard.
 */
#include "src/cash/TCashierReconsilationToolsService.h"

#include "lib/base/AppLog.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskDayOpening.h"

namespace wx::cash {

namespace {

// The currency is a bound parameter like the others.
const QString kTransactionsSql = QStringLiteral(
    "select sum(ilosc) as sumai, sum(wartosc) as suma from transakcje where rodzaj=:rodzaj and status=1 and "
    "nrkasy2=:nrkasy2 and data=:data and waluta=:waluta");
// No currency filter: the local currency's ZAK and SPR are the summed WARTOSC of all the day's
// transactions of the kind on the desk, whatever their currency.
const QString kPlnTransactionsSql = QStringLiteral(
    "select sum(wartosc) as suma from transakcje where rodzaj=:rodzaj and status=1 and nrkasy2=:nrkasy2 and "
    "data=:data");
// Received transfers are those naming the desk as NRKASY2, sent ones those naming it as NRKASY1;
// store writes them as TRP and TRW.
const QString kReceivedSql =
    QStringLiteral("select sum(kwota) as test from transfery where nrkasy2 = :nrkasy and data = :data and waluta = :waluta");
const QString kSentSql =
    QStringLiteral("select sum(kwota) as test from transfery where nrkasy1 = :nrkasy and data = :data and waluta = :waluta");
// Only counted documents (STATUS = 1), one sum per RODZAJ; recalculatePln takes 1 as KP and 2 as
// KW and ignores the rest.
const QString kDocumentsSql = QStringLiteral(
    "select rodzaj, sum(kwota) as test from kasa where nrkasy = :nrkasy and data = :data and status = 1 group by rodzaj");
// A carried opening is put right too, by the engine's one rule of the day it
// comes from (N_KASA_OTWARCIE); a typed or uncarried opening stays as it is.
const QString kUpdateSql = QStringLiteral(
    "UPDATE STANY_KASY SET ZAK = :ZAK, SPR = :SPR, KP = :KP, KW = :KW, TRP = :TRP, TRW = :TRW, "
    "BO = N_KASA_OTWARCIE(NRKASY, DATA, WALUTA) WHERE NRKASY = :NRKASY AND DATA = :DATA AND WALUTA = :WALUTA");
// Only currencies the desk's day already has rows for are recomputed; no row is created.
const QString kCurrenciesSql =
    QStringLiteral("select WALUTA from stany_kasy where nrkasy = :nrkasy and data = :data");
// Every working day from the date on, ascending, the given date included when it is one.
const QString kWorkDaysSql = QStringLiteral("select DATA from DNI where DATA >= :D order by DATA");
const QString kDeskCashierSql = QStringLiteral("SELECT IDKASJERA FROM DNI_KASY WHERE DATA = :D AND NRKASY = :K");

// A SUM over no rows is Null and becomes zero, so a kind with no bookings stores 0.
Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

TCashierReconsilationToolsService::TCashierReconsilationToolsService(core::IDatabase &database, const QDate &workDate)
    : TSqlDataHelper(database), m_workDate(workDate)
{
}

// The guard is built once; every try opens a new write scope, runs the guard's check of all dates
// for the desk inside it before the work, and commits only after the work returns, so a refusal or
// an exception commits nothing.
std::optional<QString> TCashierReconsilationToolsService::change(int desk, const QList<QDate> &dates,
                                                                 const QString &notDone, const QString &context,
                                                                 const Work &work)
{
    const core::ClosedWorkDayGuard guard(Database(), m_workDate);
    const auto once = [&]() -> std::optional<QString> {
        core::WriteScope scope(Database(), {this});
        if (const auto closed = guard.Check(scope.Transaction(), dates, {desk}))
            return core::ClosedWorkDayRefusal(*closed);
        work(scope.Transaction());
        scope.Commit();
        return std::nullopt;
    };
    try {
        // Another desk booking into the desk's rows for a moment: again at once.
        return core::SaveRetryingAnotherDesksWork(once);
    } catch (const std::exception &e) {
        // Reached when the retries ran out or another error was thrown: it is logged under the
        // caller's context, and only another desk's hold is turned into the lock-conflict wait and
        // the caller's not-done message.
        LogException(nullptr, e, context);
        if (!core::IsAnotherDesksWork(e))
            throw;
        core::ShowDeadlockWait();
        return notDone;
    }
}

Money TCashierReconsilationToolsService::sum(const QString &sql, const core::SqlParams &params)
{
    return moneyOf(SelectValue(sql, params));
}

// Callers pass the booked sums; the transfer sums are read here so each recompute stores all six
// columns together, and the UPDATE also resets BO through N_KASA_OTWARCIE.
void TCashierReconsilationToolsService::store(db::Transaction &transaction, int desk, const QString &currency,
                                              const QDate &date, Money zak, Money spr, Money kp, Money kw)
{
    const core::SqlParams transfer{{QStringLiteral("nrkasy"), desk},
                                   {QStringLiteral("data"), date},
                                   {QStringLiteral("waluta"), currency}};
    const Money trp = sum(kReceivedSql, transfer);
    const Money trw = sum(kSentSql, transfer);
    ExecSQL(transaction, kUpdateSql,
            {{QStringLiteral("ZAK"), QVariant::fromValue(zak)},
             {QStringLiteral("SPR"), QVariant::fromValue(spr)},
             {QStringLiteral("KP"), QVariant::fromValue(kp)},
             {QStringLiteral("KW"), QVariant::fromValue(kw)},
             {QStringLiteral("TRP"), QVariant::fromValue(trp)},
             {QStringLiteral("TRW"), QVariant::fromValue(trw)},
             {QStringLiteral("NRKASY"), desk},
             {QStringLiteral("DATA"), date},
             {QStringLiteral("WALUTA"), currency}});
}

// Transaction kinds map to columns as 1 to ZAK, 2 to SPR, 5 to KP and 6 to KW; store takes kp
// before kw.
void TCashierReconsilationToolsService::recalculateCurrency(db::Transaction &transaction, int desk,
                                                            const QString &currency, const QDate &date)
{
    const auto kind = [&](int rodzaj) {
        return sum(kTransactionsSql, {{QStringLiteral("rodzaj"), rodzaj},
                                      {QStringLiteral("nrkasy2"), desk},
                                      {QStringLiteral("data"), date},
                                      {QStringLiteral("waluta"), currency}});
    };
    const Money zak = kind(1);
    const Money spr = kind(2);
    const Money kw = kind(6);
    const Money kp = kind(5);
    store(transaction, desk, currency, date, zak, spr, kp, kw);
}

// Unlike a currency, KP and KW come from the cash documents, not from transactions; a kind missing
// from the grouped result keeps zero. The row written is the local currency's.
void TCashierReconsilationToolsService::recalculatePln(db::Transaction &transaction, int desk, const QDate &date)
{
    const auto kind = [&](int rodzaj) {
        return sum(kPlnTransactionsSql,
                   {{QStringLiteral("rodzaj"), rodzaj}, {QStringLiteral("nrkasy2"), desk}, {QStringLiteral("data"), date}});
    };
    const Money zak = kind(1);
    const Money spr = kind(2);
    Money kp;
    Money kw;
    for (const db::Row &row :
         SelectRows(kDocumentsSql, {{QStringLiteral("nrkasy"), desk}, {QStringLiteral("data"), date}})) {
        const int rodzaj = row.value(0).toInt();
        if (rodzaj == 1)
            kp = moneyOf(row.value(1));
        else if (rodzaj == 2)
            kw = moneyOf(row.value(1));
    }
    store(transaction, desk, core::TAppParams::GetLocalCurrency(), date, zak, spr, kp, kw);
}

void TCashierReconsilationToolsService::recalculateDesk(db::Transaction &transaction, int desk, const QDate &date)
{
    const QString local = core::TAppParams::GetLocalCurrency();
    for (const db::Row &row :
         SelectRows(kCurrenciesSql, {{QStringLiteral("nrkasy"), desk}, {QStringLiteral("data"), date}})) {
        // Trimmed before the comparison so a padded code still matches the local currency and
        // takes the PLN path.
        const QString currency = row.value(0).toString().trimmed();
        if (currency == local)
            recalculatePln(transaction, desk, date);
        else
            recalculateCurrency(transaction, desk, currency, date);
    }
}

void TCashierReconsilationToolsService::createDeskDay(db::Transaction &transaction, int desk, int cashier,
                                                      const QDate &date)
{
    core::DeskDayOpening opening;
    opening.date = date;
    opening.desk = desk;
    // no cashier (0): the day keeps the one it has
    opening.cashier = cashier > 0 ? QVariant(cashier) : QVariant();
    opening.always = true;
    opening.again = true;
    // Runs inside the caller's transaction, so the opening is committed only together with the
    // rest of the work change wraps.
    core::OpenDeskDayIn(Database(), transaction, opening);
}

std::optional<QString> TCashierReconsilationToolsService::RecalculateCurrency(int desk, const QString &currency,
                                                                              const QDate &date)
{
    return change(desk, {date}, kNotRecalculated, QStringLiteral("TRozliczeniaKasjeraForm.Aktualizacja"),
                  [&](db::Transaction &transaction) { recalculateCurrency(transaction, desk, currency, date); });
}

std::optional<QString> TCashierReconsilationToolsService::RecalculatePln(int desk, const QDate &date)
{
    return change(desk, {date}, kNotRecalculated, QStringLiteral("TRozliczeniaKasjeraForm.Aktualizacja"),
                  [&](db::Transaction &transaction) { recalculatePln(transaction, desk, date); });
}

std::optional<QString> TCashierReconsilationToolsService::RecalculateDesk(int desk, const QDate &date)
{
    return change(desk, {date}, kNotRecalculated, QStringLiteral("TRozliczeniaKasjeraForm.Przelicz"),
                  [&](db::Transaction &transaction) { recalculateDesk(transaction, desk, date); });
}

std::optional<QString> TCashierReconsilationToolsService::RecalculateFrom(int desk, const QDate &date)
{
    // The working days are read before change so the guard checks every one of them, not only the
    // first.
    const QList<db::Row> days = SelectRows(kWorkDaysSql, {{QStringLiteral("D"), date}});
    QList<QDate> dates;
    for (const db::Row &day : days)
        dates.append(day.value(0).toDate());
    return change(desk, dates, kNotRecalculated, QStringLiteral("TRozliczeniaKasjeraForm.Aktualizacja"),
                  [&](db::Transaction &transaction) {
                      // One transaction for all days, in ascending order: each day is re-opened,
                      // then only its local-currency row recomputed; other currencies are left as
                      // they were.
                      for (const QDate &d : dates) {
                          // A missing DNI_KASY row or a Null cashier converts to 0, which
                          // createDeskDay passes on as Null so the day keeps its cashier.
                          const int cashier =
                              SelectValue(kDeskCashierSql, {{QStringLiteral("D"), d}, {QStringLiteral("K"), desk}})
                                  .toInt();
                          createDeskDay(transaction, desk, cashier, d);
                          recalculatePln(transaction, desk, d);
                      }
                  });
}

std::optional<QString> TCashierReconsilationToolsService::CreateDeskDay(int desk, int cashier, const QDate &date)
{
    // Here nothing done means the opening was not taken, hence kOpeningNotTaken instead of
    // kNotRecalculated.
    return change(desk, {date}, kOpeningNotTaken, QStringLiteral("TRozliczeniaKasjeraForm.StanPoczatkowy"),
                  [&](db::Transaction &transaction) { createDeskDay(transaction, desk, cashier, date); });
}

// Returns the service through the interface, owned by the caller.
std::unique_ptr<ICashierReconsilationTools> CreateCashierReconsilationTools(core::IDatabase &database,
                                                                            const QDate &workDate)
{
    return std::make_unique<TCashierReconsilationToolsService>(database, workDate);
}

} // namespace wx::cash
