/*
 * Checks the model behind the printer settings window: the fixed lists it shows, which codes file
 * a user may pick, and PrinterSettings with its Load, ApplyTo, Problem, PortWarning and save path.
 * A save either stores every value, or, when a check refuses, stores none of them and tells one
 * message. Saving also reloads the codes file from the resource folder and emits OnApply. The
 * fixture supplies a fresh database, receipt layouts 0 to 2 and scripted messages, and each test
 * reads back what reached the database through a fresh settings registry.
 */
#include "src/printing/PrinterSettings.h"

#include "printing/CupsTestQueue.h"
#include "printing/ScopedPrinterList.h"
#include "printing/PrinterSettingsFixture.h"
#include "printing/ScriptedReportWindows.h"
#include "src/printing/PrinterModelNames.h"
#include "src/printing/TZREscapes.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace wx;
using namespace wx::printing;
namespace p = wx::core::param;

namespace {

using wx::test::writeFile;

TEST(PrinterModelNames, EachNameStandsForTheModelOfItsIndex)
{
    // The names are indexed by the escape model enumeration. Two models share the Okidata name, so
    // a name alone does not give back its index.
    const QStringList &names = PrinterModelNames();
    ASSERT_EQ(names.size(), kEscapeModelCount);
    EXPECT_EQ(names[emCustom], QStringLiteral("<custom>"));
    EXPECT_EQ(names[emNone], QStringLiteral("<none>"));
    EXPECT_EQ(names[emEpson], QStringLiteral("Default Epson"));
    EXPECT_EQ(names[emHPLaserJetLandscape8LPI], QStringLiteral("HPLaserJetLands8LPI"));
    EXPECT_EQ(names[emOkidataPacemark2410], QStringLiteral("OkidataPacemark2410"));
    EXPECT_EQ(names[emOkidataPace2410Std], QStringLiteral("OkidataPacemark2410"));
    EXPECT_EQ(names[emOlympia], QStringLiteral("Olympia"));
    EXPECT_EQ(names[emStarSDSGStarMode], QStringLiteral("StarSD/SGStarMode"));
}

TEST(PrinterCodesFileName, OnlyABareNameOfTheCodesFolderIsTaken)
{
    // An empty name counts as bare; a dot-only name, a slash or a backslash makes the name a path
    // and refuses it.
    const struct {
        const char *name;
        bool bare;
    } cases[] = {
        {"printercodes.ini", true}, {"tm-t88.ini", true},    {"", true},
        {"..", false},              {".", false},            {"../printercodes.ini", false},
        {"drv/x.ini", false},       {"/etc/passwd", false},  {"..\\x.ini", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isBareCodesFileName(QString::fromLatin1(c.name)), c.bare) << c.name;
}

TEST(PrinterCodesFileName, AChosenFileCountsOnlyInsideTheCodesFolder)
{
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    ASSERT_TRUE(QDir().mkpath(printerCodesFolder(resource)));
    const QString inside = printerCodesFolder(resource) + QStringLiteral("/tm-t88.ini");
    const QString outside = dir.filePath(QStringLiteral("obcy.ini"));
    writeFile(inside, "FULLPAPERCUT=\\x1dV\\x00\n");
    writeFile(outside, "FULLPAPERCUT=\\x1dV\\x00\n");
    const QString link = printerCodesFolder(resource) + QStringLiteral("/link.ini");
    // A link inside the codes folder that leads out, so the test shows that the link's target is
    // judged, not the place of the link itself.
    ASSERT_TRUE(QFile::link(outside, link));

    const CodesFileChoice taken = codesFileChoice(inside, resource);
    EXPECT_EQ(taken.fileName, QStringLiteral("tm-t88.ini"));
    EXPECT_TRUE(taken.problem.isEmpty());
    // Through "..", elsewhere, or a link leading out: refused, and the field keeps its name.
    for (const QString &path : {printerCodesFolder(resource) + QStringLiteral("/../../obcy.ini"), outside, link}) {
        const CodesFileChoice refused = codesFileChoice(path, resource);
        EXPECT_TRUE(refused.fileName.isEmpty()) << qPrintable(path);
        EXPECT_EQ(refused.problem,
                  QStringLiteral("Plik kodów sterujących musi leżeć w folderze ") + printerCodesFolder(resource) + '.');
    }
}

TEST(AsciiTable, EveryByteFromOneTo255WithItsNumbers)
{
    const QStringList lines = AsciiTableLines();
    ASSERT_EQ(lines.size(), 255);
    EXPECT_EQ(lines[0], QStringLiteral("1 $01 => \x01"));
    EXPECT_EQ(lines[64], QStringLiteral("65 $41 => A"));
    EXPECT_EQ(lines[164], QStringLiteral("165 $A5 => Ą")); // code page 1250
    EXPECT_EQ(lines[254], QStringLiteral("255 $FF => ˙"));
}

class PrinterSettingsTest : public PrinterSettingsFixture {
protected:
    void SetUp() override
    {
        PrinterSettingsFixture::SetUp();
        // Only layouts 0, 1 and 2 exist, so any other id counts as unregistered.
        for (int id : {0, 1, 2})
            addLayout(id, QStringLiteral("Układ %1").arg(id));
    }

    bool save(const PrinterSettings &values, bool right6 = true)
    {
        // Only right 6 is granted, and only when right6 is true; the codes helper and the resource
        // folder are passed so that saving can reload the codes file.
        return SavePrinterSettings(values, params, layouts, [right6](int right) { return right == 6 && right6; },
                                   &codes, resource.path());
    }
};

// A value for every setting the window edits, none of them its default.
PrinterSettings everySettingChanged()
{
    // Every value differs from its default, as the round-trip test checks against a fresh
    // registry.
    PrinterSettings v;
    v.port = QStringLiteral("COM2");
    v.useSystemPrinter = true;
    v.documentPrinter = QStringLiteral("Kasa-Epson");
    v.documentCodePage = 4;
    v.paperCut = 2;
    v.fontSizeChoice = 3;
    v.codesFile = QStringLiteral("tm-t88.ini");
    v.documentFeed = 5;
    v.documentWidth = 42;
    v.documentReverseFeed = 120;
    v.leftMargin = 3;
    v.receiptFactoryId = 2;
    v.supplyOnReceiptPrinter = true;
    v.reportPrinter = QStringLiteral("Biuro HP");
    v.graphicReports = true;
    v.showPrintDialog = true;
    v.escapeModel = 13;
    v.reportEncoding = 1;
    v.reportFeed = 6;
    v.reportReverseFeed = 30;
    v.fontName = QStringLiteral("DejaVu Sans Mono");
    v.fontSize = 12;
    v.showPrintTime = false;
    v.showPrintedBy = false;
    v.showPlnOnStocktaking = true;
    v.legacyPrintouts = true;
    return v;
}

TEST_F(PrinterSettingsTest, EverySettingOfTheWindowIsSavedAndReadBack)
{
    const PrinterSettings values = everySettingChanged();
    ASSERT_TRUE(save(values)) << (messages.count() ? qPrintable(messages.last().text) : "");
    const auto stored = reloaded();
    // Load runs on a registry read back from the database rather than on params, so the window's
    // values really come from storage.
    const PrinterSettings back = PrinterSettings::Load(*stored);
    // Setting codes paired with the values above; a setting the window forgot to store would read
    // back as its default and fail here.
    const struct {
        int code;
        QVariant value;
    } expected[] = {
        {p::kTextPrinterPort, QStringLiteral("COM2")},
        {p::kUseWindowsPrinter, true},
        {p::kDocumentPrinter, QStringLiteral("Kasa-Epson")},
        {p::kDocumentCodePage, 4},
        {p::kPaperCutMode, 2},
        {p::kDocumentFontSizeChoice, 3},
        {p::kPrinterCodesFile, QStringLiteral("tm-t88.ini")},
        {p::kDocumentFeedLines, 5},
        {p::kDocumentWidth, 42},
        {p::kDocumentReverseFeed, 120},
        {p::kDocumentLeftMargin, 3},
        {p::kReceiptFactoryId, 2},
        {p::kPrintSupplyOnReceiptPrinter, true},
        {p::kReportPrinter, QStringLiteral("Biuro HP")},
        {p::kGraphicReportPrinting, true},
        {p::kShowPrintDialog, true},
        {p::kPrinterEscapeModel, 13},
        {p::kReportEncoding, 1},
        {p::kReportFeedLines, 6},
        {p::kReportReverseFeed, 30},
        {p::kTextPrinterFontName, QStringLiteral("DejaVu Sans Mono")},
        {p::kTextPrinterFontSize, 12},
        {p::kShowReportPrintTime, false},
        {p::kShowReportPrintedBy, false},
        {p::kShowPlnOnStocktaking, true},
        {p::kLegacyPrintouts, true},
    };
    for (const auto &e : expected) {
        // A fresh registry over the test folder holds only defaults; each expected value must
        // differ from it, or the round trip would prove nothing for that code.
        EXPECT_NE(core::TAppParams(folder.path()).Param(e.code).Value(), e.value) << e.code << " is its default";
        EXPECT_EQ(stored->Param(e.code).Value(), e.value) << e.code;
    }
    // And what the window loads is what it saved.
    EXPECT_EQ(back.port, values.port);
    EXPECT_EQ(back.receiptFactoryId, values.receiptFactoryId);
    EXPECT_EQ(back.escapeModel, values.escapeModel);
    EXPECT_EQ(back.fontName, values.fontName);
    EXPECT_EQ(back.legacyPrintouts, values.legacyPrintouts);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(PrinterSettingsTest, AListWithNothingChosenLeavesItsSettingAsItIs)
{
    params.Param(p::kDocumentCodePage).SetAsInteger(7); // written by an older version
    params.Param(p::kPrinterEscapeModel).SetAsInteger(5);
    PrinterSettings values = PrinterSettings::Load(params);
    // -1 means a list with nothing chosen. ApplyTo leaves such settings untouched, so the stored 7
    // and 5 survive and paper cut keeps its 0.
    values.documentCodePage = -1;
    values.escapeModel = -1;
    values.paperCut = -1;
    values.fontSizeChoice = -1;
    values.reportEncoding = -1;
    values.ApplyTo(params);
    EXPECT_EQ(params.Param(p::kDocumentCodePage).GetAsInteger(), 7);
    EXPECT_EQ(params.Param(p::kPrinterEscapeModel).GetAsInteger(), 5);
    EXPECT_EQ(params.Param(p::kPaperCutMode).GetAsInteger(), 0);
}

TEST_F(PrinterSettingsTest, RefusedValuesAreToldAndNothingIsStored)
{
    QTemporaryDir dir;
    const QString regularFile = dir.filePath(QStringLiteral("plik.txt"));
    writeFile(regularFile, "dane");
    // Layout 9 is unregistered and gets the same message as no layout; widths 29 and 81 lie just
    // outside 30 to 80.
    const struct {
        const char *what;
        std::function<void(PrinterSettings &)> change;
        QString message;
    } cases[] = {
        {"no layout", [](PrinterSettings &v) { v.receiptFactoryId = -1; },
         QStringLiteral("Nie wybrano rodzaju wydruku paragonu.")},
        {"a layout nobody registered", [](PrinterSettings &v) { v.receiptFactoryId = 9; },
         QStringLiteral("Nie wybrano rodzaju wydruku paragonu.")},
        {"too narrow", [](PrinterSettings &v) { v.documentWidth = 29; },
         QStringLiteral("Szerokość wydruku musi wynosić od 30 do 80 znaków.")},
        {"too wide", [](PrinterSettings &v) { v.documentWidth = 81; },
         QStringLiteral("Szerokość wydruku musi wynosić od 30 do 80 znaków.")},
        {"codes file with a folder", [](PrinterSettings &v) { v.codesFile = QStringLiteral("../../etc/x.ini"); },
         QStringLiteral("Plik kodów sterujących podaje się samą nazwą pliku z folderu resource/drv, bez folderu: "
                        "\"../../etc/x.ini\".")},
        {"a port that is an ordinary file", [&](PrinterSettings &v) { v.port = regularFile; },
         QStringLiteral("Port drukarki \"") + regularFile + QStringLiteral("\" nie jest urządzeniem znakowym.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PrinterSettings values = PrinterSettings::Load(params);
        values.receiptFactoryId = 1;
        values.leftMargin = 4;
        c.change(values);
        const int before = messages.count();
        EXPECT_FALSE(save(values));
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().text, c.message);
        // Margin 4 would show if any value had been applied; it stays 0 both in memory and in the
        // database, so a refused save sets and stores nothing.
        EXPECT_EQ(params.Param(p::kDocumentLeftMargin).GetAsInteger(), 0) << "nothing set";
        EXPECT_EQ(reloaded()->Param(p::kDocumentLeftMargin).GetAsInteger(), 0) << "nothing saved";
    }
}

TEST_F(PrinterSettingsTest, APortNotInUseIsNotChecked)
{
    PrinterSettings values = PrinterSettings::Load(params);
    values.receiptFactoryId = 0;
    values.port = QStringLiteral("nie ma takiego");
    // While the system printer is in use the text port is not checked, so even a name that is no
    // path gives neither a problem nor a warning.
    values.useSystemPrinter = true;
    EXPECT_TRUE(values.Problem(layouts, QString()).isEmpty());
    EXPECT_TRUE(values.PortWarning(QString()).isEmpty());
}

TEST_F(PrinterSettingsTest, TheNewPortIsCheckedOnlyWhenChangedAndAnAbsentDeviceIsAWarning)
{
    QTemporaryDir dir;
    const QString unplugged = dir.filePath(QStringLiteral("usb/lp0")); // nothing there
    const QString regularFile = dir.filePath(QStringLiteral("plik.txt"));
    writeFile(regularFile, "dane");
    enum class Outcome { Saved, SavedWithWarning, Refused };
    // stored is written to the database first. Only a port that differs from it is checked: a
    // missing device only warns and is saved, and a file or folder is refused.
    const struct {
        const char *what;
        QString stored;
        QString port;
        Outcome outcome;
    } cases[] = {
        {"the stored printer is unplugged, another option changes", unplugged, unplugged, Outcome::Saved},
        {"an unplugged printer chosen", QString(), unplugged, Outcome::SavedWithWarning},
        {"a character device chosen", QString(), QStringLiteral("/dev/null"), Outcome::Saved},
        {"an ordinary file chosen", QString(), regularFile, Outcome::Refused},
        {"a folder chosen", QString(), dir.path(), Outcome::Refused},
        {"an ordinary file stored before is not checked again", regularFile, regularFile, Outcome::Saved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        params.Param(p::kTextPrinterPort).SetAsString(c.stored);
        ASSERT_TRUE(params.SaveByCode(p::kTextPrinterPort));
        PrinterSettings values = PrinterSettings::Load(params);
        values.receiptFactoryId = 1;
        values.port = c.port;
        const int storedMargin = values.leftMargin;
        // Moving the margin by one lets the database show whether the save went through.
        values.leftMargin = storedMargin + 1;
        const int before = messages.count();
        EXPECT_EQ(save(values), c.outcome != Outcome::Refused);
        EXPECT_EQ(reloaded()->Param(p::kDocumentLeftMargin).GetAsInteger(),
                  c.outcome == Outcome::Refused ? storedMargin : storedMargin + 1);
        switch (c.outcome) {
        case Outcome::Saved:
            EXPECT_EQ(messages.count(), before);
            break;
        case Outcome::SavedWithWarning:
            ASSERT_EQ(messages.count(), before + 1);
            EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
            EXPECT_EQ(messages.last().text, "Urządzenie " + unplugged + " portu drukarki \"" + unplugged
                                                + "\" nie jest teraz podłączone. Ustawienia zostały zapisane; "
                                                  "dokumenty wydrukują się na tym porcie po podłączeniu drukarki.");
            // A port that drew a warning is still stored.
            EXPECT_EQ(reloaded()->Param(p::kTextPrinterPort).GetAsString(), unplugged);
            break;
        case Outcome::Refused:
            ASSERT_EQ(messages.count(), before + 1);
            EXPECT_EQ(messages.last().text, "Port drukarki \"" + c.port + "\" nie jest urządzeniem znakowym.");
            break;
        }
    }
}

TEST_F(PrinterSettingsTest, AWindowsPortNameIsWarnedAboutByTheNodeItStandsFor)
{
    // COM99 stands for /dev/ttyS98; on a machine where that node exists no warning would come.
    if (QFileInfo::exists(QStringLiteral("/dev/ttyS98")))
        GTEST_SKIP() << "this machine has a 99th serial port";
    PrinterSettings values = PrinterSettings::Load(params);
    values.port = QStringLiteral("COM99");
    EXPECT_TRUE(values.PortWarning(QStringLiteral("LPT1"))
                    .startsWith(QStringLiteral("Urządzenie /dev/ttyS98 portu drukarki \"COM99\"")))
        << qPrintable(values.PortWarning(QStringLiteral("LPT1")));
    // The comparison with the stored value ignores surrounding spaces, so " COM99 " counts as
    // unchanged and is not warned about.
    EXPECT_TRUE(values.PortWarning(QStringLiteral(" COM99 ")).isEmpty()) << "unchanged";
}

TEST_F(PrinterSettingsTest, ChangingASharedSettingTakesRightSixAndTheRefusalNamesTheOption)
{
    PrinterSettings values = PrinterSettings::Load(params);
    values.receiptFactoryId = 1;
    // The width belongs to the workstation while the report feed is shared, and changing a shared
    // setting needs right 6.
    values.documentWidth = 40;  // local: the workstation's own
    values.reportFeed = 4;      // shared
    EXPECT_TRUE(values.ChangesSharedSettings(params));
    EXPECT_FALSE(save(values, false));
    ASSERT_EQ(messages.count(), 1);
    // The refusal is an Information message naming each shared option changed, by its group and
    // its label.
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Brak uprawnień do wykonania operacji !\r\n"
                             "Te opcje są wspólne dla całego kantoru i ich zmiana wymaga uprawnienia \"Opcje programu\":\r\n"
                             "\"Raporty\" > \"Wysuń o ilośc linii\"\r\n"
                             "Ustawienia nie zostały zapisane."));
    // 50 is the width the fresh database holds, so the local change to 40 was not saved either.
    EXPECT_EQ(reloaded()->Param(p::kDocumentWidth).GetAsInteger(), 50) << "nothing saved";
    EXPECT_EQ(params.Param(p::kReportFeedLines).GetAsInteger(), 0);

    // Local settings alone need no right.
    values.reportFeed = 0;
    EXPECT_FALSE(values.ChangesSharedSettings(params));
    EXPECT_TRUE(save(values, false));
    // The same values now store the width of 40.
    EXPECT_EQ(reloaded()->Param(p::kDocumentWidth).GetAsInteger(), 40);

    values.reportFeed = 4;
    // With right 6 granted the shared feed is stored as well.
    EXPECT_TRUE(save(values, true));
    EXPECT_EQ(reloaded()->Param(p::kReportFeedLines).GetAsInteger(), 4);
}

TEST_F(PrinterSettingsTest, SavingReadsTheCodesFileAgainAndAppliesTheSettings)
{
    // The codes file goes into the drv folder of the resource folder that save is given.
    writeFile(printerCodesFolder(resource.path()) + QStringLiteral("/tm-t88.ini"), "FULLPAPERCUT=\\x1dV\\x00\n");
    int applied = 0;
    // Counts how often the settings are applied; one save must apply them exactly once.
    QObject::connect(&params, &core::TAppParams::OnApply, [&applied] { ++applied; });
    PrinterSettings values = PrinterSettings::Load(params);
    values.receiptFactoryId = 0;
    values.codesFile = QStringLiteral("tm-t88.ini");
    ASSERT_TRUE(save(values));
    // The helper holds the cut code only if saving read the file again.
    EXPECT_EQ(codes.PaperCutCode(2), QByteArray("\x1DV\x00", 3));
    EXPECT_EQ(applied, 1);
}

TEST_F(PrinterSettingsTest, TheAsciiTableGoesRawToTheChosenPrinter)
{
    CupsTestQueue cups;
    // Without a test CUPS scheduler the test is skipped.
    if (!cups.available())
        GTEST_SKIP() << "no test CUPS scheduler";
    ScopedPrinterList printers({cups.queue}, QString());
    ScriptedReportWindows windows;
    // The document printer names another queue, so output reaching cups.queue shows that the table
    // goes to the printer passed in, not to this setting.
    params.Param(p::kDocumentPrinter).SetAsString(QStringLiteral("inna"));
    PrintAsciiTable(params, cups.queue);
    // Waits for the last line, 255, so the whole table has arrived; the lines are separated by CR
    // LF.
    const QByteArray printed = cups.waitForOutputContaining("255 $FF => ");
    EXPECT_TRUE(printed.contains("255 $FF => ")) << printed.constData();
    EXPECT_TRUE(printed.contains("65 $41 => A\r\n66 $42 => B")) << printed.constData();
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
