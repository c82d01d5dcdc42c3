/*
 * Tests the system tools windows against a real test database, with the tools themselves replaced
 * by a recorder that notes each call by name. The tools window enables controls by choice, asks
 * before running and fires the cash refresh hook; the archive window stores its four settings only
 * when saved; the workstation list removes unused rows after a Yes. A failing operation goes to
 * the error window and the log, and the window survives. Every question and message goes through
 * the scripted messages, which answer in the order the answers were queued.
 */
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/tools/ui/TArchiwumForm.h"
#include "src/tools/ui/TSysToolsForm.h"
#include "src/tools/ui/TTerminaleForm.h"

#include "tools/RecordingSystemTools.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wx;
using namespace wx::tools;

namespace {

// Fields are built in declaration order, so appFolder and database must stay above service and
// params, whose constructors read them.
class SystemToolsWindowsTest : public ::testing::Test {
protected:
    SystemToolsWindowsTest() : service(database.params()), params(appFolder.path())
    {
        // The connection must be open before LoadAll, which reads the settings from the database.
        service.Connect();
        params.LoadAll(service);
    }
    // Each statement is committed at once, so the windows' own queries see the rows.
    void exec(const QString &sql) { test::executeCommitted(service.GetConnection(), sql); }

    QTemporaryDir appFolder;
    test::TestDatabase database;
    core::AttachedDatabase service;
    core::TAppParams params;
    ScriptedMessages messages;
    test::RecordingSystemTools tools;
};

} // namespace

TEST_F(SystemToolsWindowsTest, TheToolsWindowEnablesWhatTheChoiceNeedsAndAsksFirst)
{
    // Update or insert keeps this from failing when EUR is already in the table; the currency box
    // must list it.
    exec(QStringLiteral("update or insert into WALUTY (WALUTA, NAZWA) values ('EUR', 'Euro') matching (WALUTA)"));
    int refreshes = 0;
    SysToolsRunner::Hooks hooks;
    hooks.refreshCash = [&] { ++refreshes; };
    TSysToolsForm form(service, tools, hooks);
    EXPECT_EQ(form.rbRemoveLastDay()->text(), QStringLiteral("Usuń ostatni pusty dzień"));
    EXPECT_TRUE(form.rbUpdates1()->isChecked());
    EXPECT_EQ(form.edData1()->date(), QDate::currentDate());
    EXPECT_FALSE(form.edWaluta2()->isEnabled());
    EXPECT_GE(form.edWaluta2()->findText(QStringLiteral("EUR")), 0);

    // Only one currency, none chosen: told, nothing asked.
    form.cbOnlyOne()->setChecked(true);
    EXPECT_TRUE(form.edWaluta2()->isEnabled());
    form.btnExecute()->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Wybierz walutę którą checsz aktualizować !"));

    // Generators take no date, so the date field goes grey; a No to the question runs nothing and
    // the refresh hook stays at zero.
    form.rbCheckGenerators()->setChecked(true);
    EXPECT_FALSE(form.edData1()->isEnabled());
    messages.answer(kMrNo);
    form.btnExecute()->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy wykonać wybraną operację ?"));
    EXPECT_EQ(refreshes, 0);

    // The two Yes answers run bank settlement clearing and last day removal in that order; the
    // refused generator check never reached the tools, and the refresh hook fired once across both
    // runs.
    form.rbRemoveReconciliation()->setChecked(true);
    messages.answer(kMrYes);
    form.btnExecute()->click();
    form.rbRemoveLastDay()->setChecked(true);
    messages.answer(kMrYes);
    form.btnExecute()->click();
    EXPECT_EQ(tools.calls, (QStringList{"ClearBankSettlements", "RemoveLastDay"}));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SystemToolsWindowsTest, TheArchiveWindowSavesItsFourSettingsOnlyOnSave)
{
    params.SetBackupFolder(QStringLiteral("/srv/kopie"));
    {
        // The folder chooser is never pressed here, so its answer is unused; reject must drop the
        // typed folder.
        TArchiwumForm form(params, QStringLiteral("KASA-1"), [](QString &folder) {
            folder = QStringLiteral("/srv/nowe");
            return true;
        });
        EXPECT_EQ(form.edBackup()->text(), QStringLiteral("/srv/kopie"));
        form.edBackup()->setText(QStringLiteral("/srv/inne"));
        form.reject();
    }
    EXPECT_EQ(params.BackupFolder(), QStringLiteral("/srv/kopie"));

    // btnThisComputer takes the computer name given to the window, here KASA-1, which the reread
    // then finds.
    TArchiwumForm form(params, QStringLiteral("KASA-1"), {});
    form.edBackup()->setText(QStringLiteral("/srv/archiwum"));
    form.btnThisComputer()->click();
    form.option(2)->setChecked(true);
    form.cbTransfer()->setChecked(true);
    form.btnSave()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // A fresh params object reads from the database, proving the save stored the values rather
    // than only changing them in memory.
    core::TAppParams reread(appFolder.path());
    reread.LoadAll(service);
    EXPECT_EQ(reread.BackupFolder(), QStringLiteral("/srv/archiwum"));
    EXPECT_EQ(reread.ArchiveOption(), 2);
    EXPECT_EQ(reread.Param(core::param::kArchiveComputerName).GetAsString(), QStringLiteral("KASA-1"));
    EXPECT_TRUE(reread.Param(core::param::kDatabaseTransferEnabled).GetAsBoolean());
}

