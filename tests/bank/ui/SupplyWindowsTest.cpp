// The supply, outflow and history windows over a fresh database with 1000 USD
// in stock: refusals keep the window open with what was typed, a save closes
// it and F8 prints through the launcher, and the history's actions follow the
// row, the rights and the questions.
#include "bank/BankTest.h"
#include "cash/ui/CashWindowTest.h"

#include "lib/base/MessageTypes.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/bank/supplies/SupplyStore.h"
#include "src/bank/SettlementChecks.h"
#include "src/bank/ui/TPriceCorrectionForm.h"
#include "src/bank/ui/TRozliczenieTransForm.h"
#include "src/bank/ui/TTransLista56Form.h"
#include "src/bank/ui/TWplataDewizForm.h"
#include "src/bank/ui/TWyplataDewizForm.h"
#include "src/core/sql/NumberClash.h"
#include "src/printing/PrintErrors.h"
#include "lib/widgets/WindowStateStore.h"
#include "support/ModalScript.h"
#include "support/PinnedRegionalSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

// Fixture for the bank windows. It builds on CashWindowTest and adds a day-one KP of 4000 and a
// purchase of 1000 USD for 4000, so each window starts from 1000 USD in stock at an average of
// 4.00. Its print hooks record calls instead of printing.
class SupplyWindowsTest : public CashWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the office, the service and the attachment used below
        // are set up there.
        CashWindowTest::SetUp();
        // 4000 matches the purchase value on the next line. The window later shows 4000 / 1000 as
        // an average rate of 4.00.
        office.saveCashDocument(kCashDay1, 1, data::kKpKind, money("4000"), kCashDay2);
        office.saveTransaction(kCashDay1, 1, {{kPurchase, QStringLiteral("USD"), money("1000"), money("4000")}});
    }
    // Hooks that record what a window asked to print, so tests can assert on the link or day
    // instead of on printer output. The bool passed to printMovement is ignored here.
    bank::SupplyWindowHooks hooks()
    {
        bank::SupplyWindowHooks made;
        made.printMovement = [this](bool, qint64 link) { printed.push_back(link); };
        made.printRegister = [this](const QDate &day) { registers.push_back(day); };
        return made;
    }
    // Runs a one-value SQL query on the test attachment and reads it as a number; the tests use it
    // for row counts.
    qint64 count(const char *sql) { return queryValue(attachment, QString::fromLatin1(sql)).toLongLong(); }
    // Stores an outflow straight through SupplyStore on kCashDay2, without a window. The returned
    // linkId is the key the other queries use to find its TRANSAKCJE rows.
    qint64 saveOutflow(const char *amount)
    {
        TWyplataDewiz input;
        input.date = kCashDay2;
        input.currency = QStringLiteral("USD");
        input.amount = money(amount);
        input.description = QStringLiteral("Do banku");
        return bank::SupplyStore(service, params).SaveOutflow(input).linkId;
    }
    // A new outflow as the history hands it to the settlement window.
    TRozliczenieTransData outflowToSettle(const char *amount)
    {
        // The outflow is stored first so its TRID and document number can be read back from
        // TRANSAKCJE by the link id.
        const qint64 link = saveOutflow(amount);
        TRozliczenieTransData data;
        // The document number is NRKASY2 and NRTRANS joined by a dash; the first outflow of the
        // test day reads back as "1-1" in the settlement window.
        data.transaction.documentNumber =
            queryValue(attachment, QStringLiteral("select NRKASY2 || '-' || NRTRANS from TRANSAKCJE where LINKID = :L"),
                       {{"L", link}})
                .toString();
        data.transaction.date = kCashDay2;
        data.transaction.currency = QStringLiteral("USD");
        data.transaction.quantity = money(amount);
        // 4.0 repeats the fixture's average rate, so the value is amount × 4; for example, 100
        // gives 400.
        data.transaction.price = 4.0;
        data.transaction.value = money(amount) * 4;
        data.transaction.transactionId =
            queryValue(attachment, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"), {{"L", link}})
                .toLongLong();
        // The settlement starts with the outflow's whole quantity, which is why the window first
        // shows 100,00 for an outflow of 100.
        data.settlement.settlementDate = kCashDay2;
        data.settlement.currency = QStringLiteral("USD");
        data.settlement.quantity = data.transaction.quantity;
        // The shared transactionId ties the settlement to the outflow row; the settled-quantity
        // and "already settled" checks read it back.
        data.settlement.transactionId = data.transaction.transactionId;
        return data;
    }

    // One context from the base fixture, shared by every window a test opens.
    cash::CashWindowContext ctx = context();
    // Link ids handed to printMovement, in call order.
    std::vector<qint64> printed;
    // Days handed to printRegister, in call order.
    std::vector<QDate> registers;
};

