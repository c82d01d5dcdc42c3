// The cashier settlement window: it opens on the desk's day, big enough for its
// columns, asks before it recomputes or overwrites the opening states, counts
// money into the counted state, stores a typed count when the row is left or
// asks on closing, sends a transfer and sums up the desks.
#include "CashWindowTest.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "lib/widgets/BandedHeaderView.h"

#include "src/cash/ui/CashGridFormats.h"
#include "src/cash/ui/DeskStockModel.h"
#include "src/cash/ui/TNominalyForm.h"
#include "src/cash/ui/TPRForm.h"
#include "src/cash/ui/TRozliczeniaKasjeraForm.h"
#include "src/cash/ui/TStanyKasy2Form.h"
#include "src/cash/ui/TTransferForm.h"
#include "src/core/sql/LockRetry.h"
#include "support/HangLimit.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <thread>

using namespace wx;
using namespace wx::test;
using cash::TRozliczeniaKasjeraForm;

namespace {

// A click of the left mouse button on a grid's cell; the window system gives
// the clicked grid the focus.
void clickCell(QTableView *view, const QModelIndex &index)
{
    // The events are sent straight to the viewport, so no window system moves the focus; the grid
    // takes it here as a real click would, and later typing then goes to this grid.
    view->setFocus(Qt::MouseFocusReason);
    // visualRect is in viewport coordinates, so the centre of the cell is already the local point
    // the mouse events need, and the global point is mapped from the viewport.
    const QPoint at = view->visualRect(index).center();
    const QPoint global = view->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    // After the release no button is held any more, so the buttons state is NoButton while the
    // button that changed is still the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
}

// Each test starts from the fixture's database, filled in SetUp with one cashier, desks 1 and 2
// and a KP of 1000 on desk 1, so the figures the tests expect are worked out from these rows.
class TRozliczeniaKasjeraFormTest : public CashWindowTest {
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        // Cashier 1 is named Anna, which is the name the cashier list is expected to show when the
        // window opens on desk 1.
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN) values (1, 'Anna', 'ANNA')"));
        // Two desks make desk 2 a place to send transfers to, and they give the desk list its two
        // entries.
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 1', 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 2', 2)"));
        // The only money on desk 1 for kCashDay2: every difference below is measured against it,
        // for example a count of 990 gives ROZNICA 990 − 1000 = −10.
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    }

    // The row of a currency in the stock grid, focused.
    int focus(TRozliczeniaKasjeraForm &form, const char *currency)
    {
        // The rows are searched by the WALUTA value rather than by a fixed index, so the test does
        // not depend on the order in which the model lists the currencies.
        for (int row = 0; row < form.Stock()->rowCount(); ++row)
            if (form.Stock()->rowSet().value(row, QStringLiteral("WALUTA")).toString().trimmed()
                == QLatin1String(currency)) {
                // Column 1 is made current, so the grid's current row is the currency's row for
                // the actions that work on the focused currency.
                form.gridStany()->setCurrentIndex(form.Stock()->index(row, 1));
                return row;
            }
        // An unknown currency records a failure without stopping the test and returns −1, which is
        // not a valid row.
        ADD_FAILURE() << currency;
        return -1;
    }

    // Shows the window and waits until it has the keyboard.
    void showActive(TRozliczeniaKasjeraForm &form)
    {
        form.show();
        form.activateWindow();
        // Keys pressed later go to the active window, so the test waits, at most kHangLimitMs,
        // until the form really has the keyboard before it presses anything.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, kHangLimitMs));
    }

    // Clicks the currency's cell of the column and types the amount into it.
    void typeInto(TRozliczeniaKasjeraForm &form, const char *currency, int column, const QString &amount)
    {
        const int row = focus(form, currency);
        // The click makes this cell current and gives the grid the focus, so the text typed next
        // goes into this cell.
        clickCell(form.gridStany(), form.Stock()->index(row, column));
        // The keys are sent to the form; the click has put the focus on the grid cell, so that is
        // where they land.
        typeText(&form, amount);
    }
    // Types the amount into the currency's "Stan policzony".
    void typeCount(TRozliczeniaKasjeraForm &form, const char *currency, const QString &amount)
    {
        // kCountedColumn is the "Stan policzony" column, which becomes STAN_FAKT once it is
        // stored.
        typeInto(form, currency, cash::DeskStockModel::kCountedColumn, amount);
    }
};

TEST_F(TRozliczeniaKasjeraFormTest, OpensOnTheDesksWorkingDayWithItsCashier)
{
    // With no desk or day given, the window takes desk 1 and kCashDay2, the day the fixture's KP
    // document gave that desk.
    TRozliczeniaKasjeraForm form(context());
    EXPECT_EQ(form.Date(), kCashDay2);
    EXPECT_EQ(form.Desk(), 1);
    EXPECT_EQ(form.lcxKasjer()->currentText(), QStringLiteral("Anna"));
    // The fixture's KP gives desk 1 at least one row for the day.
    EXPECT_GT(form.Stock()->rowCount(), 0);
    EXPECT_TRUE(form.acLicznikNominalow()->isEnabled());

    // A desk with no day has no rows, so the counting action has nothing to count into and is
    // disabled.
    form.SetDesk(7); // a desk that never worked
    EXPECT_EQ(form.Stock()->rowCount(), 0);
    EXPECT_FALSE(form.acLicznikNominalow()->isEnabled());
}

TEST_F(TRozliczeniaKasjeraFormTest, RecalculatingAskedForPlnPutsTheDaysDocumentsIntoTheRow)
{
    // KP is set to zero first, so a recalculation shows up as the fixture's 1000 coming back.
    exec(QStringLiteral("update STANY_KASY set KP = 0 where NRKASY = 1 and WALUTA = 'PLN'"));
    TRozliczeniaKasjeraForm form(context());
    focus(form, "PLN");
    // The answer No leaves the zero in place, which proves the question comes before any write.
    messages.answer(kMrNo);
    form.acAktualizacja()->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz poprawić obroty w PLN ?"));
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), Money());
    // With Yes the day's documents are summed again, and the single fixture KP gives 1000.
    messages.answer(kMrYes);
    form.acAktualizacja()->trigger();
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("1000"));

    // The question names the currency of the focused row, so moving the focus to USD changes its
    // text.
    focus(form, "USD");
    // No answer is queued for this press; only the text of the question is checked.
    form.acAktualizacja()->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz poprawić obroty w USD ?"));
}

