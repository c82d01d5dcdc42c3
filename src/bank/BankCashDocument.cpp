/*
 * Writes one cash document into the office's cash table inside the caller's transaction, taking
 * desk and cashier from the login. It then keeps the desk's row in step, directly or through a
 * database procedure depending on the cashier-settlement parameter, and recalculates later days
 * for a back-dated document.
 */
#include "src/bank/BankCashDocument.h"

#include "src/cash/TStanKasyDb.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/DeskRowProcedure.h"
#include "src/data/TKasaDb.h"

namespace wx::bank {

std::int64_t WriteCashDocument(core::IDatabase &database, db::Transaction &transaction,
                               const core::TAppParams &params, std::int16_t kind, const QDate &date, Money amount,
                               const QString &description, const QVariant &transactionId)
{
    data::TOperacjaKasowa document;
    document.Data = date;
    document.NrKasy = params.Login().DeskNo();
    document.Rodzaj = kind;
    document.Kwota = amount;
    document.Opis = description;
    document.Status = data::kValidStatus;
    document.NrKasjera = params.Login().CashierId();
    document.Depozyt = 0;
    // A null id leaves TrId unset, so a document written beside a plain bank operation is tied to
    // no transaction.
    if (!transactionId.isNull())
        document.TrId = transactionId.toLongLong();
    data::TKasaDb cash(database);
    cash::TStanKasyDb desk(database);
    core::TransactionBinding binding(transaction, {&cash, &desk});
    cash.Insert(transaction, document);
    if (params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean()) {
        desk.Update(document);
    } else {
        // A desk row made by a line's booking still counts the document, as
        // the engine's recalculation of the row does; a count of the row
        // follows in the engine.
        core::RunDeskRowProcedure(database, transaction, QStringLiteral("N_KASA_PRZELICZ_WIERSZ"), document.NrKasy,
                            document.Data, core::TAppParams::GetLocalCurrency());
    }
    // Days after a back-dated document already carry balances: a document dated the 3rd with the
    // work date on the 5th makes the 3rd onward recounted.
    if (document.Data < params.Login().WorkDate())
        cash.RecalculateFrom(document.Data);
    return document.Id;
}

} // namespace wx::bank
