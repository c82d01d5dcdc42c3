#pragma once
// A fresh database with the bearer and a few customers of every kind, the
// program's database service over a connection of its own, and the settings
// registry (setting 48 among them) in a temporary folder.

#include "support/OfficeDriver.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/customers/CustomerChoice.h"
#include "support/DatabaseTest.h"

#include <QTemporaryDir>

#include <ostream>

namespace wx::test {

// The customers of the fixture, by id.
inline const trading::CustomerChoice kKowalski{1, QStringLiteral("Kowalski Jan"), QStringLiteral("5260001234"), 0};
inline const trading::CustomerChoice kOBrien{2, QStringLiteral("O'Brien Sean\nDublin"), QStringLiteral("IE1234"), 2};
inline const trading::CustomerChoice kBank{3, QStringLiteral("Bank 100% Pewny"), QStringLiteral("1110002233"), 1};
// Inactive.
inline const trading::CustomerChoice kZabka{4, QStringLiteral("ŻABKA Sp. z o.o."), QStringLiteral("5260009999"), 0};
inline const trading::CustomerChoice kPep{5, QStringLiteral("Wiśniewska Anna"), QStringLiteral("9990001111"), 3};
inline const trading::CustomerChoice kNowak{6, QStringLiteral("Nowak Piotr"), QStringLiteral("5261112222"), 0};

// The IDKLIENTA values of a customer list, in list order.
inline QList<qint64> CustomerIds(const db::RowSet &rows)
{
    QList<qint64> ids;
    for (int row = 0; row < rows.rowCount(); ++row)
        ids << rows.value(row, QStringLiteral("IDKLIENTA")).toLongLong();
    return ids;
}

} // namespace wx::test

namespace wx::trading {
// Failures name the customer.
inline void PrintTo(const CustomerChoice &customer, std::ostream *out)
{
    *out << "{" << customer.id << ", \"" << customer.name.toStdString() << "\", \"" << customer.vatId.toStdString()
         << "\", " << customer.kind << "}";
}
} // namespace wx::trading

namespace wx::test {

class CustomerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The bearer as the connection creates it.
        exec("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY) values (0, 'OKAZICIEL', null, 0, 1)");
        for (const trading::CustomerChoice &customer : {kKowalski, kOBrien, kBank, kZabka, kPep, kNowak})
            addCustomer(customer, customer.id == kZabka.id ? "N" : "A");
        exec("alter sequence GEN_KLIENT restart with 100");
    }

    void addCustomer(const trading::CustomerChoice &customer, const char *active)
    {
        runCommitted(attachment,
                     QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY) "
                                    "values (:ID, :NAZWA, :VATID, :BANK, :AKTYWNY)"),
                     {{"ID", customer.id},
                      {"NAZWA", customer.name},
                      {"VATID", customer.vatId},
                      {"BANK", customer.kind},
                      {"AKTYWNY", QString::fromLatin1(active)}});
    }

    // The first value of a query over the test's own connection: only what is
    // committed shows.
    QVariant value(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {})
    {
        return queryValue(attachment, sql, values);
    }
    qint64 customerRows() { return value(QStringLiteral("select count(*) from KLIENCI")).toLongLong(); }

    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
};

} // namespace wx::test
