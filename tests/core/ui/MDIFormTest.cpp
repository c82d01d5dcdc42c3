/*
 * Tests the base window for day-bound views through DayListForm, a subclass that records each
 * RefreshData call with its date and force flag and counts its beeps. A FakeWorkDayCalendar
 * supplies the working days 1, 4, 5 and 8 March 2024, with 8 March as the working date. Nothing
 * refreshes until Initialize or the first show. Moving to a neighbouring day, to today or to a
 * picked date refreshes once per change, and the window beeps at either end of the list. The plus,
 * minus and asterisk keys move the date without reaching the focused field, and placement and grid
 * settings are stored under the window's object name and tag.
 */
#include "core/FakeWorkDayCalendar.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/workdays/ui/TMDIForm.h"
#include "src/core/workdays/ui/TWorkDaysForm.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/TemporaryApplicationSupport.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using wx::core::TMDIForm;

// A day-bound window that records its refreshes and beeps, with a search field in
// its client area to hold the focus.
class DayListForm : public TMDIForm {
public:
    // The base constructor only builds the window; the first test checks that no refresh happens
    // here.
    explicit DayListForm(wx::core::IWorkDayCalendar &calendar) : TMDIForm(calendar)
    {
        setObjectName(QStringLiteral("DayListForm"));
        (new QVBoxLayout(ClientArea()))->addWidget(search);
        search->setFocus();
    }

    // One RefreshData call: the form's date at that moment and whether the refresh was forced.
    // Defaulted equality lets whole lists be compared.
    struct Refresh {
        QDate date;
        bool force;
        bool operator==(const Refresh &) const = default;
    };
    QList<Refresh> refreshes;
    int beeps = 0;
    // Reparented into the client area by the layout in the constructor.
    QLineEdit *search = new QLineEdit;

protected:
    // Reads Date() during the call, so each record shows the date the base class has already set.
    void RefreshData(bool force) override { refreshes.append({Date(), force}); }
    void Beep() override { ++beeps; }
};

// Types a character into the window's focused field, as a keyboard does.
void typeChar(QWidget &form, int key, const QString &text)
{
    // Sent to the focused child rather than the form, so the form must take the +, - and * keys
    // before the field inserts them.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(form.focusWidget(), &press);
}

// Lets gtest print a Refresh in failure messages as its ISO date plus a forced mark.
void PrintTo(const DayListForm::Refresh &r, std::ostream *os)
{
    *os << r.date.toString(Qt::ISODate).toStdString() << (r.force ? " forced" : "");
}

const QDate kMarch1(2024, 3, 1);
const QDate kMarch4(2024, 3, 4);
const QDate kMarch5(2024, 3, 5);
const QDate kMarch6(2024, 3, 6);
const QDate kMarch8(2024, 3, 8);

class MDIFormTest : public ::testing::Test {
protected:
    // 6 March is not a working day, and 8 March is both the working date and the newest day.
    FakeWorkDayCalendar calendar{{kMarch1, kMarch4, kMarch5, kMarch8}, kMarch8};
};

TEST_F(MDIFormTest, TheFirstRefreshComesWithSetUpOnTheWorkingDateNotWithTheConstructor)
{
    DayListForm form(calendar);
    EXPECT_TRUE(form.refreshes.isEmpty());
    EXPECT_FALSE(form.Date().isValid());

    // The second call adds no refresh, so setting up happens only once.
    form.Initialize();
    form.Initialize();

    // A single unforced refresh on the working date.
    EXPECT_EQ(form.refreshes, (QList<DayListForm::Refresh>{{kMarch8, false}}));
    EXPECT_EQ(form.Date(), kMarch8);
    EXPECT_EQ(form.lbDate()->text(), QStringLiteral("2024-03-08"));
    EXPECT_TRUE(form.DateBarVisible());
}

TEST_F(MDIFormTest, ShowingSetsUpAWindowItsCreatorDidNotSetUp)
{
    DayListForm form(calendar);
    // Showing without Initialize sets the window up as well.
    form.show();
    EXPECT_TRUE(form.IsInitialized());
    EXPECT_EQ(form.refreshes, (QList<DayListForm::Refresh>{{kMarch8, false}}));
}

