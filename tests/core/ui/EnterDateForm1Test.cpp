/*
 * Tests the dialog that picks the date of a new working day. The form is built over an
 * IWorkDayLookup and a function that returns today, and it checks each date the user sets against
 * three things: the future, the days that already exist, and a lower limit taken from the last
 * working day of a chosen year. ListedWorkDays serves the lookup from a plain list that a test can
 * extend while the dialog is open. The fixture fixes today at kToday. The tests cover the opening
 * state, each refusal message, a year without a limit, a second check when OK is pressed, and the
 * AskNewDayDate wrapper.
 */
#include "src/core/workdays/IWorkDayLookup.h"
#include "src/core/workdays/ui/TEnterDateForm1.h"

#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// The future case is derived from this with addDays(1), and the opening test compares GetDate and
// the weekday label against it, so all three must stay consistent.
const QDate kToday(2024, 3, 15); // a Friday

// Working days held in a list.
class ListedWorkDays : public IWorkDayLookup {
public:
    explicit ListedWorkDays(QList<QDate> days) : days(std::move(days)) {}
    // Keeps the latest listed day of the given year, or an invalid QDate when none falls in it.
    // With the fixture's list, 2024 gives 2024-03-13 and 2022 gives an invalid date, which the
    // form takes as no lower limit.
    QDate LastDayOfYear(int year) override
    {
        QDate last;
        for (const QDate &day : days)
            if (day.year() == year && (!last.isValid() || day > last))
                last = day;
        return last;
    }
    // Answers by exact membership, so a day appended to days after the form opens counts at once;
    // the fourth test relies on that.
    bool DayExists(const QDate &date) override { return days.contains(date); }

    // Public so a test can append a day while a dialog is showing.
    QList<QDate> days;
};

class EnterDateForm1Test : public ::testing::Test {
protected:
    // Static so it can be passed as the form's today provider, fixing the clock at kToday in every
    // test.
    static QDate today() { return kToday; }

    PinnedRegionalSettings regional;
    // The last 2023 day and two March 2024 days. SetYear(2024) takes 2024-03-13 as the limit, and
    // year 2023 takes 2023-12-28.
    ListedWorkDays days{{QDate(2023, 12, 28), QDate(2024, 3, 12), QDate(2024, 3, 13)}};
};

TEST_F(EnterDateForm1Test, IsTheDialogNowyDzienOpenOnToday)
{
    // Without SetYear there is no lower limit, which the last expectation checks.
    TEnterDateForm1 form(days, today);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowy dzień"));
    EXPECT_EQ(form.btnOK()->text(), QStringLiteral("&Wybierz"));
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("Przerwij"));
    EXPECT_EQ(form.cbHoliday()->text(), QStringLiteral("Dzień wolny"));
    EXPECT_EQ(form.GetDate(), kToday);
    EXPECT_EQ(form.lblDayOfWeek()->text(), QStringLiteral("piątek"));
    EXPECT_TRUE(form.btnOK()->isEnabled());
    EXPECT_TRUE(form.lblError()->isHidden());
    EXPECT_FALSE(form.LowerLimit().isValid());
}

TEST_F(EnterDateForm1Test, RefusesDatesThatCannotBecomeANewWorkingDay)
{
    // For each case, OK is enabled and the error label is hidden and empty exactly when error is
    // nullptr. 2024-03-12 both exists and lies before the limit, yet it shows the limit message,
    // so the limit is tested before existence.
    const struct {
        QDate date;
        const char *error; // nullptr: accepted
    } cases[] = {
        {kToday.addDays(1), "Nie można utworzyć dnia w przyszłości"},
        // The last working day itself is no earlier than the limit, but it exists.
        {QDate(2024, 3, 13), "Taki dzień już istnieje."},
        {QDate(2024, 3, 12), "Data musi byc większa niż 2024-03-13"},
        {QDate(2023, 12, 29), "Data musi byc większa niż 2024-03-13"},
        {QDate(2024, 3, 14), nullptr},
        {kToday, nullptr},
    };
    TEnterDateForm1 form(days, today);
    form.SetYear(2024);
    // LastDayOfYear(2024) over the fixture's list yields 2024-03-13.
    EXPECT_EQ(form.LowerLimit(), QDate(2024, 3, 13));
    for (const auto &c : cases) {
        // Names the date in failure output, since one loop covers every case.
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // Setting the editor's date is enough to run the check; no button is pressed.
        form.edDate()->setDate(c.date);
        EXPECT_EQ(form.btnOK()->isEnabled(), c.error == nullptr);
        EXPECT_EQ(form.lblError()->isHidden(), c.error == nullptr);
        EXPECT_EQ(form.lblError()->text(), c.error ? QString::fromUtf8(c.error) : QString());
    }
}

