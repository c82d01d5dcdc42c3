// The retail window with its real line dialog, driven by the keyboard alone as
// a cashier works: two purchase lines saved with F8 move the stock, the PLN
// funds and the desk as the engine books them; a sale paid through the change
// dialog; a sale beyond the stock refused inside the line dialog; a second line
// of the same currency and price merged; a sale after a purchase refused with a
// fiscal printer; Esc with lines asks before it abandons; a sale refused at F8
// keeps the window open; Delete removes a line; F4 takes a new
// customer; a line over the value threshold ticks the GIIF registration.
#include "trading/retail/TransTest.h"

#include "src/core/settings/TIniOptions.h"
#include "src/trading/retail/ui/LineDialogFactory.h"
#include "src/trading/customers/ui/TDaneKlientaForm.h"
#include "src/trading/retail/ui/TPozTransForm.h"
#include "src/trading/retail/ui/TTransakcjeForm.h"
#include "src/trading/retail/ui/TWplataResztaForm.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

const QString kEur = QStringLiteral("EUR");

// The places of the currencies in the line dialog's list (sorted by code).
constexpr int kEurPlace = 1;
// Each place is also the number of Down presses enterLine sends, because the list opens with
// nothing selected and one Down lands on the first code.
constexpr int kUsdPlace = 2;

// Fixture for the retail window. On top of TransTest's books it fixes the EUR and USD rates,
// widens both rate tolerances and turns off the save confirmation. It then offers helpers that
// build the window, script one keyboard line or one key, and read the stock back after a save. The
// rates give the sums the tests check: a purchase pays 4.30 per EUR and 4.00 per USD, and a sale
// takes 4.40 per EUR.
class RetailRoadTest : public TransTest {
protected:
    // The base setup runs first. setRates only updates KURSY rows, so it changes nothing for a
    // currency that has no row on that day.
    void SetUp() override
    {
        TransTest::SetUp();
        setRates("EUR", "4.30", "4.40");
        setRates("USD", "4.00", "4.10");
        params.SetBuyRateTolerance(10);
        params.SetSellRateTolerance(10);
        // With the confirmation off, F8 saves without asking, which lets a test expect no scripted
        // message at all after a save.
        params.Param(core::param::kConfirmTransactionSave).SetAsBoolean(false);
        // Points the client options at a file under the test's appDir; the line dialogs get this
        // object through MakeLineDialog.
        ini.SetFileName(appDir.filePath(QStringLiteral("client-settings.ini")));
    }

    void setRates(const char *code, const char *buy, const char *sell)
    {
        // %1 is the code and goes in quoted, while buy and sell go in unquoted as SQL numbers,
        // into KURSZ and KURSS.
        exec(QStringLiteral("update KURSY set KURSZ = %2, KURSS = %3 where DATA = '2024-06-03' and WALUTA = '%1'")
                 .arg(QLatin1StringView(code), QLatin1StringView(buy), QLatin1StringView(sell)));
    }

    // The window gets its line dialogs from MakeLineDialog with the fixture's ini, so every F2 or
    // F3 opens the real TPozTransForm; fiscalPrinter goes straight to the window's constructor.
    std::unique_ptr<TTransakcjeForm> makeForm(bool fiscalPrinter = false)
    {
        auto form = std::make_unique<TTransakcjeForm>(service, params, fiscalPrinter,
                                                      MakeLineDialog(service, params, &ini));
        form->SetMode(0);
        return form;
    }

    // The keys of one line: F2 or F3 in the window, then in the line dialog the
    // currency's place in the list, Enter, the quantity, Enter, and Enter on the
    // proposed price.
    static void enterLine(ModalScript &script, int key, int place, const QString &quantity)
    {
        // Two steps queue in order: the first runs in the window, the second in the line dialog
        // the key opens. There the first Return moves the focus from the list to the quantity, the
        // second to the price, and the third accepts the line.
        script.on<TTransakcjeForm>([key](QWidget *window) { pressKey(window, key); })
            .on<TPozTransForm>([place, quantity](QWidget *dialog) {
                for (int i = 0; i < place; ++i)
                    pressKey(dialog, Qt::Key_Down);
                pressKey(dialog, Qt::Key_Return);
                typeText(dialog, quantity);
                pressKey(dialog, Qt::Key_Return);
                pressKey(dialog, Qt::Key_Return);
            });
    }
    static void press(ModalScript &script, int key)
    {
        script.on<TTransakcjeForm>([key](QWidget *window) { pressKey(window, key); });
    }

