/*
 * Gathers, in the caller's transaction and without writing anything, what was stored together with
 * one bank operation. It reads the operation's own row, whether it was written for an outflow, its
 * link groups, the cash documents tied to it or to those groups, the groups' other operations, and
 * a settlement standing in them. Each query binds the operation id through rowsOf and is read
 * straight into the WrittenWith that ReadWrittenWith returns.
 */
#include "src/bank/WrittenWithOperation.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"
#include "src/data/CashDocumentLabel.h"

#include <algorithm>

namespace wx::bank {

namespace {

const QString kOperationSql =
    QStringLiteral("select DATA, IDKONTA, TRID from KONTO_OPERACJE where IDOPERACJI = :ID");
// A settlement's operations carry the outflow's TRID; its group holds the
// settlement, or the outflow once the settlement is deleted.
const QString kForOutflowSql = QStringLiteral(
    "select count(*) from POWIAZANE_POZYCJE g join POWIAZANE_POZYCJE m on (m.WIAZANIE_ID = g.WIAZANIE_ID) where "
    "g.TABELA = 'KONTO_OPERACJE' and g.ITEM_ID = :ID and (m.TABELA in ('ROZLICZENIA', 'TRANSAKCJE') or (m.TABELA = "
    "'KONTO_OPERACJE' and exists (select 1 from KONTO_OPERACJE o where o.IDOPERACJI = m.ITEM_ID and o.TRID is not "
    "null)))");
const QString kGroupsSql = QStringLiteral(
    "select WIAZANIE_ID from POWIAZANE_POZYCJE where TABELA = 'KONTO_OPERACJE' and ITEM_ID = :ID order by 1");
// The documents of the operation's groups and those naming it.
const QString kDocumentsSql = QStringLiteral(
    "select k.ID, k.NRKASY, k.DATA, k.RODZAJ, k.NRTRANS, k.KWOTA, k.STATUS from KASA k where k.IDOPERACJI = :ID or "
    "k.ID in (select m.ITEM_ID from POWIAZANE_POZYCJE m join POWIAZANE_POZYCJE g on (g.WIAZANIE_ID = m.WIAZANIE_ID) "
    "where g.TABELA = 'KONTO_OPERACJE' and g.ITEM_ID = :ID and m.TABELA = 'KASA') order by k.DATA, k.NRKASY, "
    "k.RODZAJ, k.NRTRANS");
// The operation itself is left out. The left join keeps an operation whose account row is missing;
// its name then reads as an empty string.
const QString kOperationsSql = QStringLiteral(
    "select o.IDOPERACJI, o.IDKONTA, k.NAZWA from KONTO_OPERACJE o left join KONTO k on (k.IDKONTA = o.IDKONTA) where "
    "o.IDOPERACJI <> :ID and o.IDOPERACJI in (select m.ITEM_ID from POWIAZANE_POZYCJE m join POWIAZANE_POZYCJE g on "
    "(g.WIAZANIE_ID = m.WIAZANIE_ID) where g.TABELA = 'KONTO_OPERACJE' and g.ITEM_ID = :ID and m.TABELA = "
    "'KONTO_OPERACJE') order by o.IDOPERACJI");
// When the groups hold several settlements, the one with the lowest ID is taken. The left join
// keeps a settlement whose outflow row is gone.
const QString kSettlementSql = QStringLiteral(
    "select first 1 r.ID, t.NRKASY2 || '-' || t.NRTRANS, t.DATA from POWIAZANE_POZYCJE g join POWIAZANE_POZYCJE s on "
    "(s.WIAZANIE_ID = g.WIAZANIE_ID and s.TABELA = 'ROZLICZENIA') join ROZLICZENIA r on (r.ID = s.ITEM_ID) left join "
    "TRANSAKCJE t on (t.TRID = r.TRID) where g.TABELA = 'KONTO_OPERACJE' and g.ITEM_ID = :ID order by r.ID");

// Binds the one named ID parameter and opens the cursor in the given transaction. kDocumentsSql
// and kOperationsSql each use that parameter twice, and both places get this single value.
db::ResultSet rowsOf(db::Transaction &transaction, db::Statement &query, std::int64_t operationId)
{
    query.set(QStringLiteral("ID"), qint64(operationId));
    return query.open(transaction);
}

} // namespace

QString WrittenCashDocument::Label() const
{
    return data::CashDocumentLabel(kind, number, desk, date, amount);
}

bool WrittenWith::HasBookedDocument() const
{
    // True when at least one document has STATUS 1; false for an empty list.
    return std::any_of(documents.cbegin(), documents.cend(), [](const WrittenCashDocument &d) { return d.booked; });
}

WrittenWith ReadWrittenWith(core::IDatabase &database, db::Transaction &transaction, std::int64_t operationId)
{
    WrittenWith written;
    {
        // Each query sits in its own block, so its statement and cursor end before the next query
        // opens.
        db::Statement query = database.NewQuery(transaction, kOperationSql);
        db::ResultSet rows = rowsOf(transaction, query, operationId);
        // No row means the operation is gone: the result keeps no date, a zero account and empty
        // lists.
        if (!rows.next())
            return written;
        written.date = rows.value(0).toDate();
        written.account = rows.value(1).toInt();
        // First source of forOutflow: a TRID on the operation itself.
        written.forOutflow = !rows.value(2).isNull();
    }
    {
        db::Statement query = database.NewQuery(transaction, kForOutflowSql);
        db::ResultSet rows = rowsOf(transaction, query, operationId);
        // This step can only raise forOutflow, never clear it. Any group member that is a
        // settlement, an outflow, or an operation carrying a TRID sets it; a zero count keeps what
        // the TRID gave.
        if (rows.next() && rows.value(0).toLongLong() > 0)
            written.forOutflow = true;
    }
    {
        db::Statement query = database.NewQuery(transaction, kGroupsSql);
        db::ResultSet rows = rowsOf(transaction, query, operationId);
        while (rows.next())
            written.groups.append(rows.value(0).toLongLong());
    }
    {
        db::Statement query = database.NewQuery(transaction, kDocumentsSql);
        db::ResultSet rows = rowsOf(transaction, query, operationId);
        // A null KWOTA reads as zero Money. booked is true only for STATUS exactly 1, so every
        // other status counts as unbooked.
        while (rows.next())
            written.documents.append({rows.value(0).toLongLong(), rows.value(1).toInt(), rows.value(2).toDate(),
                                      std::int16_t(rows.value(3).toInt()), rows.value(4).toInt(),
                                      rows.value(5).isNull() ? Money() : rows.value(5).value<Money>(),
                                      rows.value(6).toInt() == 1});
    }
    {
        db::Statement query = database.NewQuery(transaction, kOperationsSql);
        db::ResultSet rows = rowsOf(transaction, query, operationId);
        while (rows.next())
            written.operations.append(
                {rows.value(0).toLongLong(), rows.value(1).toInt(), rows.value(2).toString().trimmed()});
    }
    db::Statement query = database.NewQuery(transaction, kSettlementSql);
    db::ResultSet rows = rowsOf(transaction, query, operationId);
    // Only the first row is read; with no settlement in the groups the optional stays empty.
    if (rows.next())
        written.settlement = OwningSettlement{rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toDate()};
    return written;
}

} // namespace wx::bank
