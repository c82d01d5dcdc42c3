// The customer register against a fresh database: name search as plain text,
// a new customer, removing one that a transaction names, and a customer linked
// to a GIIF person taking its name and tax id from the person; a person entered
// for a customer is stored with it, or neither is.
#include "trading/customers/CustomerTest.h"

#include "src/giif/TGiifDb.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/trading/customers/CustomerPerson.h"
#include "src/trading/customers/KlienciRegisterDb.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// Fixture over the seeded customers of CustomerTest; `customers` is built from the base fixture's
// `service`, which exists before any member of this class is initialised.
class KlienciRegisterDbTest : public CustomerTest {
protected:
    // Runs the register's own LoadList, which takes the active flag and an optional search, and
    // returns the ids in list order; with no search, `listed(true)` gives the five active
    // customers.
    QList<qint64> listed(bool activeOnly, const std::optional<QString> &search = std::nullopt)
    {
        db::RowSet list;
        customers.LoadList(activeOnly, search, list);
        return CustomerIds(list);
    }

    KlienciRegisterDb customers{service};
};

// '100%' finds only the bank, so the percent sign is matched as a character and not as any run of
// text; "o'brien" shows the apostrophe reaches the query as text.
TEST_F(KlienciRegisterDbTest, SearchesNamesAsPlainTextWithoutTheBearer)
{
    EXPECT_EQ(listed(true), QList<qint64>({kBank.id, kKowalski.id, kNowak.id, kPep.id, kOBrien.id}));
    EXPECT_EQ(listed(false, QStringLiteral("żabka")), QList<qint64>({kZabka.id}));
    EXPECT_EQ(listed(true, QStringLiteral("o'brien")), QList<qint64>({kOBrien.id}));
    EXPECT_EQ(listed(false, QStringLiteral("100%")), QList<qint64>({kBank.id}));
    // The tax id is not searched here.
    EXPECT_TRUE(listed(false, QStringLiteral("5260")).isEmpty());
    EXPECT_TRUE(listed(false, QStringLiteral("OKAZICIEL")).isEmpty());
}

