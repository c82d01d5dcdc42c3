/*
 * Serves the cashier settlement window from fixed SQL statements and returns row sets or small
 * structs built from them. Only SaveRow writes. It builds an UPDATE of just the edited columns of
 * one STANY_KASY row and runs it in its own write transaction after the closed-working-day check
 * against m_workDate, retrying while another desk holds the row. Summary merges the office's
 * balances with every desk's nonzero states into a currency-by-desk grid and works out the part
 * the desks do not cover.
 */
#include "src/cash/DeskSettlementData.h"

#include "lib/base/AppLog.h"
#include "platform/db/Statement.h"
#include "src/cash/CashSql.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/SaveLabel.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/data/SaveAmountText.h"

#include <QHash>

namespace wx::cash {

namespace {

const QString kTerminalsSql = QStringLiteral("SELECT NAZWA, NRKASY FROM TERMINALE ORDER BY NAZWA");
const QString kCashiersSql = QStringLiteral("select IDKASJERA, NAZWA from KASJERZY order by NAZWA");
const QString kDaysSql = QStringLiteral(
    "select DATA, IDKASJERA, STAN from DNI_KASY where NRKASY = :NRKASY order by DATA desc");
// Either the source day's desk and date come back, or, with no source day, the ODDANA columns
// telling where the number was handed over; OpeningSourceOf reads them in that order.
const QString kSourceSql = QStringLiteral(
    "select ZR_NRKASY, ZR_DATA, ODDANA_NRKASY, ODDANA_NA, ODDANA_DNIA from N_KASA_ZRODLO(:NRKASY, :DATA)");
const QString kStockSql = QStringLiteral(
    "select s.NRKASY, s.DATA, s.WALUTA, s.BO, s.ZAK, s.SPR, s.KP, s.KW, s.TRP, s.TRW, s.BZ, s.STAN_FAKT, s.ROZNICA "
    "from STANY_KASY s left join WALUTY w on w.WALUTA = s.WALUTA "
    "where s.NRKASY = :NRKASY and s.DATA = :DATA order by w.TABELA, s.WALUTA");
// The amount is negated when the desk is the sender (NRKASY1), so a transfer of 200 out reads -200
// and one received reads 200.
const QString kTransfersSql = QStringLiteral(
    "select t.IDTRANSFERU, t.NRKASY1, t.IDKASJERA1, k1.NAZWA as KASJER1, t.NRKASY2, t.IDKASJERA2, "
    "k2.NAZWA as KASJER2, t.DATACZAS, t.WALUTA, iif(t.NRKASY1 = :NRKASY, -t.KWOTA, t.KWOTA) as KWOTA "
    "from TRANSFERY t left join KASJERZY k1 on k1.IDKASJERA = t.IDKASJERA1 "
    "left join KASJERZY k2 on k2.IDKASJERA = t.IDKASJERA2 "
    "where t.DATA = :DATA and (t.NRKASY1 = :NRKASY or t.NRKASY2 = :NRKASY) order by t.IDTRANSFERU");
const QString kOfficeSql = QStringLiteral(
    "select b.WALUTA, b.BZ from (select WALUTA, BZ_CALC as BZ from STANY where DATA = :DATA "
    "union all select WALUTA, BZ from SRODKI where DATA = :DATA) b "
    "left join WALUTY w on w.WALUTA = b.WALUTA order by w.TABELA, b.WALUTA");
// Zero balances are left out, so they neither fill a cell nor add a column for a desk without a
// terminal.
const QString kDeskStatesSql = QStringLiteral(
    "select s.NRKASY, s.WALUTA, s.BZ from STANY_KASY s left join WALUTY w on w.WALUTA = s.WALUTA "
    "where s.DATA = :DATA and s.BZ <> 0 order by w.TABELA, s.WALUTA");

Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

// What a row's save stores, as the note of a save in doubt names it.
QString rowEditKind(const DeskRowEdit &edit)
{
    // Only called with at least one part edited, since SaveRow returns before building the label
    // otherwise; a count edit without a value is the count's removal.
    if (edit.opening && edit.countEdited)
        return QStringLiteral("stan początkowy i stan policzony");
    if (edit.opening)
        return QStringLiteral("stan początkowy");
    return edit.counted ? QStringLiteral("stan policzony") : QStringLiteral("usunięcie stanu policzonego");
}

// Joins the stored amounts with " i "; an emptied count shows just the currency code, so an
// opening of 100 with the count cleared reads as the opening's amount text, " i " and the code.
QString rowEditAmount(const DeskRowEdit &edit, const QString &currency)
{
    QStringList amounts;
    if (edit.opening)
        amounts << data::SaveAmountText(*edit.opening, currency);
    if (edit.countEdited)
        amounts << (edit.counted ? data::SaveAmountText(*edit.counted, currency) : currency.trimmed());
    return amounts.join(QStringLiteral(" i "));
}

} // namespace

DeskSettlementData::DeskSettlementData(core::IDatabase &database, const QDate &workDate)
    : m_database(database), m_workDate(workDate)
{
}

db::RowSet DeskSettlementData::Terminals() const
{
    return SelectRowSet(m_database, kTerminalsSql, {});
}

db::RowSet DeskSettlementData::Cashiers() const
{
    return SelectRowSet(m_database, kCashiersSql, {});
}

// Columns DATA, IDKASJERA, STAN in the SQL's latest-first order; a Null cashier converts to 0, the
// struct's none.
QList<DeskDay> DeskSettlementData::Days(int desk) const
{
    QList<DeskDay> days;
    const db::RowSet rows = SelectRowSet(m_database, kDaysSql, {{QStringLiteral("NRKASY"), desk}});
    for (int i = 0; i < rows.rowCount(); ++i)
        days.append({rows.value(i, 0).toDate(), rows.value(i, 1).toInt(), rows.value(i, 2).toInt()});
    return days;
}

// No row gives an empty source; a valid ZR_DATA fills day and desk and skips the handover;
// otherwise the handover is filled only when ODDANA_NRKASY is not Null.
OpeningSource DeskSettlementData::OpeningSourceOf(int desk, const QDate &date) const
{
    const db::RowSet row =
        SelectRowSet(m_database, kSourceSql, {{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), date}});
    OpeningSource source;
    if (row.rowCount() == 0)
        return source;
    source.day = row.value(0, 1).toDate();
    if (source.day.isValid()) {
        source.desk = row.value(0, 0).toInt();
        return source;
    }
    if (!row.value(0, 2).isNull()) {
        source.movedFromDesk = row.value(0, 2).toInt();
        source.movedToDesk = row.value(0, 3).toInt();
        source.movedOn = row.value(0, 4).toDate();
    }
    return source;
}

