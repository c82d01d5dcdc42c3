// The board setup windows: what they show of the stored settings, and that
// what they show is what they save.

#include "lib/base/AppLog.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/boards/BoardIniFile.h"
#include "src/trading/rates/boards/ui/THadesSetupForm.h"
#include "src/trading/rates/boards/ui/THtmlSetupForm.h"
#include "src/trading/rates/boards/ui/TDisplaySetupForm.h"
#include "src/trading/rates/boards/ui/TNestecSetupForm.h"
#include "src/trading/rates/boards/ui/TPZParamForm.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::trading;

namespace {

// `service` is the connection the forms write through. `readBack` is a second attachment used only
// to reload settings. `appDir` holds the ini files and settings folder, and `messages` and `log`
// capture what the forms tell the user.
class BoardSetupTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The desk number is set before LoadAll, as reloaded() also does, so both objects load
        // settings for the same desk.
        params.Login().SetDeskNo(1);
        params.LoadAll(service);
    }
    // The settings as another start of the program reads them.
    std::unique_ptr<core::TAppParams> reloaded()
    {
        // Builds a fresh TAppParams from the same folder over the second attachment. A check then
        // sees only what was stored, never what `params` still holds in memory.
        auto fresh = std::make_unique<core::TAppParams>(appDir.path());
        fresh->Login().SetDeskNo(1);
        fresh->LoadAll(readBack);
        return fresh;
    }
    // Reloads on every call, so each check reads the stored value at that moment.
    QString setting(int code) { return reloaded()->Param(code).GetAsString(); }

    core::AttachedDatabase service{database.attach()};
    core::AttachedDatabase readBack{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    ScriptedMessages messages;
    TemporaryAppLog log;
};

TEST_F(BoardSetupTest, TheBoardKindIsListedStoredAndAnOutsideValueShowsAsItIs)
{
    params.Param(core::param::kRateBoardKind).SetAsString(QStringLiteral("Tablica ELAND"));
    // Counts calls of the callback the form runs after saving.
    int regenerated = 0;
    QList<int> opened;
    TDisplaySetupForm form(params, [&] { ++regenerated; });
    form.SetSettingsWindow([&](int kind) { opened << kind; });
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tablica świetlna"));
    // There are seven entries: the six known kinds plus the stored value, which is not among them
    // and is appended. The last check in this test shows six once a known kind is stored.
    ASSERT_EQ(form.cbxDrivers()->count(), 7);
    EXPECT_EQ(form.cbxDrivers()->currentText(), QStringLiteral("Tablica ELAND"));
    // The setup button is off both for that appended entry and for index 0.
    EXPECT_FALSE(form.btnSetup()->isEnabled()) << "no settings window for an outside value";
    form.cbxDrivers()->setCurrentIndex(0);
    EXPECT_FALSE(form.btnSetup()->isEnabled()) << "brak tablicy";
    for (int kind = 1; kind <= 5; ++kind) {
        form.cbxDrivers()->setCurrentIndex(kind);
        EXPECT_TRUE(form.btnSetup()->isEnabled()) << kind;
        form.btnSetup()->click();
    }
    // Each click hands the current index to the settings-window callback.
    EXPECT_EQ(opened, (QList<int>{1, 2, 3, 4, 5}));

    // The outside value stays when confirmed.
    form.cbxDrivers()->setCurrentIndex(6);
    form.btnOK()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(setting(core::param::kRateBoardKind), QStringLiteral("Tablica ELAND"));
    // Keeping the outside value stores it unchanged and does not run the callback.
    EXPECT_EQ(regenerated, 0);

    TDisplaySetupForm again(params, [&] { ++regenerated; });
    EXPECT_EQ(again.cbxDrivers()->count(), 7);
    again.cbxDrivers()->setCurrentText(QStringLiteral("Monitor (HTML)"));
    again.btnOK()->click();
    EXPECT_EQ(setting(core::param::kRateBoardKind), QStringLiteral("Monitor (HTML)"));
    // Choosing the HTML monitor runs the callback once.
    EXPECT_EQ(regenerated, 1) << "the rate page is made anew for the monitor";
    // An empty callback is accepted, and with a known kind stored nothing is appended.
    EXPECT_EQ(TDisplaySetupForm(params, {}).cbxDrivers()->count(), 6);
}

