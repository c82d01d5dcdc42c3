#include "src/bank/BankOperationStore.h"

#include "lib/base/AppLog.h"
#include "src/bank/BankCashDocument.h"
#include "src/bank/BankSaveAmounts.h"
#include "src/bank/BankValues.h"
#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/TPowiazaniaDb.h"
#include "src/bank/WrittenWithOperation.h"
#include "src/core/helpers/AmountRounding.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskHandOver.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/core/workdays/WorkDayOnly.h"
#include "src/core/sql/SaveLabel.h"
#include "src/data/TKasaDb.h"
#include "src/data/TOperacjaKasowa.h"

#include <algorithm>
#include <set>

namespace wx::bank {

namespace {

const QString kLowestFundsSql = QStringLiteral("select min(BZ) from SRODKI where DATA >= :DATA");
const QString kSettledSuffix = QStringLiteral(" - rozliczenie");
// An operation a supply or outflow wrote itself: it carries the line's TRID and
// belongs to no link group (a settlement's operations carry the outflow's TRID
// too, in the settlement's group).
const QString kSupplyOfOperationSql = QStringLiteral(
    "select t.NRKASY2 || '-' || t.NRTRANS from KONTO_OPERACJE o join TRANSAKCJE t on (t.TRID = o.TRID) where "
    "o.IDOPERACJI = :ID and t.RODZAJ in (5, 6) and not exists (select 1 from POWIAZANE_POZYCJE p where p.TABELA = "
    "'KONTO_OPERACJE' and p.ITEM_ID = o.IDOPERACJI)");

// The operation's PLN value: quantity times price, two places, ties away from zero.
Money plnValue(const TOperacjaBankowa &operation)
{
    return core::RoundAmount(operation.amount.toDouble() * operation.price);
}

bool officeCashNegativeFrom(core::IDatabase &database, db::Transaction &transaction, const QDate &date)
{
    const QVariant lowest = core::FirstValueIn(database, transaction, kLowestFundsSql, {{QStringLiteral("DATA"), date}});
    return !lowest.isNull() && lowest.value<Money>().isNegative();
}

} // namespace

bool MovesDeskCash(const TOperacjaBankowa &operation)
{
    if (operation.kind == kExchange)
        return MoneyOf(operation.cashAmount) > Money();
    return operation.kind == kDeposit && operation.paymentSource == 1;
}

OperationResult BankOperationStore::Save(TOperacjaBankowa &operation)
{
    const Money cash = MoneyOf(operation.cashAmount);
    if (operation.kind == kExchange && (cash.isNegative() || cash > MoneyOf(operation.exchangeValue)))
        return {false, kNegativeCashPart};
    const core::SaveLabel saving(QStringLiteral("operacja bankowa"), QStringLiteral("Operacje bankowe"),
                                 OperationAmountText(m_database, operation));
    try {
        // Another desk numbering an operation or a cash document, or holding
        // the shared rows for a moment: the whole save again, numbered anew.
        return core::SaveRetryingAnotherDesksWork([&] {
            TOperacjaBankowa attempt = operation;
            const OperationResult result = saveOnce(attempt);
            if (result.saved)
                operation = attempt;
            return result;
        });
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TOperacjeBankoweListaAdapter.SaveOperation"));
        if (core::IsAnotherDesksWork(e))
            return {false, kOperationLockConflict};
        throw;
    }
}

OperationResult BankOperationStore::saveOnce(TOperacjaBankowa &operation)
{
    TOperacjeBankoweDb operations(m_database);
    TBankAccountUpdate accounts(m_database);
    core::WriteScope scope(m_database);
    db::Transaction &transaction = scope.Transaction();
    if (const auto closed = core::ClosedWorkDayGuard(m_database, m_params.Login().WorkDate())
                                .Check(transaction, operation.date, {m_params.Login().DeskNo()}))
        return {false, core::ClosedWorkDayRefusal(*closed)};
    if (MovesDeskCash(operation) && !core::IsWorkDay(m_database, transaction, operation.date))
        return {false, core::kNotAWorkDay};
    // Cash paid from or into the desk on a day its number was another drawer's.
    if (const auto handOver = MovesDeskCash(operation)
                                  ? core::DeskHandedOver(m_database, transaction, m_params,
                                                         m_params.Login().DeskNo(), operation.date)
                                  : std::nullopt)
        return {false, core::DeskHandOverRefusal(*handOver, core::kOperationNotSaved)};
    if (operation.kind == kExchange) {
        operations.InsertExchange(transaction, operation, m_params);
    } else {
        TPowiazaniaDb links(m_database);
        operations.Insert(transaction, operation);
        const int payingAccount = operation.localAccountId.isNull() ? -1 : operation.localAccountId.toInt();
        const bool byCash = operation.kind == kDeposit && operation.paymentSource == 1;
        const bool byAccount = operation.kind == kDeposit && operation.paymentSource == 2 && payingAccount > 0;
        if (byCash || byAccount) {
            // Linked, so that the payment shows which deposit it belongs to.
            const std::int64_t group = links.NewGroup(transaction);
            links.AddItem(transaction, group, kOperationTable, operation.operationId);
            const QString text = operation.description + kSettledSuffix;
            if (byCash) {
                // Paid from this desk's till, from the operation's day on; a
                // day the desk has no PLN row of gets one first.
                core::DeskHoldingGuard till(m_database, m_params);
                till.Remember(transaction,
                              {{m_params.Login().DeskNo(), operation.date, {core::TAppParams::GetLocalCurrency()}}});
                const std::int64_t document = WriteCashDocument(m_database, transaction, m_params, data::kKwKind,
                                                                operation.date, plnValue(operation), text);
                links.AddItem(transaction, group, kCashTable, document);
                if (officeCashNegativeFrom(m_database, transaction, operation.date))
                    return {false, kNotEnoughOfficeCash};
                if (!till.Holds(transaction)) {
                    scope.Rollback();
                    return {false, *till.Refusal()};
                }
            } else {
                TOperacjaBankowa payment =
                    NewOperation(payingAccount, kWithdrawal, plnValue(operation), 1, operation.date, text);
                operations.Insert(transaction, payment);
                links.AddItem(transaction, group, kOperationTable, payment.operationId);
                if (accounts.Recalculate(transaction, payingAccount).balance.isNegative())
                    return {false, kPayingAccountOverdrawn};
            }
        }
    }
    if (operation.kind != kDeposit && accounts.Recalculate(transaction, operation.accountId).balance.isNegative())
        return {false, kAccountOverdrawn};
    scope.Commit();
    return {true, {}};
}

OperationResult BankOperationStore::Delete(std::int64_t operationId)
{
    const core::SaveLabel saving(QStringLiteral("usunięcie operacji bankowej"), QStringLiteral("Operacje bankowe"),
                                 StoredOperationAmountText(m_database, operationId));
    try {
        // Another desk holding the desks' rows or the funds for a moment: the
        // whole delete again at once, as a save runs again.
        return core::SaveRetryingAnotherDesksWork([&] { return deleteOnce(operationId); });
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TOperacjeBankoweListaAdapter.DeleteItem"));
        if (core::IsAnotherDesksWork(e))
            return {false, kOperationLockConflict};
        throw;
    }
}

QStringList BankOperationStore::DeletedWith(std::int64_t operationId)
{
    db::Transaction transaction = m_database.NewTransaction(true);
    const WrittenWith written = ReadWrittenWith(m_database, transaction, operationId);
    transaction.commit();
    QStringList labels;
    if (!written.TakesTheRest())
        return labels;
    for (const WrittenCashDocument &document : written.documents)
        if (document.booked)
            labels << document.Label();
    for (const WrittenOperation &operation : written.operations)
        labels << kOperationLabel.arg(operation.id).arg(operation.accountName);
    return labels;
}

OperationResult BankOperationStore::deleteOnce(std::int64_t operationId)
{
    TBankAccountUpdate accounts(m_database);
    core::WriteScope scope(m_database);
    db::Transaction &transaction = scope.Transaction();
    const QVariant supply = core::FirstValueIn(m_database, transaction, kSupplyOfOperationSql,
                                               {{QStringLiteral("ID"), qint64(operationId)}});
    if (!supply.isNull())
        return {false, kBelongsToSupply.arg(supply.toString())};
    const WrittenWith written = ReadWrittenWith(m_database, transaction, operationId);
    if (!written.date)
        return {true, {}};
    // The operation and what was written with it are two halves of one
    // thing: a booked document or another operation of its group goes with
    // the operation, or the operation stays. A settlement's go with the
    // settlement, with its KP or without one.
    const bool withTheRest = written.TakesTheRest();
    if (written.settlement) {
        const OwningSettlement &settlement = *written.settlement;
        const QString outflowDay = settlement.outflowDate.toString(Qt::ISODate);
        const auto booked = std::find_if(written.documents.cbegin(), written.documents.cend(),
                                         [](const WrittenCashDocument &document) { return document.booked; });
        if (booked == written.documents.cend())
            return {false, kOperationOfSettlementWithoutDocument.arg(settlement.id).arg(settlement.outflow, outflowDay)};
        return {false, kOperationOfSettlement.arg(settlement.id).arg(settlement.outflow, outflowDay, booked->Label())};
    }
    // The desks whose books the documents move, or this desk's for an
    // operation without any, held as a save holds them.
    QList<QDate> dates{*written.date};
    QList<int> desks;
    if (withTheRest)
        for (const WrittenCashDocument &document : written.documents) {
            dates.append(document.date);
            desks.append(document.desk);
        }
    if (desks.isEmpty())
        desks.append(m_params.Login().DeskNo());
    if (const auto closed =
            core::ClosedWorkDayGuard(m_database, m_params.Login().WorkDate()).Check(transaction, dates, desks))
        return {false, core::ClosedWorkDayRefusal(*closed)};

    std::set<int> touched{written.account};
    TOperacjeBankoweDb operations(m_database);
    operations.Delete(transaction, operationId);
    // Taking a KP back out of its desk is held to what the desk holds, as its
    // withdrawal is.
    core::DeskHoldingGuard till(m_database, m_params);
    if (withTheRest) {
        QList<core::DeskHoldingGuard::DeskDay> tills;
        // A day the desk has no PLN row of gets one first, as a booking makes it.
        for (const WrittenCashDocument &document : written.documents)
            if (document.booked)
                tills.append({document.desk, document.date, {core::TAppParams::GetLocalCurrency()}});
        till.Remember(transaction, tills);
        data::TKasaDb cash(m_database);
        for (const WrittenCashDocument &document : written.documents)
            cash.DeleteInTransaction(transaction, document.id);
        for (const WrittenOperation &operation : written.operations) {
            operations.Delete(transaction, operation.id);
            touched.insert(operation.account);
        }
    }
    // The member rows of what went: a row left behind would tie the next
    // operation given the same number to this group.
    TPowiazaniaDb links(m_database);
    for (const std::int64_t group : written.groups) {
        links.RemoveItem(transaction, group, kOperationTable, operationId);
        if (withTheRest) {
            for (const WrittenCashDocument &document : written.documents)
                links.RemoveItem(transaction, group, kCashTable, document.id);
            for (const WrittenOperation &operation : written.operations)
                links.RemoveItem(transaction, group, kOperationTable, operation.id);
        }
        links.DeleteIfEmpty(transaction, group);
    }
    // A deposit that later withdrawals drew on stays: no account goes below zero.
    for (const int account : touched)
        if (account > 0 && accounts.Recalculate(transaction, account).balance.isNegative())
            return {false, kAccountOverdrawn};
    if (!till.Holds(transaction)) {
        scope.Rollback();
        return {false, *till.Refusal()};
    }
    scope.Commit();
    return {true, {}};
}

} // namespace wx::bank
