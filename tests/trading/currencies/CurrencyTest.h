#pragma once
// A fresh database with PLN (the local currency), USD and EUR, the working day
// and the day before it with desk 1 open on both, the program's database and storage services over a connection
// of their own, and the engine tests' office driver on a second connection to
// book transactions and to read what is committed.

#include "support/OfficeDriver.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/sql/TDataStorage.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

namespace wx::test {

inline const QDate kPreviousDay(2024, 3, 4);
inline const QDate kWorkDate(2024, 3, 5);
// The calendar date, two days after the working date.
inline const QDate kToday(2024, 3, 7);
inline const QString kSqlFile = QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml");

class CurrencyTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        office.addCurrency(QStringLiteral("PLN"), 0);
        office.addCurrency(QStringLiteral("USD"), 1);
        office.addCurrency(QStringLiteral("EUR"), 2);
        for (const QDate &day : {kPreviousDay, kWorkDate}) {
            office.openDay(day);
            office.openDeskDay(day, 1);
        }
    }

    // Desk 1 buys (or sells) a quantity of a currency for ten times as many PLN.
    void book(const QDate &day, int kind, const QString &currency, int quantity)
    {
        office.saveTransaction(day, 1, {{kind, currency, Money::fromUnits(quantity), Money::fromUnits(10 * quantity)}});
    }

    // The first value of a query over the driver's connection: only what is
    // committed shows.
    QVariant value(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {})
    {
        return queryValue(attachment, sql, values);
    }
    QVariant column(const char *name, const QString &currency)
    {
        return value(QStringLiteral("select %1 from WALUTY where WALUTA = :W").arg(QLatin1StringView(name)),
                     {{"W", currency}});
    }
    qint64 count(const QString &sql, const QString &currency)
    {
        return value(sql, {{"W", currency}}).toLongLong();
    }
    qint64 currencyRows(const QString &currency)
    {
        return count(QStringLiteral("select count(*) from WALUTY where WALUTA = :W"), currency);
    }

    core::AttachedDatabase service{database.attach()};
    core::TDataStorage storage{service, [] { return 7; }, kSqlFile};
    LedgerModel model;
    OfficeDriver office{attachment, model};
};

} // namespace wx::test