// Relies on days being latest first: without a day on the working date the latest day is taken,
// not the nearest one.
QDate DeskSettlementData::InitialDate(const QList<DeskDay> &days, const QDate &workDate)
{
    if (days.isEmpty())
        return workDate;
    for (const DeskDay &day : days)
        if (day.date == workDate)
            return workDate;
    return days.first().date;
}

// Same fallback as InitialDate, but an empty list yields nothing instead of a date.
std::optional<DeskDay> DeskSettlementData::Locate(const QList<DeskDay> &days, const QDate &date)
{
    for (const DeskDay &day : days)
        if (day.date == date)
            return day;
    if (days.isEmpty())
        return std::nullopt;
    return days.first();
}

db::RowSet DeskSettlementData::Stock(int desk, const QDate &date) const
{
    return SelectRowSet(m_database, kStockSql, {{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), date}});
}

// The SET list and its named parameters grow together, so only edited columns are written and the
// rest of the row, possibly moved by another workstation, is untouched.
std::optional<QString> DeskSettlementData::SaveRow(int desk, const QDate &date, const QString &currency,
                                                   const DeskRowEdit &edit)
{
    QStringList columns;
    core::SqlParams params{{QStringLiteral("NRKASY"), desk},
                           {QStringLiteral("DATA"), date},
                           {QStringLiteral("WALUTA"), currency}};
    if (edit.opening) {
        // A typed opening no longer follows the day it was carried from.
        columns << QStringLiteral("BO = :BO") << QStringLiteral("BO_WPISANY = 1");
        params.append({QStringLiteral("BO"), QVariant::fromValue(*edit.opening)});
    }
    if (edit.countEdited) {
        // The count with its moment: the bookings stored later move it, the
        // earlier ones never again (the engine's rule).
        columns << QStringLiteral("STAN_FAKT = :STAN_FAKT") << QStringLiteral("CHWILA_POLICZENIA = gen_id(GEN_CHWILA, 1)");
        // An emptied count binds a Null QVariant, which clears STAN_FAKT while still stamping a
        // new counting moment.
        params.append({QStringLiteral("STAN_FAKT"), edit.counted ? QVariant::fromValue(*edit.counted) : QVariant()});
    }
    if (columns.isEmpty())
        return std::nullopt;
    const core::SaveLabel saving(rowEditKind(edit), QStringLiteral("Rozliczenia kasjera"), rowEditAmount(edit, currency));
    // Each try opens a fresh write scope and checks the closed working day inside it before the
    // update, so the row is held first; a refusal returns before Commit.
    const auto saveOnce = [&]() -> std::optional<QString> {
        core::WriteScope scope(m_database);
        if (const auto closed =
                core::ClosedWorkDayGuard(m_database, m_workDate).Check(scope.Transaction(), date, {desk}))
            return core::ClosedWorkDayRefusal(*closed);
        db::Statement update = m_database.NewQuery(
            scope.Transaction(), QStringLiteral("update STANY_KASY set ") + columns.join(QStringLiteral(", "))
                                     + QStringLiteral(" where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :WALUTA"));
        for (const auto &[name, value] : params)
            update.set(name, value);
        update.execute(scope.Transaction());
        scope.Commit();
        return std::nullopt;
    };
    // An exception leaving the retry means the tries ran out or another error occurred: both are
    // logged, another desk's hold becomes kDeskRowNotStored, anything else is rethrown.
    try {
        return core::SaveRetryingAnotherDesksWork(saveOnce);
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TRozliczeniaKasjeraForm.SaveRow"));
        if (core::IsAnotherDesksWork(e))
            return kDeskRowNotStored;
        throw;
    }
}