// Another workstation holds the desk's PLN row while the cashier recalculates:
// the window tries again at once as a save does, then shows the wait once,
// says the figures were not recalculated and keeps what it shows; once the row
// is free the same press recalculates.
TEST_F(TRozliczeniaKasjeraFormTest, ARecalculationMetByAnotherWorkstationsLockSaysNothingWasRecalculated)
{
    const QString notRecalculated = QStringLiteral(
        "Obrotów kasy nie przeliczono: wiersze kasy zmienia w tej chwili inne stanowisko. Spróbuj ponownie.");
    // KP is zeroed so that a recalculation that did go through would be seen as 1000.
    exec(QStringLiteral("update STANY_KASY set KP = 0 where NRKASY = 1 and WALUTA = 'PLN'"));
    TRozliczeniaKasjeraForm form(context());
    const int pln = focus(form, "PLN");
    // The figure is read from the grid's own rows, so it shows what the window displays, not what
    // the database holds.
    const auto shownKp = [&] { return form.Stock()->rowSet().value(pln, QStringLiteral("KP")).value<Money>(); };
    int waits = 0;
    // The handler runs every time the wait would be shown; it counts those times here, and the
    // earlier handler it returns is put back after the loop.
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    // The button and the action go through the same body, so both routes must give the same
    // refusal.
    for (const auto &[name, press] : {std::pair<const char *, std::function<void()>>{"btnRecalc", [&] { form.btnRecalc()->click(); }},
                                      {"acAktualizacja", [&] {
                                           messages.answer(kMrYes);
                                           form.acAktualizacja()->trigger();
                                       }}}) {
        SCOPED_TRACE(name);
        // The lock is taken in a separate transaction; setting KP to itself changes no value but
        // holds the desk's PLN row until rollback.
        db::Transaction other = attachment.startTransaction();
        attachment.prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
            .execute(other);
        waits = 0;
        const int messagesBefore = messages.count();
        press();
        // One wait means the first try failed, the immediate second try also failed, and only then
        // was the wait shown, once.
        EXPECT_EQ(waits, 1);
        ASSERT_GT(messages.count(), messagesBefore);
        EXPECT_EQ(messages.last().text, notRecalculated);
        // The grid still shows the zero, because a recalculation that failed must not change what
        // is displayed.
        EXPECT_EQ(shownKp(), Money());
        other.rollback();
        // Even after the lock is released nothing was written, so the refused recalculation was
        // not held back and applied later.
        EXPECT_EQ(deskMoney("KP", 1, kCashDay2), Money());
    }
    core::SetDeadlockWaitHandler(previous);

    // The handler has been put back and the row is free, so this press must succeed without any
    // message.
    const int messagesBefore = messages.count();
    form.btnRecalc()->click();
    EXPECT_EQ(messages.count(), messagesBefore);
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("1000"));
    EXPECT_EQ(shownKp(), money("1000"));
}

// Another desk opened the next day while the window showed the working day:
// "Przelicz", "Aktualizacja" and F4 "Stan początkowy" are refused as a save on
// the closed day is, nothing stored, the window showing what it showed.
TEST_F(TRozliczeniaKasjeraFormTest, OnAWorkingDayClosedMeanwhileTheRecalculationsAndF4AreRefusedAsASave)
{
    // The regional settings are pinned, so the dates in the refusal are written in the format the
    // expected text uses.
    const PinnedRegionalSettings polish;
    // Both KP and BO are set to values that any recalculation or F4 would change, so a write that
    // slipped through would be seen.
    exec(QStringLiteral("update STANY_KASY set KP = 0, BO = 77 where NRKASY = 1 and WALUTA = 'PLN'"));
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    const int pln = focus(form, "PLN");
    const auto shown = [&](const char *column) {
        return form.Stock()->rowSet().value(pln, QString::fromLatin1(column)).value<Money>();
    };
    // Opening the next day closes the window's working day while the window still shows it.
    office.openDay(QDate(2024, 3, 6));
    const QString refusal = QStringLiteral(
        "Dzień roboczy 2024-03-05 został zamknięty, bo otwarto już dzień 2024-03-06. Operacji nie zapisano.\n"
        "Zmień dzień roboczy przyciskiem \"Zmień dzień\" w oknie głównym programu.");
    // The three routes share one body; each needs its own Yes except the button, which asks
    // nothing.
    for (const auto &[name, press] : {std::pair<const char *, std::function<void()>>{"btnRecalc", [&] { form.btnRecalc()->click(); }},
                                      {"acAktualizacja", [&] {
                                           messages.answer(kMrYes);
                                           form.acAktualizacja()->trigger();
                                       }},
                                      {"F4", [&] {
                                           messages.answer(kMrYes);
                                           pressKey(&form, Qt::Key_F4);
                                       }}}) {
        SCOPED_TRACE(name);
        const int messagesBefore = messages.count();
        press();
        ASSERT_GT(messages.count(), messagesBefore);
        // The refusal is an error message whose text is the same as the one a save on a closed day
        // gets.
        EXPECT_EQ(messages.last().type, MsgDlgType::Error);
        EXPECT_EQ(messages.last().text, refusal);
        EXPECT_EQ(deskMoney("KP", 1, kCashDay2), Money());
        EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("77"));
        // Both the grid and the database keep their figures, so nothing was recomputed even in
        // memory.
        EXPECT_EQ(shown("KP"), Money());
        EXPECT_EQ(shown("BO"), money("77"));
    }
}