TEST_F(MDIFormTest, MovesToTheNeighbouringWorkingDaysAndBeepsAtEitherEnd)
{
    // Each case runs both through the action and through its key.
    struct Case {
        const char *what;
        QDate shown;
        bool later;
        QDate expected; // null: no move, a beep
    };
    const Case cases[] = {
        {"next from a middle day", kMarch5, true, kMarch8},
        {"prior from a middle day", kMarch5, false, kMarch4},
        {"next from the newest day", kMarch8, true, {}},
        {"prior from the oldest day", kMarch1, false, {}},
        {"next from a shown date that is no working day", kMarch6, true, kMarch8},
        {"prior from a shown date that is no working day", kMarch6, false, kMarch5},
    };
    for (const Case &c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byKey ? ", by key" : ", by action"));
            DayListForm form(calendar);
            form.Initialize();
            form.SetDate(c.shown);
            // Drops the refresh from setup, so only the move is counted.
            form.refreshes.clear();

            if (byKey)
                typeChar(form, c.later ? Qt::Key_Plus : Qt::Key_Minus, c.later ? QStringLiteral("+") : QStringLiteral("-"));
            else
                (c.later ? form.GotoNextDay() : form.GotoPriorDay())->trigger();

            if (c.expected.isValid()) {
                EXPECT_EQ(form.Date(), c.expected);
                EXPECT_EQ(form.refreshes, (QList<DayListForm::Refresh>{{c.expected, false}}));
                EXPECT_EQ(form.beeps, 0);
            } else {
                EXPECT_EQ(form.Date(), c.shown);
                EXPECT_TRUE(form.refreshes.isEmpty());
                EXPECT_EQ(form.beeps, 1);
            }
            // Checked on both paths; on the key path it shows that the form consumed the key.
            EXPECT_EQ(form.search->text(), QString()) << "the key reached the focused field";
        }
    }
}

TEST_F(MDIFormTest, TodayMovesToTheWorkingDateOrRefreshesItForced)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by key" : "by action");
        DayListForm form(calendar);
        form.Initialize();
        form.SetDate(kMarch4);
        form.refreshes.clear();
        // The first call moves from 4 March to the working date with an unforced refresh; the
        // second, already on that date, refreshes forced.
        const auto today = [&] {
            if (byKey)
                typeChar(form, Qt::Key_Asterisk, QStringLiteral("*"));
            else
                form.GotoToday()->trigger();
        };

        today();
        EXPECT_EQ(form.Date(), kMarch8);
        today();
        EXPECT_EQ(form.refreshes, (QList<DayListForm::Refresh>{{kMarch8, false}, {kMarch8, true}}));
        EXPECT_EQ(form.search->text(), QString());
    }
}

TEST_F(MDIFormTest, TheSameDateDoesNotRefreshAgain)
{
    DayListForm form(calendar);
    form.Initialize();
    // The date already shown adds no refresh beyond the one from Initialize.
    form.SetDate(kMarch8);
    EXPECT_EQ(form.refreshes.size(), 1);
}

TEST_F(MDIFormTest, OtherKeysReachTheFocusedField)
{
    DayListForm form(calendar);
    form.Initialize();
    // A letter is not a navigation key, so it reaches the field and the date stays put.
    typeChar(form, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(form.search->text(), QStringLiteral("a"));
    EXPECT_EQ(form.Date(), kMarch8);
}

TEST_F(MDIFormTest, GoToDateTakesTheDayPickedInThePicker)
{
    for (const bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "picked" : "cancelled");
        DayListForm form(calendar);
        form.Initialize();
        form.refreshes.clear();

        withModalWindow(
            [&](QWidget *window) {
                auto *picker = qobject_cast<wx::core::TWorkDaysForm *>(window);
                ASSERT_NE(picker, nullptr);
                // The picker is opened with the form as its parent.
                EXPECT_EQ(picker->parentWidget(), &form);
                if (!pick) {
                    picker->btnCancel()->click();
                    return;
                }
                // Shows March; the result shows that row 1 is 4 March, the second working day of
                // that month in the list.
                picker->MonthClick(3);
                picker->gdDni()->setCurrentIndex(picker->gdDni()->model()->index(1, 0));
                picker->btnOK()->click();
            },
            [&] {
                // The picker runs modally inside the trigger, so this returns only after it
                // closes, and the 0 is never checked.
                form.GotoDate()->trigger();
                return 0;
            });

        // Cancelling keeps the working date and adds no refresh.
        EXPECT_EQ(form.Date(), pick ? kMarch4 : kMarch8);
        EXPECT_EQ(form.refreshes.size(), pick ? 1 : 0);
    }
}

