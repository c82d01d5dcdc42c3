#pragma once
// A fresh database with PLN, USD and EUR, the program's database service over a
// connection of its own (a workstation at desk 1), and the engine tests' office
// driver on a second connection, which books transactions the way the program
// does and can hold rows locked as another workstation would.

#include "support/OfficeDriver.h"

#include "lib/base/Money.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/data/TKasaDb.h"
#include "support/DatabaseTest.h"

#include <QTemporaryDir>

namespace wx::test {

inline Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

class CashDataTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        params.Login().SetDeskNo(1);
        office.addCurrency(QStringLiteral("PLN"), 0);
        office.addCurrency(QStringLiteral("USD"), 1);
        office.addCurrency(QStringLiteral("EUR"), 2);
    }

    // A working day with its desks 1 and 2 opened.
    void openDay(const QDate &day)
    {
        office.openDay(day);
        office.openDeskDay(day, 1);
        office.openDeskDay(day, 2);
    }

    // A KP or KW of desk 1 stored through TKasaDb in a transaction of the
    // service's, committed.
    data::TOperacjaKasowa addDocument(const QDate &day, std::int16_t kind, Money amount, int desk = 1)
    {
        data::TOperacjaKasowa document;
        document.Data = day;
        document.NrKasy = desk;
        document.Rodzaj = kind;
        document.Kwota = amount;
        document.Opis = QStringLiteral("dokument");
        document.Status = data::kValidStatus;
        document.NrKasjera = 3;
        db::Transaction transaction = service.NewTransaction(false);
        data::TKasaDb(service).Insert(transaction, document);
        transaction.commit();
        return document;
    }

    // Read over the driver's connection, so only what is committed shows.
    Money funds(const QDate &day)
    {
        return queryValue(attachment, QStringLiteral("select BZ from SRODKI where DATA = :D"), {{"D", day}}).value<Money>();
    }
    QVariant kasaColumn(const char *column, std::int64_t id)
    {
        return queryValue(attachment, QStringLiteral("select %1 from KASA where ID = :ID").arg(QLatin1StringView(column)),
                          {{"ID", qint64(id)}});
    }
    qint64 documentCount()
    {
        return queryValue(attachment, QStringLiteral("select count(*) from KASA")).toLongLong();
    }

    // Made with the fixture, so that the data classes of the tests can be members.
    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    LedgerModel model;
    OfficeDriver office{attachment, model};
};

} // namespace wx::test
