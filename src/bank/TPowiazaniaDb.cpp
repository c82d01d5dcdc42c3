/*
 * Keeps link groups: one POWIAZANE row for each group and one POWIAZANE_POZYCJE row for each
 * member, with a member named by its table and id. Every method works inside the caller's
 * transaction and none of them commits, so a group and its members are written or removed together
 * with the rows they tie. NewGroup creates a group, AddItem fills it, and GroupOf and Members read
 * it back. RemoveItem and DeleteGroupOperations take members away, and DeleteIfEmpty removes the
 * group row only once no member is left.
 */
#include "src/bank/TPowiazaniaDb.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/TransactionRoutines.h"

#include <QDateTime>

namespace wx::bank {

namespace {

const QString kInsertGroupSql = QStringLiteral("insert into POWIAZANE (ID, DATA) values (:ID, :DATA)");
const QString kInsertItemSql = QStringLiteral(
    "insert into POWIAZANE_POZYCJE (WIAZANIE_ID, TABELA, ITEM_ID) values (:WIAZANIE_ID, :TABELA, :ITEM_ID)");
// Returns at most one group for an item. There is no order by, so when an item has member rows in
// several groups, which group is returned is not fixed.
const QString kGroupOfSql = QStringLiteral(
    "select first 1 WIAZANIE_ID from POWIAZANE_POZYCJE where ITEM_ID = :ID and TABELA = :TABELA");
const QString kMembersSql = QStringLiteral(
    "select WIAZANIE_ID, TABELA, ITEM_ID from POWIAZANE_POZYCJE where WIAZANIE_ID = :ID order by TABELA, ITEM_ID");
const QString kAccountOfSql = QStringLiteral("select IDKONTA from KONTO_OPERACJE where IDOPERACJI = :ID");

// Binds every named parameter and runs a statement that returns no rows; each write in this file
// goes through it.
void exec(core::IDatabase &database, db::Transaction &transaction, const QString &sql, const core::SqlParams &params)
{
    db::Statement statement = database.NewQuery(transaction, sql);
    for (const auto &[name, value] : params)
        statement.set(name, value);
    statement.execute(transaction);
}

} // namespace

std::int64_t TPowiazaniaDb::NewGroup(db::Transaction &transaction)
{
    // Ids come from the generator rather than from the maximum plus one, so two desks creating
    // groups at once get different ids. A rolled-back save leaves a gap, because Firebird
    // generators are not undone by a rollback.
    const qint64 id = m_database.GetConnection().genId(transaction, QStringLiteral("GEN_POWIAZANE_ID"), 1);
    exec(m_database, transaction, kInsertGroupSql,
         {{QStringLiteral("ID"), id}, {QStringLiteral("DATA"), QDateTime::currentDateTime()}});
    return id;
}

void TPowiazaniaDb::AddItem(db::Transaction &transaction, std::int64_t groupId, const QString &table,
                            std::int64_t itemId)
{
    exec(m_database, transaction, kInsertItemSql,
         {{QStringLiteral("WIAZANIE_ID"), qint64(groupId)},
          {QStringLiteral("TABELA"), table},
          {QStringLiteral("ITEM_ID"), qint64(itemId)}});
}

std::int64_t TPowiazaniaDb::GroupOf(db::Transaction &transaction, const QString &table, std::int64_t itemId)
{
    const QVariant group = core::FirstValueIn(m_database, transaction, kGroupOfSql,
                                              {{QStringLiteral("ID"), qint64(itemId)}, {QStringLiteral("TABELA"), table}});
    // A missing member gives null and so -1; callers test group >= 0 before they use the result.
    return group.isNull() ? -1 : group.toLongLong();
}

QList<TPowiazaniePozycja> TPowiazaniaDb::Members(db::Transaction &transaction, std::int64_t groupId)
{
    db::Statement query = m_database.NewQuery(transaction, kMembersSql);
    query.set(QStringLiteral("ID"), qint64(groupId));
    db::ResultSet rows = query.open(transaction);
    QList<TPowiazaniePozycja> members;
    while (rows.next())
        members.append({rows.value(0).toLongLong(), rows.value(1).toString().trimmed(), rows.value(2).toLongLong()});
    return members;
}

int TPowiazaniaDb::deleteOperation(db::Transaction &transaction, std::int64_t operationId)
{
    // The account is read before the delete, because afterwards the row that names it is gone. An
    // operation that is already missing gives -1 and deletes nothing.
    const QVariant account =
        core::FirstValueIn(m_database, transaction, kAccountOfSql, {{QStringLiteral("ID"), qint64(operationId)}});
    exec(m_database, transaction, QStringLiteral("delete from KONTO_OPERACJE where IDOPERACJI = :ID"),
         {{QStringLiteral("ID"), qint64(operationId)}});
    return account.isNull() ? -1 : account.toInt();
}

void TPowiazaniaDb::RemoveItem(db::Transaction &transaction, std::int64_t groupId, const QString &table,
                               std::int64_t itemId)
{
    exec(m_database, transaction,
         QStringLiteral("delete from POWIAZANE_POZYCJE where WIAZANIE_ID = :WIAZANIE_ID and TABELA = :TABELA and "
                        "ITEM_ID = :ITEM_ID"),
         {{QStringLiteral("WIAZANIE_ID"), qint64(groupId)},
          {QStringLiteral("TABELA"), table},
          {QStringLiteral("ITEM_ID"), qint64(itemId)}});
}

void TPowiazaniaDb::DeleteIfEmpty(db::Transaction &transaction, std::int64_t groupId)
{
    // The not exists clause makes this do nothing while any member remains, so a caller may run it
    // after every removal.
    exec(m_database, transaction,
         QStringLiteral("delete from POWIAZANE where ID = :ID and not exists (select 1 from POWIAZANE_POZYCJE where "
                        "WIAZANIE_ID = :ID)"),
         {{QStringLiteral("ID"), qint64(groupId)}});
}

std::set<int> TPowiazaniaDb::DeleteGroupOperations(db::Transaction &transaction, std::int64_t groupId)
{
    std::set<int> accounts;
    // Only operation members are deleted, together with the operations themselves; cash documents,
    // settlements and other members stay. For example, a group with a KASA member and operations
    // on accounts 3 and 5 returns {3, 5} and keeps its KASA row.
    for (const TPowiazaniePozycja &member : Members(transaction, groupId)) {
        if (member.table != kOperationTable)
            continue;
        const int account = deleteOperation(transaction, member.itemId);
        // An operation whose row was already gone gives -1 and adds no account. The set holds each
        // account once, even when several of its operations went.
        if (account > 0)
            accounts.insert(account);
    }
    // The member rows are deleted in one statement, after the loop has already read the members.
    exec(m_database, transaction,
         QStringLiteral("delete from POWIAZANE_POZYCJE where (WIAZANIE_ID = :WIAZANIE_ID) and  (TABELA = :TABELA)"),
         {{QStringLiteral("WIAZANIE_ID"), qint64(groupId)}, {QStringLiteral("TABELA"), kOperationTable}});
    return accounts;
}

} // namespace wx::bank
