/*
 * Asks the engine's N_KASA_PRZEKAZANA whether a desk number's day belonged to another drawer, and
 * builds the refusal text from its answer. It asks only with cashier settlement on and a valid
 * day. The transactional overload reads in the caller's transaction. The other opens a read-only
 * transaction, commits it and returns the same answer.
 */
#include "src/core/workdays/DeskHandOver.h"

#include "lib/base/DateTimeFormat.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

namespace {

const QString kHandOverSql =
    QStringLiteral("select INNA, ZMIANA_DNIA from N_KASA_PRZEKAZANA(:NRKASY, :DATA)");

} // namespace

std::optional<DeskHandOver> DeskHandedOver(IDatabase &database, db::Transaction &transaction, const TAppParams &params,
                                           int desk, const QDate &day)
{
    // Checked before any statement is built, so with the setting off or an invalid day nothing is
    // read from the database.
    if (!params.Param(param::kCashierSettlementEnabled).GetAsBoolean() || !day.isValid())
        return std::nullopt;
    db::Statement query = database.NewQuery(transaction, kHandOverSql);
    query.set(QStringLiteral("NRKASY"), desk).set(QStringLiteral("DATA"), day);
    db::ResultSet row = query.open(transaction);
    // Only a first column of exactly 1 counts as handed over; no row or any other value gives
    // nothing. The second column then becomes the renumbering date.
    if (!row.next() || row.value(0).toInt() != 1)
        return std::nullopt;
    return DeskHandOver{desk, day, row.value(1).toDate()};
}

std::optional<DeskHandOver> DeskHandedOver(IDatabase &database, const TAppParams &params, int desk, const QDate &day)
{
    if (!params.Param(param::kCashierSettlementEnabled).GetAsBoolean() || !day.isValid())
        return std::nullopt;
    db::Transaction transaction = database.NewTransaction(true);
    const std::optional<DeskHandOver> handOver = DeskHandedOver(database, transaction, params, desk, day);
    transaction.commit();
    return handOver;
}

QString DeskHandOverRefusal(const DeskHandOver &handOver, const QString &notSaved)
{
    return QStringLiteral("%1: w dniu %2 kasa nr %3 nie była kasą tego stanowiska (numer kasy zmieniono w dniu %4). "
                          "Pieniądze kasy z tego dnia należą do stanowiska, które miało wtedy ten numer.")
        .arg(notSaved, formatShortDate(handOver.day))
        .arg(handOver.desk)
        .arg(formatShortDate(handOver.renumberedOn));
}

} // namespace wx::core