TEST_F(EnterDateForm1Test, AYearWithoutWorkingDaysSetsNoLimit)
{
    TEnterDateForm1 form(days, today);
    // No listed day falls in 2022, so no limit applies and even a 2021 date is accepted.
    form.SetYear(2022);
    EXPECT_FALSE(form.LowerLimit().isValid());
    form.SetDate(QDate(2021, 6, 1));
    EXPECT_TRUE(form.btnOK()->isEnabled());
    EXPECT_EQ(form.lblDayOfWeek()->text(), QStringLiteral("wtorek"));
}

TEST_F(EnterDateForm1Test, WybierzChecksOnceMoreBeforeClosing)
{
    TEnterDateForm1 form(days, today);
    form.SetDate(QDate(2024, 3, 14));
    ASSERT_TRUE(form.btnOK()->isEnabled());
    // Another workstation opens the day while the dialog is shown.
    days.days << QDate(2024, 3, 14);
    // The first lambda acts on the window that the second lambda's exec shows, and the result is
    // exec's return value.
    const int result = withModalWindow(
        [&](QWidget *window) {
            // Clicking OK runs the existence check again, so the dialog stays open and shows the
            // error instead of accepting.
            form.btnOK()->click();
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(form.lblError()->text(), QStringLiteral("Taki dzień już istnieje."));
            // Cancel is what ends exec here, giving Rejected.
            form.btnCancel()->click();
        },
        [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(EnterDateForm1Test, AskNewDayDateStoresTheChosenDateAndHolidayOnlyOnWybierz)
{
    // The same script runs twice, accepting once and cancelling once, to show that the outputs
    // change only on accept.
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "Wybierz" : "Przerwij");
        QDate date; // not valid: today is proposed
        // Starts true, so the accepted run, which unchecks the box, visibly writes false back,
        // while the cancelled run leaves it true.
        bool holiday = true;
        const int result = withModalWindow(
            [&](QWidget *window) {
                auto *form = qobject_cast<TEnterDateForm1 *>(window);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->windowTitle(), QStringLiteral("Potwierdź datę dnia roboczego"));
                EXPECT_EQ(form->Label1()->text(), QStringLiteral("Potwierdź datę dnia roboczego"));
                EXPECT_EQ(form->GetDate(), kToday);
                EXPECT_TRUE(form->cbHoliday()->isChecked());
                // Passing year 2023 makes 2023-12-28, the last listed day of that year, the lower
                // limit.
                EXPECT_EQ(form->LowerLimit(), QDate(2023, 12, 28));
                // 2024-01-02 is after that limit, not in the list and before today, so OK stays
                // enabled.
                form->edDate()->setDate(QDate(2024, 1, 2));
                form->cbHoliday()->setChecked(false);
                (choose ? form->btnOK() : form->btnCancel())->click();
            },
            [&] {
                return AskNewDayDate(days, date, holiday, 2023, QStringLiteral("Potwierdź datę dnia roboczego"), today);
            });
        // Accepting gives 1 and cancelling gives 0, which matches int(choose).
        EXPECT_EQ(result, int(choose));
        EXPECT_EQ(date, choose ? QDate(2024, 1, 2) : QDate());
        EXPECT_EQ(holiday, !choose);
    }
}

} // namespace
