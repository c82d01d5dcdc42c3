/*
 * Stores, corrects and deletes the settlements (ROZLICZENIA) of an outflow, together with the
 * money each one moves: a KP for the cash part, a deposit onto a PLN account and a withdrawal of
 * the quantity from a currency account. All of these are tied to the settlement in one link group.
 * Insert, Update and Delete each wrap a single-attempt method in a retry that reruns the whole
 * write when another desk's work is in the way. Every attempt opens its own WriteScope and checks
 * for a closed work day. A save also locks the outflow and checks the quantity left, then writes,
 * recalculates the accounts it touched and commits only if nothing refused it. LoadSettlement
 * rebuilds the split from the group's members, and LeftByDeletedSettlements reads what groups of
 * deleted settlements still keep booked.
 */
#include "src/bank/TRozliczeniaDb.h"

#include "lib/base/AppLog.h"
#include "src/bank/BankValues.h"
#include "lib/base/NumberFormat.h"
#include "src/bank/BankCashDocument.h"
#include "src/bank/BankSaveAmounts.h"
#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/TPowiazaniaDb.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/core/sql/SaveLabel.h"
#include "src/data/TKasaDb.h"

#include <set>

namespace wx::bank {

namespace {

const QString kInsertSql = QStringLiteral(
    "insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC, INNA_WARTOSC) values (:ID, :TRID, :DATA, "
    ":WALUTA, :ILOSC, :CENA1, :WARTOSC, :INNA_WARTOSC)");
const QString kUpdateSql = QStringLiteral(
    "update ROZLICZENIA set TRID = :TRID, DATA = :DATA, WALUTA = :WALUTA, ILOSC = :ILOSC, CENA1 = :CENA1, WARTOSC = "
    ":WARTOSC, INNA_WARTOSC = :INNA_WARTOSC where (ID = :ID)");
// The with lock clause locks the outflow's row. Only a valid outflow, RODZAJ 6 with STATUS 1, is
// found; anything else gives null.
const QString kLockOutflowSql = QStringLiteral(
    "select ILOSC from TRANSAKCJE where TRID = :TRID and RODZAJ = 6 and STATUS = 1 with lock");
// Leaves out the settlement being saved, so a correction is checked against what the other
// settlements took. An insert passes id 0.
const QString kSettledBesidesSql =
    QStringLiteral("select sum(ILOSC) from ROZLICZENIA where TRID = :TRID and ID <> :ID");
// What a settlement's group moves: its valid cash documents, and its bank
// operations with their accounts (a deposit onto the PLN account, a
// withdrawal from the currency account).
const QString kSplitSql = QStringLiteral(
    "select p.TABELA, 0, k.KWOTA, 0 from POWIAZANE_POZYCJE p join KASA k on k.ID = p.ITEM_ID where p.WIAZANIE_ID = "
    ":ID and p.TABELA = 'KASA' and k.STATUS = 1 union all select p.TABELA, o.RODZAJ, o.KWOTA, o.IDKONTA from "
    "POWIAZANE_POZYCJE p join KONTO_OPERACJE o on o.IDOPERACJI = p.ITEM_ID where p.WIAZANIE_ID = :ID and p.TABELA = "
    "'KONTO_OPERACJE'");
// What of a settlement's group stays booked once the settlement is gone.
const QString kRemainingCashSql = QStringLiteral(
    "select k.NRTRANS, k.NRKASY, k.DATA, k.KWOTA from POWIAZANE_POZYCJE p join KASA k on k.ID = p.ITEM_ID where "
    "p.WIAZANIE_ID = :ID and p.TABELA = 'KASA' and k.STATUS = 1 order by k.DATA, k.NRKASY, k.NRTRANS");
// The groups deleted settlements of an outflow left: tied to the outflow, or
// (deleted before groups were tied) holding an operation with its TRID; never
// a group whose settlement stands.
const QString kDeletedSettlementGroupsSql = QStringLiteral(
    "select distinct m.WIAZANIE_ID from POWIAZANE_POZYCJE m where ((m.TABELA = 'TRANSAKCJE' and m.ITEM_ID = :TRID) "
    "or (m.TABELA = 'KONTO_OPERACJE' and exists (select 1 from KONTO_OPERACJE o where o.IDOPERACJI = m.ITEM_ID and "
    "o.TRID = :TRID))) and not exists (select 1 from POWIAZANE_POZYCJE r where r.WIAZANIE_ID = m.WIAZANIE_ID and "
    "r.TABELA = 'ROZLICZENIA') order by 1");
const QString kSettledOutflowSql = QStringLiteral("select TRID from ROZLICZENIA where ID = :ID");
// The left join keeps an operation whose account row is gone; its name is then null.
const QString kRemainingOperationsSql = QStringLiteral(
    "select o.IDOPERACJI, k.NAZWA from POWIAZANE_POZYCJE p join KONTO_OPERACJE o on o.IDOPERACJI = p.ITEM_ID left "
    "join KONTO k on k.IDKONTA = o.IDKONTA where p.WIAZANIE_ID = :ID and p.TABELA = 'KONTO_OPERACJE' order by "
    "o.IDOPERACJI");
// Tells a cash document deleted from KASA apart from one that was only switched off, which keeps
// its row.
const QString kDocumentExistsSql = QStringLiteral("select 1 from KASA where ID = :ID");
// The desks and days of every cash document of a settlement's group, switched
// off or not: a correction may bring any of them back.
const QString kAnyCashOfSettlementSql = QStringLiteral(
    "select distinct k.NRKASY, k.DATA from POWIAZANE_POZYCJE s join POWIAZANE_POZYCJE p on (p.WIAZANIE_ID = "
    "s.WIAZANIE_ID and p.TABELA = 'KASA') join KASA k on (k.ID = p.ITEM_ID) where s.TABELA = 'ROZLICZENIA' and "
    "s.ITEM_ID = :ID");
const QString kSettlementDaySql = QStringLiteral("select DATA from ROZLICZENIA where ID = :ID");
// WALUTA, ID, TRID and DATA come from ROZLICZENIA. The outflow's own columns are renamed (datat,
// ilosc2, cena2, wartosc2) so that both fit in one row.
const QString kLoadSql = QStringLiteral(
    "select r.id, r.trid, r.data, r.waluta, r.ilosc, r.cena1, r.wartosc, r.inna_wartosc, t.data as datat, t.nrtrans, "
    "t.nrkasy2, t.ilosc as ilosc2, t.cena1 as cena2, t.wartosc as wartosc2 from rozliczenia r left join transakcje t "
    "on (r.trid = t.trid) where id = :id");

// INNA_WARTOSC is written as 0 on every insert and update. The split amounts are not stored in
// this row; they live in the group's documents and operations.
void setRow(db::Statement &statement, std::int64_t id, const RozliczenieSettlement &part)
{
    statement.set(QStringLiteral("ID"), qint64(id))
        .set(QStringLiteral("TRID"), qint64(part.transactionId))
        .set(QStringLiteral("DATA"), part.settlementDate)
        .set(QStringLiteral("WALUTA"), part.currency)
        .set(QStringLiteral("ILOSC"), part.quantity)
        .set(QStringLiteral("CENA1"), part.price)
        .set(QStringLiteral("WARTOSC"), part.value)
        .set(QStringLiteral("INNA_WARTOSC"), 0);
}

} // namespace

// The same text describes the KP and every bank operation a save writes, so a correction rewrites
// all of them alike. The price keeps up to six decimals, and the amounts keep two.
QString FormatExchangeText(const RozliczenieSettlement &settlement)
{
    const QString amount = QStringLiteral("###,###,##0.00");
    return QStringLiteral("Wymiana ") + formatNumber(amount, settlement.quantity, kDotSeparators) + QLatin1Char(' ')
        + settlement.currency + QStringLiteral(" x ")
        + formatNumber(QStringLiteral("#0.######"), settlement.price, kDotSeparators) + QStringLiteral(" = ")
        + formatNumber(amount, settlement.value, kDotSeparators);
}

Money TRozliczeniaDb::GetSettledQuantity(std::int64_t transactionId)
{
    db::Transaction transaction = m_database.NewTransaction(true);
    // Sums every settlement of the outflow, excluding none; an outflow without settlements gives a
    // null sum.
    const QVariant sum = core::FirstValueIn(m_database, transaction,
                                            QStringLiteral("select sum(ilosc) from rozliczenia where trid = :trid"),
                                            {{QStringLiteral("trid"), qint64(transactionId)}});
    transaction.commit();
    return MoneyOf(sum);
}

std::int64_t TRozliczeniaDb::GetLinkGroupId(std::int64_t settlementId)
{
    db::Transaction transaction = m_database.NewTransaction(true);
    // Runs in its own transaction. It gives -1 for a settlement saved as only a settlement and
    // without a currency account, since such a save makes no group.
    const std::int64_t group = TPowiazaniaDb(m_database).GroupOf(transaction, kSettlementTable, settlementId);
    transaction.commit();
    return group;
}

bool TRozliczeniaDb::LoadSettlement(std::int64_t id, TRozliczenieTransData &data)
{
    db::Transaction transaction = m_database.NewTransaction(true);
    db::Statement query = m_database.NewQuery(transaction, kLoadSql);
    query.set(QStringLiteral("id"), qint64(id));
    db::ResultSet rows = query.open(transaction);
    // A settlement that no longer exists returns false, with data left as it was.
    if (!rows.next())
        return false;
    // The document number joins the outflow's desk and number with a dash; for example, desk 2 and
    // number 17 give 2-17.
    data.transaction.documentNumber =
        rows.value(QStringLiteral("NRKASY2")).toString() + QLatin1Char('-') + rows.value(QStringLiteral("NRTRANS")).toString();
    data.transaction.date = rows.value(QStringLiteral("DATAT")).toDate();
    // The currency is the settlement's own WALUTA. Both the transaction and the settlement part
    // take it.
    data.transaction.currency = rows.value(QStringLiteral("WALUTA")).toString().trimmed();
    data.transaction.quantity = MoneyOf(rows.value(QStringLiteral("ILOSC2")));
    data.transaction.price = rows.value(QStringLiteral("CENA2")).toDouble();
    data.transaction.value = MoneyOf(rows.value(QStringLiteral("WARTOSC2")));
    data.transaction.transactionId = rows.value(QStringLiteral("TRID")).toLongLong();
    data.settlementId = rows.value(QStringLiteral("ID")).toLongLong();
    RozliczenieSettlement &part = data.settlement;
    part.settlementDate = rows.value(QStringLiteral("DATA")).toDate();
    part.currency = data.transaction.currency;
    part.quantity = MoneyOf(rows.value(QStringLiteral("ILOSC")));
    part.price = rows.value(QStringLiteral("CENA1")).toDouble();
    part.value = MoneyOf(rows.value(QStringLiteral("WARTOSC")));
    part.transactionId = data.transaction.transactionId;
    // The cursor is closed before loadSplit opens its own query in the same transaction.
    rows.close();
    loadSplit(transaction, data);
    transaction.commit();
    return true;
}

void TRozliczeniaDb::loadSplit(db::Transaction &transaction, TRozliczenieTransData &data)
{
    RozliczenieSettlement &part = data.settlement;
    // Every split field is reset first, so values loaded earlier cannot stay in a settlement that
    // has no group or has fewer members.
    part.cashAmount = Money();
    part.toAccountAmount = Money();
    part.plnAccountId = -1;
    part.currencyAccountId = -1;
    const std::int64_t group = TPowiazaniaDb(m_database).GroupOf(transaction, kSettlementTable, data.settlementId);
    if (group >= 0) {
        db::Statement query = m_database.NewQuery(transaction, kSplitSql);
        query.set(QStringLiteral("ID"), qint64(group));
        db::ResultSet rows = query.open(transaction);
        while (rows.next()) {
            const Money amount = MoneyOf(rows.value(2));
            // Each row is either a valid KP, which adds to the cash part, or an operation. A
            // deposit adds to the PLN amount and names the PLN account; any other kind only names
            // the currency account. For example, a KP of 1 500 and a deposit of 2 500 give cash 1
            // 500 and 2 500 to the account.
            if (rows.value(0).toString().trimmed() == kCashTable) {
                part.cashAmount += amount;
            } else if (rows.value(1).toInt() == kDeposit) {
                part.toAccountAmount += amount;
                part.plnAccountId = rows.value(3).toInt();
            } else {
                part.currencyAccountId = rows.value(3).toInt();
            }
        }
    }
    // A group that holds only a currency withdrawal still counts as only a settlement.
    part.onlySettlement = part.cashAmount.isZero() && part.toAccountAmount.isZero();
}

db::RowSet TRozliczeniaDb::LoadLinkedCash(std::int64_t groupId)
{
    db::RowSet linked;
    // KPs are shaped like settlement rows, in PLN at price 1, so they can be listed beside them.
    // Switched-off documents are included here, unlike in the split.
    core::TSqlDataHelper(m_database).SelectToMemData(
        QStringLiteral("select 1 as source, k.id, k.rodzaj, k.data, k.opis, 'PLN' as WALUTA, k.kwota as ILOSC, 1.00 as "
                       "CENA1, k.kwota as WARTOSC from POWIAZANE_POZYCJE p join KASA k on (p.item_id = k.id) where "
                       "WIAZANIE_ID = :ID and TABELA = :TABELA"),
        {{QStringLiteral("ID"), qint64(groupId)}, {QStringLiteral("TABELA"), kCashTable}}, linked);
    return linked;
}

void TRozliczeniaDb::writeBankOperations(db::Transaction &transaction, std::int64_t group,
                                         const TRozliczenieTransData &data)
{
    const RozliczenieSettlement &part = data.settlement;
    TOperacjeBankoweDb operations(m_database);
    TPowiazaniaDb links(m_database);
    std::int64_t firstId = 0;
    // With no deposit, the withdrawal is the first operation and Insert numbers it from the
    // table's maximum. With a deposit, the withdrawal is given the deposit's id plus one.
    const auto operation = [&](int account, std::uint8_t kind, Money amount, double price) {
        TOperacjaBankowa row =
            NewOperation(account, kind, amount, price, part.settlementDate, FormatExchangeText(part));
        // Each operation carries the outflow's TRID, which kDeletedSettlementGroupsSql uses to
        // find groups left behind by deleted settlements.
        row.transactionId = qint64(part.transactionId);
        if (firstId != 0)
            row.operationId = firstId + 1;
        operations.Insert(transaction, row);
        if (firstId == 0)
            firstId = row.operationId;
        // A negative group leaves the operations unlinked.
        if (group >= 0)
            links.AddItem(transaction, group, kOperationTable, row.operationId);
    };
    // The deposit is written before the withdrawal, so when both exist the deposit has the lower
    // id.
    if (!part.onlySettlement && part.toAccountAmount > Money() && part.plnAccountId > 0)
        operation(part.plnAccountId, kDeposit, part.toAccountAmount, 1.0);
    // Valued at the account's average price: the recalculation writes it.
    if (part.currencyAccountId > 0)
        operation(part.currencyAccountId, kWithdrawal, part.quantity, 0.0);
}

void TRozliczeniaDb::writeMoney(db::Transaction &transaction, std::int64_t group, const TRozliczenieTransData &data)
{
    const RozliczenieSettlement &part = data.settlement;
    // The KP comes before the operations, and each is linked as a member of the same group.
    if (!part.onlySettlement && part.cashAmount > Money()) {
        const std::int64_t document = WriteCashDocument(m_database, transaction, m_params, data::kKpKind,
                                                        part.settlementDate, part.cashAmount, FormatExchangeText(part));
        TPowiazaniaDb(m_database).AddItem(transaction, group, kCashTable, document);
    }
    writeBankOperations(transaction, group, data);
}

std::optional<SettlementFailure> TRozliczeniaDb::recalculate(db::Transaction &transaction,
                                                             const std::set<int> &accounts,
                                                             const RozliczenieSettlement &part)
{
    TBankAccountUpdate update(m_database);
    // Accounts whose old operations were deleted are recalculated first. The currency account is
    // then recalculated again, and its balance decides the outcome. For example, 1 000 on the
    // account and a withdrawal of 1 200 leave -200, so the save is refused and the caller returns
    // without committing.
    for (int account : accounts)
        update.Recalculate(transaction, account);
    if (part.currencyAccountId > 0 && update.Recalculate(transaction, part.currencyAccountId).balance.isNegative())
        return SettlementFailure{kCurrencyAccountShort, SettlementFailure::Field::CurrencyAccount};
    return std::nullopt;
}

std::optional<SettlementFailure> TRozliczeniaDb::lockOutflow(db::Transaction &transaction,
                                                             const RozliczenieSettlement &part,
                                                             std::int64_t settlementId)
{
    // Held until this transaction ends: another desk settling the same outflow
    // meets the lock instead of reading a sum this save is about to change.
    const QVariant quantity = core::FirstValueIn(m_database, transaction, kLockOutflowSql,
                                                 {{QStringLiteral("TRID"), qint64(part.transactionId)}});
    const QVariant others = core::FirstValueIn(
        m_database, transaction, kSettledBesidesSql,
        {{QStringLiteral("TRID"), qint64(part.transactionId)}, {QStringLiteral("ID"), qint64(settlementId)}});
    // An outflow cancelled or gone meanwhile has nothing left to settle.
    if (part.quantity > MoneyOf(quantity) - MoneyOf(others))
        return SettlementFailure{kQuantityTooLarge, SettlementFailure::Field::Quantity};
    return std::nullopt;
}

std::optional<SettlementFailure> TRozliczeniaDb::refuseOnClosedWorkDay(db::Transaction &transaction,
                                                                      const RozliczenieSettlement &part,
                                                                      std::int64_t settlementId)
{
    // The desk a new KP goes to, and the desks of the KPs the settlement has.
    QList<QDate> dates{part.settlementDate};
    // The lists start with the settlement's date and the login's desk, and each KP of the group
    // adds its desk and day. So the guard sees every day a correction may touch.
    QList<int> desks{m_params.Login().DeskNo()};
    // An insert passes id 0 and has no KPs yet.
    if (settlementId != 0) {
        db::Statement query = m_database.NewQuery(transaction, kAnyCashOfSettlementSql);
        query.set(QStringLiteral("ID"), qint64(settlementId));
        db::ResultSet rows = query.open(transaction);
        while (rows.next()) {
            desks.append(rows.value(0).toInt());
            dates.append(rows.value(1).toDate());
        }
    }
    // Checked against the login's work date; a closed day becomes a refusal on the Date field.
    const auto closed =
        core::ClosedWorkDayGuard(m_database, m_params.Login().WorkDate()).Check(transaction, dates, desks);
    if (!closed)
        return std::nullopt;
    return SettlementFailure{core::ClosedWorkDayRefusal(*closed), SettlementFailure::Field::Date};
}

template <typename Save>
SettlementSaved TRozliczeniaDb::save(const QString &context, const RozliczenieSettlement &part, Save once)
{
    // The label covers every retried attempt and names the settlement's amounts.
    const core::SaveLabel saving(QStringLiteral("rozliczenie odprowadzenia"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 SettlementAmountText(part));
    try {
        // Another desk numbering a bank operation or a cash document, or
        // holding the shared rows for a moment: the whole save again, numbered anew.
        return core::SaveRetryingAnotherDesksWork(once);
    } catch (const std::exception &e) {
        LogException(nullptr, e, context);
        // If another desk's work is still in the way after the retries, the result is AnotherDesk
        // with no failure; any other error is logged and rethrown.
        if (core::IsAnotherDesksWork(e))
            return {SettlementSaved::Outcome::AnotherDesk, std::nullopt};
        throw;
    }
}

SettlementSaved TRozliczeniaDb::Insert(TRozliczenieTransData &data)
{
    return save(QStringLiteral("TRozliczeniaDb.Insert"), data.settlement, [&] { return insertOnce(data); });
}

SettlementSaved TRozliczeniaDb::insertOnce(TRozliczenieTransData &data)
{
    // Every refusal returns before Commit, so a refused attempt writes nothing that is kept.
    core::WriteScope scope(m_database);
    db::Transaction &transaction = scope.Transaction();
    const RozliczenieSettlement &part = data.settlement;
    // The closed-day check runs first, so the outflow is locked only for a day that is open.
    if (const std::optional<SettlementFailure> failure = refuseOnClosedWorkDay(transaction, part, 0))
        return {SettlementSaved::Outcome::Refused, failure};
    if (const std::optional<SettlementFailure> failure = lockOutflow(transaction, part, 0))
        return {SettlementSaved::Outcome::Refused, failure};
    // The id comes from the generator, so each retry numbers the settlement anew.
    const std::int64_t id = m_database.GetConnection().genId(transaction, QStringLiteral("GEN_ROZLICZENIA_ID"), 1);
    db::Statement insert = m_database.NewQuery(transaction, kInsertSql);
    setRow(insert, id, part);
    insert.execute(transaction);
    std::int64_t group = -1;
    // A group is made only when there is money to tie or a currency withdrawal; a plain settlement
    // gets none.
    if (!part.onlySettlement || part.currencyAccountId > 0) {
        TPowiazaniaDb links(m_database);
        group = links.NewGroup(transaction);
        links.AddItem(transaction, group, kSettlementTable, id);
    }
    if (group >= 0)
        writeMoney(transaction, group, data);
    // An insert has no old operations, so only the currency account is recalculated.
    if (const std::optional<SettlementFailure> failure = recalculate(transaction, {}, part))
        return {SettlementSaved::Outcome::Refused, failure};
    scope.Commit();
    // The id is written back only after the commit, so a refused or failed attempt leaves
    // data.settlementId as it was.
    data.settlementId = id;
    return {};
}

SettlementSaved TRozliczeniaDb::Update(const TRozliczenieTransData &data)
{
    // The guard is created once for all attempts. Each attempt hands it the tills to remember, and
    // when the cash check fails, its refusal text replaces the general message.
    core::DeskHoldingGuard till(m_database, m_params);
    SettlementSaved saved =
        save(QStringLiteral("TRozliczeniaDb.Update"), data.settlement, [&] { return updateOnce(data, till); });
    // Told once the correction is rolled back: which desk and how much it holds.
    if (saved.outcome == SettlementSaved::Outcome::Refused && saved.failure->field == SettlementFailure::Field::Cash)
        if (const std::optional<QString> refusal = till.Refusal())
            saved.failure->message = *refusal;
    return saved;
}

SettlementSaved TRozliczeniaDb::updateOnce(const TRozliczenieTransData &data, core::DeskHoldingGuard &till)
{
    core::WriteScope scope(m_database);
    db::Transaction &transaction = scope.Transaction();
    const RozliczenieSettlement &part = data.settlement;
    if (const std::optional<SettlementFailure> failure = refuseOnClosedWorkDay(transaction, part, data.settlementId))
        return {SettlementSaved::Outcome::Refused, failure};
    if (const std::optional<SettlementFailure> failure = lockOutflow(transaction, part, data.settlementId))
        return {SettlementSaved::Outcome::Refused, failure};
    // The tills its KPs paid into, as they are: a smaller KP, or none, takes
    // the difference out of them again. A KP switched off may be booked again:
    // its desk's row of the day is made first, as a booking makes it.
    QList<core::DeskHoldingGuard::DeskDay> tills;
    {
        db::Statement query = m_database.NewQuery(transaction, kAnyCashOfSettlementSql);
        query.set(QStringLiteral("ID"), qint64(data.settlementId));
        db::ResultSet rows = query.open(transaction);
        // Each till is a KP's desk and day, held in the local currency only.
        while (rows.next())
            tills.append({rows.value(0).toInt(), rows.value(1).toDate(), {core::TAppParams::GetLocalCurrency()}});
    }
    // The tills are remembered before any KP changes; Holds is asked only after every write.
    till.Remember(transaction, tills);
    db::Statement update = m_database.NewQuery(transaction, kUpdateSql);
    setRow(update, data.settlementId, part);
    update.execute(transaction);
    TPowiazaniaDb links(m_database);
    std::int64_t group = links.GroupOf(transaction, kSettlementTable, data.settlementId);
    std::set<int> accounts;
    bool cashWritten = false;
    if (group >= 0) {
        // The old operations go before the new are booked, so nothing counts twice.
        accounts = links.DeleteGroupOperations(transaction, group);
        // The binding makes the KP updates and status changes part of this same transaction.
        data::TKasaDb cash(m_database);
        core::TransactionBinding binding(transaction, {&cash});
        // Members come in table and id order, so among several valid KPs the one with the lowest
        // id takes the new amount and the others are switched off.
        for (const TPowiazaniePozycja &member : links.Members(transaction, group)) {
            if (member.table != kCashTable)
                continue;
            // A document withdrawn meanwhile: its member row goes, a new KP takes its place.
            if (core::FirstValueIn(m_database, transaction, kDocumentExistsSql,
                                   {{QStringLiteral("ID"), qint64(member.itemId)}})
                    .isNull()) {
                links.RemoveItem(transaction, group, member.table, member.itemId);
                continue;
            }
            const bool keep = !part.onlySettlement && part.cashAmount > Money();
            if (keep && !cashWritten) {
                cash.UpdateDocument(FormatExchangeText(part), part.cashAmount, member.itemId);
                cash.SetStatus(data::kValidStatus, member.itemId);
                cashWritten = true;
            } else {
                // A switched-off KP keeps its row, so a later correction can bring it back with
                // kValidStatus.
                cash.SetStatus(0, member.itemId);
            }
        }
    } else if (!part.onlySettlement || part.currencyAccountId > 0) {
        group = links.NewGroup(transaction);
        links.AddItem(transaction, group, kSettlementTable, data.settlementId);
    }
    if (group >= 0) {
        // If no existing KP took the amount, writeMoney writes a new KP when one is due; otherwise
        // only the operations are written anew.
        if (!cashWritten) {
            writeMoney(transaction, group, data);
        } else {
            writeBankOperations(transaction, group, data);
        }
    }
    // The accounts of the deleted operations are recalculated even when the new operations go to
    // other accounts, so an account dropped from the split loses the old amounts.
    if (const std::optional<SettlementFailure> failure = recalculate(transaction, accounts, part))
        return {SettlementSaved::Outcome::Refused, failure};
    // Checked last, after every KP change, so the tills' cash is judged as this save leaves it.
    if (!till.Holds(transaction))
        return {SettlementSaved::Outcome::Refused, SettlementFailure{core::kNotEnoughDeskCash, SettlementFailure::Field::Cash}};
    scope.Commit();
    return {};
}

void TRozliczeniaDb::addRemainsOf(db::Transaction &transaction, std::int64_t group, SettlementRemains &remains)
{
    // A settlement without a group has nothing left booked.
    if (group < 0)
        return;
    // Only valid KPs are listed; switched-off ones do not count as booked.
    db::Statement documents = m_database.NewQuery(transaction, kRemainingCashSql);
    documents.set(QStringLiteral("ID"), qint64(group));
    db::ResultSet cash = documents.open(transaction);
    // Each document is taken as number, desk, day and amount, ordered by day, desk and number.
    while (cash.next())
        remains.documents.append(
            {cash.value(0).toInt(), cash.value(1).toInt(), cash.value(2).toDate(), MoneyOf(cash.value(3))});
    cash.close();
    db::Statement operations = m_database.NewQuery(transaction, kRemainingOperationsSql);
    operations.set(QStringLiteral("ID"), qint64(group));
    db::ResultSet rows = operations.open(transaction);
    while (rows.next())
        remains.operations.append({rows.value(0).toLongLong(), rows.value(1).toString().trimmed()});
}

SettlementRemains TRozliczeniaDb::LeftByDeletedSettlements(std::int64_t transactionId)
{
    SettlementRemains remains;
    db::Transaction transaction = m_database.NewTransaction(true);
    QList<std::int64_t> groups;
    {
        // The groups are read in full before addRemainsOf opens its own queries in the same
        // transaction.
        db::Statement query = m_database.NewQuery(transaction, kDeletedSettlementGroupsSql);
        query.set(QStringLiteral("TRID"), qint64(transactionId));
        db::ResultSet rows = query.open(transaction);
        while (rows.next())
            groups.append(rows.value(0).toLongLong());
    }
    // The remains of all groups are appended to one result, in group id order.
    for (std::int64_t group : groups)
        addRemainsOf(transaction, group, remains);
    transaction.commit();
    return remains;
}

SettlementDeleted TRozliczeniaDb::Delete(std::int64_t settlementId)
{
    // The label's amounts are read before the delete, while the row still exists.
    const core::SaveLabel saving(QStringLiteral("usunięcie rozliczenia"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 StoredSettlementAmountText(m_database, settlementId));
    try {
        // Another desk holding the rows for a moment: the whole delete again at once.
        return core::SaveRetryingAnotherDesksWork([&] { return deleteOnce(settlementId); });
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TRozliczeniaDb.Delete"));
        // If another desk's work is still in the way, an empty result is returned: not deleted and
        // no refusal.
        if (core::IsAnotherDesksWork(e))
            return {};
        throw;
    }
}

SettlementDeleted TRozliczeniaDb::deleteOnce(std::int64_t settlementId)
{
    SettlementDeleted result;
    core::WriteScope scope(m_database);
    db::Transaction &transaction = scope.Transaction();
    // A settlement that is already gone has no day, so it skips the closed-day check.
    const QVariant day = core::FirstValueIn(m_database, transaction, kSettlementDaySql,
                                            {{QStringLiteral("ID"), qint64(settlementId)}});
    if (!day.isNull())
        if (const auto closed = core::ClosedWorkDayGuard(m_database, m_params.Login().WorkDate())
                                    .Check(transaction, day.toDate(), {m_params.Login().DeskNo()})) {
            result.refusal = core::ClosedWorkDayRefusal(*closed);
            return result;
        }
    TPowiazaniaDb links(m_database);
    const std::int64_t group = links.GroupOf(transaction, kSettlementTable, settlementId);
    // The remains are read before anything is deleted. The settlement's KPs and operations are not
    // removed here, so the result names what stays booked.
    addRemainsOf(transaction, group, result.remains);
    // The outflow's TRID is read while the settlement row still exists; a null leaves the group
    // untied.
    const QVariant outflow = core::FirstValueIn(m_database, transaction, kSettledOutflowSql,
                                                {{QStringLiteral("ID"), qint64(settlementId)}});
    db::Statement statement = m_database.NewQuery(transaction, QStringLiteral("delete from ROZLICZENIA where ID = :ID"));
    statement.set(QStringLiteral("ID"), qint64(settlementId));
    statement.execute(transaction);
    // Its link row goes with it; the group keeps tying the documents and
    // operations written together, now to the outflow they were paid for.
    if (group >= 0) {
        links.RemoveItem(transaction, group, kSettlementTable, settlementId);
        // Tying the group to the outflow lets kDeletedSettlementGroupsSql find it when that
        // outflow is settled again.
        if (!outflow.isNull())
            links.AddItem(transaction, group, kSettledOutflowTable, outflow.toLongLong());
    }
    scope.Commit();
    result.deleted = true;
    return result;
}

} // namespace wx::bank
