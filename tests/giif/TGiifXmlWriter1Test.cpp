/*
 * Checks that TGiifXmlWriter1 turns one transaction, with its natural or legal subject and the
 * reporting institution, into XML files that match stored golden files byte for byte. Each test
 * sets the fixture's transaction subject and lines, builds a writer over the transaction and
 * institution, and then calls WriteAll, WriteFile, Document or FileName. The writer reads the
 * transaction, its subject and the institution at each call rather than when it is built, so
 * changes made after construction show up in its output. The tests also cover file naming,
 * owner-only file permissions, refusals that write nothing, and GiifAmountText.
 */
#include "src/giif/TGiifXmlWriter1.h"

#include "lib/base/Exceptions.h"
#include "src/giif/GiifError.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "support/PinnedRegionalSettings.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wx::giif {
namespace {

// Reads a golden file from the source tree. A missing file gives a marker text that no written
// file can equal, so the comparison fails with a readable difference and the test does not stop.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(WX_SOURCE_DIR "/tests/giif/golden/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing golden file)");
}

// The parse result is dereferenced directly, so this is only called with texts that parse.
Money amount(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// The surname has Polish letters and the street has an ampersand, so the golden file checks both
// UTF-8 output and XML escaping.
TGiifFizyczna naturalPerson()
{
    TGiifFizyczna p;
    p.Id = 7;
    p.Nazwisko = QStringLiteral("Żółkiewski");
    p.Imie = QStringLiteral("Jan");
    p.DrugieImie = QStringLiteral("Maria");
    p.Obywatelstwo = QStringLiteral("PL");
    p.Pesel = QStringLiteral("44051401359");
    p.DowId = QStringLiteral("DO");
    p.DowIdNumer = QStringLiteral("ABA300000");
    p.DataUr = QDate(1944, 5, 14);
    p.KrajUrodzenia = QStringLiteral("PL");
    p.AdresKraj = QStringLiteral("PL");
    p.AdresUlica = QStringLiteral("Długa 1 & 2");
    p.AdresKodP = QStringLiteral("00-001");
    p.AdresMiejsce = QStringLiteral("Warszawa");
    return p;
}

TGiifPrawna legalPerson()
{
    TGiifPrawna p;
    p.Id = 3;
    // The angle brackets in the name must come out escaped, and the foreign address country
    // appears in the golden file.
    p.NazwaPodmiotu = QStringLiteral("Alfa <Handel> sp. z o.o.");
    p.OsobowoscPrawna = QStringLiteral("SO");
    p.NIP = QStringLiteral("5260001246");
    p.AdresKraj = QStringLiteral("DE");
    p.AdresUlica = QStringLiteral("Lange Straße 5");
    p.AdresKodP = QStringLiteral("10115");
    p.AdresMiejsce = QStringLiteral("Berlin");
    p.Nazwisko = QStringLiteral("Nowak");
    p.Imie = QStringLiteral("Anna");
    p.Obywatelstwo = QStringLiteral("PL");
    p.Pesel = QStringLiteral("85123100013");
    p.DowId = QStringLiteral("PA");
    p.DowIdNumer = QStringLiteral("EA1234567");
    p.DataUr = QDate(1985, 12, 31);
    p.KrajUrodzenia = QStringLiteral("PL");
    return p;
}

// The fixture gives every test the same institution and transaction header. Each test only adds a
// subject and lines. With one line, the link id 4711 and the identifier IO123 make the file name
// IO123_4711.xml.
class TGiifXmlWriter1Test : public testing::Test {
protected:
    TGiifXmlWriter1Test()
    {
        institution.SetId(QStringLiteral("IO123"));
        institution.SetNip(QStringLiteral("5260001246"));
        transaction.date = QDate(2024, 3, 15);
        transaction.documentId = QStringLiteral("2/15/20240315/IO123");
        transaction.linkId = 4711;
    }

    // Polish settings use "," and blanks in amounts; the file must not.
    PinnedRegionalSettings regional;
    TInstytucjaObowiazana institution;
    GiifExportTransaction transaction;
    // The files go into a temporary folder that is removed with the fixture.
    QTemporaryDir folder;
};

TEST_F(TGiifXmlWriter1Test, NaturalPersonsPurchaseMatchesTheGoldenFile)
{
    const TGiifFizyczna person = naturalPerson();
    transaction.subject = &person;
    // The second value of a line picks its kind. Lines with 1 are compared with the purchase
    // golden files, lines with 2 with a sale one, and 3 is refused below.
    transaction.lines = {{1, 1, QStringLiteral("EUR"), amount("100"), amount("430.00")}};
    const TGiifXmlWriter1 writer(transaction, institution);

    const QStringList paths = writer.WriteAll(folder.path());
    // A single line gets no line-number suffix in its file name.
    ASSERT_EQ(paths, QStringList{QDir(folder.path()).filePath(QStringLiteral("IO123_4711.xml"))});
    EXPECT_EQ(wx::test::readFile(paths.first()), golden("natural-purchase.xml"));
}

TEST_F(TGiifXmlWriter1Test, LegalPersonsSeveralLinesGetAFileEach)
{
    const TGiifPrawna person = legalPerson();
    transaction.subject = &person;
    transaction.lines = {{1, 2, QStringLiteral("USD"), amount("2500"), amount("10012.50")},
                         {2, 1, QStringLiteral("CHF"), amount("0.0001"), amount("1234567.89")}};
    const TGiifXmlWriter1 writer(transaction, institution);

    // The subfolders do not exist yet, so WriteAll has to create them before writing.
    const QStringList paths = writer.WriteAll(folder.path() + QStringLiteral("/giif/nowy"));
    ASSERT_EQ(paths.size(), 2);
    // With several lines, each file is suffixed with its 1-based line number, in line order.
    EXPECT_TRUE(paths.at(0).endsWith(QStringLiteral("/giif/nowy/IO123_4711_1.xml")));
    EXPECT_TRUE(paths.at(1).endsWith(QStringLiteral("/giif/nowy/IO123_4711_2.xml")));
    EXPECT_EQ(wx::test::readFile(paths.at(0)), golden("legal-sale-line1.xml"));
    EXPECT_EQ(wx::test::readFile(paths.at(1)), golden("legal-purchase-line2.xml"));
}

TEST_F(TGiifXmlWriter1Test, TheFilesAreReadableByTheirOwnerOnlyAlsoWhenTheyReplaceAnOlderOne)
{
    const TGiifFizyczna person = naturalPerson();
    transaction.subject = &person;
    transaction.lines = {{1, 1, QStringLiteral("EUR"), amount("100"), amount("430.00")}};
    const TGiifXmlWriter1 writer(transaction, institution);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteGroup | QFileDevice::WriteOther;

    // The second argument is the 0-based index of the line to write.
    const QString path = writer.WriteFile(folder.path(), 0);
    EXPECT_EQ(QFile::permissions(path) & (ownerOnly | others), ownerOnly);

    // Makes the file readable by group and others, as an older file might be. Rewriting it must
    // narrow the permissions again and still replace its content.
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    writer.WriteFile(folder.path(), 0);
    EXPECT_EQ(QFile::permissions(path) & (ownerOnly | others), ownerOnly);
    EXPECT_EQ(wx::test::readFile(path), golden("natural-purchase.xml"));
}

TEST_F(TGiifXmlWriter1Test, AFirmOfTheNaturalPersonIsWrittenOnlyWithItsName)
{
    TGiifFizyczna person = naturalPerson();
    transaction.subject = &person;
    transaction.lines = {{1, 2, QStringLiteral("EUR"), amount("100"), amount("430")}};
    const TGiifXmlWriter1 writer(transaction, institution);
    // With no Firma set, the writer leaves out the business-activity element entirely.
    EXPECT_FALSE(writer.Document(0).contains("DzialalnoscGosp"));

    // These fields are set after the writer was built. They still reach Document because the
    // writer reads the person through the subject pointer at each call.
    person.Firma = QStringLiteral("Usługi Jan Żółkiewski");
    person.NIP = QStringLiteral("5260001246");
    person.FirmaKraj = QStringLiteral("CZ");
    person.FirmaKodP = QStringLiteral("110 00");
    const QByteArray withFirm = writer.Document(0);
    EXPECT_TRUE(withFirm.contains("<t:NazwaFirmy>Usługi Jan Żółkiewski</t:NazwaFirmy>"));
    // The postal code is written as given, with its blank kept.
    EXPECT_TRUE(withFirm.contains("<t:Kod>110 00</t:Kod>"));
}

TEST_F(TGiifXmlWriter1Test, FileNameTakesTheIdentifiersFileNameCharactersOnly)
{
    const TGiifFizyczna person = naturalPerson();
    transaction.subject = &person;
    transaction.lines = {{1, 1, QStringLiteral("EUR"), amount("1"), amount("4")}};
    const TGiifXmlWriter1 writer(transaction, institution);

    // Only file-name characters of the identifier are kept. The dots, slashes and colon drop out,
    // so the path cannot leave the target folder.
    institution.SetId(QStringLiteral("../../etc/IO:1"));
    EXPECT_EQ(writer.FileName(0), QStringLiteral("etcIO1_4711.xml"));
    institution.SetId(QString());
    // An empty identifier still gives a name, made of the underscore and the link id alone.
    EXPECT_EQ(writer.FileName(0), QStringLiteral("_4711.xml"));
}

TEST_F(TGiifXmlWriter1Test, RefusesAMissingPersonAndOtherKindsWithoutWriting)
{
    // No subject has been set, so the writer reports that the transaction's subject is missing.
    transaction.lines = {{1, 1, QStringLiteral("EUR"), amount("1"), amount("4")}};
    const TGiifXmlWriter1 writer(transaction, institution);
    try {
        writer.WriteAll(folder.path());
        FAIL();
    } catch (const GiifError &e) {
        EXPECT_STREQ(e.what(), "Brak informacji o dysponecie transakcji.");
    }

    const TGiifFizyczna person = naturalPerson();
    transaction.subject = &person;
    // Kind 3 is neither a purchase nor a sale and is refused.
    transaction.lines = {{1, 3, QStringLiteral("EUR"), amount("1"), amount("4")}};
    try {
        writer.WriteAll(folder.path());
        FAIL();
    } catch (const GiifError &e) {
        EXPECT_STREQ(e.what(), "Raportujemy tylko zakup i sprzedaż.");
    }
    // Both refusals happen before any file is created.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The amount text drops trailing zeros and never uses an exponent, even for a hundred million or a
// ten-thousandth. A default Money gives 0. The Polish regional settings are pinned to show that
// the decimal point does not follow the locale.
TEST(GiifAmountText, ShortestDecimalTextWithoutExponent)
{
    PinnedRegionalSettings regional;
    EXPECT_EQ(GiifAmountText(amount("430.00")), QStringLiteral("430"));
    EXPECT_EQ(GiifAmountText(amount("0.0001")), QStringLiteral("0.0001"));
    EXPECT_EQ(GiifAmountText(amount("1234567.8900")), QStringLiteral("1234567.89"));
    EXPECT_EQ(GiifAmountText(amount("100000000")), QStringLiteral("100000000"));
    EXPECT_EQ(GiifAmountText(Money()), QStringLiteral("0"));
}

} // namespace
} // namespace wx::giif
