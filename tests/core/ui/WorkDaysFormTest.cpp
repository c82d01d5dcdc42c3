/*
 * Tests TWorkDaysForm, a picker of one working day. It fills a year box from the calendar, enables
 * only the month buttons whose months hold days, and lists the days of the chosen month in a grid.
 * Changing the year jumps to that year's latest month, and a month button reloads the grid.
 * FakeWorkDayCalendar records each month read in monthsRead and each refresh in refreshes. Enter,
 * OK or a double click accepts the current day, which ChosenDate then returns.
 */
#include "core/FakeWorkDayCalendar.h"
#include "src/core/workdays/ui/TWorkDaysForm.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using wx::core::TWorkDaysForm;

// Working days in November and December 2023 and in March and April 2024.
class WorkDaysFormTest : public ::testing::Test {
protected:
    // The 2023 days fall in months 11 and 12, and the 2024 days in months 3 and 4. The form opens
    // on April 2024, the month of the last day.
    FakeWorkDayCalendar calendar{{QDate(2023, 11, 30), QDate(2023, 12, 1), QDate(2023, 12, 4), QDate(2024, 3, 1),
                                  QDate(2024, 3, 4), QDate(2024, 3, 5), QDate(2024, 4, 2)},
                                 QDate(2024, 4, 2)};

    // MonthButton is indexed by month number, from 1 to 12.
    static QList<int> enabledMonths(const TWorkDaysForm &form)
    {
        QList<int> months;
        for (int month = 1; month <= 12; ++month) {
            if (form.MonthButton(month)->isEnabled())
                months << month;
        }
        return months;
    }
    // Reads the DATA column of each row of the days model.
    static QList<QDate> shownDays(const TWorkDaysForm &form)
    {
        QList<QDate> days;
        for (int row = 0; row < form.mdDni().rowCount(); ++row)
            days << form.mdDni().value(row, QStringLiteral("DATA")).toDate();
        return days;
    }
};

TEST_F(WorkDaysFormTest, IsTheWindowWybierzDzienWithItsTwelveMonthButtons)
{
    TWorkDaysForm form(calendar);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wybierz dzień"));
    EXPECT_EQ(form.lbYear()->text(), QStringLiteral("Wybierz &rok, miesiąc i dzień - naciśnij ENTER"));
    const QStringList captions = {"&Styczeń", "&Luty", "&Marzec", "&Kwiecień", "M&aj", "&Czerwiec",
                                  "L&ipiec", "Si&erpień", "&Wrzesień", "&Październik", "Listopa&d", "&Grudzień"};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(form.MonthButton(month)->text(), captions.at(month - 1));
        EXPECT_EQ(form.MonthButton(month)->objectName(), QStringLiteral("btn%1").arg(month));
    }
    EXPECT_EQ(form.btnOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("Anuluj"));
}

