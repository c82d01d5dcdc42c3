/*
 * Tests the date choice dialog TEnterDateForm: its title, buttons, picker and labelled prompt, how
 * SetDate handles dates the picker cannot show, and that Enter and Escape in the picker end the
 * modal run as accepted and rejected.
 */
#include "lib/widgets/TEnterDateForm.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using wx::TEnterDateForm;

// The prompt label must have the picker as its buddy, and SetDate shows 2024-02-29 in yyyy-MM-dd
// form.
TEST(EnterDateForm, IsTheDialogWyborDatyWithThePickerAndItsTwoButtons)
{
    TEnterDateForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wybór daty"));
    EXPECT_EQ(form.btnOK()->text(), QStringLiteral("Wybór"));
    EXPECT_TRUE(form.btnOK()->isDefault());
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(form.edDate()->objectName(), QStringLiteral("edDate"));
    const QList<QLabel *> labels = form.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
        return label->text() == QStringLiteral("Wybierz datę") && label->buddy() == form.edDate();
    }));

    form.SetDate(QDate(2024, 2, 29));
    EXPECT_EQ(form.edDate()->text(), QStringLiteral("2024-02-29"));
}

// An invalid date, or one before the picker's range, set after a valid 2020-05-05 gives today.
// Today is read before and after, so a midnight in between still passes.
TEST(EnterDateForm, ADateThePickerCannotShowGivesToday)
{
    const std::pair<const char *, QDate> cases[] = {
        {"no date", QDate()},
        {"before the picker's range", QDate(1700, 1, 1)},
    };
    for (const auto &[what, date] : cases) {
        SCOPED_TRACE(what);
        TEnterDateForm form;
        form.SetDate(QDate(2020, 5, 5));
        const QDate before = QDate::currentDate();
        form.SetDate(date);
        const QDate picked = form.GetDate();
        EXPECT_TRUE(picked == before || picked == QDate::currentDate()) << picked.toString().toStdString();
    }
}

// withModalWindow runs the first function on the window that opens while exec runs, and the
// picker's date is changed there. After either key, GetDate returns that new date, so Escape does
// not restore the date set before exec.
TEST(EnterDateForm, EnterInThePickerChoosesTheDateAndEscapeCancels)
{
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "Enter" : "Escape");
        TEnterDateForm form;
        form.Label1()->setText(QStringLiteral("Potwierdź datę dnia roboczego"));
        form.SetDate(QDate(2023, 12, 31));
        const int result = withModalWindow(
            [&](QWidget *window) {
                EXPECT_EQ(window, &form);
                form.edDate()->setFocus();
                form.edDate()->setDate(QDate(2024, 1, 2));
                pressKey(window, choose ? Qt::Key_Return : Qt::Key_Escape);
            },
            [&] { return form.exec(); });
        EXPECT_EQ(result, choose ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(form.GetDate(), QDate(2024, 1, 2));
    }
}

} // namespace
