/*
 * Compares a change's desk rows before and after it, within one transaction, to refuse a change
 * that drives a row below 0 and lower than it was. Remember makes the named currencies' rows
 * through N_KASA_ZAPEWNIJ and keeps one snapshot per desk day, in the order given. Holds reads the
 * same desk days again, matches rows by desk, day and currency, and keeps a shortage for Shortage
 * and Refusal. Remember must run before the change and Holds after it, on the same guard, because
 * Holds pairs m_desks and m_before by index. The link helpers list the desk days a link's lines
 * and cash documents touch.
 */
#include "src/core/workdays/DeskHoldingGuard.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/DeskRowProcedure.h"

namespace wx::core {

namespace {

// The change's own rows and those of the desk days it reaches through carried
// openings, whatever their number (the engine's successor walk).
const QString kDeskRowsSql = QStringLiteral(
    "select NRKASY, DATA, WALUTA, BZ from STANY_KASY where NRKASY = :NRKASY and DATA = :DATA "
    "union all select s.NRKASY, s.DATA, s.WALUTA, s.BZ from N_KASA_PRZENIESIONE(:NRKASY, :DATA) p "
    "left join STANY_KASY s on (s.NRKASY = p.DNIA_NRKASY and s.DATA = p.DNIA_DATA)");
// Only active lines (STATUS = 1) are listed, with NRKASY2 taken as the line's desk.
const QString kLinesOfLinkSql =
    QStringLiteral("select NRKASY2, DATA, WALUTA from TRANSAKCJE where LINKID = :L and STATUS = 1");
const QString kDocumentsOfLinkSql = QStringLiteral(
    "select distinct k.NRKASY, k.DATA from KASA k join TRANSAKCJE t on (t.TRID = k.TRID) where t.LINKID = :L and "
    "t.STATUS = 1 and k.STATUS = 1");
// No status filter here, so cancelled lines and documents count too; the union also collapses
// desk-day pairs that both halves return.
const QString kAnyLineOfLinkSql =
    QStringLiteral("select distinct NRKASY2, DATA from TRANSAKCJE where LINKID = :L union select distinct k.NRKASY, "
                   "k.DATA from KASA k join TRANSAKCJE t on (t.TRID = k.TRID) where t.LINKID = :L");

// A row the change took below 0 and below what it held.
struct Short {
    // Index into m_desks and m_before of the desk day whose change reached this row.
    qsizetype change; // the remembered desk day
    int desk;         // the row's, another number's when the drawer was renumbered
    QDate changeDay;
    QDate day;
    QString currency;
    Money held;
};

} // namespace

DeskHoldingGuard::DeskHoldingGuard(IDatabase &database, const TAppParams &params)
    : DeskHoldingGuard(database, params.Param(param::kCashierSettlementEnabled).GetAsBoolean())
{
}

DeskHoldingGuard::DeskHoldingGuard(IDatabase &database, bool on) : m_database(database), m_on(on) {}

DeskHoldingGuard::Rows DeskHoldingGuard::read(db::Transaction &transaction, const DeskDay &desk) const
{
    db::Statement query = m_database.NewQuery(transaction, kDeskRowsSql);
    query.set(QStringLiteral("NRKASY"), desk.desk).set(QStringLiteral("DATA"), desk.date);
    db::ResultSet cursor = query.open(transaction);
    Rows rows;
    // A reached day with no row comes back from the left join all null, and skipping a null NRKASY
    // keeps it out of the map; a null BZ counts as zero.
    while (cursor.next())
        if (!cursor.value(0).isNull())
            rows[{cursor.value(0).toInt(), cursor.value(1).toDate(), cursor.value(2).toString().trimmed()}] =
                cursor.value(3).isNull() ? Money() : cursor.value(3).value<Money>();
    return rows;
}

void DeskHoldingGuard::Remember(db::Transaction &transaction, const QList<DeskDay> &desks)
{
    // Cleared even when off, so an off guard's Holds walks no desk days and passes, and Shortage
    // stays empty.
    m_desks.clear();
    m_before.clear();
    m_shortage.reset();
    if (!m_on)
        return;
    m_desks = desks;
    for (const DeskDay &desk : desks) {
        // The rows are made before the read, so a currency the desk never held is already in the
        // before snapshot.
        for (const QString &currency : desk.currencies)
            RunDeskRowProcedure(m_database, transaction, QStringLiteral("N_KASA_ZAPEWNIJ"), desk.desk, desk.date,
                                currency);
        // One snapshot per desk day, duplicates included, which keeps m_before aligned with
        // m_desks by index.
        m_before.append(read(transaction, desk));
    }
}

bool DeskHoldingGuard::Holds(db::Transaction &transaction)
{
    m_shortage.reset();
    QList<Short> shorts;
    for (qsizetype i = 0; i < m_desks.size(); ++i) {
        const Rows &before = m_before[i];
        for (const auto &[key, held] : read(transaction, m_desks[i])) {
            const auto was = before.find(key);
            const Money wasHeld = was == before.end() ? Money() : was->second;
            // Both conditions must hold: a row at -30 that stays at -30 passes, while one going
            // from 50 to -20, or from -30 to -40, is short. A row absent before counts as 0.
            if (held.isNegative() && held < wasHeld)
                shorts.append(Short{i, std::get<0>(key), m_desks[i].date, std::get<1>(key), std::get<2>(key), wasHeld});
        }
    }
    if (shorts.isEmpty())
        return true;
    // The currency the desk lacks first (rows come day by day); of its rows the
    // one that held least is what the desk can give.
    const Short &first = shorts.first();
    const Short *least = &first;
    for (const Short &row : shorts)
        if (row.change == first.change && row.currency == first.currency && row.held < least->held)
            least = &row;
    // The two empty members are the uncarried notice and the day; the notice is added in Refusal.
    m_shortage = DeskHolding{least->desk, least->currency, least->held, {}, {}};
    // The day is shown only when the row is not the change's own, either by date or by a different
    // desk number after a renumbering. For example, a change on the 3rd whose carry reaches the
    // 5th shows the 5th.
    if (least->day != least->changeDay || least->desk != m_desks[least->change].desk)
        m_shortage->day = least->day;
    // Kept even when the row is the change's own day, because Refusal reads the uncarried notice
    // for it.
    m_shortageDay = least->day;
    return false;
}

std::optional<QString> DeskHoldingGuard::Refusal(const std::function<QString(const QString &)> &sentence) const
{
    if (!m_shortage)
        return std::nullopt;
    // The uncarried notice is read here, in a read of its own, which is why the refusal is taken
    // after the rollback.
    return DeskShortageMessage(sentence(m_shortage->currency), WithUncarriedNotice(m_database, *m_shortage, m_shortageDay));
}

QList<DeskHoldingGuard::DeskDay> DeskDaysOfLink(IDatabase &database, db::Transaction &transaction, qint64 linkId)
{
    QList<DeskHoldingGuard::DeskDay> desks;
    {
        db::Statement query = database.NewQuery(transaction, kLinesOfLinkSql);
        query.set(QStringLiteral("L"), linkId);
        db::ResultSet rows = query.open(transaction);
        while (rows.next())
            desks.append({rows.value(0).toInt(), rows.value(1).toDate(),
                          {rows.value(2).toString().trimmed(), TAppParams::GetLocalCurrency()}});
    }
    db::Statement query = database.NewQuery(transaction, kDocumentsOfLinkSql);
    query.set(QStringLiteral("L"), linkId);
    db::ResultSet rows = query.open(transaction);
    // Documents add desk days of their own with only the local currency, so a desk day can appear
    // twice in the list and is then remembered twice.
    while (rows.next())
        desks.append({rows.value(0).toInt(), rows.value(1).toDate(), {TAppParams::GetLocalCurrency()}});
    return desks;
}

QList<DeskHoldingGuard::DeskDay> DeskDaysOfAnyLine(IDatabase &database, db::Transaction &transaction, qint64 linkId)
{
    QList<DeskHoldingGuard::DeskDay> desks;
    db::Statement query = database.NewQuery(transaction, kAnyLineOfLinkSql);
    query.set(QStringLiteral("L"), linkId);
    db::ResultSet rows = query.open(transaction);
    // No currencies are named, so Remember makes no rows for these desk days and only reads the
    // rows that exist.
    while (rows.next())
        desks.append({rows.value(0).toInt(), rows.value(1).toDate(), {}});
    return desks;
}

} // namespace wx::core
