#include "src/giif/GiifError.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"

#include "platform/db/FieldList.h"

#include <gtest/gtest.h>

#include <memory>

namespace wx::giif {
namespace {

TGiifFizyczna jan()
{
    TGiifFizyczna person;
    person.Imie = "Jan";
    person.DrugieImie = "Maria";
    person.Nazwisko = "Kowalski";
    person.KrajUrodzenia = "PL";
    person.AdresKodP = "00-950";
    person.AdresMiejsce = "Warszawa";
    person.AdresUlica = "Marszałkowska 1";
    person.Pesel = "44051401359";
    person.DowIdNumer = "ABC123456";
    return person;
}

TEST(TGiifPodmiotTest, FieldMapsAreSortedPropertyColumnLines)
{
    const TGiifFizyczna natural;
    const TGiifPrawna legal;
    EXPECT_EQ(natural.FieldMap().size(), 21);
    EXPECT_EQ(legal.FieldMap().size(), 18);
    for (const QStringList &map : {natural.FieldMap(), legal.FieldMap()}) {
        QStringList sorted = map;
        sorted.sort();
        EXPECT_EQ(map, sorted);
    }
    EXPECT_TRUE(natural.FieldMap().contains("NIP=firma_nip"));
    EXPECT_TRUE(legal.FieldMap().contains("NIP=nip"));
    EXPECT_EQ(natural.FindColumn("KRAJ_UR"), "KrajUrodzenia");
    EXPECT_EQ(natural.FindColumn("osobowoscprawna"), "");
}

TEST(TGiifPodmiotTest, LoadsAnArrayOfColumnsInAnyLetterCase)
{
    TGiifFizyczna person;
    person.LoadFromVariantArray(QVariantList{"ID", qint64(7), "NAZWISKO", "Nowak", "Data_Ur", QDate(1980, 2, 29),
                                             "pesel", QVariant(), "FIRMA_NIP", "5260250274"});
    EXPECT_EQ(person.Id, 7);
    EXPECT_EQ(person.Nazwisko, "Nowak");
    EXPECT_EQ(person.DataUr, QDate(1980, 2, 29));
    EXPECT_EQ(person.Pesel, "");
    EXPECT_EQ(person.NIP, "5260250274");
}

TEST(TGiifPodmiotTest, RefusesArraysItCannotMap)
{
    struct Case {
        QVariantList array;
        const char *message;
    };
    const Case cases[] = {
        {{}, "ASource is not valid."},
        {{"NAZWISKO"}, "ASource is not valid."},
        {{"NAZWISKO", "Nowak", "NIP", "1"}, "Brak mapowanie dla pola NIP"},
        {{"OSOBOWOSCPRAWNA", "SA"}, "Brak mapowanie dla pola OSOBOWOSCPRAWNA"},
    };
    for (const Case &c : cases) {
        TGiifFizyczna person;
        try {
            person.LoadFromVariantArray(c.array);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const GiifError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// A subject whose map names a property it does not have.
class BrokenSubject : public TGiifPodmiot {
public:
    BrokenSubject() : TGiifPodmiot({QStringLiteral("Id=id"), QStringLiteral("Ghost=ghost")}) {}
    QString GetHtmlLabel() const override { return {}; }
    QString GetDescription() const override { return {}; }

protected:
    PropertySlot FindProperty(const QString &name) override
    {
        return name == u"Id" ? PropertySlot(&Id) : PropertySlot();
    }
};

TEST(TGiifPodmiotTest, AMappedPropertyTheSubjectLacksIsAnError)
{
    BrokenSubject subject;
    try {
        subject.LoadFromVariantArray(QVariantList{"GHOST", 1});
        FAIL() << "no error";
    } catch (const GiifError &e) {
        EXPECT_STREQ(e.what(), "Brak property dla pola GHOST");
    }
}

TEST(TGiifPodmiotTest, LoadsTheMappedFieldsOfARow)
{
    auto fields = std::make_shared<db::FieldList>();
    fields->append(db::FieldInfo{"NAZWAPODMIOTU"});
    fields->append(db::FieldInfo{"NIP"});
    fields->append(db::FieldInfo{"OTHER"});
    TGiifPrawna firm;
    firm.Imie = "kept";
    firm.LoadFromQuery(db::Row(fields, {"Kantor SA", "5260250274", "x"}));
    EXPECT_EQ(firm.NazwaPodmiotu, "Kantor SA");
    EXPECT_EQ(firm.NIP, "5260250274");
    EXPECT_EQ(firm.Imie, "kept");
}

TEST(TGiifPodmiotTest, PropertiesAreReachableByName)
{
    TGiifFizyczna person;
    EXPECT_TRUE(person.SetPropertyValue("DaneFirmy", true));
    EXPECT_TRUE(person.DaneFirmy);
    EXPECT_TRUE(person.SetPropertyValue("DataUr", QVariant()));
    EXPECT_FALSE(person.PropertyValue("DataUr").isValid());
    EXPECT_FALSE(person.SetPropertyValue("NazwaPodmiotu", "x"));
    EXPECT_EQ(person.PropertyValue("Nazwisko").toString(), "");
}

TEST(TGiifPodmiotTest, AssignCopiesEveryPropertyWithTheId)
{
    TGiifFizyczna source = jan();
    source.Id = 12;
    source.DataUr = QDate(1944, 5, 14);
    source.DaneFirmy = true;
    TGiifFizyczna copy;
    copy.Assign(source);
    for (const QString &line : source.FieldMap()) {
        const QString property = line.section(u'=', 0, 0);
        EXPECT_EQ(copy.PropertyValue(property), source.PropertyValue(property)) << property.toStdString();
    }
    EXPECT_TRUE(copy.DaneFirmy);

    TGiifPrawna firm;
    firm.Id = 3;
    firm.NazwaPodmiotu = "Kantor SA";
    TGiifPrawna firmCopy;
    firmCopy.Assign(firm);
    EXPECT_EQ(firmCopy.Id, 3);
    EXPECT_EQ(firmCopy.NazwaPodmiotu, "Kantor SA");
}

TEST(TGiifPodmiotTest, NaturalPersonTexts)
{
    TGiifFizyczna person = jan();
    EXPECT_EQ(person.GetHtmlLabel(), "GIIF: <b>Jan Maria Kowalski</b> (PL)");
    EXPECT_EQ(person.GetDescription(),
              "Jan Maria Kowalski\r\n00-950 Warszawa, Marszałkowska 1\r\nPESEL 44051401359 ABC123456");
    person.DrugieImie.clear();
    EXPECT_EQ(person.GetHtmlLabel(), "GIIF: <b>Jan Kowalski</b> (PL)");
    person.Nazwisko = "Kowalski <b>&</b>";
    EXPECT_EQ(person.GetHtmlLabel(), "GIIF: <b>Jan Kowalski &lt;b&gt;&amp;&lt;/b&gt;</b> (PL)") << "shown as typed";
    person.Nazwisko = "Kowalski";

    person.DaneFirmy = true;
    person.Firma = "Kantor sp. z o.o.";
    person.NIP = "5260250274";
    person.FirmaKodP = "00-001";
    person.FirmaMiejsce = "Warszawa";
    person.FirmaUlica = "Złota 2";
    person.FirmaKraj = "PL";
    EXPECT_EQ(person.GetDescription(), "Kantor sp. z o.o.\r\nNIP 5260250274\r\n00-001 Warszawa, Złota 2\r\n");
    person.FirmaKraj = "DE";
    EXPECT_EQ(person.GetDescription(), "Kantor sp. z o.o.\r\nNIP 5260250274\r\nDE 00-001 Warszawa, Złota 2\r\n");
}

TEST(TGiifPodmiotTest, LegalPersonTexts)
{
    TGiifPrawna firm;
    firm.NazwaPodmiotu = "Kantor SA";
    firm.NIP = "5260250274";
    EXPECT_EQ(firm.GetHtmlLabel(), "GIIF: <b>Kantor SA</b> NIP: <b>5260250274</b>");
    EXPECT_EQ(firm.GetDescription(), "Kantor SA</b> NIP: <b>5260250274</b>");
    firm.NazwaPodmiotu = "A&B <i>SA</i>";
    EXPECT_EQ(firm.GetHtmlLabel(), "GIIF: <b>A&amp;B &lt;i&gt;SA&lt;/i&gt;</b> NIP: <b>5260250274</b>") << "shown as typed";
}

} // namespace
} // namespace wx::giif