// An outflow over the stock is refused without storing anything. A valid one is stored, printed
// through the hook and refreshes the cash display once.
TEST_F(SupplyWindowsTest, TheOutflowWindowRefusesBeyondTheStockAndPrintsAfterF8)
{
    bank::TWyplataDewizForm form(ctx, hooks());
    form.edWaluta()->setCurrentText(QStringLiteral("USD"));
    // Stock and average come from the fixture's purchase: 1000 USD bought for 4000 gives 4.00.
    EXPECT_EQ(form.edSaldo()->text(), QStringLiteral("1,000.00 USD"));
    EXPECT_EQ(form.edAvgRate()->text(), QStringLiteral("4.00"));
    // One cent above the 1000 in stock, so the outflow check must refuse it.
    form.edKwota()->setText(QStringLiteral("1000.01"));
    form.cxmOpis()->setPlainText(QStringLiteral("Do banku"));
    form.SaveAndPrint();
    EXPECT_EQ(messages.last().text, bank::kNotEnoughStock);
    EXPECT_EQ(form.result(), 0) << "the window stays open";
    // The refused save left no RODZAJ 6 row behind.
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), 0);

    form.edKwota()->setText(QStringLiteral("250"));
    // The value follows the typed amount at the average rate: 250 × 4.00 = 1,000.00.
    EXPECT_EQ(form.edWartosc()->text(), QStringLiteral("1,000.00"));
    form.SaveAndPrint();
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), 1);
    ASSERT_EQ(printed.size(), 1u);
    // The print receives the id the save produced, so printing runs after the row is stored.
    EXPECT_EQ(printed.front(), form.LinkId());
    EXPECT_NE(form.result(), 0);
    // Only the accepted save refreshed the cash display; the refused one did not.
    EXPECT_EQ(cashDisplayRefreshes, 1);
}

TEST_F(SupplyWindowsTest, WithCashierSettlementTheOutflowWindowShowsAndHoldsToWhatTheDeskHolds)
{
    // Pins Polish formatting, so the refusals below show comma decimals and a no-break space
    // between thousands.
    const PinnedRegionalSettings polish;
    // With cashier settlement on, the outflow window checks desk 1's own USD instead of the
    // office's stock.
    settlement(true);
    // Uses Save, not SaveAndPrint, so these refusals involve no print hook.
    const auto typeAndSave = [](bank::TWyplataDewizForm &form, const char *amount) {
        form.edKwota()->setText(QString::fromLatin1(amount));
        form.cxmOpis()->setPlainText(QStringLiteral("Do banku"));
        form.Save();
    };
    // Desk 1 bought the office's 1000 USD yesterday; its day today opened at
    // nothing, not carried from yesterday.
    exec(QStringLiteral("update DNI_KASY set BO_PRZENIESIONY = 0 where NRKASY = 1 and DATA = '2024-03-05'"));
    // The desk day's opening balance is zeroed together with its "carried" flag, leaving desk 1
    // with nothing on kCashDay2 despite yesterday's 1000.
    exec(QStringLiteral("update STANY_KASY set BO = 0 where NRKASY = 1 and DATA = '2024-03-05'"));
    bank::TWyplataDewizForm empty(ctx, hooks());
    empty.edWaluta()->setCurrentText(QStringLiteral("USD"));
    // The balance shown is the desk's 0, not the office's 1000 USD.
    EXPECT_EQ(empty.edSaldo()->text(), QStringLiteral("0.00 USD"));
    typeAndSave(empty, "60");
    // Because yesterday closed with money but today's opening was not carried, the refusal adds
    // that explanation and points to both ways of carrying it.
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 1: 0,00 USD.\n"
                             "Stan początkowy kasy nr 1 nie został przeniesiony z dnia 2024-03-04 (1\u00a0000,00 USD): kasa "
                             "zaczyna dzień 2024-03-05 od stanu 0. Aby go przenieść, naciśnij F4 \"Stan początkowy\" w "
                             "oknie \"Rozliczenia kasjera\" albo włącz ustawienie 70 \"Przenieś stan kasy kasjera na "
                             "następny dzień nawet bez rozliczenia\"."));
    EXPECT_EQ(empty.result(), 0) << "the window stays open";
    // The typed 60 survives the refusal, so the cashier can correct it instead of retyping.
    EXPECT_EQ(empty.edKwota()->text(), QStringLiteral("60"));

    // "Stan początkowy" takes yesterday's closing again, and 950 are handed to desk 2.
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 1, 1, 1)"), {{"D", kCashDay2}});
    // After the opening is carried again, desk 1 holds 1000 − 950 = 50 USD.
    office.transfer(kCashDay2, 1, 2, QStringLiteral("USD"), money("950"));
    bank::TWyplataDewizForm form(ctx, hooks());
    form.edWaluta()->setCurrentText(QStringLiteral("USD"));
    EXPECT_EQ(form.edSaldo()->text(), QStringLiteral("50.00 USD"));
    typeAndSave(form, "60");
    // This time the opening was carried, so the refusal has no second sentence.
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 1: 50,00 USD."));
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), 0);
    // 50 is all the desk holds and is accepted, leaving a closing balance (BZ) of zero.
    typeAndSave(form, "50");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2, "USD"), Money());
}

