// The change dialog on the offscreen platform: the change follows the payment,
// and "Dalej" passes only a payment that covers the amount.
#include "src/trading/retail/ui/TWplataResztaForm.h"

#include "support/ModalWindows.h"
#include "support/ScopedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::trading;

namespace {

class WplataResztaFormTest : public ::testing::Test {
protected:
    // The scaled value 1234'5000 is the amount 1 234,50 that the amount field shows, so the scale
    // has four places after the point.
    void SetUp() override { form.SetAmount(Money::fromScaled(1234'5000)); }

    ScopedRegionalSettings regional;
    ScriptedMessages scripted;
    TWplataResztaForm form;
};

TEST_F(WplataResztaFormTest, TheChangeFollowsThePayment)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Reszta do wydania"));
    EXPECT_TRUE(form.edKwota()->isReadOnly());
    EXPECT_TRUE(form.edReszta()->isReadOnly());
    EXPECT_EQ(form.edKwota()->text(), QStringLiteral("1 234,50"));
    // Each case types a payment and reads the change, which is the payment minus the amount.
    const struct {
        const char *typed;
        const char *change;
    } cases[] = {
        {"1234,50", "0,00"},   {"2000", "765,50"}, {"1 500,00", "265,50"},
        {"1234,49", "-0,01"},  {"", "-1 234,50"},  {"abc", ""},
    };
    for (const auto &c : cases) {
        form.edWplata()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(form.edReszta()->text(), QString::fromUtf8(c.change)) << c.typed;
    }
}

TEST_F(WplataResztaFormTest, DalejPassesOnlyAPaymentThatCoversTheAmount)
{
    const struct {
        const char *typed;
        bool passes;
    } cases[] = {{"1234,50", true}, {"1234,49", false}, {"5000", true}, {"", false}, {"abc", false}};
    // Each case opens the same dialog again, so its field starts with the previous case's text and
    // is overwritten by setText.
    for (const auto &c : cases) {
        const int before = scripted.count();
        const int result = withModalWindow(
            [&](QWidget *) {
                form.edWplata()->setText(QString::fromUtf8(c.typed));
                form.btnDalej()->click();
                // A refused Dalej leaves the dialog open, so Zamknij closes it as rejected.
                if (form.isVisible())
                    form.btnZamknij()->click();
            },
            [&] { return form.exec(); });
        EXPECT_EQ(result, c.passes ? QDialog::Accepted : QDialog::Rejected) << c.typed;
        // A refusal shows exactly one message and a passing payment shows none.
        EXPECT_EQ(scripted.count(), before + (c.passes ? 0 : 1)) << c.typed;
        if (!c.passes) {
            EXPECT_EQ(scripted.last().text, QStringLiteral("Wpłacasz niewystarczającą ilość pieniędzy !"));
            // The refusal notice offers only a Cancel button.
            EXPECT_EQ(scripted.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
        }
    }
}

TEST_F(WplataResztaFormTest, OneEnterAfterThePaymentGoesOn)
{
    const struct {
        const char *typed;
        int result;
        int messages;
    } cases[] = {{"2000", QDialog::Accepted, 0}, {"100", QDialog::Rejected, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = scripted.count();
        const int result = withModalWindow(
            [&](QWidget *window) {
                // The text goes to the control that has focus, so these cases pass only when the
                // payment field holds the focus as the dialog opens.
                typeText(window, QString::fromUtf8(c.typed));
                // A single Enter has to finish the dialog: accepted for 2000, and for 100 one
                // refusal message with the dialog left open.
                pressKey(window, Qt::Key_Return);
                if (form.isVisible())
                    form.btnZamknij()->click();
            },
            [&] {
                // Cleared before exec, so the typed text is not added to the previous case's
                // payment.
                form.edWplata()->clear();
                return form.exec();
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(scripted.count(), before + c.messages);
    }
}

TEST_F(WplataResztaFormTest, ZamknijCancels)
{
    EXPECT_EQ(withModalWindow([&](QWidget *) { form.btnZamknij()->click(); }, [&] { return form.exec(); }),
              QDialog::Rejected);
}

} // namespace
