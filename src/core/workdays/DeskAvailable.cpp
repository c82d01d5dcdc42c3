#include "src/core/workdays/DeskAvailable.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"

#include <algorithm>

namespace wx::core {

namespace {

const QString kDayRowSql =
    QStringLiteral("select BZ from STANY_KASY where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :WALUTA");
// The desk's later days in order, with whether their openings were carried,
// the currency's row (null when the day has none) and the day the engine
// carries them from.
const QString kLaterDaysSql = QStringLiteral(
    "select d.DATA, d.BO_PRZENIESIONY, s.BO_WPISANY, s.BZ, N_KASA_DZIEN_ZRODLOWY(d.NRKASY, d.DATA) from DNI_KASY d "
    "left join STANY_KASY s on (s.NRKASY = d.NRKASY and s.DATA = d.DATA and s.WALUTA = :WALUTA) "
    "where d.NRKASY = :NRKASY and d.DATA > :DATA order by d.DATA");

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
    db::Statement query = database.NewQuery(transaction, kLaterDaysSql);
    query.set(QStringLiteral("NRKASY"), desk).set(QStringLiteral("DATA"), date).set(QStringLiteral("WALUTA"), currency);
    db::ResultSet days = query.open(transaction);
    QDate previous = date;
    while (days.next()) {
        // The carry stops at a day not carried, at an opening the cashier
        // typed and at a day not carried from the one before it (so a day the
        // desk booked on without a desk day hands nothing on).
        if (days.value(1).toInt() != 1 || days.value(2).toInt() == 1 || days.value(4).toDate() != previous)
            break;
        previous = days.value(0).toDate();
        // A carried day without the currency's row gets one holding what is carried.
        if (!days.value(3).isNull())
            least = std::min(least, moneyOf(days.value(3)));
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