// A supply paid "Gotówką z kasy" with cashier settlement on is paid from this
// desk's till: the window shows the desk's cash and refuses beyond it as a KW
// is refused, keeping what was typed; with the setting off it shows and holds
// to the office's cash.
TEST_F(SupplyWindowsTest, WithCashierSettlementASupplyPaidFromTheTillShowsAndHoldsToTheDesksCash)
{
    // Polish formatting for the refusal text checked below.
    const PinnedRegionalSettings polish;
    // Desk 1 paid its 4 000 zł for yesterday's dollars; today it takes in 3 000, desk 2 5 000.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("3000"), kCashDay2);
    office.saveCashDocument(kCashDay2, 2, data::kKpKind, money("5000"), kCashDay2);
    // Types 1000 USD at rate 4 and picks payment option 1. The amount is the only thing the two
    // windows below change.
    const auto fill = [](bank::TWplataDewizForm &form, const char *amount) {
        form.edWaluta()->setCurrentText(QStringLiteral("USD"));
        form.edKwota()->setText(QString::fromLatin1(amount));
        form.edAvgRate()->setText(QStringLiteral("4"));
        form.cxmOpis()->setPlainText(QStringLiteral("Zakup w banku"));
        form.payment(1)->click();
    };

    {
        // Scoped, so this window is gone before settlement is switched on. Office cash is the
        // day-one 4000 KP, less the 4000 purchase, plus today's 3000 and 5000: 8000.
        bank::TWplataDewizForm office8000(ctx, hooks());
        fill(office8000, "1000");
        EXPECT_EQ(office8000.lbiStanPLN()->text(), QStringLiteral("8,000.00 PLN")) << "the office's cash with the setting off";
    }

    settlement(true);
    bank::TWplataDewizForm form(ctx, hooks());
    fill(form, "1000");
    // With settlement on, the window shows only desk 1's 3000 from its KP of the day.
    EXPECT_EQ(form.lbiStanPLN()->text(), QStringLiteral("3,000.00 PLN"));
    // 1000 × 4 = 4000 PLN is more than the desk's 3000, so the save is refused like a KW.
    form.Save();
    EXPECT_EQ(messages.last().text, QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w "
                                                   "kasie nr 1: 3\u00a0000,00 PLN."));
    EXPECT_EQ(form.result(), 0) << "the window stays open";
    EXPECT_EQ(form.edKwota()->text(), QStringLiteral("1000"));
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), 0);
    // Desk 1's closing PLN is untouched by the refused supply.
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("3000"));

    // 750 × 4 = 3000, exactly the desk's cash, so this supply is accepted and empties the desk.
    form.edKwota()->setText(QStringLiteral("750"));
    form.Save();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), Money());
}

// A save that meets a locked stock row reports the conflict, keeps the window and stores nothing.
// Once the lock is gone, the same window saves.
TEST_F(SupplyWindowsTest, ALockConflictKeepsTheWindowOpenWithANoticeAndStoresNothing)
{
    bank::TWyplataDewizForm form(ctx, hooks());
    form.edWaluta()->setCurrentText(QStringLiteral("USD"));
    form.edKwota()->setText(QStringLiteral("100"));
    form.cxmOpis()->setPlainText(QStringLiteral("Do banku"));
    // Another desk holds the day's USD stock.
    db::Transaction other = attachment.startTransaction();
    // The no-op update takes a row lock on the day's USD stock in a transaction left open across
    // the window's save.
    attachment.prepare(other, QStringLiteral("update STANY set ROZ = ROZ where DATA = '2024-03-05' and WALUTA = 'USD'"))
        .execute(other);
    form.SaveAndPrint();
    // Rolled back only after the save, so the save ran while the lock was held.
    other.rollback();
    EXPECT_EQ(messages.last().text, bank::kOperationLockConflict);
    EXPECT_EQ(form.result(), 0);
    // Nothing was stored, so nothing was sent to print.
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(count("select count(*) from TRANSAKCJA_KLIENT"), 1) << "only the fixture's purchase";

    // The lock is released; a plain Save of the same window now goes through.
    form.Save();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), 1);
}

// In the supply window, a manually typed value must match amount × rate. Drawing from an account
// takes that account's price and debits its balance.
TEST_F(SupplyWindowsTest, TheSupplyWindowChecksTheTypedValueAndTakesTheAccountsPrice)
{
    // A USD account holding 300 at price 3.95; its id is compared with the account the window
    // picks.
    const int usd = SaveAccount(service, "USD", "300", 3.95);
    bank::TWplataDewizForm form(ctx, hooks());
    form.edWaluta()->setCurrentText(QStringLiteral("USD"));
    form.edKwota()->setText(QStringLiteral("100"));
    form.edAvgRate()->setText(QStringLiteral("4.13579"));
    // 100 × 4.13579 = 413.579, shown rounded to 413.58.
    EXPECT_EQ(form.edWartosc()->text(), QStringLiteral("413.58"));
    form.cbRecznaWartosc()->setChecked(true);
    // With manual value on, 413.60 differs from the computed 413.58, so the save is refused with
    // kValueDiffers.
    form.edWartosc()->setText(QStringLiteral("413.60"));
    form.Save();
    EXPECT_EQ(messages.last().text, bank::kValueDiffers);
    EXPECT_EQ(form.result(), 0);

    form.cbRecznaWartosc()->setChecked(false);
    // Switching to source option 1 disables the rate field and fills it, the account and the
    // balance from the USD account.
    form.source(1)->click();
    EXPECT_FALSE(form.edAvgRate()->isEnabled());
    EXPECT_EQ(form.edListaKont()->currentData().toInt(), usd);
    EXPECT_EQ(form.edAvgRate()->text(), QStringLiteral("3.95"));
    EXPECT_EQ(form.llbSaldo()->text(), QStringLiteral("300.00 USD"));
    form.SaveAndPrint();
    EXPECT_NE(form.result(), 0);
    // The account's 300 minus the supplied 100 leaves 200.
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(usd)->balance, money("200"));
    ASSERT_EQ(printed.size(), 1u);
}

