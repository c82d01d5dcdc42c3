/*
 * Runs GiifPersonStore against a fresh database with the real natural-person and legal-entity
 * classes. One test checks which customer name and tax id each kind reports. The other checks that
 * a rolled-back save leaves no person or register row, and that after the id is reset the next
 * committed save inserts the person again.
 */
#include "src/core/connection/AttachedDatabase.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/trading/retail/GiifPersonStore.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using wx::trading::GiifPersonStore;

namespace {

class GiifPersonStoreTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Each test attaches its own service to the freshly set-up database.
        service = std::make_unique<core::AttachedDatabase>(database.attach());
    }
    int rows(const QString &table)
    {
        // Counts the rows of a table through the same service the store writes with.
        return service->GetSqlHelper().SelectValue(QStringLiteral("select count(*) from ") + table).toInt();
    }
    std::unique_ptr<core::AttachedDatabase> service;
};

TEST_F(GiifPersonStoreTest, CustomerDataOfBothKinds)
{
    giif::TGiifFizyczna natural;
    natural.Nazwisko = "Nowak";
    natural.Imie = "Jan";
    natural.NIP = "1000000006";
    GiifPersonStore naturalStore(*service, natural);
    EXPECT_EQ(naturalStore.CustomerName(), "Nowak Jan");
    EXPECT_EQ(naturalStore.CustomerTaxId(), ""); // a natural person's NIP is not the customer's tax id

    giif::TGiifPrawna legal;
    legal.NazwaPodmiotu = "Kantor Sp. z o.o.";
    legal.NIP = "1000000006";
    GiifPersonStore legalStore(*service, legal);
    EXPECT_EQ(legalStore.CustomerName(), "Kantor Sp. z o.o.");
    // For a legal entity, the NIP is reported as the customer's tax id.
    EXPECT_EQ(legalStore.CustomerTaxId(), "1000000006");
}

TEST_F(GiifPersonStoreTest, APersonOfARolledBackSaveIsInsertedAgain)
{
    giif::TGiifFizyczna person;
    person.Nazwisko = "Nowak";
    person.Imie = "Jan";
    GiifPersonStore store(*service, person);
    ASSERT_EQ(store.PersonId(), 0);

    db::Transaction failed = service->NewTransaction(false);
    const qint64 firstId = store.SavePerson(failed);
    EXPECT_GT(firstId, 0);
    // The register row goes into the same transaction as the person, so the rollback below removes
    // both.
    store.InsertRegisterRow(failed, 77, QDateTime::currentDateTime());
    failed.rollback();
    // Resetting the id to 0 is what makes the next SavePerson insert rather than update the
    // rolled-back row.
    store.RestorePersonId(0);
    EXPECT_EQ(rows("GIIF_FIZYCZNA"), 0);
    EXPECT_EQ(rows("GIIF_REJESTR"), 0);

    db::Transaction saved = service->NewTransaction(false);
    const qint64 id = store.SavePerson(saved);
    store.InsertRegisterRow(saved, 78, QDateTime::currentDateTime());
    saved.commit();
    EXPECT_GT(id, 0);
    EXPECT_EQ(rows("GIIF_FIZYCZNA"), 1);
    // Only the committed register row, with LINKID 78, remains, so selecting a single value is
    // enough.
    EXPECT_EQ(service->GetSqlHelper().SelectValue("select LINKID from GIIF_REJESTR").toLongLong(), 78);
}

} // namespace
