#include "GiifDbTest.h"

#include "src/core/sql/WriteScope.h"
#include "src/giif/GiifError.h"
#include "src/giif/TGiifDb.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"

namespace wx::giif {
namespace {

TGiifFizyczna naturalPerson()
{
    TGiifFizyczna p;
    p.Nazwisko = "Wójcik";
    p.Imie = "Łucja";
    p.DrugieImie = "Anna";
    p.Obywatelstwo = "PL";
    p.Pesel = "44051401359";
    p.DowId = "DO";
    p.DowIdNumer = "ABC123456";
    p.DataUr = QDate(1944, 5, 14);
    p.KrajUrodzenia = "PL";
    p.AdresKraj = "PL";
    p.AdresUlica = "Świętokrzyska 12";
    p.AdresKodP = "00-916";
    p.AdresMiejsce = "Warszawa";
    p.Firma = "Kantor Żubr sp. z o.o.";
    p.NIP = "5260250274";
    p.FirmaUlica = "Złota 2";
    p.FirmaKodP = "00-001";
    p.FirmaMiejsce = "Kraków";
    p.FirmaKraj = "PL";
    p.Uwagi = "stały klient";
    return p;
}

TGiifPrawna legalPerson()
{
    TGiifPrawna p;
    p.NazwaPodmiotu = "Przedsiębiorstwo Handlowe „Ełk” SA";
    p.OsobowoscPrawna = "SA";
    p.NIP = "5260250274";
    p.AdresKraj = "DE";
    p.AdresUlica = "Unter den Linden 1";
    p.AdresKodP = "10117";
    p.AdresMiejsce = "Berlin";
    p.Nazwisko = "Müller";
    p.Imie = "Hans";
    p.DrugieImie = "Peter";
    p.Obywatelstwo = "DE";
    p.Pesel = "44051401359";
    p.DowId = "PA";
    p.DowIdNumer = "C01X00T47";
    p.DataUr = QDate(1970, 1, 31);
    p.KrajUrodzenia = "DE";
    p.Uwagi = "prokurent";
    return p;
}

// Every mapped property of the two subjects is the same.
void expectSameProperties(const TGiifPodmiot &stored, const TGiifPodmiot &read)
{
    for (const QString &line : stored.FieldMap()) {
        const QString property = line.section(u'=', 0, 0);
        EXPECT_EQ(read.PropertyValue(property), stored.PropertyValue(property)) << property.toStdString();
    }
}

class TGiifDbTest : public GiifDbTest {
protected:
    TGiifDb giifDb{service};
};

TEST_F(TGiifDbTest, ANewNaturalPersonGetsTheGeneratorsNextIdAndReadsBackWhole)
{
    exec("alter sequence GEN_GIIF_FIZYCZNA_ID restart with 40");
    TGiifFizyczna person = naturalPerson();
    giifDb.SaveFizyczna(person);
    EXPECT_EQ(person.Id, committedValue("select gen_id(GEN_GIIF_FIZYCZNA_ID, 0) from rdb$database").toLongLong());
    EXPECT_GT(person.Id, 40);
    EXPECT_EQ(count("GIIF_FIZYCZNA"), 1);

    const std::unique_ptr<TGiifFizyczna> read = giifDb.GetFizyczna(person.Id);
    ASSERT_TRUE(read);
    expectSameProperties(person, *read);
}

TEST_F(TGiifDbTest, ANewLegalPersonGetsTheGeneratorsNextIdAndReadsBackWhole)
{
    exec("alter sequence GEN_GIIF_PRAWNA_ID restart with 70");
    TGiifPrawna firm = legalPerson();
    giifDb.SavePrawna(firm);
    EXPECT_EQ(firm.Id, committedValue("select gen_id(GEN_GIIF_PRAWNA_ID, 0) from rdb$database").toLongLong());
    EXPECT_GT(firm.Id, 70);

    const std::unique_ptr<TGiifPrawna> read = giifDb.GetPrawna(firm.Id);
    ASSERT_TRUE(read);
    expectSameProperties(firm, *read);
}

TEST_F(TGiifDbTest, SavingAStoredPersonAgainUpdatesItsRow)
{
    TGiifFizyczna person = naturalPerson();
    giifDb.SaveFizyczna(person);
    const qint64 id = person.Id;
    person.Nazwisko = "Wójcik-Nowak";
    person.DataUr = QDate();
    giifDb.SaveFizyczna(person);
    EXPECT_EQ(person.Id, id);
    EXPECT_EQ(count("GIIF_FIZYCZNA"), 1);
    EXPECT_EQ(giifDb.GetFizyczna(id)->Nazwisko, "Wójcik-Nowak");
    EXPECT_FALSE(committedValue("select DATA_UR from GIIF_FIZYCZNA where ID = :ID", id).isValid());

    TGiifPrawna firm = legalPerson();
    giifDb.SavePrawna(firm);
    const qint64 firmId = firm.Id;
    firm.NIP = "1234563218";
    giifDb.SavePrawna(firm);
    EXPECT_EQ(firm.Id, firmId);
    EXPECT_EQ(count("GIIF_PRAWNA"), 1);
    EXPECT_EQ(giifDb.GetPrawna(firmId)->NIP, "1234563218");
}

TEST_F(TGiifDbTest, OnlySecondNamePeselAndRemarksAreStoredAsNullWhenEmpty)
{
    TGiifFizyczna person;
    TGiifPrawna firm;
    giifDb.SaveFizyczna(person);
    giifDb.SavePrawna(firm);
    struct Column {
        const char *table;
        const char *column;
        bool null;
    };
    const Column columns[] = {
        {"GIIF_FIZYCZNA", "DRUGIE_IMIE", true}, {"GIIF_FIZYCZNA", "PESEL", true}, {"GIIF_FIZYCZNA", "UWAGI", true},
        {"GIIF_FIZYCZNA", "DATA_UR", true},     {"GIIF_FIZYCZNA", "NAZWISKO", false}, {"GIIF_FIZYCZNA", "FIRMA", false},
        {"GIIF_FIZYCZNA", "FIRMA_NIP", false},  {"GIIF_PRAWNA", "DRUGIE_IMIE", true},  {"GIIF_PRAWNA", "PESEL", true},
        {"GIIF_PRAWNA", "UWAGI", true},         {"GIIF_PRAWNA", "NAZWAPODMIOTU", false}, {"GIIF_PRAWNA", "NIP", false},
    };
    for (const Column &c : columns) {
        const QVariant value = committedValue(
            QStringLiteral("select %1 is null from %2").arg(QLatin1StringView(c.column), QLatin1StringView(c.table)));
        EXPECT_EQ(value.toBool(), c.null) << c.table << "." << c.column;
    }
    const std::unique_ptr<TGiifFizyczna> read = giifDb.GetFizyczna(person.Id);
    EXPECT_EQ(read->DrugieImie, "");
    EXPECT_EQ(read->Pesel, "");
    EXPECT_EQ(read->Uwagi, "");
    EXPECT_FALSE(read->DataUr.isValid());
}

TEST_F(TGiifDbTest, AnUnknownIdReadsAsNoPerson)
{
    EXPECT_EQ(giifDb.GetFizyczna(999), nullptr);
    EXPECT_EQ(giifDb.GetPrawna(999), nullptr);
}

TEST_F(TGiifDbTest, InTheCallersTransactionNothingIsCommittedByTheSave)
{
    db::Transaction transaction = service.NewTransaction(false);
    const wx::core::TransactionBinding binding(transaction, {&giifDb});
    TGiifFizyczna person = naturalPerson();
    TGiifPrawna firm = legalPerson();
    giifDb.SaveFizyczna(person);
    giifDb.SavePrawna(firm);
    EXPECT_EQ(count("GIIF_FIZYCZNA"), 0);
    EXPECT_EQ(count("GIIF_PRAWNA"), 0);
    // The save's own reads see the rows of the transaction it is in.
    EXPECT_EQ(giifDb.GetFizyczna(person.Id)->Nazwisko, person.Nazwisko);
    transaction.commit();
    EXPECT_EQ(count("GIIF_FIZYCZNA"), 1);
    EXPECT_EQ(count("GIIF_PRAWNA"), 1);
}

// The transaction save keeps the person's earlier id and puts it back when its
// transaction is rolled back, so the repeated save inserts the person again.
TEST_F(TGiifDbTest, ARolledBackSaveLeavesNothingAndTheRestoredPersonIsInsertedAgain)
{
    TGiifFizyczna person = naturalPerson();
    {
        db::Transaction transaction = service.NewTransaction(false);
        const wx::core::TransactionBinding binding(transaction, {&giifDb});
        const qint64 previousId = person.Id;
        giifDb.SaveFizyczna(person);
        EXPECT_NE(person.Id, 0);
        transaction.rollback();
        person.Id = previousId;
    }
    EXPECT_EQ(count("GIIF_FIZYCZNA"), 0);

    db::Transaction retry = service.NewTransaction(false);
    const wx::core::TransactionBinding binding(retry, {&giifDb});
    giifDb.SaveFizyczna(person);
    retry.commit();
    EXPECT_EQ(count("GIIF_FIZYCZNA"), 1);
    EXPECT_EQ(committedValue("select NAZWISKO from GIIF_FIZYCZNA where ID = :ID", person.Id).toString(),
              person.Nazwisko);
}

TEST_F(TGiifDbTest, UpdatingAPersonWhoseRowIsGoneFails)
{
    TGiifFizyczna person = naturalPerson();
    person.Id = 4711;
    TGiifPrawna firm = legalPerson();
    firm.Id = 4712;
    try {
        giifDb.SaveFizyczna(person);
        ADD_FAILURE() << "no error for the natural person";
    } catch (const GiifError &e) {
        EXPECT_STREQ(e.what(), "Brak pozycji o GIIF_FIZYCZNA.ID = 4711");
    }
    try {
        giifDb.SavePrawna(firm);
        ADD_FAILURE() << "no error for the legal person";
    } catch (const GiifError &e) {
        EXPECT_STREQ(e.what(), "Brak pozycji o GIIF_PRAWNA.ID = 4712");
    }
    EXPECT_EQ(person.Id, 4711);
    EXPECT_EQ(count("GIIF_FIZYCZNA") + count("GIIF_PRAWNA"), 0);
}

TEST_F(TGiifDbTest, AFailedInsertKeepsTheIdItHadAndStoresNothing)
{
    TGiifFizyczna person = naturalPerson();
    person.Nazwisko = QString(51, u'x'); // one more than the column holds
    EXPECT_ANY_THROW(giifDb.SaveFizyczna(person));
    EXPECT_EQ(person.Id, 0);
    EXPECT_EQ(count("GIIF_FIZYCZNA"), 0);
}

} // namespace
} // namespace wx::giif