// F8 with a printer that fails: the supply or outflow stays stored, the window
// closes (a second F8 would store it twice) and the cashier reads why nothing
// printed and where to print it again.
TEST_F(SupplyWindowsTest, AMovementThatDidNotPrintIsStoredAndToldWithWhereToPrintItAgain)
{
    // The same recording hooks, except that printing the movement throws a printer port error.
    bank::SupplyWindowHooks failing = hooks();
    failing.printMovement = [](bool, qint64) {
        throw core::PrinterPortError(QStringLiteral("Nie mogę otworzyć portu drukarki LPT1:!"));
    };
    // Both kinds of movement end their warning with this same reprint hint.
    const QString reprint = QStringLiteral("Wydrukuj je ponownie przyciskiem \"Duplikat\" w historii zasileń i "
                                           "odprowadzeń.\r\n");
    {
        // Scoped, so the window is destroyed before the stored row and the warning are checked.
        bank::TWplataDewizForm supply(ctx, failing);
        supply.edWaluta()->setCurrentText(QStringLiteral("USD"));
        supply.edKwota()->setText(QStringLiteral("100"));
        supply.edAvgRate()->setText(QStringLiteral("4"));
        supply.cxmOpis()->setPlainText(QStringLiteral("Z banku"));
        supply.SaveAndPrint();
        // The window still closes after the throw, so a second F8 cannot store the supply again.
        EXPECT_NE(supply.result(), 0);
        ASSERT_NE(supply.LinkId(), 0);
    }
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), 1);
    ASSERT_GE(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    // The warning joins the movement kind, the printer's own error and the reprint hint with CRLF
    // line breaks.
    EXPECT_EQ(messages.last().text, QStringLiteral("Zasilenie dewiz zostało zapisane, ale nie zostało wydrukowane:\r\n"
                                                   "Nie mogę otworzyć portu drukarki LPT1:!\r\n")
                                        + reprint);
    {
        bank::TWyplataDewizForm outflow(ctx, failing);
        outflow.edWaluta()->setCurrentText(QStringLiteral("USD"));
        outflow.edKwota()->setText(QStringLiteral("50"));
        outflow.cxmOpis()->setPlainText(QStringLiteral("Do banku"));
        outflow.SaveAndPrint();
        EXPECT_NE(outflow.result(), 0);
    }
    // The outflow is likewise stored once despite the failed print.
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_EQ(messages.last().text, QStringLiteral("Odprowadzenie dewiz zostało zapisane, ale nie zostało wydrukowane:\r\n"
                                                   "Nie mogę otworzyć portu drukarki LPT1:!\r\n")
                                        + reprint);
}

// History rows: the price correction depends on the row and right 4. Options, customer and
// settlements need no right. Cancelling asks first, and the register prints the day.
TEST_F(SupplyWindowsTest, TheHistoryEnablesByRowAndRightAndCancelsAfterAYes)
{
    TWplataDewiz input;
    input.date = kCashDay2;
    input.currency = QStringLiteral("USD");
    input.amount = money("100");
    input.averageRate = 4.0;
    // 100 × 4.0 = 400, the value the footer's WZ total shows.
    input.value = money("400");
    bank::SupplyStore(service, params).SaveSupply(input);
    saveOutflow("50");

    bank::TTransLista56Form form(ctx, hooks());
    form.Initialize();
    // Two rows: the supply comes first, the outflow second.
    ASSERT_EQ(form.grdTrans()->rowCount(), 2);
    EXPECT_TRUE(form.lbFooter()->text().contains(QStringLiteral("WZ = 400.00")));
    form.grdTrans()->setCurrentCell(0, 0);
    // The supply row offers no price correction until right 4 is granted.
    EXPECT_FALSE(form.action(QStringLiteral("acKorektaCeny"))->isEnabled()) << "without right 4";
    // The options, the customer and the settlements need no right.
    form.grdTrans()->setCurrentCell(1, 0);
    for (const char *action : {"acOpcje", "acZmien", "acDodajRozliczenie"})
        EXPECT_TRUE(form.action(QLatin1String(action))->isEnabled()) << action << " without right 4";
    // After right 4 is granted, the test moves onto the supply row, so the history re-evaluates
    // its actions with the new right.
    rights.insert(bank::kRightCorrect);
    form.grdTrans()->setCurrentCell(1, 0);
    form.grdTrans()->setCurrentCell(0, 0);
    EXPECT_TRUE(form.action(QStringLiteral("acKorektaCeny"))->isEnabled());
    form.grdTrans()->setCurrentCell(1, 0);
    // Right 4 still gives the outflow row no price correction.
    EXPECT_FALSE(form.action(QStringLiteral("acKorektaCeny"))->isEnabled()) << "an outflow";
    EXPECT_TRUE(form.action(QStringLiteral("acDodajRozliczenie"))->isEnabled());

    // Cancelling needs no right: "Nie" cancels nothing.
    messages.answer(kMrNo);
    form.action(QStringLiteral("acAnuluj"))->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz anulować wskazaną operację ?"));
    // After "Nie", no row has STATUS 0.
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where STATUS = 0"), 0);
    messages.answer(kMrYes);
    // With "Tak" queued, the handler is called directly; exactly one row now has STATUS 0.
    form.AnulujExecute();
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where STATUS = 0"), 1);
    EXPECT_FALSE(form.action(QStringLiteral("acUsun"))->isEnabled()) << "without right 2";
    // The cancelled outflow, the current row, stays listed but struck out.
    EXPECT_TRUE(form.grdTrans()->item(1, 0)->font().strikeOut());

    // The register prints for the day the movements were made, through the recording hook.
    form.RejestrExecute();
    EXPECT_EQ(registers, std::vector<QDate>{kCashDay2});
}