TEST_F(BoardSetupTest, TheHadesWindowSavesItsFieldsAndOffersTheDefaults)
{
    const QString ini = BoardIniFile::HadesIniPath(appDir.path() + "/");
    THadesSetupForm form(BoardIniFile::kHadesSection, ini);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ustawienia tablicy Hades"));
    // The Hades variant shows the empty-line field and hides the port.
    EXPECT_FALSE(form.edEmpty()->isHidden());
    EXPECT_TRUE(form.cbPort()->isHidden()) << "the port is Nautica's";
    form.btnDefault()->click();
    EXPECT_EQ(form.edLines()->value(), 24);
    EXPECT_EQ(form.edEmpty()->text(), QStringLiteral("****** ******"));
    EXPECT_EQ(form.edFormat()->text(), QStringLiteral("##0.0000"));
    form.edScript()->setText(QStringLiteral("/opt/hades/wyslij"));
    form.edLines()->setValue(12);
    form.btnOK()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    BoardIniSettings expected;
    expected.script = QStringLiteral("/opt/hades/wyslij");
    expected.lines = 12;
    expected.format = QStringLiteral("##0.0000");
    // The whole struct is compared, so any field saved differently from a default-constructed
    // BoardIniSettings with these three values fails. The ASSERT guards the dereference of the
    // optional.
    const std::optional<BoardIniSettings> saved = BoardIniFile(ini, BoardIniFile::kHadesSection).Read(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, expected);

    // Shown again as saved.
    THadesSetupForm again(BoardIniFile::kHadesSection, ini);
    EXPECT_EQ(again.edScript()->text(), expected.script);
    EXPECT_EQ(again.edLines()->value(), 12);
    // Neither saving nor reopening showed any message.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(BoardSetupTest, TheNauticaWindowShowsAnUnknownPortAsNoneAndADamagedIniIsTold)
{
    const QString ini = BoardIniFile::NauticaIniPath(appDir.path() + "/");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The ini is written by hand with CR LF and a port the form does not offer.
    file.write("[Nautica]\r\nPort=ttyNieMaTakiego9\r\nSkrypt=/opt/nautica/wyslij\r\n");
    file.close();
    {
        THadesSetupForm form(BoardIniFile::kNauticaSection, ini);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ustawienia tablicy Nautica"));
        EXPECT_TRUE(form.edEmpty()->isHidden());
        EXPECT_FALSE(form.cbPort()->isHidden());
        // An unknown port shows as "nie", and saving stores "nie" in its place while the script is
        // kept.
        EXPECT_EQ(form.cbPort()->currentText(), QStringLiteral("nie"));
        form.btnOK()->click();
    }
    const std::optional<BoardIniSettings> saved = BoardIniFile(ini, BoardIniFile::kNauticaSection).Read(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->port, QStringLiteral("nie"));
    EXPECT_EQ(saved->script, QStringLiteral("/opt/nautica/wyslij"));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A non-numeric line count makes the file damaged. Opening the form then shows exactly one
    // message and writes the same text to the log.
    file.write("[Nautica]\r\nWiersze=x\r\n");
    file.close();
    THadesSetupForm damaged(BoardIniFile::kNauticaSection, ini);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("jest uszkodzony"))) << qPrintable(messages.last().text);
    EXPECT_TRUE(log.texts().join('\n').contains(QStringLiteral("jest uszkodzony")));
}

