// The main window's buy, sell and transaction actions open the retail window:
// the buy and sell actions with the line dialog of their kind already up, the
// transaction action empty; the cash window is refreshed after each closes.
#include "trading/retail/TransTest.h"

#include "src/app/WindowOpeners.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/hub/TAppCenter.h"
#include "src/trading/retail/ui/TPozTransForm.h"
#include "src/trading/retail/ui/TTransakcjeForm.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/TemporaryApplicationSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

class WindowOpenersTest : public TransTest {
protected:
    void SetUp() override
    {
        TransTest::SetUp();
        hub.SetDatabase(&service);
        app::SharedDataHooks shared;
        shared.refreshCashDisplay = [this] { ++cashRefreshes; };
        app::RegisterWindowOpeners(openers, hub, params, nullptr, std::move(shared));
    }

    TemporaryApplicationSupport folders;
    core::TIniOptions iniOptions;
    fiscal::FiscalDriverRegistry fiscalDrivers;
    core::ReceiptFactoryRegistry receiptFactories;
    core::TAppCenter hub{folders.support(), iniOptions, fiscalDrivers, receiptFactories};
    core::ActionOpeners openers;
    int cashRefreshes = 0;
};

TEST_F(WindowOpenersTest, BuyAndSellStartALineOfTheirKindAndTransactionsOpensEmpty)
{
    struct Case {
        core::ActionId action;
        const char *lineTitle; // the line dialog up at once; null for none
    };
    for (const Case &c : {Case{core::ActionId::ZakupDewiz, "Kupno"}, Case{core::ActionId::SprzedazDewiz, "Sprzedaż"},
                          Case{core::ActionId::NoweTransakcje, nullptr}}) {
        SCOPED_TRACE(qPrintable(core::ActionName(c.action)));
        ModalScript script;
        if (c.lineTitle)
            script.on<trading::TPozTransForm>([&c](QWidget *dialog) {
                EXPECT_EQ(static_cast<trading::TPozTransForm *>(dialog)->panTitle()->text(),
                          QString::fromUtf8(c.lineTitle));
                pressKey(dialog, Qt::Key_Escape);
            });
        script.on<trading::TTransakcjeForm>([](QWidget *window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Transakcje detaliczne"));
            pressKey(window, Qt::Key_Escape);
        });
        scripted.answer(kMrYes); // "abandon the transaction?"
        const int refreshesBefore = cashRefreshes;
        EXPECT_FALSE(script.run([&] { return openers.Open(c.action) ? 1 : 0; }));
        EXPECT_EQ(cashRefreshes, refreshesBefore + 1); // the cash window follows every closing
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJA_KLIENT")), 1); // the fixture's own
}

} // namespace