TEST_F(MDIFormTest, ActionsCarryTheirCaptionsAndShortcutsAndCloseWinCloses)
{
    DayListForm form(calendar);
    // Each action with its button, its caption (empty where only the button text is compared) and
    // its shortcut.
    const std::tuple<QAction *, QPushButton *, QString, QKeySequence> actions[] = {
        {form.CloseWin(), form.btnCloseWin(), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape)},
        {form.GotoPriorDay(), form.btnGotoPriorDay(), QStringLiteral("<<"), QKeySequence(Qt::Key_F11)},
        {form.GotoNextDay(), form.btnGotoNextDay(), QStringLiteral(">>"), QKeySequence(Qt::Key_F12)},
        {form.GotoToday(), form.btnGotoToday(), QString(), QKeySequence(Qt::ALT | Qt::Key_D)},
        {form.GotoDate(), form.btnGotoDate(), QString(), QKeySequence(Qt::CTRL | Qt::Key_D)},
    };
    for (const auto &[action, button, caption, shortcut] : actions) {
        if (!caption.isEmpty()) {
            EXPECT_EQ(action->text(), caption);
        }
        // Each button shows its action's text, whatever that text is.
        EXPECT_EQ(button->text(), action->text());
        EXPECT_EQ(action->shortcut(), shortcut) << action->text().toStdString();
        EXPECT_TRUE(form.actions().contains(action));
    }

    form.Initialize();
    // The button triggers its action: the prior day from 8 March is 5 March.
    form.btnGotoPriorDay()->click();
    EXPECT_EQ(form.Date(), kMarch5);

    // Triggering CloseWin ends the modal run with a reject.
    const int result = withModalWindow([&](QWidget *) { form.CloseWin()->trigger(); }, [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(MDIFormTest, TheDateBarCanBeHiddenAndTheStatusBarShowsHints)
{
    DayListForm form(calendar);
    form.Initialize();
    // Hiding the date bar hides cxGroupBox1.
    form.SetDateBarVisible(false);
    EXPECT_FALSE(form.DateBarVisible());
    EXPECT_TRUE(form.cxGroupBox1()->isHidden());
    form.SetDateBarVisible(true);
    EXPECT_TRUE(form.DateBarVisible());

    QStatusTipEvent tip(QStringLiteral("F12 - następny dzień"));
    // A status tip sent to a child ends up in the form's status bar.
    QApplication::sendEvent(form.search, &tip);
    EXPECT_EQ(form.StatusBar1()->currentMessage(), QStringLiteral("F12 - następny dzień"));
}

TEST_F(MDIFormTest, ThePlacementIsRestoredAtSetUpAndStoredWhenTheWindowGoes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("desktop.xml"));
    wx::OpenDesktopStore(file);
    {
        // A window never set up stores nothing when it is destroyed.
        DayListForm neverSetUp(calendar);
        neverSetUp.move(1, 2);
    }
    // Placement is kept under the object name; an empty read means no value was stored.
    EXPECT_EQ(wx::DesktopStore()->ReadFormValue(QStringLiteral("DayListForm"), QStringLiteral("x")), QString());
    {
        // Ending the block destroys the window, which stores its placement before the store is
        // closed.
        DayListForm form(calendar);
        form.Initialize();
        form.move(50, 60);
        form.resize(500, 300);
    }
    wx::CloseDesktopStore();

    wx::OpenDesktopStore(file);
    // A new window with the same object name restores the stored position and size when it is set
    // up.
    DayListForm reopened(calendar);
    reopened.Initialize();
    EXPECT_EQ(reopened.pos(), QPoint(50, 60));
    EXPECT_EQ(reopened.size(), QSize(500, 300));
    wx::CloseDesktopStore();
}

TEST_F(MDIFormTest, KeepsItsGridLayoutsInAnIniFileOfItsOwnPerTag)
{
    TemporaryApplicationSupport folders;
    DayListForm form(calendar);
    // The file name comes from the object name, and _2 is appended once tag 2 is set.
    EXPECT_EQ(form.GetIniFileName(), folders.path(QStringLiteral("P/local/DayListForm.ini")));
    form.SetTag(2);
    EXPECT_EQ(form.GetIniFileName(), folders.path(QStringLiteral("P/local/DayListForm_2.ini")));
}

} // namespace
