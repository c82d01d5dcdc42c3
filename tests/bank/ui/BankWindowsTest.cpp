// The bank windows over a fresh database: the accounts editor's checks and
// saves, the operations list adding through a filled-in dialog and deleting
// with the question, the operation dialog's "Zapisz", and the stocktaking's
// questions, right and PLN value.
#include "bank/BankTest.h"
#include "cash/ui/CashWindowTest.h"

#include "lib/base/MessageTypes.h"
#include "lib/base/NumberFormat.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/KpKwAccountBooking.h"
#include "src/bank/SettlementChecks.h"
#include "src/bank/ui/TKontaBankoweForm.h"
#include "src/cash/CashStateData.h"
#include "src/cash/ui/TPRForm.h"
#include "src/bank/ui/TOperacjaBankowaForm.h"
#include "src/bank/ui/TOperacjeBankoweListaForm.h"
#include "src/bank/ui/TRemanentForm.h"
#include "src/bank/ui/TRozliczenieTransForm.h"
#include "src/core/sql/NumberClash.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

// Fixture for the bank windows, built on the cash window fixture so that message answers, rights,
// desks and the shared database come from there.
class BankWindowsTest : public CashWindowTest {
protected:
    // Taken once when the fixture is built. A test that needs a different clock calls context()
    // again and changes the copy, as the New Year's Eve test does, so this context is left as it
    // is.
    cash::CashWindowContext ctx = context();
};

TEST_F(BankWindowsTest, AccountEditorRefusesThenSavesAndRecalculates)
{
    bank::TKontaBankoweForm form(ctx, {QStringLiteral("PLN"), QStringLiteral("USD")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Konta bankowe"));
    // Adding switches the editor to its edit page under the "Dodaj nowe konto" heading. The saves
    // below are checked against that page.
    form.acAddExecute();
    EXPECT_EQ(form.heading()->text(), QStringLiteral("Dodaj nowe konto"));
    form.cbWaluta()->setCurrentText(QStringLiteral("USD"));
    form.edSaldoP()->setText(QStringLiteral("100"));
    form.edCenaP()->setText(QStringLiteral("0"));
    // The first refusal is the missing name. The price check comes only after a name is given.
    form.acSaveExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Podaj nazwę konta."));
    form.edNazwa()->setText(QStringLiteral("Dolary"));
    // A balance of 100 with an average price of 0 is refused, and the editor stays on page 1 so
    // the price can be corrected.
    form.acSaveExecute();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Cena średnia środków musi byc większa od zera jeśli saldo jest większe od 0."));
    EXPECT_EQ(form.pages()->currentIndex(), 1);
    // The price is typed with a decimal comma. A successful save returns to the list page 0 with
    // the one new row.
    form.edCenaP()->setText(QStringLiteral("4,25"));
    form.acSaveExecute();
    EXPECT_EQ(form.pages()->currentIndex(), 0);
    ASSERT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.grid()->item(0, 2)->text(), QStringLiteral("Dolary"));
    EXPECT_EQ(form.Focused()->balance, money("100"));

    // A No answer leaves the account as it is. Only the Yes below recomputes it.
    messages.answer(kMrNo);
    form.acRecalculateExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy przeliczyć saldo wskazanago konta ?"));
    messages.answer(kMrYes);
    // The account has no operations, so recomputing from its opening values still gives a balance
    // of 100 at 4.25.
    form.acRecalculateExecute();
    EXPECT_EQ(form.Focused()->balance, money("100"));
    EXPECT_DOUBLE_EQ(form.Focused()->price, 4.25);
}

TEST_F(BankWindowsTest, OperationsListAddsThroughTheDialogAndDeletesAfterTheQuestion)
{
    // A USD account with an opening balance of 100 at 4.0.
    const int accountId = SaveAccount(service, "USD", "100", 4.0);

    bank::TOperacjeBankoweListaForm list(ctx);
    list.SetAccount(accountId, QStringLiteral("USD"));
    // With one account set, the account list is hidden.
    EXPECT_TRUE(list.edListaKont()->isHidden());
    // Replaces the modal dialog with a filler: a kind 0 operation of 100 at 4.4, dated the second
    // day, described with the account's currency, and saved through the callback the list hands
    // over. Whether that save stored it decides whether the list reloads.
    list.SetOperationDialog([](const bank::AccountView &view, const auto &save, QWidget *) {
        TOperacjaBankowa operation;
        operation.kind = 0;
        operation.amount = money("100");
        operation.price = 4.4;
        operation.date = kCashDay2;
        operation.description = QStringLiteral("wpłata ") + view.currency;
        return save(operation).saved;
    });
    list.acAddExecute();
    ASSERT_EQ(list.grid()->rowCount(), 1);
    EXPECT_EQ(list.grid()->item(0, 3)->text(), QStringLiteral("wpłata USD"));
    EXPECT_TRUE(list.balanceLine()->text().startsWith(QStringLiteral("Saldo (")));
    // One add refreshes the cash display exactly once.
    EXPECT_EQ(cashDisplayRefreshes, 1);
    EXPECT_TRUE(list.btnDelete()->isEnabled());

    // The first delete is answered No and keeps the row. The second, answered Yes, removes it.
    messages.answer(kMrNo);
    list.acDeleteExecute();
    EXPECT_EQ(list.grid()->rowCount(), 1);
    messages.answer(kMrYes);
    list.acDeleteExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy usunąć wskazaną operację ?"));
    EXPECT_EQ(list.grid()->rowCount(), 0);
    // The balance goes 100 → 200 with the deposit and back to 100 once it is deleted.
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(accountId)->balance, money("100"));
}