TEST_F(TRozliczeniaKasjeraFormTest, TakingTheOpeningStatesAgainAsksBeforeOverwritingThem)
{
    // BO is set to 77 in every currency row of desk 1's day, so overwriting it can be seen.
    exec(QStringLiteral("update STANY_KASY set BO = 77 where NRKASY = 1 and DATA = '2024-03-05'"));
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    messages.answer(kMrNo);
    pressKey(&form, Qt::Key_F4);
    // The question is the only message, and with No nothing follows it.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    // BO is still 77, so the question is asked before anything is written.
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("77"));
    messages.answer(kMrYes);
    pressKey(&form, Qt::Key_F4);
    EXPECT_EQ(messages.count(), 2); // no right asked for, nothing said after it
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), Money()); // the closing of the desk's empty first day
    // The grid is refreshed as well: the PLN row's BO now matches the database.
    EXPECT_EQ(form.Stock()->rowSet().value(focus(form, "PLN"), QStringLiteral("BO")).value<Money>(), Money());
}

// Another workstation holds the desk's PLN row while the cashier takes the
// opening states again: the window tries again at once, then shows the wait
// once, says nothing was taken and keeps what it shows; once the row is free
// the next press takes them.
TEST_F(TRozliczeniaKasjeraFormTest, OpeningStatesMetByAnotherWorkstationsLockSayNothingWasTaken)
{
    // BO is set to 77 first, so a refused F4 can be seen to leave it in place.
    exec(QStringLiteral("update STANY_KASY set BO = 77 where NRKASY = 1 and DATA = '2024-03-05'"));
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    const int pln = focus(form, "PLN");
    const auto shownBo = [&] { return form.Stock()->rowSet().value(pln, QStringLiteral("BO")).value<Money>(); };
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    db::Transaction other = attachment.startTransaction();
    // The other transaction holds the PLN row that F4 would rewrite, so its write fails on the
    // lock.
    attachment.prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
        .execute(other);
    messages.answer(kMrYes);
    pressKey(&form, Qt::Key_F4);
    // One wait is shown after the immediate retry also failed.
    EXPECT_EQ(waits, 1);
    ASSERT_EQ(messages.count(), 2); // the question, then the refusal
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().text, QStringLiteral("Stanu początkowego nie pobrano: wiersze kasy zmienia w tej chwili "
                                                   "inne stanowisko. Spróbuj ponownie."));
    // The grid keeps 77, not a half-taken opening.
    EXPECT_EQ(shownBo(), money("77"));
    other.rollback();
    // After the rollback the database still holds 77, so the failed F4 left nothing behind to be
    // applied later.
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("77"));
    core::SetDeadlockWaitHandler(previous);

    messages.answer(kMrYes);
    // With the row free and the previous handler back, the same question followed by Yes now takes
    // the openings.
    pressKey(&form, Qt::Key_F4);
    EXPECT_EQ(messages.count(), 3); // the question alone
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), Money());
    EXPECT_EQ(form.Stock()->rowSet().value(focus(form, "PLN"), QStringLiteral("BO")).value<Money>(), Money());
}

TEST_F(TRozliczeniaKasjeraFormTest, TakingTheOpeningStatesOfADeskWithoutAnEarlierDaySaysItStartsFromZero)
{
    // Desk 3 exists as a terminal but has no day, so it has no earlier day to take an opening
    // from.
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 3', 3)"));
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    // The desk list shows numbers, so desk 3 is picked by the text "3", and "btnPokaz" reloads the
    // grid for it.
    form.lcxKasy()->setCurrentIndex(form.lcxKasy()->findText(QStringLiteral("3")));
    form.findChild<QPushButton *>(QStringLiteral("btnPokaz"))->click();
    // The desk has no day yet, so the grid is empty before F4.
    ASSERT_EQ(form.Stock()->rowCount(), 0);
    // No answer is queued, because an empty desk has nothing to overwrite and must not ask.
    pressKey(&form, Qt::Key_F4);
    ASSERT_EQ(messages.count(), 1); // nothing to overwrite: no question
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Kasa nr 3 nie ma wcześniejszego dnia: dzień kasy został otwarty, kasa zaczyna od stanu 0."));
    // F4 opened the desk's day, so the grid now has rows, with openings of zero.
    EXPECT_GT(form.Stock()->rowCount(), 0);
    EXPECT_EQ(deskMoney("BO", 3, kCashDay2), Money());

    // Taken again, the day is kept as it is.
    exec(QStringLiteral("update STANY_KASY set BO = 12 where NRKASY = 3 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
    // The day now exists and BO was set to 12; with no earlier day to copy from, F4 must say so
    // and leave the 12 in place.
    pressKey(&form, Qt::Key_F4);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kasa nr 3 nie ma wcześniejszego dnia, z którego można pobrać "
                                                   "stany początkowe: stany początkowe pozostają bez zmian."));
    EXPECT_EQ(deskMoney("BO", 3, kCashDay2), money("12"));
}

