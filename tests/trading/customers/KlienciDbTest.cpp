// The customer list of the chooser against a fresh database: the filters, the
// search as plain text, the bearer left out, and the customer row that saving
// an operation finds or adds.
#include "trading/customers/CustomerTest.h"

#include "src/trading/customers/KlienciDb.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

class KlienciDbTest : public CustomerTest {
protected:
    // The ids listed under the filter, in list order.
    QList<qint64> listed(const KlienciDb::Filter &filter)
    {
        db::RowSet list;
        customers.LoadList(filter, list);
        return CustomerIds(list);
    }
    static KlienciDb::Filter searching(const QString &text, bool activeOnly = true)
    {
        KlienciDb::Filter filter;
        filter.activeOnly = activeOnly;
        filter.search = text;
        return filter;
    }

    KlienciDb customers{service};
};

TEST_F(KlienciDbTest, ListsActiveCustomersByTaxIdWithoutTheBearer)
{
    EXPECT_EQ(listed({}), QList<qint64>({kBank.id, kKowalski.id, kNowak.id, kPep.id, kOBrien.id}));

    KlienciDb::Filter all;
    all.activeOnly = false;
    EXPECT_EQ(listed(all), QList<qint64>({kBank.id, kKowalski.id, kZabka.id, kNowak.id, kPep.id, kOBrien.id}));

    db::RowSet list;
    customers.LoadList({}, list);
    for (const char *column : {"IDKLIENTA", "NAZWA", "VATID", "BANK", "AKTYWNY", "GF_ID", "GP_ID"})
        EXPECT_GE(list.fieldIndex(QString::fromLatin1(column)), 0) << column;
}

TEST_F(KlienciDbTest, TheBankFilterListsBanksOrOrdinaryCustomers)
{
    KlienciDb::Filter banks;
    banks.banks = true;
    EXPECT_EQ(listed(banks), QList<qint64>({kBank.id}));

    // Non-residents and politically exposed persons are neither.
    KlienciDb::Filter others;
    others.banks = false;
    EXPECT_EQ(listed(others), QList<qint64>({kKowalski.id, kNowak.id}));
}

TEST_F(KlienciDbTest, SearchesNamesInAnyCaseAndTaxIdsByTheirStartAsPlainText)
{
    const struct {
        const char *text;
        bool activeOnly;
        QList<qint64> found;
    } cases[] = {
        {"kowal", true, {kKowalski.id}},
        {"KOWAL", true, {kKowalski.id}},
        {"o'brien", true, {kOBrien.id}},
        {"'", true, {kOBrien.id}},
        {"' or 1=1 or NAZWA containing '", true, {}},
        // Longer than any tax id.
        {"kowalski jan, ul. bardzo długa 12", true, {}},
        {"100%", true, {kBank.id}},
        {"%", true, {kBank.id}},
        {"_", true, {}},
        {"526", true, {kKowalski.id, kNowak.id}},
        {"526", false, {kKowalski.id, kZabka.id, kNowak.id}},
        // A tax id is searched by its start only, and in its own letter case.
        {"0001234", true, {}},
        {"IE12", true, {kOBrien.id}},
        {"ie12", true, {}},
        // The name "Dublin" is on the second line of the name.
        {"dublin", true, {kOBrien.id}},
        {"żabka", false, {kZabka.id}},
        {"żabka", true, {}},
        {"wiśniewska", true, {kPep.id}},
        {"okaziciel", true, {}},
        {"nobody", true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(searching(QString::fromUtf8(c.text), c.activeOnly)), c.found) << c.text;
}

TEST_F(KlienciDbTest, SavingAnOperationFindsTheStoredCustomerOrAddsANewOne)
{
    const struct {
        const char *what;
        CustomerChoice given;
        CustomerChoice stored;
        qint64 newRows;
    } cases[] = {
        {"an existing customer keeps its stored name",
         {kKowalski.id, QStringLiteral("typed"), QStringLiteral("0"), 0}, kKowalski, 0},
        {"the bearer", {kBearerCustomerId, QString(), QString(), 0},
         {kBearerCustomerId, kBearerCustomerName, QString(), 0}, 0},
        {"a new customer", {kNewCustomerId, QStringLiteral("Nowa Firma\nul. Długa 1"), QStringLiteral("123"), 2},
         {101, QStringLiteral("Nowa Firma\nul. Długa 1"), QStringLiteral("123"), 2}, 1},
        {"a customer that is gone", {55, QStringLiteral("Zniknął"), QString(), 0},
         {102, QStringLiteral("Zniknął"), QString(), 0}, 1},
    };
    for (const auto &c : cases) {
        const qint64 before = customerRows();
        db::Transaction transaction = service.NewTransaction(false);
        const CustomerChoice stored = customers.FindOrAdd(transaction, c.given);
        transaction.commit();
        EXPECT_EQ(stored, c.stored) << c.what;
        EXPECT_EQ(customerRows(), before + c.newRows) << c.what;
    }
    // A new row is an active ordinary customer, whatever kind was chosen.
    EXPECT_EQ(value("select NAZWA || '|' || VATID || '|' || BANK || '|' || AKTYWNY from KLIENCI where IDKLIENTA = 101"),
              QVariant(QStringLiteral("Nowa Firma\nul. Długa 1|123|0|A")));
}

TEST_F(KlienciDbTest, ANewCustomerOfARolledBackSaveIsNotKept)
{
    const qint64 before = customerRows();
    {
        db::Transaction transaction = service.NewTransaction(false);
        const CustomerChoice stored =
            customers.FindOrAdd(transaction, {kNewCustomerId, QStringLiteral("Nowy"), QString(), 0});
        EXPECT_GT(stored.id, 0);
        transaction.rollback();
    }
    EXPECT_EQ(customerRows(), before);
}

} // namespace