// A desk still on its working day of 31 December after midnight: the list
// opens on a period that holds the working day's operations, though the
// computer's clock is in the new year.
TEST_F(BankWindowsTest, OperationsListAfterMidnightOnNewYearsEveShowsTheWorkingDaysOperations)
{
    // The working day and the login's work date are 31 December 2024, while the clock below
    // already reads 1 January 2025.
    const QDate newYearsEve(2024, 12, 31);
    openDay(newYearsEve);
    params.Login().SetWorkDate(newYearsEve);
    const int accountId = SaveAccount(service, "USD", "100", 4.0);
    TOperacjaBankowa deposit = bank::NewOperation(accountId, 0, money("50"), 4.1, newYearsEve, QStringLiteral("Wpłata"));
    ASSERT_TRUE(bank::BankOperationStore(service, params).Save(deposit).saved);

    cash::CashWindowContext afterMidnight = context();
    // Only this copy of the context sees the new-year clock.
    afterMidnight.today = [] { return QDate(2025, 1, 1); };
    bank::TOperacjeBankoweListaForm list(afterMidnight);
    list.SetAccount(accountId, QStringLiteral("USD"));
    // The period starts on the first of the working day's month and ends on the clock's date,
    // 2024-12-01 to 2025-01-01, so the 31 December deposit falls inside it.
    EXPECT_EQ(list.edD1()->date(), QDate(2024, 12, 1));
    EXPECT_EQ(list.edD2()->date(), QDate(2025, 1, 1));
    ASSERT_EQ(list.grid()->rowCount(), 1);
    EXPECT_EQ(list.grid()->item(0, 3)->text(), QStringLiteral("Wpłata"));
}

