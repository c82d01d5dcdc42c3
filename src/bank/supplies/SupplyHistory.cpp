/*
 * Loads and changes the history of supplies and outflows. It reads a day's lines of kinds 5 and 6
 * with their cashier, fiscal record and customer, and a line's settlements. Cancel, delete, price
 * correction and currency correction each run in one write transaction, which runs again when
 * another desk holds the rows. Each of these refuses on a closed working day or on settlements and
 * recalculates every bank account whose operations it touched. Cancel and both corrections also
 * bracket the change with DeskHoldingGuard: Remember before the change, the recomputation, then
 * Holds, with the refusal read after the rollback through told.
 */
#include "src/bank/supplies/SupplyHistory.h"

#include "lib/base/AppLog.h"
#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/supplies/SqlRunner.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/helpers/AmountRounding.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/sql/SaveLabel.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/data/SaveAmountText.h"

#include <cmath>
#include <set>

namespace wx::bank {

namespace {

// Left joins keep lines that have no cashier or customer row. The fiscal id is the first
// FISCAL_LOG row of the same date, desk and document number. The ordering keeps the lines of one
// document together.
const QString kDaySql = QStringLiteral(
    "select t.DATA, t.NRKASY, t.NRTRANS, t.LP, t.RODZAJ, t.WALUTA, t.CENA1, t.ILOSC, t.WARTOSC, t.STATUS, "
    "t.NRKASJERA, t.TRID, t.BANK, t.KSR, t.KOSZT2, t.NRKASY2, t.LINKID, k.NAZWA as KASJER, "
    "(select first 1 f.ID from FISCAL_LOG f where f.DATA = t.DATA and f.NRKASY = t.NRKASY and f.NRTRANS = t.NRTRANS) "
    "as FISCALID, h.NAZWA as KLIENT, h.IDKLIENTA, h.VATID, h.BANK as HBANK, c.NAZWA as KLIENT_NAZWA from TRANSAKCJE t "
    "left join KASJERZY k on (k.IDKASJERA = t.NRKASJERA) left join TRANSAKCJA_KLIENT h on (h.DATA = t.DATA and h.NRKASY = "
    "t.NRKASY and h.NRTRANS = t.NRTRANS) left join KLIENCI c on (c.IDKLIENTA = h.IDKLIENTA) where t.DATA = :DATA and "
    "t.RODZAJ in (5, 6) order by t.DATA, t.NRKASY, t.NRTRANS, t.LP");
// Gathers the accounts of every line sharing the link; distinct means each account is recalculated
// only once.
const QString kAccountsOfLinkSql = QStringLiteral(
    "select distinct o.IDKONTA from KONTO_OPERACJE o join TRANSAKCJE t on (t.TRID = o.TRID) where t.LINKID = :L");
// Counts settlements over all lines of the link, so a settlement on any one line refuses the whole
// operation.
const QString kSettlementsOfLinkSql = QStringLiteral(
    "select count(*) from ROZLICZENIA r join TRANSAKCJE t on (t.TRID = r.TRID) where t.LINKID = :L");

// Binds each parameter by name and collects the first column as account ids. The set removes
// duplicates, and an empty result gives an empty set, so nothing is recalculated.
std::set<int> accountsOf(core::IDatabase &database, db::Transaction &transaction, const QString &sql,
                         const core::SqlParams &params)
{
    db::Statement query = database.NewQuery(transaction, sql);
    for (const auto &[name, value] : params)
        query.set(name, value);
    db::ResultSet rows = query.open(transaction);
    std::set<int> accounts;
    while (rows.next())
        accounts.insert(rows.value(0).toInt());
    return accounts;
}

// Runs `work` in one write transaction, committed when done. Another desk
// holding the rows for a moment runs the whole work again at once, as a save
// runs again; when it holds them through every try it is told, not raised.
template <typename Work>
HistoryOutcome inWriteTransaction(core::IDatabase &database, const QString &context, Work work)
{
    // Each attempt opens a fresh WriteScope, so a repeated run starts clean. An outcome with done
    // false is rolled back, which discards everything the attempt wrote, including the engine
    // procedures' changes.
    try {
        return core::SaveRetryingAnotherDesksWork([&] {
            core::WriteScope scope(database);
            HistoryOutcome outcome = work(scope.Transaction());
            if (outcome.done)
                scope.Commit();
            else
                scope.Rollback();
            return outcome;
        });
    } catch (const std::exception &e) {
        LogException(nullptr, e, context);
        // Only the other-desk conflict that survives every try becomes an outcome. Every other
        // exception is logged and raised again.
        if (core::IsAnotherDesksWork(e))
            return {false, kHistoryLockConflict};
        throw;
    }
}

// Holds the desks the change moves (ClosedWorkDayGuard); the refusal when the
// change is of the session's working day, which another desk has closed.
std::optional<HistoryOutcome> refusedOnClosedDay(core::IDatabase &database, const core::TAppParams &params,
                                                 db::Transaction &transaction,
                                                 const QList<core::DeskHoldingGuard::DeskDay> &desks)
{
    // CheckDeskDays returns the closed desk day it found, and the refusal message is built from
    // it.
    if (const auto closed =
            core::ClosedWorkDayGuard(database, params.Login().WorkDate()).CheckDeskDays(transaction, desks))
        return HistoryOutcome{false, core::ClosedWorkDayRefusal(*closed)};
    return std::nullopt;
}

// The desks and days whose rows a line moves: its own desk (NRKASY2) and
// those of the cash documents that paid for it.
QList<core::DeskHoldingGuard::DeskDay> deskDaysOfLine(core::IDatabase &database, db::Transaction &transaction,
                                                     qint64 trid)
{
    // The union drops duplicate rows, so a line paid from its own desk on its own day is listed
    // once. The currencies are left empty here.
    QList<core::DeskHoldingGuard::DeskDay> desks;
    db::Statement query = database.NewQuery(
        transaction, QStringLiteral("select NRKASY2, DATA from TRANSAKCJE where TRID = :TRID union select NRKASY, DATA "
                                    "from KASA where TRID = :TRID"));
    query.set(QStringLiteral("TRID"), trid);
    db::ResultSet rows = query.open(transaction);
    while (rows.next())
        desks.append({rows.value(0).toInt(), rows.value(1).toDate(), {}});
    return desks;
}

// The set guarantees each account is recalculated once, whatever number of operations it had.
void recalculate(core::IDatabase &database, db::Transaction &transaction, const std::set<int> &accounts)
{
    TBankAccountUpdate update(database);
    for (int account : accounts)
        update.Recalculate(transaction, account);
}

struct LineRow {
    QDate date;
    QString currency;
    Money quantity;
    int kind = 0;
    int status = 0;
    int desk = 0; // NRKASY2: the desk whose till the line moves
};

// Returns nothing when the line is gone. The currency is trimmed before it is used in the
// corrections' statements and recomputations.
std::optional<LineRow> readLine(core::IDatabase &database, db::Transaction &transaction, qint64 trid)
{
    db::Statement query = database.NewQuery(
        transaction,
        QStringLiteral("select DATA, WALUTA, ILOSC, RODZAJ, STATUS, NRKASY2 from TRANSAKCJE where TRID = :TRID"));
    query.set(QStringLiteral("TRID"), trid);
    db::ResultSet rows = query.open(transaction);
    if (!rows.next())
        return std::nullopt;
    return LineRow{rows.value(0).toDate(), rows.value(1).toString().trimmed(), rows.value(2).value<Money>(),
                   rows.value(3).toInt(),          rows.value(4).toInt(),              rows.value(5).toInt()};
}

// A change the guard refused says which desk and how much it holds.
HistoryOutcome told(HistoryOutcome outcome, const core::DeskHoldingGuard &guard)
{
    // A refusal exists only when the guard's last Holds failed. Refusals raised before the guard
    // was consulted, such as a closed day or settlements, keep their own message.
    if (!outcome.done)
        if (const std::optional<QString> refusal = guard.Refusal())
            outcome.message = *refusal;
    return outcome;
}

// Stocks of the currency, the funds and the desk rows from the day on.
void recomputeFrom(SqlRunner &sql, db::Transaction &transaction, const QDate &date, const QString &currency)
{
    // An empty DATA2 is passed with the start day. This must run after the line's change and
    // before Holds, so the desk rows the guard reads again already show the change.
    sql.Proc(transaction, QStringLiteral("N_AKTUALIZUJ_OKRES_WALUTY"),
             {{QStringLiteral("DATA1"), date},
              {QStringLiteral("DATA2"), QVariant()},
              {QStringLiteral("WALUTA"), currency},
              {QStringLiteral("LOKALNA"), core::TAppParams::GetLocalCurrency()}});
}

// Returned when the line is gone or, for a price correction, is not a kind 5 line with status 1.
const HistoryOutcome kNoSuchOperation{false, QStringLiteral("Tej operacji nie ma już w bazie danych.")};

} // namespace

// Compares in millionths so float noise does not decide the case. Example: old price 4.0 gives
// 4000000 and new price 4.2 gives 4200000. Then 200000·100 = 20000000 is not greater than
// 5·4000000, so exactly 5% does not ask, while 4.2001 does. An old price that is not positive
// never asks.
bool PriceChangeAsks(double oldPrice, double newPrice)
{
    const long long oldMillionths = std::llround(oldPrice * 1e6);
    const long long newMillionths = std::llround(newPrice * 1e6);
    if (oldMillionths <= 0)
        return false;
    return std::llabs(oldMillionths - newMillionths) * 100 > 5 * oldMillionths;
}

// A zero old price gives 0 instead of dividing by zero. Example: 4.0 to 4.2 gives 5.
double PriceChangePercent(double oldPrice, double newPrice)
{
    return oldPrice == 0 ? 0 : std::fabs(oldPrice - newPrice) * 100 / oldPrice;
}

db::RowSet SupplyHistory::LoadDay(const QDate &date)
{
    db::RowSet list;
    core::TSqlDataHelper(m_database).SelectToMemData(kDaySql, {{QStringLiteral("DATA"), date}}, list);
    return list;
}

db::RowSet SupplyHistory::Settlements(qint64 trid)
{
    db::RowSet list;
    core::TSqlDataHelper(m_database).SelectToMemData(
        QStringLiteral("select * from ROZLICZENIA where TRID = :TRID order by DATA, ID"), {{QStringLiteral("TRID"), trid}},
        list);
    return list;
}

// The order matters. The link's desk days are found first, then the closed-day and settlement
// refusals are checked, and Remember runs before the engine cancels. This way the guard's
// before-rows precede any change.
HistoryOutcome SupplyHistory::Cancel(qint64 linkId)
{
    const core::SaveLabel saving(QStringLiteral("anulowanie zasilenia lub odprowadzenia"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 data::StoredLinkText(m_database, linkId));
    core::DeskHoldingGuard guard(m_database, m_params);
    return told(inWriteTransaction(m_database, QStringLiteral("Anuluj()"), [&](db::Transaction &transaction) {
        const QList<core::DeskHoldingGuard::DeskDay> desks = core::DeskDaysOfLink(m_database, transaction, linkId);
        if (const std::optional<HistoryOutcome> refused = refusedOnClosedDay(m_database, m_params, transaction, desks))
            return *refused;
        if (core::FirstValueIn(m_database, transaction, kSettlementsOfLinkSql, {{QStringLiteral("L"), linkId}}).toLongLong()
            > 0)
            return HistoryOutcome{false, kHasSettlements};
        guard.Remember(transaction, desks);
        SqlRunner sql(m_database);
        sql.Proc(transaction, QStringLiteral("N_ANULUJ_TRANS"),
                 {{QStringLiteral("LINKID"), linkId}, {QStringLiteral("LOKALNA"), core::TAppParams::GetLocalCurrency()}});
        // The engine leaves the bank side alone: the operation's account movements stop counting here.
        const std::set<int> accounts = accountsOf(m_database, transaction, kAccountsOfLinkSql, {{QStringLiteral("L"), linkId}});
        sql.Exec(transaction,
                 QStringLiteral("update KONTO_OPERACJE set STATUS = 0 where TRID in (select TRID from TRANSAKCJE where "
                                "LINKID = :L)"),
                 {{QStringLiteral("L"), linkId}});
        // Runs after STATUS = 0, so the balances drop the cancelled operations.
        recalculate(m_database, transaction, accounts);
        // A supply the desk has since sold or sent on does not leave its till.
        return HistoryOutcome{guard.Holds(transaction), {}};
    }), guard);
}

// No desk guard is used here. Only an operation with no line left at STATUS 1 and no settlements
// can be deleted, and it is refused on a closed day of any of its lines.
HistoryOutcome SupplyHistory::Delete(qint64 linkId)
{
    const core::SaveLabel saving(QStringLiteral("usunięcie zasilenia lub odprowadzenia"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 data::StoredLinkText(m_database, linkId));
    return inWriteTransaction(m_database, QStringLiteral("Usun()"), [&](db::Transaction &transaction) {
        if (const std::optional<HistoryOutcome> refused = refusedOnClosedDay(
                m_database, m_params, transaction, core::DeskDaysOfAnyLine(m_database, transaction, linkId)))
            return *refused;
        if (core::FirstValueIn(m_database, transaction,
                               QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L and STATUS = 1"),
                               {{QStringLiteral("L"), linkId}})
                .toLongLong()
            > 0)
            return HistoryOutcome{false, kNotCancelled};
        if (core::FirstValueIn(m_database, transaction, kSettlementsOfLinkSql, {{QStringLiteral("L"), linkId}}).toLongLong()
            > 0)
            return HistoryOutcome{false, kHasSettlements};
        SqlRunner sql(m_database);
        // Collected before the delete below; after it, the query could no longer reach these
        // accounts.
        const std::set<int> accounts = accountsOf(m_database, transaction, kAccountsOfLinkSql, {{QStringLiteral("L"), linkId}});
        // Before the lines go, while their ids still lead to the operations.
        sql.Exec(transaction,
                 QStringLiteral("delete from KONTO_OPERACJE where STATUS = 0 and TRID in (select TRID from TRANSAKCJE "
                                "where LINKID = :L and STATUS = 0)"),
                 {{QStringLiteral("L"), linkId}});
        // The lines are removed by the engine only after their bank operations are gone, and then
        // the balances are recalculated without them.
        sql.Proc(transaction, QStringLiteral("N_USUN_TRANS"), {{QStringLiteral("LINKID"), linkId}});
        recalculate(m_database, transaction, accounts);
        return HistoryOutcome{true, {}};
    });
}

HistoryOutcome SupplyHistory::CorrectPrice(qint64 trid, double newPrice)
{
    const core::SaveLabel saving(QStringLiteral("korekta ceny"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 data::StoredLineText(m_database, trid));
    core::DeskHoldingGuard guard(m_database, m_params);
    return told(inWriteTransaction(m_database, QStringLiteral("UpdatePriceAndRelated"), [&](db::Transaction &transaction) {
        // The line is read inside the transaction, so a line changed or cancelled meanwhile is
        // caught here rather than corrected.
        const std::optional<LineRow> line = readLine(m_database, transaction, trid);
        if (!line || line->kind != 5 || line->status != 1)
            return kNoSuchOperation;
        if (const std::optional<HistoryOutcome> refused =
                refusedOnClosedDay(m_database, m_params, transaction, deskDaysOfLine(m_database, transaction, trid)))
            return *refused;
        // Only the local-currency row of the line's own desk is remembered, since a price change
        // moves that desk's cash.
        guard.Remember(transaction, {{line->desk, line->date, {core::TAppParams::GetLocalCurrency()}}});
        // Example: quantity 100 at new price 4.25 gives 425.00. The same value then goes to the
        // line, its KASA row and its local-currency account operations.
        const Money value = core::RoundAmount(line->quantity.toDouble() * newPrice);
        SqlRunner sql(m_database);
        const core::SqlParams ids{{QStringLiteral("TRID"), trid}};
        sql.Exec(transaction, QStringLiteral("UPDATE TRANSAKCJE SET CENA1 = :CENA1, WARTOSC = :WARTOSC WHERE TRID = :TRID"),
                 {{QStringLiteral("CENA1"), newPrice}, {QStringLiteral("WARTOSC"), QVariant::fromValue(value)},
                  {QStringLiteral("TRID"), trid}});
        sql.Exec(transaction, QStringLiteral("UPDATE KASA SET KWOTA = :KWOTA WHERE TRID = :TRID"),
                 {{QStringLiteral("KWOTA"), QVariant::fromValue(value)}, {QStringLiteral("TRID"), trid}});
        // The payment from the PLN account follows the new value.
        const QString local = core::TAppParams::GetLocalCurrency();
        // Every account the line touched is recalculated. Only operations on accounts in the local
        // currency get the new amount.
        const std::set<int> accounts = accountsOf(
            m_database, transaction,
            QStringLiteral("select distinct IDKONTA from KONTO_OPERACJE where TRID = :TRID"), ids);
        sql.Exec(transaction,
                 QStringLiteral("UPDATE KONTO_OPERACJE SET KWOTA = :KWOTA WHERE TRID = :TRID and IDKONTA in (select "
                                "IDKONTA from KONTO where WALUTA = :W)"),
                 {{QStringLiteral("KWOTA"), QVariant::fromValue(value)}, {QStringLiteral("TRID"), trid},
                  {QStringLiteral("W"), local}});
        // The first account whose recalculated balance is negative refuses the change, and the
        // rollback undoes the updates above.
        TBankAccountUpdate update(m_database);
        for (int account : accounts)
            if (update.Recalculate(transaction, account).balance.isNegative())
                return HistoryOutcome{false, QStringLiteral("Na koncie zapłaty zabrakłoby środków po korekcie ceny.")};
        recomputeFrom(sql, transaction, line->date, line->currency);
        // A dearer supply paid from the till takes more of the desk's cash.
        return HistoryOutcome{guard.Holds(transaction), {}};
    }), guard);
}

// Unlike a price correction, this accepts a line of any kind or status. It refuses when the line
// has settlements or bank operations.
HistoryOutcome SupplyHistory::CorrectCurrency(qint64 trid, const QString &newCurrency)
{
    const core::SaveLabel saving(QStringLiteral("korekta waluty"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 data::StoredLineText(m_database, trid));
    core::DeskHoldingGuard guard(m_database, m_params);
    return told(inWriteTransaction(m_database, QStringLiteral("CorrectCurrency"), [&](db::Transaction &transaction) {
        const std::optional<LineRow> line = readLine(m_database, transaction, trid);
        if (!line)
            return kNoSuchOperation;
        if (const std::optional<HistoryOutcome> refused =
                refusedOnClosedDay(m_database, m_params, transaction, deskDaysOfLine(m_database, transaction, trid)))
            return *refused;
        const core::SqlParams ids{{QStringLiteral("TRID"), trid}};
        if (core::FirstValueIn(m_database, transaction, QStringLiteral("select count(*) from ROZLICZENIA where TRID = :TRID"),
                               ids)
                .toLongLong()
            > 0)
            return HistoryOutcome{false, kHasSettlements};
        if (core::FirstValueIn(m_database, transaction,
                               QStringLiteral("select count(*) from KONTO_OPERACJE where TRID = :TRID"), ids)
                .toLongLong()
            > 0)
            return HistoryOutcome{false, kHasBankOperations};
        // Both currencies are remembered, so the desk gets a row in the new currency. A currency
        // it never held then shows as a shortage.
        guard.Remember(transaction, {{line->desk, line->date, {line->currency, newCurrency}}});
        SqlRunner sql(m_database);
        // The old currency in the condition means a line whose currency no longer matches what was
        // read is left unchanged.
        sql.Exec(transaction,
                 QStringLiteral("UPDATE TRANSAKCJE SET WALUTA = :WALUTA WHERE WALUTA = :OLD_WALUTA AND TRID = :TRID"),
                 {{QStringLiteral("WALUTA"), newCurrency}, {QStringLiteral("OLD_WALUTA"), line->currency},
                  {QStringLiteral("TRID"), trid}});
        // Both currencies are recomputed from the line's date: the old one loses the line and the
        // new one gains it.
        recomputeFrom(sql, transaction, line->date, line->currency);
        recomputeFrom(sql, transaction, line->date, newCurrency);
        // An outflow takes the new currency from the desk's till, a supply the old one.
        return HistoryOutcome{guard.Holds(transaction), {}};
    }), guard);
}

HistoryOutcome SupplyHistory::SetCustomerData(qint64 linkId, qint64 customerId, const QString &name,
                                             const QString &vatId, int bankKind)
{
    // KLIENCI.NAZWA and TRANSAKCJA_KLIENT.NAZWA hold 512 characters.
    if (name.size() > 512)
        return {false, kCustomerNameTooLong};
    return inWriteTransaction(m_database, QStringLiteral("ZmienKlienta"), [&](db::Transaction &transaction) {
        SqlRunner sql(m_database);
        // Bank kinds other than 1 and 2 are stored as 0.
        const int bank = bankKind == 1 || bankKind == 2 ? bankKind : 0;
        // A blank or whitespace-only VAT id is stored as null, not as empty text.
        const QVariant vat = vatId.trimmed().isEmpty() ? QVariant() : QVariant(vatId.trimmed());
        qint64 id = customerId;
        // A positive id with a KLIENCI row is reused as it stands; its KLIENCI row is not updated.
        // Any other id makes a new customer from GEN_KLIENT with the given name, VAT id and bank.
        const bool known = id > 0
            && !core::FirstValueIn(m_database, transaction, QStringLiteral("select IDKLIENTA from KLIENCI where IDKLIENTA = :ID"),
                                   {{QStringLiteral("ID"), id}})
                    .isNull();
        if (!known) {
            id = m_database.GetConnection().genId(transaction, QStringLiteral("GEN_KLIENT"), 1);
            sql.Exec(transaction,
                     QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK) values (:ID, :NAZWA, :VATID, :BANK)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("NAZWA"), name}, {QStringLiteral("VATID"), vat},
                      {QStringLiteral("BANK"), bank}});
        }
        // The link's customer takes the given name and VAT id, but its BANK is read from the
        // KLIENCI row of the chosen id.
        sql.Exec(transaction,
                 QStringLiteral("update TRANSAKCJA_KLIENT set IDKLIENTA = :ID, NAZWA = :NAZWA, VATID = :VATID, BANK = "
                                "(select coalesce(BANK, 0) from KLIENCI where IDKLIENTA = :ID) where LINKID = :L"),
                 {{QStringLiteral("ID"), id}, {QStringLiteral("NAZWA"), name}, {QStringLiteral("VATID"), vat},
                  {QStringLiteral("L"), linkId}});
        // Copies the link's customer BANK onto every line of the link, so the lines follow the
        // customer just set.
        sql.Exec(transaction,
                 QStringLiteral("update TRANSAKCJE set BANK = (select coalesce(BANK, 0) from TRANSAKCJA_KLIENT where "
                                "LINKID = :L) where LINKID = :L"),
                 {{QStringLiteral("L"), linkId}});
        return HistoryOutcome{true, {}};
    });
}

// Sets the link to customer 0 on both tables: the name comes from the KLIENCI row 0, the VAT id is
// cleared and the bank is 0.
HistoryOutcome SupplyHistory::SetBearer(qint64 linkId)
{
    return inWriteTransaction(m_database, QStringLiteral("ZmienKlienta"), [&](db::Transaction &transaction) {
        SqlRunner sql(m_database);
        sql.Exec(transaction,
                 QStringLiteral("update TRANSAKCJA_KLIENT set IDKLIENTA = 0, NAZWA = (select NAZWA from KLIENCI where "
                                "IDKLIENTA = 0), VATID = null, BANK = 0 where LINKID = :L"),
                 {{QStringLiteral("L"), linkId}});
        sql.Exec(transaction, QStringLiteral("update TRANSAKCJE set BANK = 0 where LINKID = :L"),
                 {{QStringLiteral("L"), linkId}});
        return HistoryOutcome{true, {}};
    });
}

// The local currency is always left out, and a non-empty except is left out as well. Codes come
// back trimmed and in alphabetical order.
QStringList ForeignCurrencies(core::IDatabase &database, const QString &except)
{
    QStringList codes;
    core::TSqlDataHelper helper(database);
    const QList<db::Row> rows = except.isEmpty()
        ? helper.SelectRows(QStringLiteral("select waluta FROM WALUTY WHERE WALUTA <> :LOK ORDER BY WALUTA"),
                            {{QStringLiteral("LOK"), core::TAppParams::GetLocalCurrency()}})
        : helper.SelectRows(
              QStringLiteral("select waluta FROM WALUTY WHERE WALUTA <> :WALUTA and WALUTA <> :LOK ORDER BY WALUTA"),
              {{QStringLiteral("WALUTA"), except}, {QStringLiteral("LOK"), core::TAppParams::GetLocalCurrency()}});
    for (const db::Row &row : rows)
        codes.append(row.value(0).toString().trimmed());
    return codes;
}

} // namespace wx::bank
