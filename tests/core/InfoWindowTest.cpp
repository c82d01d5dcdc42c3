// The information window routines and the floating cash window.
#include "src/core/InfoWindow.h"

#include "src/core/TCashValueForm.h"
#include "src/core/TNewInfoForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <stdexcept>

using namespace wx;
using namespace wx::core;

namespace {

class InfoWindowTest : public ::testing::Test {
protected:
    ~InfoWindowTest() override { ReleaseInfoWindow(); }
};

TEST_F(InfoWindowTest, IsMadeOnceAndReused)
{
    ShowInfo(QStringLiteral("Startuje ..."));
    TNewInfoForm *first = InfoWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), "InfoForm");
    EXPECT_EQ(first->Text(), "Startuje ...");
    UpdateInfo(QStringLiteral("Dalej"));
    EXPECT_EQ(first->ShapeLabel1()->text(), "Dalej");
    HideInfo();
    EXPECT_FALSE(first->isVisible());
    ShowInfo(QStringLiteral("Znowu"));
    EXPECT_EQ(InfoWindow(), first);
}

TEST_F(InfoWindowTest, RunWithInfoShowsDuringTheWorkAndHidesAfterEvenOnError)
{
    bool shownDuringWork = false;
    RunWithInfo(QStringLiteral("Praca"), [&] {
        shownDuringWork = InfoWindow() && InfoWindow()->isVisible() && InfoWindow()->Text() == "Praca";
    });
    EXPECT_TRUE(shownDuringWork);
    EXPECT_FALSE(InfoWindow()->isVisible());

    EXPECT_THROW(RunWithInfo(QStringLiteral("Błąd"), [] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(InfoWindow()->isVisible());
}

TEST_F(InfoWindowTest, HideWithoutWindowDoesNothing)
{
    HideInfo();
    EXPECT_EQ(InfoWindow(), nullptr);
}

TEST(CashValueFormTest, ShowsTheAmountWithDotDecimalsAndReloadsOnDoubleClick)
{
    TCashValueForm form([] { return Money::fromUnits(42); });
    EXPECT_EQ(form.lbCashText()->text(), "Stan gotówki");
    form.SetCashValue(Money::fromScaled(12345678912));
    EXPECT_EQ(form.lbCashValue()->text(), "1,234,567.89 PLN");
    form.SetCashValue(Money());
    EXPECT_EQ(form.lbCashValue()->text(), "0.00 PLN");

    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(form.lbCashValue(), &click);
    EXPECT_EQ(form.lbCashValue()->text(), "42.00 PLN");

    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    form.ResetFormStyle();
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

} // namespace