// 100 EUR exchanged from the account into 430 zł paid out at desk 1: the
// question before the delete names the KP that goes with the exchange. Once
// the desk has paid that money out, the delete is refused with what the desk
// holds and the exchange stays listed; with the money back in the desk the
// exchange goes with its KP.
TEST_F(BankWindowsTest, DeletingAnExchangeNamesItsKpAndIsRefusedWhileTheDeskLacksItsMoney)
{
    // Pins Polish number and currency formatting so the texts "430,00 zł" and "30,00 PLN" compare
    // exactly.
    const PinnedRegionalSettings polish;
    // Cashier settlement on: each desk's cash is checked on its own.
    settlement(true);
    // Desk 1 starts the day holding 100.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("100"), kCashDay2);
    const int eur = SaveAccount(service, "EUR", "500", 4.2);
    // 100 EUR exchanged at 4.3 gives 430. All of it is paid as cash and no PLN account is named
    // (-1). The save books a KP of 430 at desk 1, which the question below names as KP nr 2.
    TOperacjaBankowa exchange =
        bank::NewOperation(eur, bank::kExchange, money("100"), 0, kCashDay2, QStringLiteral("Wymiana"));
    exchange.exchangeRate = 4.3;
    exchange.exchangeValue = QVariant::fromValue(money("430"));
    exchange.cashAmount = QVariant::fromValue(money("430"));
    exchange.localAccountId = -1;
    ASSERT_TRUE(bank::BankOperationStore(service, params).Save(exchange).saved);
    // The desk pays out 500, so it holds 100 + 430 − 500 = 30, too little to take back the 430.
    const qint64 kw = office.saveCashDocument(kCashDay2, 1, data::kKwKind, money("500"), kCashDay2);

    bank::TOperacjeBankoweListaForm list(ctx);
    list.SetAccount(eur, QStringLiteral("EUR"));
    ASSERT_EQ(list.grid()->rowCount(), 1);
    list.grid()->setCurrentCell(0, 0);
    messages.answer(kMrYes);
    const int before = messages.count();
    list.acDeleteExecute();
    // Two messages: the question, then the refusal.
    ASSERT_EQ(messages.count(), before + 2);
    EXPECT_EQ(messages.requests()[std::size_t(before)].text,
              QStringLiteral("Czy usunąć wskazaną operację ?\nRazem z nią zostaną usunięte:\nKP nr 2 kasy nr 1 z dnia "
                             "2024-03-05, 430,00 zł"));
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w kasie nr 1: 30,00 PLN."));
    EXPECT_EQ(list.grid()->rowCount(), 1);
    // The refused delete keeps the exchange, so the account still holds 500 − 100 = 400 and the
    // desk still holds 30.
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(eur)->balance, money("400"));
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("30"));

    // Without the KW the desk holds 530. The delete then takes the exchange and its 430 KP,
    // leaving the desk at 100 and the account back at 500.
    office.deleteCashDocument(kw);
    list.grid()->setCurrentCell(0, 0);
    messages.answer(kMrYes);
    list.acDeleteExecute();
    EXPECT_EQ(list.grid()->rowCount(), 0);
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(eur)->balance, money("500"));
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("100"));
    // Only the first KP is left.
    EXPECT_EQ(documentCount(), 1);
}

// An operation whose group holds another operation and no cash document: a
// deposit paid "Środki z konta" from the PLN account, an exchange paid all
// onto it. The question before the delete names the other operation, and
// both go; every account is back where it was.
TEST_F(BankWindowsTest, DeletingAnOperationNamesTheOtherOperationOfItsGroupAndTakesIt)
{
    const PinnedRegionalSettings polish;
    const int usd = SaveAccount(service, "USD");
    const int eur = SaveAccount(service, "EUR", "500", 4.2);
    // Each case below moves this PLN account from 500. A deposit of 100 USD at 4.0 takes 400,
    // leaving 100. An exchange of 100 EUR at 4.3 adds 430, making 930.
    const int pln = SaveAccount(service, "PLN", "500", 1);
    TOperacjaBankowa deposit =
        bank::NewOperation(usd, bank::kDeposit, money("100"), 4.0, kCashDay2, QStringLiteral("Wpłata"));
    deposit.paymentSource = 2;
    deposit.localAccountId = pln;
    TOperacjaBankowa exchange =
        bank::NewOperation(eur, bank::kExchange, money("100"), 0, kCashDay2, QStringLiteral("Wymiana"));
    exchange.exchangeRate = 4.3;
    exchange.exchangeValue = QVariant::fromValue(money("430"));
    exchange.cashAmount = QVariant::fromValue(Money());
    exchange.localAccountId = pln;
    // One operation per case, with the account and currency the list opens on and the PLN balance
    // expected right after the save.
    struct Case {
        const char *name;
        TOperacjaBankowa operation;
        int account;
        const char *currency;
        const char *plnAfterSave;
    };
    // Both cases run on one database. The first case's delete returns every account to its start
    // and leaves no operations, so the second starts from the same state.
    for (const Case &c : {Case{"deposit paid from the PLN account", deposit, usd, "USD", "100"},
                          Case{"exchange all onto the PLN account", exchange, eur, "EUR", "930"}}) {
        SCOPED_TRACE(c.name);
        TOperacjaBankowa operation = c.operation;
        ASSERT_TRUE(bank::BankOperationStore(service, params).Save(operation).saved);
        ASSERT_EQ(bank::TKontaBankoweDb(service).GetAccount(pln)->balance, money(c.plnAfterSave));
        // The group's other operation is the only one on the PLN account, and the question names
        // it by this id.
        const qint64 onPln = queryValue(attachment, QStringLiteral("select IDOPERACJI from KONTO_OPERACJE where IDKONTA = :K"),
                                        {{"K", pln}})
                                 .toLongLong();

        bank::TOperacjeBankoweListaForm list(ctx);
        list.SetAccount(c.account, QString::fromLatin1(c.currency));
        ASSERT_EQ(list.grid()->rowCount(), 1);
        list.grid()->setCurrentCell(0, 0);
        messages.answer(kMrYes);
        const int before = messages.count();
        list.acDeleteExecute();
        // Only the confirmation is shown. No cash document is involved, so there is no cash check
        // to refuse.
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
        EXPECT_EQ(messages.last().text, QStringLiteral("Czy usunąć wskazaną operację ?\nRazem z nią zostaną usunięte:\n"
                                                       "operacja nr %1 na koncie Konto PLN")
                                            .arg(onPln));
        EXPECT_EQ(list.grid()->rowCount(), 0);
        EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(usd)->balance, Money());
        EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(eur)->balance, money("500"));
        EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(pln)->balance, money("500"));
        // The delete removed both operations of the group.
        EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from KONTO_OPERACJE")).toLongLong(), 0);
    }
}