// The first fiscalising prints the confirmation without asking. Once the fiscal log has the
// transaction, it asks, and prints a copy only after "Tak".
TEST_F(SupplyWindowsTest, FiscalisingPrintsAConfirmationAndACopyOnlyAfterAYes)
{
    saveOutflow("5");
    std::vector<std::pair<qint64, bool>> confirmations;
    bank::SupplyWindowHooks withPrinter = hooks();
    // Records each confirmation's link and copy flag. Returning true reports the print as done.
    withPrinter.printFiscalConfirmation = [&confirmations](qint64 link, bool copy) {
        confirmations.push_back({link, copy});
        return true;
    };
    bank::TTransLista56Form form(ctx, withPrinter);
    form.Initialize();
    ASSERT_EQ(form.grdTrans()->rowCount(), 1);
    form.FiskalizacjaExecute();
    ASSERT_EQ(confirmations.size(), 1u);
    // The first print is an original, not a copy.
    EXPECT_FALSE(confirmations.front().second);

    // A FISCAL_LOG row for desk 1, transaction 1 of the test day; after the refresh the history
    // treats the outflow as fiscalised.
    runCommitted(attachment, QStringLiteral("insert into FISCAL_LOG (ID, DATA, NRKASY, NRTRANS, FSTATUS) values (1, :D, 1, 1, 0)"),
                 {{"D", kCashDay2}});
    // The refresh makes the history re-read the log; without it, the next call would see the old
    // state.
    form.action(QStringLiteral("acOdswiez"))->trigger();
    messages.answer(kMrNo);
    form.FiskalizacjaExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Ten rachunek jest już zafiskalizowany.Czy chcesz wydrukować kopie ?"));
    // "Nie" printed nothing more.
    EXPECT_EQ(confirmations.size(), 1u);
    messages.answer(kMrYes);
    form.FiskalizacjaExecute();
    ASSERT_EQ(confirmations.size(), 2u);
    // "Tak" printed the copy.
    EXPECT_TRUE(confirmations.back().second);
}