TEST_F(WorkDaysFormTest, OpensOnTheLatestMonthOfTheLatestYearWithOnlyItsMonthsEnabled)
{
    TWorkDaysForm form(calendar);

    EXPECT_EQ(form.cbxYear()->count(), 2);
    EXPECT_EQ(form.cbxYear()->itemText(0), QStringLiteral("2023"));
    EXPECT_EQ(form.cbxYear()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(form.CurrentYear(), 2024);
    EXPECT_EQ(enabledMonths(form), (QList<int>{3, 4}));
    // Opening reads only one month from the calendar, yet Years() below still knows the months of
    // 2023.
    EXPECT_EQ(calendar.monthsRead, (QList<std::pair<int, int>>{{2024, 4}}));
    EXPECT_EQ(shownDays(form), (QList<QDate>{QDate(2024, 4, 2)}));
    EXPECT_EQ(form.Years().size(), 2);
    EXPECT_TRUE(form.Years().first().hasMonth(11));
    EXPECT_TRUE(form.Years().first().hasMonth(12));
}

TEST_F(WorkDaysFormTest, ChoosingAnotherYearShowsItsMonthsAndItsLatestMonth)
{
    TWorkDaysForm form(calendar);
    // Choosing 2023 moves to December, its latest month. The grid shows 2023-12-01 and 2023-12-04.
    form.cbxYear()->setCurrentIndex(0);

    EXPECT_EQ(form.CurrentYear(), 2023);
    EXPECT_EQ(enabledMonths(form), (QList<int>{11, 12}));
    EXPECT_EQ(shownDays(form), (QList<QDate>{QDate(2023, 12, 1), QDate(2023, 12, 4)}));

    form.MonthButton(11)->click();
    EXPECT_EQ(calendar.monthsRead.last(), (std::pair<int, int>{2023, 11}));
    EXPECT_EQ(shownDays(form), (QList<QDate>{QDate(2023, 11, 30)}));
}

TEST_F(WorkDaysFormTest, ReloadsTheCachedDaysOnlyWhenTheyAreNotLoaded)
{
    for (const bool loaded : {true, false}) {
        // The third argument marks the calendar's days as loaded. The form refreshes them once
        // only when they are not.
        FakeWorkDayCalendar days({QDate(2024, 3, 1)}, QDate(2024, 3, 1), loaded);
        TWorkDaysForm form(days);
        EXPECT_EQ(days.refreshes, loaded ? 0 : 1);
        EXPECT_EQ(form.cbxYear()->currentText(), QStringLiteral("2024"));
    }
}

TEST_F(WorkDaysFormTest, ShowsEachDayWithItsShortWeekdayName)
{
    TWorkDaysForm form(calendar);
    form.MonthButton(3)->click();
    const QAbstractItemModel *model = form.gdDni()->model();
    // 2024-03-01 is a Friday and 2024-03-04 a Monday, so each date shows its short weekday name.
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("2024-03-01 pt."));
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("2024-03-04 pon."));
}

TEST_F(WorkDaysFormTest, EnterOrOkOrADoubleClickOnADayTakesIt)
{
    enum class Take { Enter, Ok, DoubleClick };
    for (const Take take : {Take::Enter, Take::Ok, Take::DoubleClick}) {
        SCOPED_TRACE(int(take));
        TWorkDaysForm form(calendar);
        const int result = withModalWindow(
            [&](QWidget *) {
                form.MonthButton(3)->setFocus();
                form.MonthButton(3)->click();
                EXPECT_EQ(form.focusWidget(), form.gdDni()) << "the month's days take the focus";
                // March lists 03-01, 03-04 and 03-05, so row 2 is 2024-03-05, the date expected
                // below.
                const QModelIndex day = form.gdDni()->model()->index(2, 0);
                form.gdDni()->setCurrentIndex(day);
                if (take == Take::Enter)
                    pressKey(&form, Qt::Key_Return);
                else if (take == Take::Ok)
                    form.btnOK()->click();
                else
                    emit form.gdDni()->doubleClicked(day);
            },
            [&] { return form.exec(); });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(form.ChosenDate(), QDate(2024, 3, 5));
    }
}

TEST_F(WorkDaysFormTest, NothingIsTakenWhenThereIsNoDay)
{
    // With no days there is no year, CurrentYear is -1 and no month is enabled. OK then keeps the
    // dialog open, and only Cancel closes it, with no date chosen.
    FakeWorkDayCalendar empty({}, QDate(2024, 3, 1));
    TWorkDaysForm form(empty);
    EXPECT_EQ(form.cbxYear()->count(), 0);
    EXPECT_EQ(form.CurrentYear(), -1);
    EXPECT_TRUE(enabledMonths(form).isEmpty());

    const int result = withModalWindow(
        [&](QWidget *window) {
            form.btnOK()->click();
            EXPECT_TRUE(window->isVisible());
            form.btnCancel()->click();
        },
        [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(form.ChosenDate().isValid());
}

TEST_F(WorkDaysFormTest, PlusAndMinusAreSwallowed)
{
    TWorkDaysForm form(calendar);
    // An editable year field shows whether the keys got through to it.
    form.cbxYear()->setEditable(true);
    form.cbxYear()->setFocus();
    // Each key goes to the year box. The unchanged "2024" afterwards shows the form swallowed both
    // keys.
    for (const auto &[key, text] : {std::pair{Qt::Key_Plus, "+"}, std::pair{Qt::Key_Minus, "-"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(form.focusWidget(), &press);
    }
    EXPECT_EQ(form.cbxYear()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(form.cbxYear()->lineEdit()->text(), QStringLiteral("2024"));
}

} // namespace