// Number 1 was given to another workstation after its desk had been
// renumbered to 3: the earlier days' closing went with that desk's drawer and
// F4 says so instead of taking it again.
TEST_F(TRozliczeniaKasjeraFormTest, TakingTheOpeningStatesOfANumberARenumberedDeskLeftSaysWhereTheyWent)
{
    const PinnedRegionalSettings polish;
    // Desk 3 already has its day on 2024-03-05, the day of the renumbering from 1 to 3.
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, IDKASJERA, STAN) values ('2024-03-05', 3, 1, 1)"));
    exec(QStringLiteral("insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY, NAZWA) "
                        "values (1, '2024-03-05', 1, 3, 'Kasa 1')"));
    // The 500 that went with the drawer is desk 3's PLN opening.
    exec(QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, BO) values (3, '2024-03-05', 'PLN', 500)"));
    // The database's own procedure makes an earlier day, 2024-03-04, for number 1, so there is an
    // earlier day that F4 could wrongly take from.
    exec(QStringLiteral("execute procedure UTWORZ_DZIEN_KASY('2024-03-04', 1, 1, 0, 0)"));
    // A KP of 500 is booked on that earlier day, so taking it again would put 500 into desk 1's
    // opening.
    office.saveCashDocument(kCashDay1, 1, data::kKpKind, money("500"), kCashDay2);
    // Before F4 desk 1's opening is empty, so any change F4 made would show.
    ASSERT_EQ(deskMoney("BO", 1, kCashDay2), Money());
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    // Number 1 is picked again and shown, so F4 works on the number that was given to another
    // workstation.
    form.lcxKasy()->setCurrentIndex(form.lcxKasy()->findText(QStringLiteral("1")));
    form.findChild<QPushButton *>(QStringLiteral("btnPokaz"))->click();
    pressKey(&form, Qt::Key_F4);
    // The window finds nothing to take again, so it asks nothing and only informs.
    ASSERT_EQ(messages.count(), 1); // nothing to take again: no question
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Stany wcześniejszych dni kasy nr 1 zostały przeniesione na kasę nr 3 przy zmianie numeru "
                             "kasy w dniu 2024-03-05: stany początkowe pozostają bez zmian."));
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), Money());
    // Desk 3's 500 is untouched; F4 on number 1 leaves both desks as they were.
    EXPECT_EQ(deskMoney("BO", 3, kCashDay2), money("500"));
}

// A number typed by mistake and put back the same day (1 > 3 > 1): the desk's
// days are one line again, F4 takes the openings from its own earlier day and
// says nothing of a transfer.
TEST_F(TRozliczeniaKasjeraFormTest, TakingTheOpeningStatesOfANumberPutBackTakesThemFromItsOwnEarlierDay)
{
    const PinnedRegionalSettings polish;
    // The two renumberings on the same day, 1 to 3 and then 3 back to 1, cancel each other out.
    exec(QStringLiteral("insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY, NAZWA) "
                        "values (1, '2024-03-05', 1, 3, 'Kasa 1')"));
    exec(QStringLiteral("insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY, NAZWA) "
                        "values (2, '2024-03-05', 3, 1, 'Kasa 1')"));
    // Day 1's KP of 500 carries into day 2's opening, as the next line checks.
    office.saveCashDocument(kCashDay1, 1, data::kKpKind, money("500"), kCashDay2);
    ASSERT_EQ(deskMoney("BO", 1, kCashDay2), money("500"));
    // BO is overwritten with 77, so F4's taking it again from day 1 can be seen.
    exec(QStringLiteral("update STANY_KASY set BO = 77 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    messages.answer(kMrYes);
    pressKey(&form, Qt::Key_F4);
    // Only the question is shown; a message about the desk's states having been moved must not
    // follow.
    ASSERT_EQ(messages.count(), 1); // the question alone
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    // The opening is 500 again, taken from desk 1's own earlier day.
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("500"));
}

TEST_F(TRozliczeniaKasjeraFormTest, CountingPlnByDenominationsStoresTheCountedState)
{
    TRozliczeniaKasjeraForm form(context());
    focus(form, "PLN");
    ModalScript script;
    // The script runs this handler when the counting dialog opens modally, so the dialog is filled
    // and saved while the trigger is still blocked.
    script.on<cash::TNominalyForm>([](QWidget *window) {
        auto *count = qobject_cast<cash::TNominalyForm *>(window);
        const QList<cash::Denomination> pln = cash::PlnDenominations();
        for (int row = 0; row < pln.size(); ++row) {
            // Rows are found by their nominal, so the counts do not depend on the order of the
            // denomination list.
            if (pln[row].nominal == money("200"))
                count->SetCount(row, 2);
            if (pln[row].nominal == money("0.5"))
                count->SetCount(row, 3);
        }
        // 2 × 200 + 3 × 0.50 gives 401.50, the sum the dialog hands back.
        count->SaveClick();
    });
    script.run([&] {
        form.acLicznikNominalow()->trigger();
        return 0;
    });
    // The sum goes into STAN_FAKT on desk 1's PLN row.
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("401.50"));
    // ROZNICA is the counted state less the expected state: 401.50 − 1000 = −598.50.
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-598.50"));
}

// Another desk holds the desk's PLN row while the count is stored: the window
// tries again at once as a save does, says nothing was stored and keeps the
// count in the grid as a change of its own, which F8 stores once the row is
// free.
TEST_F(TRozliczeniaKasjeraFormTest, ACountByDenominationsMetByAnotherWorkstationsLockIsKeptAndTheCashierTold)
{
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    const int pln = focus(form, "PLN");
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    db::Transaction other = attachment.startTransaction();
    // The other transaction holds the PLN row that the count would be written into.
    attachment.prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
        .execute(other);
    ModalScript script;
    script.on<cash::TNominalyForm>([](QWidget *window) {
        auto *count = qobject_cast<cash::TNominalyForm *>(window);
        const QList<cash::Denomination> denominations = cash::PlnDenominations();
        for (int row = 0; row < denominations.size(); ++row) {
            if (denominations[row].nominal == money("200"))
                count->SetCount(row, 2);
        }
        count->SaveClick();
    });
    script.run([&] {
        form.acLicznikNominalow()->trigger();
        return 0;
    });
    // The count is retried once at once; no wait is shown, and the failure is reported straight
    // away.
    EXPECT_EQ(waits, 0) << "tried again at once, as a save is";
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Wiersz kasy zmienia w tej chwili inne stanowisko: zmiana nie została zapisana."));
    // The count stays in the grid as the row's pending edit, so it is not lost.
    EXPECT_EQ(form.Stock()->EditedRow(), std::optional<int>(pln));
    // The two 200 notes give 400, shown in the grid although it was not stored.
    EXPECT_EQ(form.Stock()->rowSet().value(pln, QStringLiteral("STAN_FAKT")).value<Money>(), money("400"));
    other.rollback();
    core::SetDeadlockWaitHandler(previous);
    // Nothing reached the database, and the rollback did not let it through afterwards.
    EXPECT_TRUE(deskColumn("STAN_FAKT", 1, kCashDay2, "PLN").isNull());

    // The modal dialog took the activation, so the form is activated again before F8 is sent to
    // it.
    showActive(form); // back from the counting dialog
    pressKey(&form, Qt::Key_F8);
    // F8 stores the kept edit without a new message.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("400"));
}