TEST_F(SupplyWindowsTest, AFullySettledOutflowTakesNoFurtherSettlement)
{
    // The outflow of 10 is settled in full below: 10 at 4.1 = 41, as settlement only.
    const qint64 link = saveOutflow("10");
    TRozliczenieTransData data;
    data.transaction.transactionId =
        queryValue(attachment, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"), {{"L", link}}).toLongLong();
    data.settlement.settlementDate = kCashDay2;
    data.settlement.currency = QStringLiteral("USD");
    data.settlement.quantity = money("10");
    data.settlement.price = 4.1;
    data.settlement.value = money("41");
    data.settlement.transactionId = data.transaction.transactionId;
    data.settlement.onlySettlement = true;
    ASSERT_TRUE(bank::TRozliczeniaDb(service, params).Insert(data).saved());

    // A cashier without right 4 settles: the question alone guards the deletion.
    bank::TTransLista56Form form(ctx, hooks());
    form.Initialize();
    ASSERT_EQ(form.grdFifo()->rowCount(), 1);
    // Deleting a settlement is offered without right 4.
    EXPECT_TRUE(form.action(QStringLiteral("acUsunRozliczenie"))->isEnabled());
    // Adding is refused because the settled quantity already equals the outflow's 10.
    form.DodajRozliczenieExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Ta wypłata została już rozliczona w całości."));
    messages.answer(kMrNo);
    form.UsunRozliczenieExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz usunąć rozliczenie transakcji ?"));
    // "Nie" keeps the settlement.
    EXPECT_EQ(form.grdFifo()->rowCount(), 1);
    messages.answer(kMrYes);
    form.UsunRozliczenieExecute();
    EXPECT_EQ(form.grdFifo()->rowCount(), 0);
    // The last message is still the question: a settlement-only deletion moved no money, so no
    // second notice follows.
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz usunąć rozliczenie transakcji ?"))
        << "a settlement that moved no money leaves nothing to tell";
}

// Deleting a settlement that booked a KP removes the settlement and its links, but leaves the KP
// booked and names it.
TEST_F(SupplyWindowsTest, DeletingASettlementTellsWhichOfItsDocumentsStayBooked)
{
    TRozliczenieTransData data = outflowToSettle("40");
    data.settlement.price = 4.1;
    // 40 × 4.1 = 164, all of it paid in cash, so the insert books a KP of 164.
    data.settlement.value = money("164");
    data.settlement.cashAmount = money("164");
    ASSERT_TRUE(bank::TRozliczeniaDb(service, params).Insert(data).saved());
    // Reads the number of the KP the settlement just booked, for the expected notice.
    const int kpNumber =
        queryValue(attachment, QStringLiteral("select NRTRANS from KASA where OPIS starting with 'Wymiana'")).toInt();

    bank::TTransLista56Form form(ctx, hooks());
    form.Initialize();
    ASSERT_EQ(form.grdFifo()->rowCount(), 1);
    messages.answer(kMrYes);
    form.UsunRozliczenieExecute();
    EXPECT_EQ(form.grdFifo()->rowCount(), 0);
    bank::SettlementRemains remains;
    // The expected notice lists that KP with desk 1, the test day and 164.
    remains.documents = {{kpNumber, 1, kCashDay2, money("164")}};
    EXPECT_EQ(messages.last().text, bank::SettlementRemainsMessage(remains));
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    // The KP is still booked (STATUS 1) after the deletion.
    EXPECT_EQ(count("select count(*) from KASA where STATUS = 1 and OPIS starting with 'Wymiana'"), 1);
    // Only the settlement's links to its documents are gone.
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE where TABELA = 'ROZLICZENIA'"), 0);
}

TEST_F(SupplyWindowsTest, SettlementSplitsItsValueAsksAboutTheRateAndKeepsAFailedSaveOpen)
{
    // A USD account holding only 50, used for the currency-account refusal below.
    const int accountId = SaveAccount(service, "USD", "50", 3.9);

    const TRozliczenieTransData data = outflowToSettle("100");
    bank::TRozliczenieTransForm form(ctx);
    form.SetData(data);
    // The window saves to the database itself, so Save's refusals and the final result come from
    // real stores.
    form.SetSaveToDatabase(true);
    EXPECT_EQ(form.llbDocNo2()->text(), QStringLiteral("1-1"));
    EXPECT_EQ(form.edIlosc()->text(), QStringLiteral("100,00"));
    form.edCena1()->setText(QStringLiteral("4,12"));
    // setText does not emit textEdited, so the test emits it to make the window recompute as
    // typing would: 100 × 4.12 = 412,00.
    emit form.edCena1()->textEdited(form.edCena1()->text());
    EXPECT_EQ(form.edWartosc()->text(), QStringLiteral("412,00"));
    form.cbTylkoRozliczenie()->setChecked(false);
    form.edGotowka()->setText(QStringLiteral("112"));
    emit form.edGotowka()->textEdited(form.edGotowka()->text());
    // Cash 112 leaves 412 − 112 = 300 for the transfer.
    EXPECT_EQ(form.edNaKonto()->text(), QStringLiteral("300,00"));

    // No PLN account exists: refused, and the whole value is shown as cash again.
    form.Save();
    EXPECT_EQ(messages.last().text, QStringLiteral("Nie wybrano konto do przelewu."));
    // After the refusal, the whole 412,00 is back on cash and nothing is on the account.
    EXPECT_EQ(form.edGotowka()->text(), QStringLiteral("412,00"));
    EXPECT_EQ(form.edNaKonto()->text(), QStringLiteral("0,00"));

    // A rate far from the outflow's asks; "Nie" abandons.
    form.edCena1()->setText(QStringLiteral("4,50"));
    // 4,50 is far enough from the outflow's 4.0 to raise the rate question; "Nie" leaves the
    // window unaccepted.
    form.edWartosc()->setText(QStringLiteral("450,00"));
    messages.answer(kMrNo);
    form.Save();
    EXPECT_EQ(messages.last().text, bank::kRateQuestion);
    EXPECT_NE(form.result(), QDialog::Accepted);

    // The currency account holds too little: refused, the window stays.
    form.edCena1()->setText(QStringLiteral("4,12"));
    form.edWartosc()->setText(QStringLiteral("412,00"));
    // Paying from the USD account needs the outflow's 100 USD, but the account holds only 50.
    form.cbKontoWaluty()->setChecked(true);
    form.Save();
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak wystarczających środków na koncie walutowym"));
    form.edIlosc()->setText(QStringLiteral("50"));
    // 50 × 4.12 = 206,00; the account's 50 USD is used up, and the office's funds of the day read
    // 206.
    form.edWartosc()->setText(QStringLiteral("206,00"));
    form.Save();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(accountId)->balance, Money());
    EXPECT_EQ(funds(kCashDay2), money("206"));
}

// Two windows opened on the same unsettled outflow: the first save meets a lock and then succeeds,
// and the second is refused for quantity without losing its inputs.
TEST_F(SupplyWindowsTest, AnOutflowSettledMeanwhileRefusesTheSecondWindowWhichKeepsWhatWasTyped)
{
    const TRozliczenieTransData data = outflowToSettle("100");
    // Two desks open the settlement before either saves: both see nothing settled.
    bank::TRozliczenieTransForm first(ctx);
    bank::TRozliczenieTransForm second(ctx);
    // Both windows are filled before either saves, so both start from nothing settled.
    for (bank::TRozliczenieTransForm *form : {&first, &second}) {
        form->SetData(data);
        form->SetSaveToDatabase(true);
        form->edCena1()->setText(QStringLiteral("4,10"));
        emit form->edCena1()->textEdited(form->edCena1()->text());
    }
    // A third desk holds the outflow's row while it works on it.
    db::Transaction other = attachment.startTransaction();
    // A no-op update holds the outflow's TRANSAKCJE row in an open transaction.
    attachment.prepare(other, QStringLiteral("update TRANSAKCJE set STATUS = STATUS where TRID = %1")
                                  .arg(data.transaction.transactionId))
        .execute(other);
    first.Save();
    EXPECT_EQ(messages.last().text, core::kSaveMetAnotherDesk);
    EXPECT_NE(first.result(), QDialog::Accepted);
    // The conflicting save stored no settlement.
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 0);
    other.rollback();

    first.Save();
    EXPECT_EQ(first.result(), QDialog::Accepted);
    second.Save();
    // The first window has settled all 100, so the second window's 100 is too large.
    EXPECT_EQ(messages.last().text, bank::kQuantityTooLarge);
    EXPECT_NE(second.result(), QDialog::Accepted);
    EXPECT_EQ(second.edIlosc()->text(), QStringLiteral("100,00"));
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 1);
    // The outflow is settled once, for exactly its 100.
    EXPECT_EQ(bank::TRozliczeniaDb(service, params).GetSettledQuantity(data.transaction.transactionId), money("100"));
}