TEST_F(SystemToolsWindowsTest, TheWorkstationListRemovesTheUnusedOnYes)
{
    // STAN 1 shows as "otwarty" and 0 as "zamknięty"; after the Yes only desk 1, this computer's,
    // remains.
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)"));
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('PUSTA', 2, 0)"));
    TTerminaleForm form(service, QStringLiteral("KASA-1"));
    ASSERT_EQ(form.model()->rowCount(), 2);
    EXPECT_EQ(form.model()->item(0, 1)->text(), QStringLiteral("KASA-1"));
    EXPECT_EQ(form.model()->item(0, 2)->text(), QStringLiteral("otwarty"));
    EXPECT_EQ(form.model()->item(1, 2)->text(), QStringLiteral("zamknięty"));

    messages.answer(kMrNo);
    form.btnRemoveUnused()->click();
    EXPECT_EQ(form.model()->rowCount(), 2);
    messages.answer(kMrYes);
    form.btnRemoveUnused()->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy usunąć niewykorzystane numery kas ?"));
    ASSERT_EQ(form.model()->rowCount(), 1);
    EXPECT_EQ(form.model()->item(0, 0)->text(), QStringLiteral("1"));
}

// An operation that fails inside the window's button handler: the error window
// shows its message and the window it happened in (no class names), the log has
// it once, and the window stays open for the next press.
TEST_F(SystemToolsWindowsTest, AnOperationThatFailsIsShownInTheErrorWindowAndTheWindowGoesOn)
{
    // Only RemoveLastDay throws; every other call is still recorded.
    struct FailingTools : test::RecordingSystemTools {
        void RemoveLastDay() override { throw std::runtime_error("Dzień 2024-06-03 ma transakcje"); }
    } failingTools;
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('PUSTA', 2, 0)"));
    // The trigger makes every delete from TERMINALE raise this exception, so removing unused desks
    // fails with the database's own text.
    exec(QStringLiteral("create exception E_DESK_KEPT 'Stanowisko zablokowane przez administratora'"));
    exec(QStringLiteral("create trigger T_DESK_KEPT for TERMINALE before delete as begin exception E_DESK_KEPT; end"));

    TSysToolsForm tools(service, failingTools, {});
    tools.rbRemoveLastDay()->setChecked(true);
    TTerminaleForm desks(service, QStringLiteral("KASA-1"));
    struct Case {
        const char *name;
        QPushButton *button;
        QString message;
        QString place;
    };
    const Case cases[] = {
        {"Wykonaj", tools.btnExecute(), QStringLiteral("Dzień 2024-06-03 ma transakcje"),
         QStringLiteral("Okno: „Narzędzia systemowe”")},
        {"Usuń niewykorzystane wpisy", desks.btnRemoveUnused(),
         QStringLiteral("Stanowisko zablokowane przez administratora"), QStringLiteral("Okno: „Lista stanowisk kasowych”")},
    };
    for (const Case &c : cases) {
        // Pressing twice shows the window still handles the button after a failure.
        for (int press = 1; press <= 2; ++press) {
            // A fresh log and message script for each press keep the counts per press.
            TemporaryAppLog log;
            ScriptedMessages answers;
            answers.answer(kMrYes); // the window's question before it runs
            c.button->click();
            // Two requests: the answered question, then the error window.
            ASSERT_EQ(answers.count(), 2) << c.name;
            const MessageRequest &shown = answers.last();
            EXPECT_EQ(shown.kind, MessageKind::ErrorWindow) << c.name;
            EXPECT_TRUE(shown.text.contains(c.message)) << qPrintable(shown.text);
            EXPECT_TRUE(shown.text.contains(c.place)) << qPrintable(shown.text);
            EXPECT_FALSE(shown.text.contains(QStringLiteral("wx::"))) << qPrintable(shown.text);
            EXPECT_EQ(log.texts().filter(QStringLiteral("[EXCEPTION]")).size(), 1) << c.name;
        }
    }
    // PUSTA is the only row, and the trigger kept it.
    EXPECT_EQ(desks.model()->rowCount(), 1) << "nothing was removed";
}