TEST_F(BoardSetupTest, ThePezetWindowSavesItsFiveSettings)
{
    // The port is set before the form opens, and it is shown as it is stored.
    params.Param(core::param::kPezetBoardPort).SetAsString(QStringLiteral("COM3"));
    TPZParamForm form(params);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ustawienia tablicy PZ"));
    EXPECT_EQ(form.cbPort()->currentText(), QStringLiteral("COM3")) << "a stored port shows as it is";
    ASSERT_EQ(form.cbKind()->count(), 6);
    EXPECT_EQ(form.cbKind()->itemText(3), QStringLiteral("Pięciocyfrowa (brak sprzedaży)"));
    form.edLines()->setValue(16);
    form.cbKind()->setCurrentIndex(4);
    form.cbNoBuy()->setChecked(true);
    form.btnSave()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // All five values are read back from the reloaded copy. The no-sell signal stays false because
    // only no-buy was checked.
    const std::unique_ptr<core::TAppParams> saved = reloaded();
    EXPECT_EQ(saved->Param(core::param::kPezetBoardPort).GetAsString(), QStringLiteral("COM3"));
    EXPECT_EQ(saved->Param(core::param::kPezetBoardLines).GetAsInteger(), 16);
    EXPECT_EQ(saved->Param(core::param::kPezetBoardKind).GetAsInteger(), 4);
    EXPECT_TRUE(saved->Param(core::param::kPezetSignalNoBuy).GetAsBoolean());
    EXPECT_FALSE(saved->Param(core::param::kPezetSignalNoSell).GetAsBoolean());
}

TEST_F(BoardSetupTest, TheNestecWindowRefusesAMissingProgramAndSavesAnExistingOne)
{
    // The stored value is captured first, to prove that the refused save left it unchanged.
    const QString before = setting(core::param::kNestecControlProgram);
    TNestecSetupForm form(params);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Konfiguracja tablicy NESTEC"));
    form.edProgram()->setText(QStringLiteral("/nie/ma/programu"));
    form.edPort()->setValue(7);
    form.btnSave()->click();
    // The refusal names the missing path and leaves the dialog unaccepted.
    EXPECT_EQ(messages.last().text, QStringLiteral("Plik /nie/ma/programu nie istnieje."));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(setting(core::param::kNestecControlProgram), before);

    // An empty file at the path is enough for the existence check to pass.
    const QString program = appDir.filePath(QStringLiteral("nestec"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form.edProgram()->setText(program);
    form.btnSave()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(setting(core::param::kNestecControlProgram), program);
    // The port spin value is saved together with the program.
    EXPECT_EQ(reloaded()->Param(core::param::kNestecComPort).GetAsInteger(), 7);
}

TEST_F(BoardSetupTest, TheHtmlWindowNeedsAMonitorAndLeavesTheSavingToTheBoardSetup)
{
    THtmlSetupForm form(params, params.Folders().HtmlFolder());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Monitor HTML"));
    // Index −1 means no monitor is selected, and OK then refuses with a message.
    form.cbMonitor()->setCurrentIndex(-1);
    form.btnOK()->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Wybierz monitor na którym będą wyświetlane kursy."));
    EXPECT_NE(form.result(), QDialog::Accepted);

    form.btnDefault()->click();
    EXPECT_EQ(form.edFormat()->text(), QStringLiteral("#0.00##"));
    // The defaults set the number format and select a monitor.
    ASSERT_GE(form.cbMonitor()->currentIndex(), 0);
    form.edPage()->setText(QStringLiteral("strona.html"));
    form.btnOK()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(params.Param(core::param::kHtmlPageTemplate).GetAsString(), QStringLiteral("strona.html"));
    EXPECT_EQ(params.Param(core::param::kNumberDisplayFormat).GetAsString(), QStringLiteral("#0.00##"));
    // The form changes only the in-memory params and marks them changed. Storing is left to the
    // board setup, so a reload still differs.
    EXPECT_TRUE(params.Param(core::param::kHtmlPageTemplate).Changed()) << "saved by the board setup's Gotowe";
    EXPECT_NE(setting(core::param::kHtmlPageTemplate), QStringLiteral("strona.html"));
}

} // namespace