TEST_F(TRozliczeniaKasjeraFormTest, ACountTypedIntoTheGridIsStoredWhenTheRowIsLeft)
{
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    const int row = focus(form, "PLN");
    // No count yet: no difference either.
    EXPECT_EQ(form.Stock()->index(row, cash::DeskStockModel::kDifferenceColumn).data().toString(), QString());

    typeCount(form, "PLN", QStringLiteral("990"));
    // Return ends the cell's editing, and the value becomes the row's pending edit, which shows
    // the edit panel.
    pressKey(&form, Qt::Key_Return);
    EXPECT_TRUE(form.EditPanel()->isVisibleTo(&form));
    EXPECT_TRUE(deskColumn("STAN_FAKT", 1, kCashDay2).isNull()); // still on the row
    // Leaving the row with Down is what stores the pending edit.
    pressKey(&form, Qt::Key_Down);
    // The store may happen later in the event loop, so the test polls the database until it
    // appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deskColumn("STAN_FAKT", 1, kCashDay2).isNull(); }, kHangLimitMs));
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("990"));
    // 990 counted against the fixture's 1000 gives a difference of −10.
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.EditPanel()->isVisibleTo(&form); }, kHangLimitMs));
    // The difference cell shows the stored value formatted with the grid's amount mask.
    EXPECT_EQ(form.Stock()->index(focus(form, "PLN"), cash::DeskStockModel::kDifferenceColumn).data().toString(),
              formatNumber(cash::kGridAmountMask, money("-10")));
    form.hide();
}

// The cashier counts; a KW typed by mistake is then issued and withdrawn in
// "Stan kasy": "Pokaż" shows the difference the count found, as the drawer
// never moved.
TEST_F(TRozliczeniaKasjeraFormTest, AKwWithdrawnAfterTheCountLeavesTheDifferenceTheCountFound)
{
    settlement(true);
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    // F8 stores the count of 990, which fixes a difference of −10 against 1000.
    typeCount(form, "PLN", QStringLiteral("990"));
    pressKey(&form, Qt::Key_F8);
    ASSERT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));

    cash::TStanyKasy2Form cashState(context());
    // The cash state window must be initialized before its actions are used.
    cashState.Initialize();
    ModalScript script;
    script.on<cash::TPRForm>([](QWidget *window) {
        // The KW dialog is filled with an amount of 500 and confirmed from the script, while the
        // trigger is still waiting for it.
        auto *entry = qobject_cast<cash::TPRForm *>(window);
        entry->edOperationText()->setText(QStringLiteral("Wypłata"));
        entry->edAmount()->setText(QStringLiteral("500"));
        entry->btnOKClick();
    });
    script.run([&] {
        cashState.acKW()->trigger();
        return 0;
    });
    // The KW lowers the counted state along with the drawer: 990 − 500 = 490.
    ASSERT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("490"));
    int kw = -1;
    for (int row = 0; row < cashState.Kasa()->rowCount(); ++row)
        if (cashState.Kasa()->rowSet().value(row, QStringLiteral("RODZAJ")).toInt() == data::kKwKind)
            kw = row;
    ASSERT_GE(kw, 0);
    cashState.gridKasa()->setCurrentIndex(cashState.Kasa()->index(kw, 0));
    // Withdrawing the KW asks first; Yes removes it, leaving only the fixture's KP.
    messages.answer(kMrYes);
    cashState.acUndoPLN()->trigger();
    ASSERT_EQ(documentCount(), 1);

    // "Pokaż" reloads the window from the database, which the KW and its withdrawal changed.
    form.findChild<QPushButton *>(QStringLiteral("btnPokaz"))->click();
    const int pln = focus(form, "PLN");
    // The count is back to 990 and the difference to −10, so withdrawing the KW undid its effect
    // on the count.
    EXPECT_EQ(form.Stock()->rowSet().value(pln, QStringLiteral("STAN_FAKT")).value<Money>(), money("990"));
    EXPECT_EQ(form.Stock()->index(pln, cash::DeskStockModel::kDifferenceColumn).data().toString(),
              formatNumber(cash::kGridAmountMask, money("-10")));
    form.hide();
}

TEST_F(TRozliczeniaKasjeraFormTest, AStoredEditWritesOnlyTheColumnTheCashierTyped)
{
    // Each case names the column typed into and what BO and STAN_FAKT must hold after F8.
    struct Case {
        const char *name;
        int column;
        const char *typed;
        const char *opening; // stored after F8
        const char *counted;
    };
    // Between the grid's reading and F8 another desk books a KP of 100 zł
    // (the count follows it) and the opening is taken again elsewhere.
    const Case cases[] = {
        {"opening typed", cash::DeskStockModel::kBoColumn, "50", "50", "1090"},
        {"count typed", cash::DeskStockModel::kCountedColumn, "1200", "30", "1200"},
    };
    // The rows are reset at the start of each case, and a new window reads them afresh.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update STANY_KASY set BO = 0, STAN_FAKT = 990 where NRKASY = 1 and DATA = '2024-03-05' "
                            "and WALUTA = 'PLN'"));
        TRozliczeniaKasjeraForm form(context());
        showActive(form);
        // The value typed into BO or STAN_FAKT becomes the pending edit when Return is pressed.
        typeInto(form, "PLN", c.column, QString::fromLatin1(c.typed));
        pressKey(&form, Qt::Key_Return);
        // A KP of 100 is booked behind the window's back; the counted state follows it, 990 + 100
        // = 1090.
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("100"), kCashDay2);
        // BO is changed to 30 elsewhere, which the case that typed only a count must keep.
        exec(QStringLiteral("update STANY_KASY set BO = 30 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
        pressKey(&form, Qt::Key_F8);
        // A stored edit hides the edit panel.
        EXPECT_FALSE(form.EditPanel()->isVisibleTo(&form));
        // Only the typed column is written: the typed BO 50 replaces the 30, while a typed count
        // leaves BO at 30.
        EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money(c.opening));
        // STAN_FAKT is the typed 1200 when the count was typed, or else 1090 from the booked KP.
        EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money(c.counted));
        form.hide();
    }
}