// Drives the settlement window the history opens: `act` gets it, then "Gotowe"
// or "Anuluj" is pressed as `ready` says.
void settleIn(const std::function<void()> &open, const std::function<void(bank::TRozliczenieTransForm &)> &act,
              bool ready)
{
    // ModalScript steps in when the settlement window is shown modally; the handler acts on it and
    // closes it with a button.
    ModalScript script;
    script.on<bank::TRozliczenieTransForm>([&](QWidget *window) {
        auto *form = static_cast<bank::TRozliczenieTransForm *>(window);
        act(*form);
        // The buttons are found by object name, so a renamed button makes findChild return null
        // here.
        form->findChild<QPushButton *>(ready ? QStringLiteral("btnGotowe") : QStringLiteral("btnAnuluj"))->click();
    });
    // open runs inside the script, so the modal window it opens is met by the handler above.
    script.run([&] {
        open();
        return 0;
    });
}

void typeRate(bank::TRozliczenieTransForm &form, const char *rate)
{
    // setText alone does not emit textEdited, so the signal is emitted by hand to trigger the
    // window's recalculation.
    form.edCena1()->setText(QString::fromLatin1(rate));
    emit form.edCena1()->textEdited(form.edCena1()->text());
}

TEST_F(SupplyWindowsTest, OnlySettlementStartsTickedAndTheWindowRemembersItsLastState)
{
    // A fresh window-state file in a temporary folder, so the remembered checkbox starts empty and
    // leaves nothing behind.
    QTemporaryDir folder;
    OpenDesktopStore(folder.filePath(QStringLiteral("desktop.xml")));
    outflowToSettle("100");
    rights.insert(bank::kRightCorrect);
    bank::TTransLista56Form history(ctx, hooks());
    history.Initialize();
    const auto add = [&history] { history.DodajRozliczenieExecute(); };

    // A plain "Gotowe" the first time settles only: no KP of the value.
    settleIn(add, [](bank::TRozliczenieTransForm &form) {
        EXPECT_TRUE(form.cbTylkoRozliczenie()->isChecked());
        form.edIlosc()->setText(QStringLiteral("40"));
        typeRate(form, "4,10");
    }, true);
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 1);
    // Settling only booked no 'Wymiana' KP.
    EXPECT_EQ(count("select count(*) from KASA where OPIS starting with 'Wymiana'"), 0);

    settleIn(add, [](bank::TRozliczenieTransForm &form) {
        EXPECT_TRUE(form.cbTylkoRozliczenie()->isChecked());
        form.cbTylkoRozliczenie()->setChecked(false);
    }, false);
    // Unticking is remembered even though the window closed with "Anuluj".
    EXPECT_FALSE(bank::TRozliczenieTransForm::LastOnlySettlement());
    // The next opening starts from the remembered, unticked state.
    settleIn(add, [](bank::TRozliczenieTransForm &form) { EXPECT_FALSE(form.cbTylkoRozliczenie()->isChecked()); },
             false);
    CloseDesktopStore();
}

// A settlement deleted with its KP left booked: settling the outflow again
// shows that KP with its desk and amount, and a save that would book a second
// KP beside it asks first; "Nie" stores nothing, "Tylko rozliczenie" books none.
TEST_F(SupplyWindowsTest, SettlingAgainAfterADeletedSettlementNamesItsKpBeforeSaving)
{
    const PinnedRegionalSettings polish;
    outflowToSettle("10");
    bank::TTransLista56Form history(ctx, hooks());
    history.Initialize();
    const auto add = [&history] { history.DodajRozliczenieExecute(); };
    const auto kps = [this] { return count("select count(*) from KASA where STATUS = 1 and OPIS starting with 'Wymiana'"); };
    // The first settlement books a KP of 10 × 4.20 = 42,00; no deleted settlements are shown yet.
    settleIn(add, [](bank::TRozliczenieTransForm &form) {
        EXPECT_FALSE(form.lbDeletedSettlements()->isVisible());
        form.cbTylkoRozliczenie()->setChecked(false);
        typeRate(form, "4,20");
    }, true);
    // Exactly one 'Wymiana' KP is booked after the first settlement.
    ASSERT_EQ(kps(), 1);
    messages.answer(kMrYes);
    // Deleting the settlement leaves the KP booked, and the notice names it.
    history.UsunRozliczenieExecute();
    const QString kp = QStringLiteral("- KP nr 1 kasy nr 1 z dnia 2024-03-05, 42,00 zł");
    EXPECT_TRUE(messages.last().text.contains(kp)) << qPrintable(messages.last().text);
    ASSERT_EQ(count("select count(*) from ROZLICZENIA"), 0);

    const QString shown =
        QStringLiteral("Ta wypłata była już rozliczona; rozliczenie usunięto, ale jego dokumenty pozostały "
                       "zaksięgowane:\n")
        + kp;
    // The message count before the second settlement, to prove it asks exactly once.
    const int asked = messages.count();
    ModalScript script;
    script.on<bank::TRozliczenieTransForm>([&](QWidget *window) {
        auto &form = *static_cast<bank::TRozliczenieTransForm *>(window);
        EXPECT_TRUE(form.lbDeletedSettlements()->isVisible());
        EXPECT_EQ(form.lbDeletedSettlements()->text(), shown);
        form.cbTylkoRozliczenie()->setChecked(false);
        typeRate(form, "4,30");
        auto *ready = form.findChild<QPushButton *>(QStringLiteral("btnGotowe"));
        // "Nie" to the question that saving with new documents asks.
        messages.answer(kMrNo);
        ready->click();
        EXPECT_EQ(messages.count(), asked + 1);
        EXPECT_EQ(messages.last().text,
                  shown
                      + QStringLiteral("\nTo rozliczenie zaksięguje obok nich nowe dokumenty. Jeśli te pieniądze "
                                       "dotyczą tego rozliczenia, zaznacz \"Tylko rozliczenie\".\nCzy zapisać "
                                       "rozliczenie z nowymi dokumentami?"));
        // The refused save keeps the window open with its inputs.
        EXPECT_TRUE(form.isVisible()) << "nothing saved, the window keeps what was typed";
        EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 0);
        EXPECT_EQ(form.edCena1()->text(), QStringLiteral("4,30"));
        // Settling only books nothing beside the KP, and is not asked about.
        form.cbTylkoRozliczenie()->setChecked(true);
        ready->click();
    });
    script.run([&] {
        add();
        return 0;
    });
    // Only one question was asked in the whole second settlement.
    EXPECT_EQ(messages.count(), asked + 1);
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 1);
    // No second 'Wymiana' KP was booked beside the first.
    EXPECT_EQ(kps(), 1);
}

