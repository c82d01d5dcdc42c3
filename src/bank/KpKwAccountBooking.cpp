/*
 * Implements the cash side's account-booking interface over bank accounts. PlnAccounts offers the
 * local-currency accounts. Book writes one operation for a KP or KW document inside the caller's
 * transaction and then rebuilds that account. Link ties the new operation and the document into
 * one link group, and InstallKpKwAccountBooking registers a single static instance.
 */
#include "src/bank/KpKwAccountBooking.h"

#include "src/bank/BankValues.h"
#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/TPowiazaniaDb.h"
#include "src/core/settings/TAppParams.h"
#include "src/data/TOperacjaKasowa.h"

namespace wx::bank {

QList<cash::AccountChoice> KpKwAccountBooking::PlnAccounts(core::IDatabase &database)
{
    QList<cash::AccountChoice> choices;
    // Only accounts whose WALUTA equals the local currency setting are listed, each with its
    // stored SALDO as the balance.
    for (const BankAccount &account : TKontaBankoweDb(database).GetAccounts(core::TAppParams::GetLocalCurrency()))
        choices.append({account.id, account.name, account.balance});
    return choices;
}

std::optional<std::int64_t> KpKwAccountBooking::Book(core::IDatabase &database, db::Transaction &transaction,
                                                     int accountId, const data::TOperacjaKasowa &document)
{
    // A PLN account's price is 1, so the recalculation has nothing to rewrite.
    TOperacjaBankowa operation = NewOperation(accountId, document.Rodzaj == data::kKpKind ? kWithdrawal : kDeposit,
                                              document.Kwota, 1, document.Data, document.Opis);
    TOperacjeBankoweDb(database).Insert(transaction, operation);
    // A rebuilt balance below zero fails the booking with no id; Book does not remove the inserted
    // row, which stays in the caller's transaction.
    if (TBankAccountUpdate(database).Recalculate(transaction, accountId).balance.isNegative())
        return std::nullopt;
    return operation.operationId;
}

void KpKwAccountBooking::Link(core::IDatabase &database, db::Transaction &transaction, std::int64_t operationId,
                              std::int64_t documentId)
{
    TPowiazaniaDb links(database);
    // The operation and the document share one new group, so each is found from the other through
    // it.
    const std::int64_t group = links.NewGroup(transaction);
    links.AddItem(transaction, group, kOperationTable, operationId);
    links.AddItem(transaction, group, kCashTable, documentId);
}

void InstallKpKwAccountBooking()
{
    // Function-local static: constructed on the first call and kept for the program's lifetime, so
    // the registered pointer stays valid.
    static KpKwAccountBooking booking;
    cash::SetAccountBooking(&booking);
}

} // namespace wx::bank