TEST_F(TRozliczeniaKasjeraFormTest, ClosingOverATypedCountAsksWhetherToStoreIt)
{
    struct Case {
        const char *name;
        int answer;
        bool closes;
        bool stored;
    };
    const Case cases[] = {
        {"store", kMrYes, true, true},
        {"drop", kMrNo, true, false},
        {"stay", kMrCancel, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All counts are cleared, so whether the USD count was stored can be read from a null.
        exec(QStringLiteral("update STANY_KASY set STAN_FAKT = null where NRKASY = 1"));
        TRozliczeniaKasjeraForm form(context());
        showActive(form);
        // No Return is pressed; the typed count is still pending when the window is closed.
        typeCount(form, "USD", QStringLiteral("7"));
        const int before = messages.count();
        // The answer decides the case: Yes stores and closes, No closes without storing, and
        // Cancel keeps the window open.
        messages.answer(c.answer);
        form.btnCloseWin()->click();
        // Closing asks exactly one question, whatever the answer.
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Czy zapisać zmieniony stan kasy ?"));
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(deskColumn("STAN_FAKT", 1, kCashDay2, "USD").isNull(), !c.stored);
        if (c.stored) {
            EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2, "USD"), money("7"));
        }
        // The "stay" case leaves the window open, so it is hidden before the next round.
        form.hide();
    }
}

TEST_F(TRozliczeniaKasjeraFormTest, ACountMetByAnotherWorkstationsLockIsKeptAndTheCashierTold)
{
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    typeCount(form, "PLN", QStringLiteral("990"));
    // Return makes the count the row's pending edit before the lock is taken.
    pressKey(&form, Qt::Key_Return);
    // Another workstation books into the desk's row and holds it.
    db::Transaction other = attachment.startTransaction();
    // Another workstation's transaction holds the desk's PLN row, so F8 cannot write it.
    attachment
        .prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
        .execute(other);
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    pressKey(&form, Qt::Key_F8);
    core::SetDeadlockWaitHandler(previous);
    // The save is retried once at once, and no wait is shown.
    EXPECT_EQ(waits, 0) << "tried again at once, as a save is";
    ASSERT_GT(messages.count(), 0);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Wiersz kasy zmienia w tej chwili inne stanowisko: zmiana nie została zapisana."));
    // The edit panel stays visible, so the count is still pending and can be saved again.
    EXPECT_TRUE(form.EditPanel()->isVisibleTo(&form));
    other.rollback();
    // Nothing was written, and the rollback did not let a write through.
    EXPECT_TRUE(deskColumn("STAN_FAKT", 1, kCashDay2).isNull());

    // With the row free, the same F8 stores the kept count and closes the panel.
    pressKey(&form, Qt::Key_F8);
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("990"));
    EXPECT_FALSE(form.EditPanel()->isVisibleTo(&form));
    form.hide();
}

TEST_F(TRozliczeniaKasjeraFormTest, OpensWideEnoughForItsColumnsWithDeskNumbersAndLabelledLists)
{
    TRozliczeniaKasjeraForm form(context());
    // The desks by number, the computer's name as the hint.
    ASSERT_EQ(form.lcxKasy()->count(), 2);
    EXPECT_EQ(form.lcxKasy()->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(form.lcxKasy()->itemText(1), QStringLiteral("2"));
    // The desk's name is only its tooltip; the item text is its number.
    EXPECT_EQ(form.lcxKasy()->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Kasa 1"));
    EXPECT_EQ(form.lcxKasy()->currentText(), QStringLiteral("1"));
    // The ampersands are keys to the lists, not text.
    for (QLabel *label : form.findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("&Kasa:"))
            EXPECT_EQ(label->buddy(), form.lcxKasy());
        else if (label->text() == QStringLiteral("K&asjer:"))
            EXPECT_EQ(label->buddy(), form.lcxKasjer());
        else
            EXPECT_FALSE(label->text().contains(QLatin1Char('&')) && !label->buddy()) << qPrintable(label->text());
    }

    // The size hint must fit a 1366 × 768 screen with 40 pixels of height left over.
    const QSize wanted = form.sizeHint();
    EXPECT_LE(wanted.width(), 1366);
    EXPECT_LE(wanted.height(), 768 - 40);
    form.resize(wanted);
    form.show();
    QApplication::processEvents();
    const QHeaderView *header = form.gridStany()->horizontalHeader();
    ASSERT_EQ(header->count(), 11);
    // The columns together fit the viewport, so showing them all needs no horizontal scrolling.
    EXPECT_LE(header->length(), form.gridStany()->viewport()->width());
    for (int column = 0; column < header->count(); ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;

    // The transfers' desks under their headings.
    auto *bands = qobject_cast<BandedHeaderView *>(form.gridTransfery()->horizontalHeader());
    ASSERT_NE(bands, nullptr);
    QStringList captions;
    for (const BandedHeaderView::Band &band : bands->bands())
        captions << band.caption;
    // The first band has no caption; the next ones group the sending desk, the receiving desk and
    // the transfer's details.
    EXPECT_EQ(captions, QStringList({QString(), QStringLiteral("Z kasy"), QStringLiteral("Do kasy"),
                                     QStringLiteral("Informacje o transferze")}));
    // Section 1 falls under "Z kasy" and section 3 under "Do kasy".
    EXPECT_EQ(bands->bandOfSection(1), 1);
    EXPECT_EQ(bands->bandOfSection(3), 2);
    form.hide();
}

TEST(TNominalyFormTest, NamesTheCurrencyAndShowsEveryPlnDenominationAtOnce)
{
    // A test with no fixture sets up its own scripted messages for any message the dialog might
    // show.
    ScriptedMessages messages;
    cash::TNominalyForm form(QStringLiteral("PLN"), cash::PlnDenominations());
    EXPECT_EQ(form.lbWaluta()->text(), QStringLiteral("Liczona waluta: PLN"));
    form.show();
    QApplication::processEvents();
    // The dialog must fit a 768-pixel screen with 40 pixels left over.
    EXPECT_LE(form.frameGeometry().height(), 768 - 40);
    QTableWidget *grid = form.Grid();
    // The PLN list gives the dialog 15 rows.
    ASSERT_EQ(grid->rowCount(), 15);
    // The last row's cell in column 2 is inside the viewport, so every denomination is visible
    // without scrolling.
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(14, 2))));
    form.hide();
}

