// The information window routines and the floating cash window.
#include "src/core/mainwindow/ui/InfoWindow.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/workdays/ui/AskDate.h"
#include "src/core/mainwindow/ui/TCashValueForm.h"
#include "src/core/mainwindow/ui/TNewInfoForm.h"
#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <functional>
#include <stdexcept>

using namespace wx;
using namespace wx::core;

namespace {

class InfoWindowTest : public ::testing::Test {
protected:
    // The info window is shared across calls, so each test releases it and the next one starts
    // without a window.
    ~InfoWindowTest() override { ReleaseInfoWindow(); }
};

TEST_F(InfoWindowTest, IsMadeOnceAndReused)
{
    // The first ShowInfo creates the window.
    ShowInfo(QStringLiteral("Startuje ..."));
    TNewInfoForm *first = InfoWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), "InfoForm");
    EXPECT_EQ(first->Text(), "Startuje ...");
    // Changes the text of the existing window without making another.
    UpdateInfo(QStringLiteral("Dalej"));
    EXPECT_EQ(first->ShapeLabel1()->text(), "Dalej");
    HideInfo();
    EXPECT_FALSE(first->isVisible());
    ShowInfo(QStringLiteral("Znowu"));
    // Showing again after HideInfo reuses the same object.
    EXPECT_EQ(InfoWindow(), first);
}

TEST_F(InfoWindowTest, RunWithInfoShowsDuringTheWorkAndHidesAfterEvenOnError)
{
    bool shownDuringWork = false;
    // Looks at the window from inside the work, so this checks its state while the work runs.
    RunWithInfo(QStringLiteral("Praca"), [&] {
        shownDuringWork = InfoWindow() && InfoWindow()->isVisible() && InfoWindow()->Text() == "Praca";
    });
    EXPECT_TRUE(shownDuringWork);
    EXPECT_FALSE(InfoWindow()->isVisible());

    // The exception passes out of RunWithInfo, and the window is hidden anyway.
    EXPECT_THROW(RunWithInfo(QStringLiteral("Błąd"), [] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(InfoWindow()->isVisible());
}

TEST_F(InfoWindowTest, StepsAsideForEveryQuestionAndDialog)
{
    struct Case {
        const char *name;
        std::function<int()> open;
    };
    // Both a message box and the date dialog are opened while the info window is showing.
    const Case cases[] = {
        {"question", [] { return MsgDlg(QStringLiteral("Czy chcesz kontynuować dzień ?"), MsgDlgType::Confirmation,
                                        MsgDlgBtn::Yes | MsgDlgBtn::No, 0); }},
        {"date dialog", [] {
             QDate date(2024, 3, 4);
             return int(AskDate(date, QStringLiteral("Data nowego dnia")));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShowInfo(QStringLiteral("Startuje ..."));
        ASSERT_TRUE(InfoWindow()->isVisible());
        bool infoVisibleWithTheWindow = true;
        // The first lambda runs while the question or dialog is up. It records whether the info
        // window was still visible, then closes the window so that open returns.
        withModalWindow(
            [&](QWidget *window) {
                infoVisibleWithTheWindow = InfoWindow()->isVisible();
                window->close();
            },
            c.open);
        EXPECT_FALSE(infoVisibleWithTheWindow);
    }
}

TEST_F(InfoWindowTest, HideWithoutWindowDoesNothing)
{
    // Hiding before any ShowInfo creates no window.
    HideInfo();
    EXPECT_EQ(InfoWindow(), nullptr);
}

TEST(CashValueFormTest, ShowsTheAmountWithDotDecimalsAndReloadsOnDoubleClick)
{
    TCashValueForm form([] { return Money::fromUnits(42); });
    EXPECT_EQ(form.lbCashText()->text(), "Stan gotówki");
    // 12345678912 shows as 1,234,567.89, so fromScaled carries four decimal places and the label
    // shows two.
    form.SetCashValue(Money::fromScaled(12345678912));
    EXPECT_EQ(form.lbCashValue()->text(), "1,234,567.89 PLN");
    form.SetCashValue(Money());
    EXPECT_EQ(form.lbCashValue()->text(), "0.00 PLN");

    // A double click on the value label reloads it from the provider given to the constructor,
    // which returns 42 units here.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(form.lbCashValue(), &click);
    EXPECT_EQ(form.lbCashValue()->text(), "42.00 PLN");

    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Removes the stay-on-top flag that was set at construction.
    form.ResetFormStyle();
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

} // namespace
