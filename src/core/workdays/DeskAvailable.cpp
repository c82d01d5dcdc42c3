#include "src/core/workdays/DeskAvailable.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"

#include <algorithm>

namespace wx::core {

namespace {

const QString kDayRowSql =
    QStringLiteral("select BZ from STANY_KASY where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :WALUTA");
// The desk days a change of the day reaches through carried openings, in
// order and whatever their number (the engine's successor walk), with the
// currency's row (null when the day has none).
const QString kCarriedDaysSql = QStringLiteral(
    "select s.BO_WPISANY, s.BZ from N_KASA_PRZENIESIONE(:NRKASY, :DATA) p "
    "left join STANY_KASY s on (s.NRKASY = p.DNIA_NRKASY and s.DATA = p.DNIA_DATA and s.WALUTA = :WALUTA)");

Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

std::optional<Money> DeskAvailableFrom(IDatabase &database, db::Transaction &transaction, int desk, const QDate &date,
                                       const QString &currency)
{
    Money least;
    {
        db::Statement query = database.NewQuery(transaction, kDayRowSql);
        query.set(QStringLiteral("NRKASY"), desk).set(QStringLiteral("DATA"), date).set(QStringLiteral("WALUTA"), currency);
        db::ResultSet row = query.open(transaction);
        if (!row.next())
            return std::nullopt;
        least = moneyOf(row.value(0));
    }
    db::Statement query = database.NewQuery(transaction, kCarriedDaysSql);
    query.set(QStringLiteral("NRKASY"), desk).set(QStringLiteral("DATA"), date).set(QStringLiteral("WALUTA"), currency);
    db::ResultSet days = query.open(transaction);
    while (days.next()) {
        // The carry stops at a day not carried (where the walk ends) and at
        // an opening the cashier typed.
        if (days.value(0).toInt() == 1)
            break;
        // A carried day without the currency's row gets one holding what is carried.
        if (!days.value(1).isNull())
            least = std::min(least, moneyOf(days.value(1)));
    }
    return least;
}

std::optional<Money> DeskAvailableFrom(IDatabase &database, int desk, const QDate &date, const QString &currency)
{
    db::Transaction transaction = database.NewTransaction(true);
    const std::optional<Money> available = DeskAvailableFrom(database, transaction, desk, date, currency);
    transaction.commit();
    return available;
}

} // namespace wx::core