TEST_F(SupplyWindowsTest, ACorrectionOpensWithTheStoredSplitAndKeepsItWhenOnlyTheRateChanges)
{
    const int pln = SaveAccount(service, "PLN");
    TRozliczenieTransData data = outflowToSettle("50");
    // 50 × 4.4 = 220, split into 100 cash and 120 to the PLN account.
    data.settlement.price = 4.4;
    data.settlement.value = money("220");
    data.settlement.cashAmount = money("100");
    data.settlement.toAccountAmount = money("120");
    data.settlement.plnAccountId = pln;
    ASSERT_TRUE(bank::TRozliczeniaDb(service, params).Insert(data).saved());
    rights.insert(bank::kRightCorrect);
    bank::TTransLista56Form history(ctx, hooks());
    history.Initialize();
    ASSERT_EQ(history.grdFifo()->rowCount(), 1);

    settleIn([&history] { history.PoprawRozliczenieExecute(); }, [&](bank::TRozliczenieTransForm &form) {
        EXPECT_FALSE(form.cbTylkoRozliczenie()->isChecked());
        EXPECT_EQ(form.edGotowka()->text(), QStringLiteral("100,00"));
        EXPECT_EQ(form.edNaKonto()->text(), QStringLiteral("120,00"));
        EXPECT_EQ(form.cbxKonto()->currentData().toInt(), pln);
        // 50 × 4.30 = 215: the cash part stays at 100 and the account takes the rest, 115.
        typeRate(form, "4,30");
        EXPECT_EQ(form.edWartosc()->text(), QStringLiteral("215,00"));
        EXPECT_EQ(form.edGotowka()->text(), QStringLiteral("100,00"));
        EXPECT_EQ(form.edNaKonto()->text(), QStringLiteral("115,00"));
    }, true);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select sum(KWOTA) from KASA where STATUS = 1 and OPIS starting "
                                                    "with 'Wymiana'"))
                  .value<Money>(),
              money("100"));
    // The correction moved the account to the new 115.
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(pln)->balance, money("115"));
}

TEST_F(SupplyWindowsTest, ThePriceCorrectionAsksAboveFivePercent)
{
    const QString quantity = QStringLiteral("Wpłata: 100.00 USD");
    // An unchanged price disables the correction and says so.
    bank::TPriceCorrectionForm same(quantity, 4.0);
    EXPECT_FALSE(same.btnKoryguj()->isEnabled());
    EXPECT_EQ(same.lbError()->text(), QStringLiteral("Nowa cena jest taka sama."));
    same.edNowaCena()->setText(QStringLiteral("abc"));
    EXPECT_EQ(same.lbError()->text(), QStringLiteral("Podana cena jest nieprawidłowa."));

    bank::TPriceCorrectionForm small(quantity, 4.0);
    // 4.20 is exactly 5% above 4.0, so no question is asked.
    small.edNowaCena()->setText(QStringLiteral("4.20"));
    const int asked = int(messages.requests().size());
    small.Koryguj();
    EXPECT_EQ(int(messages.requests().size()), asked) << "exactly 5 % does not ask";
    EXPECT_EQ(small.result(), QDialog::Accepted);

    bank::TPriceCorrectionForm large(quantity, 4.0);
    // 4.30 is 7.5% above 4.0, so the window asks; "Nie" keeps it unaccepted.
    large.edNowaCena()->setText(QStringLiteral("4.30"));
    messages.answer(kMrNo);
    large.Koryguj();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Nowa cena jest różna w od starej o 7.50%")));
    EXPECT_EQ(large.result(), 0);
}

} // namespace