    // Reads BZ_CALC for the transaction day. Both currencies start at 100, so after the save a 100
    // EUR purchase reads 200 and a 10 EUR sale reads 90.
    Money stockOf(const char *currency)
    {
        return value(QStringLiteral("select BZ_CALC from STANY where DATA = :D and WALUTA = :W"),
                     {{"D", kTransDay}, {"W", QString::fromLatin1(currency)}})
            .value<Money>();
    }

    PinnedRegionalSettings polish;
    core::TIniOptions ini;
};

TEST_F(RetailRoadTest, TwoPurchaseLinesSavedWithF8MoveTheStockTheFundsAndTheDesk)
{
    auto form = makeForm();
    ModalScript script;
    enterLine(script, Qt::Key_F2, kEurPlace, QStringLiteral("100"));
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("50"));
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 2);
        // A purchase makes the desk pay out: 100 × 4.30 + 50 × 4.00 = 430 + 200 = 630.00 zł.
        EXPECT_EQ(form->lbSum0()->text(), QStringLiteral("Wypłać: "));
        EXPECT_EQ(form->lbSum()->text(), QStringLiteral("630.00 zł"));
        pressKey(window, Qt::Key_F8);
    });
    // run drives the queued steps while exec blocks; with the confirmation off, F8 ends the window
    // Accepted without any message.
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);
    EXPECT_EQ(scripted.count(), 0);

    const qint64 linkId = form->Trans().LinkId();
    // Both lines share one link and one header. recordSaved is given the saved transaction before
    // the books read from the attachment are compared with model.
    ASSERT_EQ(headersOf(linkId), 1);
    recordSaved(linkId, form->Trans());
    EXPECT_TRUE(booksMatchModel(readBooks(attachment), model));
    EXPECT_EQ(stockOf("EUR"), Money::fromUnits(200));
    EXPECT_EQ(stockOf("USD"), Money::fromUnits(150));
}

TEST_F(RetailRoadTest, ASaleIsPaidThroughTheChangeDialog)
{
    // With this setting, F8 on a sale opens TWplataResztaForm before the save; the amount due is
    // 10 × 4.40 = 44 zł.
    params.Param(core::param::kShowChangeAfterSale).SetAsBoolean(true);
    auto form = makeForm();
    ModalScript script;
    enterLine(script, Qt::Key_F3, kEurPlace, QStringLiteral("10"));
    press(script, Qt::Key_F8);
    script.on<TWplataResztaForm>([](QWidget *dialog) {
        auto *change = static_cast<TWplataResztaForm *>(dialog);
        EXPECT_EQ(change->Amount(), Money::fromUnits(44));
        EXPECT_EQ(dialog->focusWidget(), change->edWplata());
        // The cashier types 50 for the 44 due; the first Return moves on, the second accepts, and
        // the sale is saved.
        typeText(dialog, QStringLiteral("50"));
        pressKey(dialog, Qt::Key_Return); // on to "Dalej"
        pressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);

    const qint64 linkId = form->Trans().LinkId();
    ASSERT_EQ(headersOf(linkId), 1);
    recordSaved(linkId, form->Trans());
    EXPECT_TRUE(booksMatchModel(readBooks(attachment), model));
    EXPECT_EQ(stockOf("EUR"), Money::fromUnits(90));
}

TEST_F(RetailRoadTest, ASaleBeyondTheStockIsRefusedInTheLineDialog)
{
    auto form = makeForm();
    scripted.answer(kMrOk).answer(kMrYes); // the refusal, then "abandon the transaction?"
    ModalScript script;
    // 101 EUR is one more than the desk's 100, so the dialog refuses on the last Return and stays
    // up for the next step.
    enterLine(script, Qt::Key_F3, kEurPlace, QStringLiteral("101"));
    script.on<TPozTransForm>([&](QWidget *dialog) {
        // Cashier settlement is on: the desk's holding is what is short, and named.
        EXPECT_EQ(scripted.last().text,
                  QStringLiteral("Brak wystarczającej ilości waluty. Do dyspozycji w kasie nr 1: 100,00 EUR."));
        pressKey(dialog, Qt::Key_Escape);
    });
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 0);
        // Esc in the empty window still asks whether to abandon, and the answer is Yes. That makes
        // two messages in all and ends exec Rejected.
        pressKey(window, Qt::Key_Escape);
    });
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Rejected);
    EXPECT_EQ(scripted.count(), 2);
    // Nothing was booked: the EUR stock is still 100.
    EXPECT_EQ(stockOf("EUR"), Money::fromUnits(100));
}