TEST(TNominalyFormTest, ACurrencyWithoutDenominationsAsksForThePlainAmount)
{
    ScriptedMessages messages;
    // With an empty denomination list, the dialog asks for a single amount instead of counts.
    cash::TNominalyForm form(QStringLiteral("EUR"), {});
    EXPECT_FALSE(form.Grid()->isVisibleTo(&form));
    EXPECT_TRUE(form.edKwota()->isVisibleTo(&form));
    form.edKwota()->setText(QStringLiteral("abc"));
    // Text that is not a number is refused, and the dialog is not accepted.
    form.SaveClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.edKwota()->setText(QStringLiteral("123.45"));
    form.SaveClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // A valid amount is accepted and becomes the dialog's total.
    EXPECT_EQ(form.Total(), money("123.45"));
}

TEST_F(TRozliczeniaKasjeraFormTest, AnEditedRowIsPostedWithF8OrCancelled)
{
    TRozliczeniaKasjeraForm form(context());
    const int row = focus(form, "PLN");
    // setData on the counted column is accepted and makes the row's pending edit, without any
    // typing.
    ASSERT_TRUE(form.Stock()->setData(form.Stock()->index(row, cash::DeskStockModel::kCountedColumn),
                                      QStringLiteral("990")));
    EXPECT_TRUE(form.EditPanel()->isVisibleTo(&form));
    // Cancelling drops the pending edit without storing it and hides the panel.
    form.CancelEditExecute();
    EXPECT_TRUE(deskColumn("STAN_FAKT", 1, kCashDay2).isNull());
    EXPECT_FALSE(form.EditPanel()->isVisibleTo(&form));

    EXPECT_FALSE(form.Stock()->setData(form.Stock()->index(row, 2), QStringLiteral("5"))); // ZAK is not edited
    ASSERT_TRUE(form.Stock()->setData(form.Stock()->index(row, cash::DeskStockModel::kCountedColumn),
                                      QStringLiteral("990")));
    // SaveRowExecute stores the pending edit; ROZNICA is 990 − 1000 = −10.
    form.SaveRowExecute();
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("990"));
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
}

TEST_F(TRozliczeniaKasjeraFormTest, F6SendsMoneyToAnotherDeskAndTheTransferIsListed)
{
    TRozliczeniaKasjeraForm form(context());
    focus(form, "PLN");
    ModalScript script;
    script.on<cash::TTransferForm>([](QWidget *window) {
        auto *transfer = qobject_cast<cash::TTransferForm *>(window);
        // The dialog starts on the focused currency, and what can be sent is the 1000 that the
        // fixture's KP put in the drawer.
        EXPECT_EQ(transfer->lcxWaluta()->currentText(), QStringLiteral("PLN"));
        EXPECT_EQ(transfer->Available(), money("1000"));
        // The receiving desk is picked by its data, the desk number 2, not by its position in the
        // list.
        transfer->lcxDestTerm()->setCurrentIndex(transfer->lcxDestTerm()->findData(2));
        transfer->edKwota()->setText(QStringLiteral("250"));
        transfer->btnSaveClick();
    });
    script.run([&] {
        form.acTransfer()->trigger();
        return 0;
    });
    // TRW on the sending desk holds the 250 sent.
    EXPECT_EQ(deskMoney("TRW", 1, kCashDay2), money("250"));
    ASSERT_EQ(form.Transfers()->rowCount(), 1);
    // The sending desk's transfer list shows the amount as negative, −250, because the money
    // leaves the desk.
    EXPECT_EQ(form.Transfers()->rowSet().value(0, QStringLiteral("KWOTA")).value<Money>(), money("-250"));
}

// Another workstation holds the sending desk's row for a moment: the transfer
// tries again at once, as a save does, and is stored without the wait.
TEST_F(TRozliczeniaKasjeraFormTest, ATransferMetByAnotherWorkstationsLockForAMomentIsStoredWithoutTheWait)
{
    // The dialog is built directly for desk 1 on kCashDay2, without the settlement window.
    cash::TTransferForm transfer(service, kCashDay2, 1);
    transfer.lcxDestTerm()->setCurrentIndex(transfer.lcxDestTerm()->findData(2));
    transfer.SetCurrency(QStringLiteral("PLN"));
    transfer.edKwota()->setText(QStringLiteral("100"));
    // A separate attachment gives the lock its own connection, the one another desk would have.
    db::Attachment otherDesk = database.attach();
    db::Transaction other = otherDesk.startTransaction();
    otherDesk.prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
        .execute(other);
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    // The lock is released after about 150 ms, while the save runs on the main thread.
    std::thread release([&] {
        QThread::msleep(150);
        other.rollback();
    });
    transfer.btnSaveClick();
    // The thread is joined before the handler is put back and the counts are checked, so the
    // rollback has surely happened.
    release.join();
    core::SetDeadlockWaitHandler(previous);
    // No wait was shown: the save's immediate retry succeeded once the row was free.
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(transfer.result(), QDialog::Accepted);
    // Exactly one transfer is stored, and TRW records the 100.
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), 1);
    EXPECT_EQ(deskMoney("TRW", 1, kCashDay2), money("100"));
}

