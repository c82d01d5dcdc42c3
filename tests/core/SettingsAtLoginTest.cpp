// A login at a desk that has been running: what another desk stored meanwhile
// is read, applied, and told where it waits for a restart.
#include "src/core/login/SettingsAtLogin.h"

#include "AppFolders.h"
#include "lib/fiscal/FiscalDriverRegistry.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/hub/ReceiptFactoryRegistry.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/settings/TIniOptions.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class SettingsAtLoginTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        running.Login().SetDeskNo(1);
        running.LoadAll(runningConnection);
        other.Login().SetDeskNo(2);
        other.LoadAll(otherConnection);
        QObject::connect(&running, &TAppParams::CashierSettlementApplied, [this](bool on) { settlement << on; });
    }
    // What the other desk's settings window stores.
    void storeAtTheOtherDesk(int code, const QVariant &value)
    {
        other.Param(code).SetAsString(value.toString());
        ASSERT_TRUE(other.Save({code}));
    }

    QTemporaryDir appDir;
    AttachedDatabase runningConnection{database.attach()};
    AttachedDatabase otherConnection{database.attach()};
    TAppParams running{appDir.path()};
    TAppParams other{appDir.path()};
    AppFolders folders;
    TIniOptions options;
    fiscal::FiscalDriverRegistry drivers;
    ReceiptFactoryRegistry receipts;
    TAppCenter hub{folders.folders(), options, drivers, receipts};
    ScriptedMessages messages;
    QList<bool> settlement;
};

} // namespace

TEST_F(SettingsAtLoginTest, CashierSettlementSwitchedOnElsewhereTakesEffectAtTheNextLogin)
{
    ReadSettingsAtLogin(running, hub);
    EXPECT_TRUE(settlement.isEmpty()) << "nothing changed: nothing applied";

    storeAtTheOtherDesk(param::kCashierSettlementEnabled, true);
    ReadSettingsAtLogin(running, hub);
    EXPECT_TRUE(running.Param(param::kCashierSettlementEnabled).GetAsBoolean());
    EXPECT_EQ(settlement, QList<bool>{true});
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SettingsAtLoginTest, TheRatesClientMadeBeforeTheChangeWaitsForARestartAndTheLoginSaysSo)
{
    const QString notice = QStringLiteral("Na innym stanowisku zmieniono ustawienia: \"Uzywam serwera Nimbo\".\r\n"
                                          "Zaczną one działać na tym stanowisku po ponownym uruchomieniu programu.");
    // Not made yet: it will be made with the new value, nothing to tell.
    storeAtTheOtherDesk(param::kUseNimboClient, true);
    ReadSettingsAtLogin(running, hub);
    EXPECT_EQ(messages.count(), 0);

    // Made, then switched back elsewhere.
    EXPECT_TRUE(hub.GetRateLink(running).ClientFlag());
    storeAtTheOtherDesk(param::kUseNimboClient, false);
    ReadSettingsAtLogin(running, hub);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, notice);
    EXPECT_EQ(RestartNotice({param::kUseNimboClient}, running, hub), notice);
    // Told once: the next login finds nothing new.
    ReadSettingsAtLogin(running, hub);
    EXPECT_EQ(messages.count(), 1);
    // Other settings take effect at once.
    EXPECT_EQ(RestartNotice({param::kLockWaitTime, param::kCashierSettlementEnabled}, running, hub), QString());
}