TEST_F(RetailRoadTest, ASaleWhoseStockAnotherDeskSoldMeanwhileStaysOpenAndItsLineCanBeDeleted)
{
    auto form = makeForm();
    ModalScript script;
    enterLine(script, Qt::Key_F3, kEurPlace, QStringLiteral("80"));
    script.on<TTransakcjeForm>([&](QWidget *window) {
        // Desk 2 sells 50 EUR while the line for 80 waits, leaving 50 of the 100, so F8 now
        // refuses with the general shortage message.
        office.saveTransaction(kTransDay, 2, {{kSale, kEur, Money::fromUnits(50), Money::fromUnits(220)}});
        pressKey(window, Qt::Key_F8);
        EXPECT_EQ(scripted.last().text, QStringLiteral("Brak wystarczającej ilości EUR."));
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 1);
        // The refusal leaves the line and the save button as they were, so the cashier can correct
        // the sale in the same window.
        EXPECT_TRUE(form->btnSave()->isEnabled());
        pressKey(window, Qt::Key_Delete);
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 0);
        // With the last line gone, the sum label is empty rather than a zero amount.
        EXPECT_EQ(form->lbSum()->text(), QString());
        pressKey(window, Qt::Key_Escape);
    });
    // Set before run because both messages come while the script is running.
    scripted.answer(kMrOk).answer(kMrYes); // the refusal, then "abandon?"
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Rejected);
    // No header carries the window's link, so nothing of the refused sale was saved.
    EXPECT_EQ(headersOf(form->Trans().LinkId()), 0);
}

TEST_F(RetailRoadTest, ASecondLineOfTheSameCurrencyAndPriceMerges)
{
    auto form = makeForm();
    ModalScript script;
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("10"));
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("5"));
    script.on<TTransakcjeForm>([&](QWidget *window) {
        ASSERT_EQ(form->grdTrans()->model()->rowCount(), 1);
        // 10 + 5 at the same 4.00 become one line of 15, which the quantity column shows with a
        // trailing space, worth 60.00 zł.
        EXPECT_EQ(form->grdTrans()->model()->index(0, 2).data().toString(), QStringLiteral("15 "));
        EXPECT_EQ(form->lbSum()->text(), QStringLiteral("60.00 zł"));
        pressKey(window, Qt::Key_F8);
    });
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);
    // The merged line is saved as one TRANSAKCJE row and adds 15 to the 100 USD.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L"), {{"L", form->Trans().LinkId()}}),
              1);
    EXPECT_EQ(stockOf("USD"), Money::fromUnits(115));
}

TEST_F(RetailRoadTest, WithSetting156ANewLineReplacesTheLineJustEnteredAndItsCashIsNotCountedTwice)
{
    params.Param(core::param::kMergeSameCurrencyLines).SetAsBoolean(true);
    auto form = makeForm();
    ModalScript script;
    enterLine(script, Qt::Key_F2, kEurPlace, QStringLiteral("10"));   // 43.00
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("2000")); // 8,000.00 of the desk's 9,170.00
    // The third line replaces the second instead of joining it. The rows stay two, the second
    // quantity becomes 1500, and the sum is 43.00 + 6,000.00 = 6,043.00 zł. Counted together with
    // the first 8,000.00, the total of 14,000.00 would exceed the desk's 9,170.00.
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("1500")); // the correction
    script.on<TTransakcjeForm>([&](QWidget *window) {
        ASSERT_EQ(form->grdTrans()->model()->rowCount(), 2);
        EXPECT_EQ(form->Trans().Lines().At(1).quantity, Money::fromUnits(1500));
        EXPECT_EQ(form->lbSum()->text(), QStringLiteral("6,043.00 zł"));
        pressKey(window, Qt::Key_F8);
    });
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);
    EXPECT_EQ(scripted.count(), 0);
    // Only the 1500 reaches the books (100 + 1500 = 1600), and no message was shown.
    EXPECT_EQ(stockOf("USD"), Money::fromUnits(1600));
}