TEST_F(KlienciRegisterDbTest, ANewCustomerIsActiveOfKindZeroAndAnUsedOneIsOnlyDeactivated)
{
    KlientRecord added;
    added.name = QStringLiteral("Zieliński Adam");
    added.vatId = QStringLiteral("7770001111");
    customers.Save(added);
    // Save fills the id into the record it is given; the new id comes above kNowak.id.
    EXPECT_GT(added.id, kNowak.id);
    const std::optional<KlientRecord> stored = customers.Read(added.id);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->active);
    EXPECT_EQ(stored->kind, kOrdinaryCustomer);
    EXPECT_FALSE(stored->IsLinked());

    // The transaction row names customer 1, which is kKowalski, as the select by IDKLIENTA = 1
    // below shows.
    exec("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, IDKLIENTA, LINKID) values ('2024-06-03', 1, 1, 1, 1)");
    // Remove returns false when the row is kept: a customer named by a transaction is set to
    // AKTYWNY 'N' instead of deleted, and drops out of the active list.
    EXPECT_FALSE(customers.Remove(kKowalski.id));
    EXPECT_EQ(value(QStringLiteral("select AKTYWNY from KLIENCI where IDKLIENTA = 1")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(listed(true).contains(kKowalski.id));

    // The new customer is named by no transaction, so its row is deleted, Remove returns true and
    // Read then finds nothing.
    EXPECT_TRUE(customers.Remove(added.id));
    EXPECT_FALSE(customers.Read(added.id));
    // For id 0, Remove also returns false.
    EXPECT_FALSE(customers.Remove(0));
}

// Refusal returns an optional message: an empty name is refused, a name of exactly kNameLength
// characters passes, and one more gives the message.
TEST_F(KlienciRegisterDbTest, TooLongOrEmptyNamesAreRefused)
{
    KlientRecord customer;
    // A default record has an empty name, which is refused.
    EXPECT_TRUE(KlienciRegisterDb::Refusal(customer));
    customer.name = QString(KlienciRegisterDb::kNameLength, u'a');
    EXPECT_FALSE(KlienciRegisterDb::Refusal(customer));
    customer.name += u'a';
    EXPECT_EQ(*KlienciRegisterDb::Refusal(customer), QStringLiteral("Nazwa klienta może mieć najwyżej 512 znaków."));
    customer.name = QStringLiteral("x");
    customer.vatId = QString(21, u'1');
    // A 21-character tax id is refused even though the name is valid.
    EXPECT_TRUE(KlienciRegisterDb::Refusal(customer));
}

TEST_F(KlienciRegisterDbTest, ALinkedCustomerTakesNameAndTaxIdFromItsPerson)
{
    giif::TGiifDb persons(service);
    giif::TGiifPrawna firm;
    // The name carries angle brackets so the check below can tell the plain name apart from any
    // marked-up text.
    firm.NazwaPodmiotu = QStringLiteral("Kantor <Złoty> Sp. z o.o.");
    firm.NIP = QStringLiteral("5261234567");
    // SavePrawna fills firm.Id, which is then used as the link.
    persons.SavePrawna(firm);

    KlientRecord customer = *customers.Read(kNowak.id);
    customer.legalPersonId = firm.Id;
    customer.name = QStringLiteral("typed over");
    // The typed name is overwritten on save because the record now links a legal person.
    customers.Save(customer);
    const KlientRecord stored = *customers.Read(kNowak.id);
    EXPECT_EQ(stored.name, firm.NazwaPodmiotu); // the plain name, not the marked-up description
    EXPECT_EQ(stored.vatId, firm.NIP);
    EXPECT_EQ(stored.legalPersonId, firm.Id);
    // Linking a legal person leaves the natural person link empty.
    EXPECT_FALSE(stored.naturalPersonId);

    giif::TGiifFizyczna person;
    person.Imie = QStringLiteral("Jan");
    person.Nazwisko = QStringLiteral("Kowalski");
    person.NIP = QStringLiteral("1112223344");
    persons.SaveFizyczna(person);
    KlientRecord natural = *customers.Read(kKowalski.id);
    natural.naturalPersonId = person.Id;
    customers.Save(natural);
    // For a natural person the stored name is the person's description, unlike the firm's plain
    // name.
    EXPECT_EQ(customers.Read(kKowalski.id)->name, person.GetDescription());
    EXPECT_EQ(customers.Read(kKowalski.id)->vatId, person.NIP);
}

TEST_F(KlienciRegisterDbTest, APersonEnteredForACustomerIsStoredWithItOrNeitherIs)
{
    // Empty(kGiifLegal) gives an unsaved legal person (Id 0) whose fields are reached through
    // Legal().
    CustomerPerson firm = CustomerPerson::Empty(trading::kGiifLegal);
    firm.Legal()->NazwaPodmiotu = QStringLiteral("Alfa");
    firm.Legal()->NIP = QStringLiteral("5260001246");
    KlientRecord customer = *customers.Read(kNowak.id);

    // Another desk holds the customer's row: the failed save leaves no person behind.
    db::Transaction holder = attachment.startTransaction();
    // The update writes nothing new but locks the Nowak row in a transaction the save cannot wait
    // out.
    attachment.prepare(holder, QStringLiteral("update KLIENCI set NAZWA = NAZWA where IDKLIENTA = :I"))
        .set("I", kNowak.id)
        .execute(holder);
    EXPECT_ANY_THROW(customers.Save(customer, &firm));
    holder.rollback();
    // The failed save leaves the person unsaved (Id 0), the record unlinked and GIIF_PRAWNA empty:
    // the person's insert was undone together with the customer's update.
    EXPECT_EQ(firm.Id(), 0);
    EXPECT_FALSE(customer.legalPersonId);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GIIF_PRAWNA")).toLongLong(), 0);

    // With the row released, the same objects save: the person gets an id and the customer takes
    // its name and tax id.
    customers.Save(customer, &firm);
    ASSERT_GT(firm.Id(), 0);
    const KlientRecord stored = *customers.Read(kNowak.id);
    EXPECT_EQ(stored.legalPersonId, firm.Id());
    EXPECT_EQ(stored.name, QStringLiteral("Alfa"));
    EXPECT_EQ(stored.vatId, QStringLiteral("5260001246"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from GIIF_PRAWNA")).toLongLong(), 1);
}

} // namespace