TEST_F(BankWindowsTest, OperationDialogEnablesSaveOnlyWhenComplete)
{
    // Account id 1, USD, balance 500 at an average price of 4.2.
    const bank::AccountView usd{1, QStringLiteral("USD"), money("500"), 4.2};
    const auto unused = [](TOperacjaBankowa &) { return bank::OperationResult{}; };
    bank::TOperacjaBankowaForm form(ctx, usd, unused);
    // Until a kind is chosen, neither the amount nor "Zapisz" is enabled.
    EXPECT_FALSE(form.btnZapisz()->isEnabled());
    EXPECT_FALSE(form.edKwota()->isEnabled());
    // For kind 1 the price is the account's average price, shown as 4,20 and not editable.
    form.ChooseKind(1);
    EXPECT_EQ(form.edCena1()->text(), QStringLiteral("4,20"));
    EXPECT_TRUE(form.edCena1()->isReadOnly());
    form.edKwota()->setText(QStringLiteral("100"));
    EXPECT_FALSE(form.btnZapisz()->isEnabled()) << "no description";
    form.edText()->setText(QStringLiteral("Wypłata"));
    EXPECT_TRUE(form.btnZapisz()->isEnabled());
    // The value is 100 × 4.20 = 420,00.
    EXPECT_EQ(form.edWartosc()->text(), QStringLiteral("420,00"));
    form.edKwota()->setText(QStringLiteral("500,01"));
    // 500,01 exceeds the account's balance of 500, so "Zapisz" turns off.
    EXPECT_FALSE(form.btnZapisz()->isEnabled()) << "more than the balance";

    // A PLN account hides the kind 2 choice.
    bank::TOperacjaBankowaForm pln(ctx, {2, QStringLiteral("PLN"), Money(), 0}, unused);
    EXPECT_TRUE(pln.rbKind(2)->isHidden());
}

