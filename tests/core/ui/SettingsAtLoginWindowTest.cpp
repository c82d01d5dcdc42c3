// A desk's program left at its login window while another desk changes the
// shared settings: the session that the login opens works with the settings as
// they are when the login is answered, at the start and at F1 alike.
#include "src/core/mainwindow/ui/TMainForm.h"

#include "core/AppFolders.h"
#include "core/LoginFixture.h"
#include "lib/fiscal/FiscalDriverRegistry.h"
#include "src/core/connection/SchemaVersion.h"
#include "src/core/hub/ReceiptFactoryRegistry.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/login/ui/TLoginForm.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TIniOptions.h"
#include "src/core/workdays/WorkDayState.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryApplicationSupport.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class SettingsAtLoginWindowTest : public test::LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        params->Login().SetDeskNo(2);
        params->LoadAll(*service);
        other.Login().SetDeskNo(1);
        other.LoadAll(otherConnection);
        // Every action may open, so that the settlement button shows when the setting allows it.
        for (const ActionId action : {ActionId::RozlKasjera, ActionId::KP, ActionId::KW})
            openers.Register(action, [] { return true; });
    }

    std::unique_ptr<TMainForm> makeForm()
    {
        TMainForm::Context context(hub, *params, openers);
        context.schemaVersion = kRequiredSchemaVersion;
        context.connected = true;
        context.hostIniFolder = folders.folders().ExeFolder();
        TMainForm::Hooks hooks;
        hooks.runLogin = [this](bool always) {
            return RunLogin(nullptr, *service, *params, rights,
                            always ? LoginStart::DialogOnly : LoginStart::AutomaticFirst);
        };
        hooks.startWork = [this] {
            settlementAtStart << params->Param(param::kCashierSettlementEnabled).GetAsBoolean();
            params->Login().SetWorkDate(QDate(2024, 3, 5));
            params->Login().SetDayState(daystate::kOpen);
            return true;
        };
        hooks.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); };
        hooks.startProgram = [](const QString &, const QStringList &) { return true; };
        hooks.askPassword = [](QString &) { return false; };
        hooks.quitApplication = [] {};
        return std::make_unique<TMainForm>(std::move(context), std::move(hooks));
    }

    // What the manager stores at desk 1 meanwhile.
    void storeAtTheOtherDesk(int code, bool on)
    {
        other.Param(code).SetAsBoolean(on);
        ASSERT_TRUE(other.Save({code}));
    }

    // Runs `login` (which shows the login window); while the window waits,
    // desk 1 stores setting 68 as `settlement`, then the cashier logs in.
    void loginWhileDesk1Stores68(bool settlement, const std::function<void()> &login)
    {
        withModalWindow(
            [&](QWidget *window) {
                auto *dialog = qobject_cast<TLoginForm *>(window);
                ASSERT_NE(dialog, nullptr);
                storeAtTheOtherDesk(param::kCashierSettlementEnabled, settlement);
                // The login remembered from the last one is offered.
                if (dialog->edtId()->text().isEmpty()) {
                    typeText(window, QStringLiteral("kowalski"));
                    pressKey(window, Qt::Key_Return);
                }
                typeText(window, QString::fromUtf8(kPolishPassword));
                pressKey(window, Qt::Key_Return);
            },
            [&] {
                login();
                return 0;
            });
    }

    bool settlementButtonShown(TMainForm &form)
    {
        return form.FindAction(ActionId::RozlKasjera)->isVisible() && form.FindAction(ActionId::RozlKasjera)->isEnabled();
    }

    TemporaryApplicationSupport support;
    AppFolders folders;
    TIniOptions options;
    fiscal::FiscalDriverRegistry drivers;
    ReceiptFactoryRegistry receipts;
    TAppCenter hub{folders.folders(), options, drivers, receipts};
    ActionOpeners openers;
    AttachedDatabase otherConnection{database.attach()};
    TAppParams other{folder.path()};
    ScriptedMessages messages;
    QList<bool> settlementAtStart;
};

TEST_F(SettingsAtLoginWindowTest, SettlementSwitchedOnWhileTheLoginWindowWaitsIsTheSessionsSetting)
{
    ASSERT_FALSE(params->Param(param::kCashierSettlementEnabled).GetAsBoolean());
    const auto form = makeForm();

    loginWhileDesk1Stores68(true, [&] { form->Login(true); });

    EXPECT_EQ(params->Login().CashierId(), kKowalski);
    EXPECT_TRUE(params->Param(param::kCashierSettlementEnabled).GetAsBoolean());
    EXPECT_EQ(settlementAtStart, QList<bool>{true}) << "the start of work opens the desk days";
    EXPECT_TRUE(settlementButtonShown(*form));
}

TEST_F(SettingsAtLoginWindowTest, F1WithAPasswordReadsWhatChangedWhileItsLoginWindowWaited)
{
    params->Param(param::kCashierChangeNeedsPassword).SetAsBoolean(true);
    ASSERT_TRUE(params->Save({param::kCashierChangeNeedsPassword}));
    const auto form = makeForm();
    loginWhileDesk1Stores68(true, [&] { form->Login(true); });
    ASSERT_TRUE(settlementButtonShown(*form));

    // F1, and settlement switched off at desk 1 while the login window waits.
    loginWhileDesk1Stores68(false, [&] { form->FindAction(ActionId::QuickUserChange)->trigger(); });

    EXPECT_FALSE(params->Param(param::kCashierSettlementEnabled).GetAsBoolean());
    EXPECT_EQ(settlementAtStart, (QList<bool>{true, false}));
    EXPECT_FALSE(settlementButtonShown(*form));
}

} // namespace