// "Do kasy" offers the other desks with a day whenever the sending desk has one,
// with its cashier or still without; when it offers none the dialog says why,
// and "Wykonaj" says it again.
TEST_F(TRozliczeniaKasjeraFormTest, ATransferWithNoDeskToGoToSaysWhy)
{
    const QString opening = QStringLiteral("Dzień kasy otwiera logowanie kasjera na stanowisku tej kasy albo F4 "
                                           "\"Stan początkowy\" w oknie \"Rozliczenia kasjera\".");
    const QString day = formatShortDate(kCashDay2);
    const struct {
        const char *name;
        int desk;
        const char *change;
        // (an empty text in told means desk 2 must be offered)
        QString told; // empty: desk 2 is offered
    } cases[] = {
        {"a day without its cashier", 1, "update DNI_KASY set IDKASJERA = null where NRKASY = 1", QString()},
        {"no day of its own", 5, nullptr,
         QStringLiteral("Kasa nr 5 nie ma dnia kasy %1, więc nie może przekazać pieniędzy. ").arg(day) + opening},
        {"no other desk's day", 1, "delete from DNI_KASY where NRKASY = 2 and DATA = '2024-03-05'",
         QStringLiteral("Żadna inna kasa nie ma dnia kasy %1, więc nie ma do której kasy przekazać pieniędzy. ").arg(day)
             + opening},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The changes are not undone between cases, so they build on each other: the third case
        // runs after desk 1's cashier was cleared.
        if (c.change)
            exec(QString::fromLatin1(c.change));
        cash::TTransferForm transfer(service, kCashDay2, c.desk);
        transfer.show();
        if (c.told.isEmpty()) {
            // Index 0 is the empty choice, so desk 2, if offered, sits at 1 or later.
            EXPECT_GE(transfer.lcxDestTerm()->findData(2), 1);
            EXPECT_FALSE(transfer.lbNoDestination()->isVisible());
            continue;
        }
        EXPECT_EQ(transfer.lcxDestTerm()->count(), 1); // the empty choice only
        EXPECT_TRUE(transfer.lbNoDestination()->isVisible());
        EXPECT_EQ(transfer.lbNoDestination()->text(), c.told);
        // An amount is given, so the refusal comes from the missing receiving desk and not from
        // the amount.
        transfer.edKwota()->setText(QStringLiteral("10"));
        const int before = messages.count();
        transfer.btnSaveClick();
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().type, MsgDlgType::Error);
        // "Wykonaj" repeats, word for word, the reason the dialog already shows.
        EXPECT_EQ(messages.last().text, c.told);
        EXPECT_NE(transfer.result(), QDialog::Accepted);
    }
    // No case stored a transfer, including the one where desk 2 was offered but nothing was saved.
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), 0);
}

// F4 keeps the cashier of the desk's day; a day of this desk that has none
// takes the logged-in cashier, another desk's day waits for its own.
TEST_F(TRozliczeniaKasjeraFormTest, TakingTheOpeningStatesKeepsTheDaysCashier)
{
    // Reads the cashier of a desk's day on kCashDay2; the value is null when the day has none.
    const auto dayCashier = [&](int desk) {
        return queryValue(attachment, QStringLiteral("select IDKASJERA from DNI_KASY where NRKASY = :K and DATA = :D"),
                          {{"K", desk}, {"D", kCashDay2}});
    };
    // Every day on 2024-03-05 loses its cashier, so each case sets only the value it needs.
    exec(QStringLiteral("update DNI_KASY set IDKASJERA = null where DATA = '2024-03-05'"));
    TRozliczeniaKasjeraForm form(context());
    showActive(form);
    const struct {
        const char *name;
        int desk;
        const char *stored; // the day's cashier before F4, nullptr: none
        QVariant after;
    } cases[] = {
        {"another desk's day without a cashier", 2, nullptr, QVariant()},
        {"another desk's day with its cashier", 2, "1", QVariant(1)},
        {"this desk's day without a cashier", 1, nullptr, QVariant(3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The update writes either the literal null or the cashier's id into the chosen desk's
        // day.
        exec(QStringLiteral("update DNI_KASY set IDKASJERA = %1 where NRKASY = %2 and DATA = '2024-03-05'")
                 .arg(QLatin1StringView(c.stored ? c.stored : "null"))
                 .arg(c.desk));
        // The same window is moved from desk to desk, case by case.
        form.SetDesk(c.desk);
        messages.answer(kMrYes);
        pressKey(&form, Qt::Key_F4);
        EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
        // Another desk's day keeps what it had, null or 1; this desk's day without a cashier gets
        // id 3, the logged-in cashier according to the test's heading.
        EXPECT_EQ(dayCashier(c.desk), c.after);
    }
}

TEST_F(TRozliczeniaKasjeraFormTest, TheSummaryNamesItsDayAndShowsOnlyDesksWithMoney)
{
    TRozliczeniaKasjeraForm form(context());
    // The summary is built for the window's day.
    form.PodsumujClick();
    EXPECT_EQ(form.lbSummary()->text(), QStringLiteral("Podsumowanie z ") + formatShortDate(kCashDay2));
    QTableWidget *grid = form.gridSummary();
    // The summary grid has five columns, one of them headed with desk 1's name.
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Kasa 1"));
    EXPECT_FALSE(grid->isColumnHidden(2));
    // Column 3 is hidden, since the fixture put money only on desk 1.
    EXPECT_TRUE(grid->isColumnHidden(3));
}

} // namespace