// A deposit paid with cash comes out of this desk's till with cashier
// settlement on: the dialog shows the desk's cash, not the office's, and
// "Zapisz" stays off beyond it; a KW stored meanwhile is caught by the save,
// which names the desk and what it holds and keeps the dialog open.
TEST_F(BankWindowsTest, WithCashierSettlementADepositPaidInCashShowsAndHoldsToTheDesksCash)
{
    const PinnedRegionalSettings polish;
    const QString mask = QStringLiteral("###,###,##0.00");
    // Desk 1 holds 3000 and desk 2 holds 5000, which is 8000 for the office.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("3000"), kCashDay2);
    office.saveCashDocument(kCashDay2, 2, data::kKpKind, money("5000"), kCashDay2);
    const int accountId = SaveAccount(service, "USD");
    const bank::AccountView usd{accountId, QStringLiteral("USD"), Money(), 0};
    // Sets the account on the operation before saving, since the dialog is given only the account
    // view.
    const auto store = [this, accountId](TOperacjaBankowa &operation) {
        operation.accountId = accountId;
        return bank::BankOperationStore(service, params).Save(operation);
    };
    // Fills in a deposit at price 4, paid with cash (payment source button 1).
    const auto typeDeposit = [](bank::TOperacjaBankowaForm &form, const char *amount) {
        form.ChooseKind(bank::kDeposit);
        form.edKwota()->setText(QString::fromLatin1(amount));
        form.edCena1()->setText(QStringLiteral("4"));
        form.edText()->setText(QStringLiteral("Wpłata na konto"));
        form.paymentSources()->button(1)->click();
    };

    bank::TOperacjaBankowaForm office8000(ctx, usd, store);
    typeDeposit(office8000, "1000");
    // With settlement off, the funds shown are the office's 8000.
    EXPECT_EQ(office8000.lbFunds()->text(), formatNumber(mask, money("8000"))) << "the office's cash with the setting off";
    EXPECT_TRUE(office8000.btnZapisz()->isEnabled());

    // With settlement on, a new dialog shows only desk 1's 3000.
    settlement(true);
    bank::TOperacjaBankowaForm form(ctx, usd, store);
    typeDeposit(form, "1000");
    EXPECT_EQ(form.lbFunds()->text(), formatNumber(mask, money("3000")));
    EXPECT_FALSE(form.btnZapisz()->isEnabled()) << "4 000 zł from a desk holding 3 000";
    // 750 × 4 = 3000, exactly what the desk holds, so "Zapisz" turns on.
    form.edKwota()->setText(QStringLiteral("750"));
    EXPECT_TRUE(form.btnZapisz()->isEnabled());

    // The desk pays 500 out meanwhile.
    office.saveCashDocument(kCashDay2, 1, data::kKwKind, money("500"), kCashDay2);
    form.btnZapisz()->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w "
                                                   "kasie nr 1: 2\u00a0500,00 PLN."));
    EXPECT_EQ(form.result(), 0) << "the dialog stays open";
    EXPECT_EQ(form.edKwota()->text(), QStringLiteral("750"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from KONTO_OPERACJE")).toInt(), 0);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("2500"));

    // 625 × 4 = 2500 uses up the desk's cash, so it ends at zero.
    form.edKwota()->setText(QStringLiteral("625"));
    form.btnZapisz()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), Money());
}

