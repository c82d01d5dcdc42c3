// The core's dialogs shown at the default font cut none of their captions, their
// titles included: the new-day dialog with its heading and its refusal, the date
// dialog, and the cashier list with its edit dialog and its rights window.
#include "core/CashierAdminFixture.h"

#include "lib/widgets/TEnterDateForm.h"
#include "src/core/workdays/IWorkDayLookup.h"
#include "src/core/workdays/ui/TEnterDateForm1.h"
#include "src/core/cashiers/ui/TKasjerzyEdycjaForm.h"
#include "src/core/cashiers/ui/TKasjerzyForm.h"
#include "support/CaptionFit.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

const QDate kToday(2024, 3, 15);

class TwoWorkDays : public IWorkDayLookup {
public:
    QDate LastDayOfYear(int) override { return QDate(2024, 3, 13); }
    bool DayExists(const QDate &date) override { return date == QDate(2024, 3, 13); }
};

// Shows the window, lets its layout settle and lists what it cuts.
QStringList shownCaptionsCutShort(QWidget &window)
{
    window.show();
    QApplication::processEvents();
    const QStringList cut = CaptionsCutShort(window);
    window.hide();
    return cut;
}

TEST(WindowCaptions, TheNewDayDialogShowsItsHeadingAndEachRefusalWhole)
{
    PinnedRegionalSettings regional;
    TwoWorkDays days;
    const QString heading = QStringLiteral("Wybierz datę dla dnia nowego dnia roboczego");
    const QDate dates[] = {kToday, QDate(2024, 3, 13), QDate(2024, 3, 1), QDate(2024, 3, 20)};
    for (const QDate &date : dates) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        TEnterDateForm1 form(days, [] { return kToday; });
        form.setWindowTitle(heading);
        form.Label1()->setText(heading);
        form.SetYear(2024);
        form.show();
        form.edDate()->setDate(date);
        QApplication::processEvents();
        EXPECT_EQ(CaptionsCutShort(form), QStringList());
    }
}

TEST(WindowCaptions, TheDateDialogShowsItsTitleWhole)
{
    TEnterDateForm form;
    form.setWindowTitle(QStringLiteral("Potwierdź datę dnia roboczego"));
    form.Label1()->setText(QStringLiteral("Potwierdź datę dnia roboczego"));
    EXPECT_EQ(shownCaptionsCutShort(form), QStringList());
}

class CashierCaptionsTest : public test::CashierAdminFixture {
protected:
    void SetUp() override
    {
        CashierAdminFixture::SetUp();
        logIn(kAdministrator);
    }
    ScriptedMessages messages;
};

TEST_F(CashierCaptionsTest, TheCashierListAndItsEditDialogShowTheirCaptionsWhole)
{
    // A long name makes a long title for the rights window.
    exec(QStringLiteral("update KASJERZY set NAZWA = 'Krystyna Brzęczyszczykiewicz-Wielkopolska' where IDKASJERA = %1")
             .arg(kKowalski));
    TKasjerzyForm form(*service, *params, rights);
    form.SelectCashier(kKowalski);
    EXPECT_EQ(shownCaptionsCutShort(form), QStringList());

    form.show();
    for (QPushButton *button : {form.btnNew(), form.btnEdit(), form.btnKeys()}) {
        SCOPED_TRACE(button->text().toStdString());
        QStringList cut;
        withModalWindow([&](QWidget *dialog) {
            QApplication::processEvents();
            cut = CaptionsCutShort(*dialog);
            dialog->close();
        }, [&] {
            button->click();
            return 0;
        });
        EXPECT_EQ(cut, QStringList());
    }
}

} // namespace
