// The hub's GIIF export over a saved transaction: the institution read from the
// settings at every export, one file per line, and the refusals of a
// transaction whose person is missing or of the other kind.
#include "trading/retail/TransTest.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/giif/GiifError.h"
#include "src/giif/TGiifRejestrModel.h"
#include "src/trading/exports/TGiifPlugin.h"
#include "support/PinnedRegionalSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

class TGiifPluginTest : public TransTest {
protected:
    void SetUp() override
    {
        TransTest::SetUp();
        // Natural person 4, whom markGiif can attach to the transaction.
        exec("insert into GIIF_FIZYCZNA (ID, NAZWISKO, IMIE, OBYWATELSTWO, ADRES_KRAJ, KRAJ_UR) "
             "values (4, 'Kowalski', 'Jan', 'PL', 'PL', 'PL')");
        // One saved transaction with two lines, a purchase of 1500 USD for 6000 and a sale of 10
        // EUR for 44. linkId keys it everywhere below.
        linkId = office.saveTransaction(kTransDay, 1, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(1500),
                                                        Money::fromUnits(6000)},
                                                       {kSale, QStringLiteral("EUR"), Money::fromUnits(10),
                                                        Money::fromUnits(44)}});
        // The institution id starts each file name; the institution data appears as nipIO in the
        // XML.
        params.Param(core::param::kAmlInstitutionId).SetAsString(QStringLiteral("IO7"));
        params.Param(core::param::kAmlInstitutionData).SetAsString(QStringLiteral("5260001246"));
    }

    void markGiif(int kind, qint64 personId)
    {
        // Marks the transaction's client link with a GIIF person kind and person id, which the
        // export then looks up.
        exec(QStringLiteral("update TRANSAKCJA_KLIENT set GIIF = %1, GIIF_ID = %2 where LINKID = %3")
                 .arg(kind)
                 .arg(personId)
                 .arg(linkId));
    }

    // Returns the GiifError message, or an empty string when the export went through.
    QString exportError()
    {
        try {
            trading::ExportGiifTransaction(service, params, nullptr, plugin, linkId, folder.path());
        } catch (const giif::GiifError &e) {
            return QString::fromStdString(e.what());
        }
        return {};
    }

    PinnedRegionalSettings polish;
    trading::TGiifPlugin plugin{params};
    QTemporaryDir folder;
    qint64 linkId = 0;
};

TEST_F(TGiifPluginTest, WritesAFilePerLineWithTheSettingsOfTheMomentOfExport)
{
    markGiif(trading::kGiifNatural, 4);
    const QStringList files =
        trading::ExportGiifTransaction(service, params, nullptr, plugin, linkId, folder.path());
    ASSERT_EQ(files.size(), 2);
    // Files are named institutionId_linkId_lineNumber.xml, one per transaction line.
    EXPECT_EQ(QFileInfo(files.at(0)).fileName(), QStringLiteral("IO7_%1_1.xml").arg(linkId));
    EXPECT_EQ(QFileInfo(files.at(1)).fileName(), QStringLiteral("IO7_%1_2.xml").arg(linkId));
    QFile second(files.at(1));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray document = second.readAll();
    EXPECT_TRUE(document.contains("nipIO=\"5260001246\""));
    // The second file is the sale line: its 44 appears as the amount in PLN.
    EXPECT_TRUE(document.contains("<Kwota>44</Kwota>\n                <Jednostka>PLN</Jednostka>\n            </KwotaPrzed>"))
        << document.constData();
    EXPECT_TRUE(document.contains("<t:Nazwisko>Kowalski</t:Nazwisko>"));

    // Changing only the setting and exporting again switches the plugin's institution to IO8. The
    // plugin therefore reads the settings at each export rather than keeping those of the first
    // one.
    params.Param(core::param::kAmlInstitutionId).SetAsString(QStringLiteral("IO8"));
    trading::ExportGiifTransaction(service, params, nullptr, plugin, linkId, folder.path());
    EXPECT_EQ(plugin.Instytucja().Id(), QStringLiteral("IO8"));
}

TEST_F(TGiifPluginTest, RefusesATransactionWithoutItsPerson)
{
    markGiif(trading::kGiifLegal, 4); // legal persons number apart: no legal person 4
    EXPECT_EQ(exportError(), QStringLiteral("Brak informacji o dysponecie transakcji."));
    // A refused export writes no file.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace

namespace {

using GiifRegisterLinesTest = TGiifPluginTest;

TEST_F(GiifRegisterLinesTest, TheRegisterShowsTheLinesOfTheChosenTransaction)
{
    giif::TGiifRejestrModel model(service, params);
    // Lines come back in line order with amounts as two-decimal text. An unknown linkId, here
    // linkId + 1000, gives an empty list.
    const QList<giif::GiifRegisterLine> lines = model.Lines(linkId);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).lp, 1);
    EXPECT_EQ(lines.at(0).currency, QStringLiteral("USD"));
    EXPECT_EQ(lines.at(0).quantity, QStringLiteral("1500.00"));
    EXPECT_EQ(lines.at(0).value, QStringLiteral("6000.00"));
    EXPECT_EQ(lines.at(1).kind, kSale);
    EXPECT_TRUE(model.Lines(linkId + 1000).isEmpty());
}

} // namespace