// "Data operacji" moved with the Down arrow onto a Sunday: a deposit paid
// "Gotówka z wexloru" shows the desk's own cash of that day (none, with
// cashier settlement on), and "Zapisz" says the office did not work then and
// stores nothing. On a working day the desk has no row of, the desk's 0,00 is
// shown, never the office's cash.
TEST_F(BankWindowsTest, ADepositPaidInCashIsDatedOnlyOnAWorkingDayAndShowsTheDesksOwnCash)
{
    const PinnedRegionalSettings polish;
    const QString mask = QStringLiteral("###,###,##0.00");
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("3000"), kCashDay2);
    office.saveCashDocument(kCashDay2, 2, data::kKpKind, money("5000"), kCashDay2);
    const int accountId = SaveAccount(service, "USD");
    const bank::AccountView usd{accountId, QStringLiteral("USD"), Money(), 0};
    const auto store = [this, accountId](TOperacjaBankowa &operation) {
        operation.accountId = accountId;
        return bank::BankOperationStore(service, params).Save(operation);
    };
    const auto operations = [this] {
        return queryValue(attachment, QStringLiteral("select count(*) from KONTO_OPERACJE")).toInt();
    };
    // Counts funds rows dated on the Sunday, to show that the refused save left nothing behind.
    const auto sundayFunds = [this] {
        return queryValue(attachment, QStringLiteral("select count(*) from SRODKI where DATA = '2024-03-03'")).toInt();
    };
    const QDate sunday(2024, 3, 3);
    // The same refusal is checked with cashier settlement on and then off.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "with settlement" : "without settlement");
        settlement(on);
        bank::TOperacjaBankowaForm form(ctx, usd, store);
        form.ChooseKind(bank::kDeposit);
        form.edKwota()->setText(QStringLiteral("100"));
        form.edCena1()->setText(QStringLiteral("4"));
        form.edText()->setText(QStringLiteral("Wpłata na konto"));
        form.paymentSources()->button(1)->click();
        EXPECT_EQ(form.lbFunds()->text(), formatNumber(mask, on ? money("3000") : money("8000")));
        // The day part of the date, two days back.
        form.edData()->setFocus(Qt::OtherFocusReason);
        form.edData()->setCurrentSection(QDateTimeEdit::DaySection);
        pressKey(form.edData(), Qt::Key_Down);
        pressKey(form.edData(), Qt::Key_Down);
        ASSERT_EQ(form.edData()->date(), sunday);
        // On the Sunday the desk has no cash row, so 0 is shown with settlement on. With it off,
        // the office's 8000 stays.
        EXPECT_EQ(form.lbFunds()->text(), formatNumber(mask, on ? Money() : money("8000")));
        // "Zapisz" stays on so that the press can explain why the day cannot be used.
        ASSERT_TRUE(form.btnZapisz()->isEnabled()) << "a press says why";
        const int told = messages.count();
        form.btnZapisz()->click();
        ASSERT_EQ(messages.count(), told + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("W wybranym dniu wexlor nie pracował !"));
        EXPECT_EQ(form.result(), 0) << "the dialog stays open";
        // The refusal returns focus to the date field.
        EXPECT_EQ(form.focusWidget(), form.edData());
        EXPECT_EQ(operations(), 0);
        EXPECT_EQ(sundayFunds(), 0);
    }

    // Desk 3 has no row of the working day: it holds nothing there.
    settlement(true);
    // Desk 3 has no row on the working day, so it shows 0,00. A deposit of 100 × 4 = 400 then
    // keeps "Zapisz" off.
    params.Login().SetDeskNo(3);
    bank::TOperacjaBankowaForm desk3(ctx, usd, store);
    desk3.ChooseKind(bank::kDeposit);
    desk3.edKwota()->setText(QStringLiteral("100"));
    desk3.edCena1()->setText(QStringLiteral("4"));
    desk3.edText()->setText(QStringLiteral("Wpłata na konto"));
    desk3.paymentSources()->button(1)->click();
    EXPECT_EQ(desk3.lbFunds()->text(), formatNumber(mask, Money()));
    EXPECT_FALSE(desk3.btnZapisz()->isEnabled());
    EXPECT_EQ(operations(), 0);
}

TEST_F(BankWindowsTest, OperationDialogStaysOpenWithWhatWasTypedWhileAnotherDeskHoldsTheAccount)
{
    const int accountId = SaveAccount(service, "USD", "500", 4.2);
    bank::TOperacjeBankoweListaForm list(ctx);
    list.SetAccount(accountId, QStringLiteral("USD"));
    // Another desk is changing the account right now.
    db::Transaction other = attachment.startTransaction();
    attachment.prepare(other, QStringLiteral("update KONTO set SALDO = SALDO where IDKONTA = %1").arg(accountId))
        .execute(other);

    ModalScript script;
    // Runs while the dialog opened by the add is modal. The first save meets the held row and must
    // keep the dialog open with what was typed.
    script.on<bank::TOperacjaBankowaForm>([&](QWidget *window) {
        auto *dialog = static_cast<bank::TOperacjaBankowaForm *>(window);
        dialog->rbKind(1)->click();
        dialog->edKwota()->setText(QStringLiteral("100"));
        dialog->edText()->setText(QStringLiteral("Wypłata z konta"));
        dialog->btnZapisz()->click();
        EXPECT_EQ(messages.last().text, core::kSaveMetAnotherDesk);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog closed on a save that stored nothing";
        EXPECT_EQ(dialog->edKwota()->text(), QStringLiteral("100"));
        EXPECT_EQ(dialog->edText()->text(), QStringLiteral("Wypłata z konta"));
        // Releasing the row lets the second press store the withdrawal and close the dialog.
        other.rollback();
        dialog->btnZapisz()->click();
    });
    // The add opens the dialog that the script above fills in.
    script.run([&] {
        list.acAddExecute();
        return 0;
    });
    ASSERT_EQ(list.grid()->rowCount(), 1);
    EXPECT_EQ(list.grid()->item(0, 3)->text(), QStringLiteral("Wypłata z konta"));
    // 500 − 100 withdrawn = 400.
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccount(accountId)->balance, money("400"));
}