TEST_F(RetailRoadTest, F4TakesANewCustomerWhoseNameIsShownAsTypedAndStored)
{
    auto form = makeForm();
    // The name holds angle brackets and a line break, so the test checks that the label escapes
    // them while the header keeps the exact text.
    const QString name = QStringLiteral("Firma <ABC>\nul. Długa 1");
    ModalScript script;
    press(script, Qt::Key_F4);
    script.on<TDaneKlientaForm>([&](QWidget *dialog) {
        auto *customer = static_cast<TDaneKlientaForm *>(dialog);
        customer->btnNowy()->click();
        customer->Memo1()->setPlainText(name);
        customer->btnGotowe()->click();
    });
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("10"));
    script.on<TTransakcjeForm>([&](QWidget *window) {
        // The label shows < and > escaped, and the line break as a comma and a space.
        EXPECT_EQ(form->lbDaneKlienta()->text(), QStringLiteral("Firma &lt;ABC&gt;, ul. Długa 1"));
        pressKey(window, Qt::Key_F8);
    });
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);
    EXPECT_EQ(headerColumn("NAZWA", form->Trans().LinkId()).toString(), name);
}

TEST_F(RetailRoadTest, ALineOverTheValueThresholdTicksTheGiifRegistration)
{
    exec("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')");
    // An NBP fixing of 4.3 for EUR turns the 1000 EUR threshold into 4,300.00 PLN.
    exec("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
         " values (1, 'EUR', '2024-06-03', 1, 4.3)");
    params.Param(core::param::kValueAlertMode).SetAsInteger(2); // ask, then register
    params.Param(core::param::kValueAlertThreshold).SetAsFloat(1000);
    params.Param(core::param::kValueAlertCurrency).SetAsString(QStringLiteral("EUR"));
    auto form = makeForm();
    scripted.answer(kMrYes).answer(kMrYes); // "over the threshold, go on?", then "abandon?"
    ModalScript script;
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("1500")); // 6,000.00 PLN over 4,300.00
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_TRUE(scripted.last().text.startsWith(QStringLiteral("Transakcja ponad progowa")));
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 1);
        // Answering Yes to the threshold question keeps the line, ticks the GIIF box and shows its
        // warning.
        EXPECT_TRUE(form->cbRejestracjaGiif()->isChecked());
        EXPECT_TRUE(form->lbiGiifWarning()->isVisible());
        pressKey(window, Qt::Key_Escape);
    });
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Rejected);
}

TEST_F(RetailRoadTest, WithAFiscalPrinterF3AfterAPurchaseOpensNoDialog)
{
    // true puts the window in fiscal mode, where one transaction may not mix purchases and sales.
    auto form = makeForm(true);
    ModalScript script;
    enterLine(script, Qt::Key_F2, kUsdPlace, QStringLiteral("10"));
    press(script, Qt::Key_F3); // refused with a notice; no line dialog opens
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_EQ(scripted.last().text, QStringLiteral("Nie można mieszać transakcji w trybie fiskalnym !"));
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 1);
        pressKey(window, Qt::Key_Escape);
    });
    // Ok dismisses the mixing notice, and Yes abandons the transaction at Esc.
    scripted.answer(kMrOk).answer(kMrYes);
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Rejected);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz przerwać transakcję ?"));
    // The link id stays -1 and the USD stock stays at 100: the abandoned purchase left nothing
    // behind.
    EXPECT_EQ(form->Trans().LinkId(), -1);
    EXPECT_EQ(stockOf("USD"), Money::fromUnits(100));
}

} // namespace