db::RowSet DeskSettlementData::Transfers(int desk, const QDate &date) const
{
    return SelectRowSet(m_database, kTransfersSql, {{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), date}});
}

// Columns start as the terminals in name order; rows start as the office's currencies, each with
// one empty cell per desk and saldo equal to the office balance. Each nonzero desk state then
// fills its cell and is subtracted from saldo: office USD 1000 with desks holding 400 and 600
// gives saldo 0.
SettlementSummary DeskSettlementData::Summary(const QDate &date) const
{
    SettlementSummary summary;
    const db::RowSet terminals = Terminals();
    QHash<int, int> column; // desk number -> index in desks
    for (int i = 0; i < terminals.rowCount(); ++i) {
        const int number = terminals.value(i, 1).toInt();
        column.insert(number, int(summary.desks.size()));
        summary.desks.append({number, terminals.value(i, 0).toString(), QStringLiteral("KASA%1").arg(number), false});
    }
    QHash<QString, int> rowOf;
    const db::RowSet office = SelectRowSet(m_database, kOfficeSql, {{QStringLiteral("DATA"), date}});
    for (int i = 0; i < office.rowCount(); ++i) {
        const QString currency = office.value(i, 0).toString().trimmed();
        const Money balance = moneyOf(office.value(i, 1));
        rowOf.insert(currency, int(summary.rows.size()));
        summary.rows.append({currency, balance, QList<std::optional<Money>>(summary.desks.size()), balance});
    }
    const db::RowSet desks = SelectRowSet(m_database, kDeskStatesSql, {{QStringLiteral("DATA"), date}});
    for (int i = 0; i < desks.rowCount(); ++i) {
        const int desk = desks.value(i, 0).toInt();
        const QString currency = desks.value(i, 1).toString().trimmed();
        const Money bz = moneyOf(desks.value(i, 2));
        // A desk without a terminal or a currency without an office balance
        // still shows: as a column or a row of its own.
        if (!column.contains(desk)) {
            // The new column gets a Null cell appended in every existing row, keeping each row's
            // cell list as long as desks; this runs before a new currency row is sized, so that
            // row gets the new column too.
            column.insert(desk, int(summary.desks.size()));
            summary.desks.append({desk, QStringLiteral("Kasa %1").arg(desk), QStringLiteral("KASA%1").arg(desk), false});
            for (SummaryRow &row : summary.rows)
                row.desks.append(std::nullopt);
        }
        if (!rowOf.contains(currency)) {
            rowOf.insert(currency, int(summary.rows.size()));
            // A currency only desks hold starts with zero office balance, so its saldo ends as the
            // negative sum of the desks' states.
            summary.rows.append({currency, Money(), QList<std::optional<Money>>(summary.desks.size()), Money()});
        }
        SummaryRow &row = summary.rows[rowOf.value(currency)];
        row.desks[column.value(desk)] = bz;
        row.saldo -= bz;
    }
    for (int d = 0; d < summary.desks.size(); ++d) {
        Money total;
        for (const SummaryRow &row : summary.rows)
            total += row.desks[d].value_or(Money());
        // Hidden unless the desk's cells total more than zero, so a desk whose states net to zero
        // or less gets no visible column.
        summary.desks[d].shown = total > Money();
    }
    return summary;
}

} // namespace wx::cash