TEST_F(BankWindowsTest, StocktakingAsksNeedsTheRightAndValuesPlnAtItsQuantity)
{
    // The stocktaking is opened for the single period 2024.
    bank::TRemanentForm form(ctx, {2024});
    EXPECT_EQ(form.Year(), 2024);

    messages.answer(kMrYes);
    // Loading from another period is refused when 2024 is the only one.
    form.btnWczytajClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("To jest jedyny okres pracy."));

    form.acAddExecute();
    form.cbbWaluta()->setCurrentText(QStringLiteral("PLN"));
    form.edIlosc()->setText(QStringLiteral("1000"));
    // For PLN the value follows the quantity one to one, so 1000 gives 1000.
    form.QuantityLeft();
    EXPECT_EQ(form.edWartosc()->text(), QStringLiteral("1000"));
    form.acSaveExecute();
    ASSERT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.footer()->text(), QStringLiteral("1 000,00"));

    const int before = messages.count();
    // Without the right, a single refusal message is shown and no question is asked.
    form.btnZastosujClick();
    EXPECT_EQ(messages.count(), before + 1) << "refused without the right, nothing asked";
    rights.insert(bank::kApplyStocktakingRight);
    // A No leaves the funds empty. Yes, then the closing Ok, applies the stocktaking and puts the
    // 1000 into the second day's funds.
    messages.answer(kMrNo);
    form.btnZastosujClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy aktualizować dane  ?"));
    EXPECT_EQ(funds(kCashDay2), Money());
    messages.answer(kMrYes).answer(kMrOk);
    form.btnZastosujClick();
    EXPECT_EQ(funds(kCashDay2), money("1000"));
}

// The KP/KW window with the accounts' booking installed, as the program runs it.
class KpKwOnAccountTest : public BankWindowsTest {
protected:
    // Installs the accounts' booking and keeps the one it replaces, so TearDown restores it and
    // later tests see the former booking.
    void SetUp() override
    {
        BankWindowsTest::SetUp();
        previous = cash::SetAccountBooking(&booking);
        // The one PLN account, holding 100, that the KP/KW window can book on.
        accountId = SaveAccount(service, "PLN", "100", 1);
    }
    void TearDown() override
    {
        cash::SetAccountBooking(previous);
        BankWindowsTest::TearDown();
    }
    Money accountBalance() { return bank::TKontaBankoweDb(service).GetAccount(accountId)->balance; }
    // Fills the KP/KW window with "na konto" ticked and, when asked, clears the account choice. It
    // returns whether the window accepted.
    bool save(std::int16_t kind, const char *amount, bool chooseAccount = true)
    {
        cash::TPRForm form(ctx);
        form.Prepare(kind, kCashDay2);
        form.edOperationText()->setText(QStringLiteral("Bank"));
        form.edAmount()->setText(QString::fromLatin1(amount));
        form.cbNaKonto()->setChecked(true);
        if (!chooseAccount)
            form.edKonto()->setCurrentIndex(-1);
        form.btnOKClick();
        return form.result() == QDialog::Accepted;
    }

    bank::KpKwAccountBooking booking;
    cash::IAccountBooking *previous = nullptr;
    int accountId = 0;
};

