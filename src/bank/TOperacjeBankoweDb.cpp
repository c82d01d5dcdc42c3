/*
 * Writes and lists bank operations in KONTO_OPERACJE inside a transaction the caller owns. Insert
 * gives an operation an id if it has none, writes the row and recalculates the account through
 * TBankAccountUpdate, so any later step in the same transaction sees the new balance.
 * InsertExchange builds on Insert. It opens a link group through TPowiazaniaDb and adds to it the
 * exchange, an optional KP cash document and an optional deposit, all in the one transaction.
 * Delete leaves the recalculation to the caller, and GetList reads through TSqlDataHelper into an
 * in-memory row set.
 */
#include "src/bank/TOperacjeBankoweDb.h"

#include "src/bank/BankCashDocument.h"
#include "src/bank/BankValues.h"
#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/TPowiazaniaDb.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/data/TOperacjaKasowa.h"

namespace wx::bank {

namespace {

// The exchange columns are bound here for every kind, but Insert passes null to them unless the
// kind is 2. So only an exchange row carries a rate, an exchange value, a cash amount and a local
// account.
const QString kInsertSql = QStringLiteral(
    "insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, OPIS, RODZAJ, KWOTA, STATUS, DATA, TRID, CENA1, KURS_WYMIANY, "
    "WARTOSC_WYMIANY, GOTOWKA, IDKONTA_LOCAL) values (:IDKONTA, :IDOPERACJI, :OPIS, :RODZAJ, :KWOTA, :STATUS, :DATA, "
    ":TRID, :CENA1, :KURS_WYMIANY, :WARTOSC_WYMIANY, :GOTOWKA, :IDKONTA_LOCAL)");
// RODZAJ 0 fills the wplaty column, and kinds 1 and 2 fill the wyplaty column; the other column is
// left null. The left join keeps operations that have no transaction, whose link is then null.
// BETWEEN includes both dates. Within one day, operations are listed in the order they were
// numbered.
const QString kListSql = QStringLiteral(
    "select a.*, case a.rodzaj   when 0 then a.kwota   else null end as wplaty, case a.rodzaj   when 1 then a.kwota "
    "  when 2 then a.kwota   else null end as wyplaty, b.rodzaj, b.data, b.nrkasy, b.nrtrans, b.trid, b.data || '/' "
    "|| b.nrkasy || '/' || b.nrtrans as link from konto_operacje a left join transakcje b on (a.trid = b.trid) where "
    "a.IDKONTA=:IDKONTA and a.DATA between :D1 and :D2 ORDER BY a.IDKONTA, a.DATA, a.IDOPERACJI");

} // namespace

void TOperacjeBankoweDb::Insert(db::Transaction &transaction, TOperacjaBankowa &operation)
{
    // Only an id of 0 is numbered here; a caller that sets an id keeps it. For example, a table
    // maximum of 41 gives 42, and an empty table gives a null maximum and so 1.
    if (operation.operationId == 0) {
        const QVariant maximum = core::FirstValueIn(
            m_database, transaction, QStringLiteral("select max(IDOPERACJI) from KONTO_OPERACJE"), {});
        operation.operationId = maximum.isNull() ? 1 : maximum.toLongLong() + 1;
    }
    const bool exchange = operation.kind == kExchange;
    // A null local account becomes -1, so the >= 1 test below binds null for it.
    const int localAccount = operation.localAccountId.isNull() ? -1 : operation.localAccountId.toInt();
    db::Statement insert = m_database.NewQuery(transaction, kInsertSql);
    insert.set(QStringLiteral("IDKONTA"), operation.accountId)
        .set(QStringLiteral("IDOPERACJI"), qint64(operation.operationId))
        .set(QStringLiteral("OPIS"), operation.description)
        .set(QStringLiteral("RODZAJ"), int(operation.kind))
        .set(QStringLiteral("KWOTA"), operation.amount)
        .set(QStringLiteral("STATUS"), int(operation.status))
        .set(QStringLiteral("DATA"), operation.date)
        .set(QStringLiteral("TRID"), operation.transactionId)
        .set(QStringLiteral("CENA1"), operation.price)
        .set(QStringLiteral("KURS_WYMIANY"), exchange ? operation.exchangeRate : QVariant())
        .set(QStringLiteral("WARTOSC_WYMIANY"), exchange ? operation.exchangeValue : QVariant())
        .set(QStringLiteral("GOTOWKA"), exchange ? operation.cashAmount : QVariant())
        .set(QStringLiteral("IDKONTA_LOCAL"), exchange && localAccount >= 1 ? QVariant(localAccount) : QVariant());
    insert.execute(transaction);
    // The recalculation runs after the insert and in the same transaction, so the new row is
    // counted in the account's balance and price before the caller commits.
    TBankAccountUpdate(m_database).Recalculate(transaction, operation.accountId);
}

std::int64_t TOperacjeBankoweDb::InsertExchange(db::Transaction &transaction, TOperacjaBankowa &operation,
                                                const core::TAppParams &params)
{
    // One group ties every row written here. Since all of them are in the caller's transaction, a
    // failure rolls back the group together with its members.
    TPowiazaniaDb links(m_database);
    const std::int64_t group = links.NewGroup(transaction);
    Insert(transaction, operation);
    links.AddItem(transaction, group, kOperationTable, operation.operationId);
    const Money cash = MoneyOf(operation.cashAmount);
    // Only a positive cash part produces a KP; zero or null cash writes no document.
    if (cash > Money()) {
        const std::int64_t document = WriteCashDocument(m_database, transaction, params, data::kKpKind,
                                                        operation.date, cash, operation.description);
        links.AddItem(transaction, group, kCashTable, document);
    }
    const int localAccount = operation.localAccountId.isNull() ? -1 : operation.localAccountId.toInt();
    // The deposit takes what the exchange value leaves after the cash part, at price 1. For
    // example, a value of 4 000,00 with cash of 1 500,00 deposits 2 500,00 onto the local account.
    // Cash equal to the value, or no local account, writes no deposit.
    const Money rest = MoneyOf(operation.exchangeValue) - cash;
    if (localAccount > 0 && rest > Money()) {
        TOperacjaBankowa deposit =
            NewOperation(localAccount, kDeposit, rest, 1, operation.date, operation.description);
        Insert(transaction, deposit);
        links.AddItem(transaction, group, kOperationTable, deposit.operationId);
    }
    return group;
}

// Deletes by id alone and leaves the operation's POWIAZANE_POZYCJE member rows as they are.
void TOperacjeBankoweDb::Delete(db::Transaction &transaction, std::int64_t operationId)
{
    db::Statement statement =
        m_database.NewQuery(transaction, QStringLiteral("delete from KONTO_OPERACJE where IDOPERACJI = :ID"));
    statement.set(QStringLiteral("ID"), qint64(operationId));
    statement.execute(transaction);
}

db::RowSet TOperacjeBankoweDb::GetList(int accountId, const QDate &from, const QDate &to)
{
    db::RowSet list;
    // GetList takes no transaction from the caller; the helper reads every row into the returned
    // set.
    core::TSqlDataHelper(m_database).SelectToMemData(
        kListSql, {{QStringLiteral("IDKONTA"), accountId}, {QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}},
        list);
    return list;
}

} // namespace wx::bank
