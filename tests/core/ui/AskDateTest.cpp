/*
 * Tests AskDate by answering its modal date form from inside the window. It checks that the
 * caption becomes both the title and the label, and that the date passed in is shown first. It
 * also checks that the caller's date and the returned result change only when the OK button is
 * pressed, and that an empty caption leaves the form's own title in place.
 */
#include "src/core/workdays/ui/AskDate.h"

#include "lib/widgets/TEnterDateForm.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(AskDate, ShowsTheCaptionAndStoresTheDateOnlyOnWybor)
{
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "Wybór" : "Anuluj");
        QDate date(2024, 3, 1);
        // The first lambda acts on the modal window once it is shown, while the second runs the
        // call that opens it.
        const int result = withModalWindow(
            [&](QWidget *window) {
                auto *form = qobject_cast<TEnterDateForm *>(window);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->windowTitle(), QStringLiteral("Potwierdź datę dnia roboczego"));
                EXPECT_EQ(form->Label1()->text(), QStringLiteral("Potwierdź datę dnia roboczego"));
                EXPECT_EQ(form->GetDate(), QDate(2024, 3, 1));
                // The editor is changed before either button is clicked, so Cancel must leave the
                // caller's date unchanged.
                form->edDate()->setDate(QDate(2024, 3, 4));
                (choose ? form->btnOK() : form->btnCancel())->click();
            },
            [&] { return int(AskDate(date, QStringLiteral("Potwierdź datę dnia roboczego"))); });
        // AskDate returns true only for the OK button.
        EXPECT_EQ(result, int(choose));
        EXPECT_EQ(date, choose ? QDate(2024, 3, 4) : QDate(2024, 3, 1));
    }
}

TEST(AskDate, AnEmptyCaptionKeepsTheDialogsTitle)
{
    QDate date(2024, 3, 1);
    withModalWindow(
        [&](QWidget *window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Wybór daty"));
            static_cast<TEnterDateForm *>(window)->btnCancel()->click();
        },
        [&] { return int(AskDate(date, QString())); });
}

} // namespace