TEST_F(KpKwOnAccountTest, KpDrawsFromTheAccountAndKwPaysOntoIt)
{
    {
        cash::TPRForm form(ctx);
        form.Prepare(data::kKpKind, kCashDay2);
        EXPECT_TRUE(form.cbNaKonto()->isEnabled());
        // The single PLN account is the only entry in the list.
        EXPECT_EQ(form.edKonto()->count(), 1);
    }
    // A KP of 100,01 draws more than the account's 100. Both refusals store no document.
    EXPECT_FALSE(save(data::kKpKind, "100.01"));
    EXPECT_EQ(messages.last().text, cash::kNotEnoughOnAccount);
    EXPECT_FALSE(save(data::kKpKind, "10", false));
    EXPECT_EQ(messages.last().text, QStringLiteral("Zaznaczono operację na koncie ale żadnego konta nie wybrano."));
    EXPECT_EQ(documentCount(), 0);

    // The KP draws the account from 100 to 0 and adds 100 to the funds. The KW of 40 then pays 40
    // back onto the account, leaving 60 in the funds.
    ASSERT_TRUE(save(data::kKpKind, "100"));
    EXPECT_EQ(accountBalance(), Money());
    EXPECT_EQ(funds(kCashDay2), money("100"));
    ASSERT_TRUE(save(data::kKwKind, "40"));
    EXPECT_EQ(accountBalance(), money("40"));
    EXPECT_EQ(funds(kCashDay2), money("60"));
    // Each document is tied to its operation: not withdrawn alone while the
    // operation stands; deleting the operation takes the document with it.
    const cash::CashStateData cashState(service);
    const db::RowSet book = cashState.Kasa(kCashDay2);
    // The KW's row is found by its kind instead of by position in the book.
    const int kw = book.value(0, QStringLiteral("RODZAJ")).toInt() == data::kKwKind ? 0 : 1;
    const qint64 operation = book.value(kw, QStringLiteral("IDOPERACJI")).toLongLong();
    // The KW cannot be withdrawn alone: the refusal names its operation and account.
    EXPECT_EQ(cashState.DeleteRefusal(book.row(kw)),
              cash::kBelongsToOperation.arg(operation).arg(QStringLiteral("Konto PLN")));
    // Deleting the KW's operation removes its 40 from the account and the KW itself, leaving the
    // KP as the only document and 100 in the funds.
    ASSERT_TRUE(bank::BankOperationStore(service, params).Delete(operation).saved);
    EXPECT_EQ(accountBalance(), money("0"));
    EXPECT_EQ(funds(kCashDay2), money("100"));
    EXPECT_EQ(documentCount(), 1);
}

TEST_F(BankWindowsTest, StocktakingTakesTheChosenYearFromTheOlderDatabase)
{
    TestDatabase olderDatabase;
    db::Attachment older = olderDatabase.attach();
    // The older generation keeps its closing stocks in BZ and BZW.
    executeCommitted(older, QStringLiteral("alter table STANY add BZ numeric(18,4), add BZW numeric(18,4)"));
    // Two USD days in 2023, with 30 December the later one. The XYZ row is not a known currency,
    // and the June row belongs to 2024.
    for (const char *row : {"'2023-12-29', 'USD', 10, 40", "'2023-12-30', 'USD', 20, 80", "'2023-12-30', 'XYZ', 1, 1",
                            "'2024-06-01', 'USD', 99, 99"})
        executeCommitted(older, QStringLiteral("insert into STANY (DATA, WALUTA, BZ, BZW) values (%1)")
                                    .arg(QLatin1StringView(row)));
    bank::TRemanentForm form(ctx, {2024, 2023});
    // Index 1 chooses 2023 from the list {2024, 2023}.
    form.cxOkresy()->setCurrentIndex(1);
    // Hands the form the older database to read from.
    form.SetOlderDatabase([&olderDatabase] { return std::optional<db::Attachment>(olderDatabase.attach()); });
    form.btnWczytajZInnejBazyClick();
    const QList<bank::RemanentRow> rows = bank::TRemanentDb(service).Rows(2023);
    // Only the 30 December USD row is taken, with quantity 20 and value 80. The 2024 period stays
    // empty.
    ASSERT_EQ(rows.size(), 1) << "the last stock day of 2023 only, unknown currencies skipped";
    EXPECT_EQ(rows.first().currency, QStringLiteral("USD"));
    EXPECT_EQ(rows.first().quantity, money("20"));
    EXPECT_EQ(rows.first().value, money("80"));
    EXPECT_TRUE(bank::TRemanentDb(service).Rows(2024).isEmpty());
}

} // namespace
