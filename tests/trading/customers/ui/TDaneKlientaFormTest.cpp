// The customer dialog of an operation on the offscreen platform: the kinds,
// the bearer, a customer chosen through the chooser, and a new customer, which
// is refused without a name and is added as a register row when the operation
// is saved.
#include "trading/customers/CustomerTest.h"

#include "src/trading/customers/ui/TDaneKlientaForm.h"
#include "src/trading/customers/KlienciDb.h"
#include "src/trading/customers/ui/TKlienciForm.h"
#include "support/ModalWindows.h"
#include "support/ScreenFit.h"
#include "support/ScriptedMessages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// ScriptedMessages is declared before the form, so it is in place for every message the dialog
// shows and is destroyed after the form.
class DaneKlientaFormTest : public CustomerTest {
protected:
    // Shows the dialog modally; `act` works in it while it is up.
    int run(const std::function<void()> &act)
    {
        // The result is exec's return code, which the tests compare with QDialog::Rejected,
        // QDialog::Accepted and kBearerResult.
        return withModalWindow([&](QWidget *) { act(); }, [&] { return form.exec(); });
    }

    ScriptedMessages scripted;
    TDaneKlientaForm form{service, params};
};

TEST_F(DaneKlientaFormTest, OpensOnAnOrdinaryCustomerWithTheDataLocked)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dane klienta"));
    EXPECT_TRUE(form.rbOrdPeople()->isChecked());
    EXPECT_FALSE(form.gbDaneKlienta()->isEnabled());
    EXPECT_FALSE(form.edVatId()->isEnabled());
    // No customer is chosen yet: Customer() equals a default CustomerChoice.
    EXPECT_EQ(form.Customer(), CustomerChoice());
    QStringList captions;
    for (QPushButton *button : {form.btnOkaziciel(), form.btnWybierz(), form.btnNowy(), form.btnGotowe(),
                                form.btnRezygnacja()})
        captions << button->text();
    // The ampersands mark Alt keys; Okaziciel, Gotowe and Rezygnacja have none.
    EXPECT_EQ(captions, QStringList({"Okaziciel", "&Wybierz", "&Nowy", "Gotowe", "Rezygnacja"}));
}

TEST_F(DaneKlientaFormTest, TheKindGoesInAndComesBackThroughItsButton)
{
    const struct {
        int set;
        // Pointer to the accessor of the radio button expected to be checked after the kind is
        // set.
        QRadioButton *(TDaneKlientaForm::*button)() const;
        int got;
    } cases[] = {
        {1, &TDaneKlientaForm::rbBank, 1}, {2, &TDaneKlientaForm::rbNR, 2},
        {3, &TDaneKlientaForm::rbPEP, 3},  {0, &TDaneKlientaForm::rbOrdPeople, 0},
        {4, &TDaneKlientaForm::rbOrdPeople, 0}, {-1, &TDaneKlientaForm::rbOrdPeople, 0},
    };
    for (const auto &c : cases) {
        // Kinds 0 to 3 check their own buttons; 4 and -1 are out of range, fall back to the
        // ordinary kind, and GetCustomerKind then reads 0.
        form.SetCustomerKind(c.set);
        EXPECT_TRUE((form.*c.button)()->isChecked()) << c.set;
        EXPECT_EQ(form.GetCustomerKind(), c.got) << c.set;
    }
    // SetBankAllowed changes only whether the bank button is enabled, and BankAllowed reports it.
    form.SetBankAllowed(false);
    EXPECT_FALSE(form.rbBank()->isEnabled());
    EXPECT_FALSE(form.BankAllowed());
    form.SetBankAllowed(true);
    EXPECT_TRUE(form.rbBank()->isEnabled());
}

// The retail window hands back the kind of a bank chosen through "&Wybierz"
// with the bank kind disabled; in either order it must not show as chosen.
TEST_F(DaneKlientaFormTest, TheDisabledBankKindIsNeverChosen)
{
    form.SetBankAllowed(false);
    // Setting the bank kind while banks are disallowed checks the ordinary kind instead.
    form.SetCustomerKind(kBankCustomer);
    EXPECT_FALSE(form.rbBank()->isChecked());
    EXPECT_TRUE(form.rbOrdPeople()->isChecked());
    EXPECT_EQ(form.GetCustomerKind(), kOrdinaryCustomer);

    form.SetBankAllowed(true);
    form.SetCustomerKind(kBankCustomer);
    // Disallowing banks after the bank kind is set moves the check to the ordinary kind.
    form.SetBankAllowed(false);
    EXPECT_TRUE(form.rbOrdPeople()->isChecked());
}

TEST_F(DaneKlientaFormTest, OkazicielClosesWithTheBearerResult)
{
    // Okaziciel closes the dialog with its own result code, not Accepted.
    EXPECT_EQ(run([&] { form.btnOkaziciel()->click(); }), TDaneKlientaForm::kBearerResult);
}

TEST_F(DaneKlientaFormTest, RezygnacjaAndEscCancel)
{
    EXPECT_EQ(run([&] { form.btnRezygnacja()->click(); }), QDialog::Rejected);
    // Esc rejects the dialog just as Rezygnacja does.
    EXPECT_EQ(run([&] { pressKey(&form, Qt::Key_Escape); }), QDialog::Rejected);
}

TEST_F(DaneKlientaFormTest, WybierzTakesTheChosenCustomerAndClosesAtOnce)
{
    form.SetBankAllowed(false);
    const int result = run([&] {
        // A nested modal window: the first function drives the chooser that btnWybierz opens, and
        // the second returns 0 because its result is not used.
        withModalWindow(
            [](QWidget *window) {
                auto *chooser = qobject_cast<TKlienciForm *>(window);
                ASSERT_NE(chooser, nullptr);
                chooser->edSzukaj()->setFocus();
                chooser->edSzukaj()->setText(QStringLiteral("wiśniewska"));
                // 'wiśniewska' has one hit, kPep, which the chooser takes at once and then closes.
                pressKey(chooser->edSzukaj(), Qt::Key_Return);
            },
            [&] {
                form.btnWybierz()->click();
                return 0;
            });
    });
    // The dialog closes right after the choice, without Gotowe.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form.Customer(), kPep);
    // The chosen customer's kind, PEP, is checked.
    EXPECT_TRUE(form.rbPEP()->isChecked());
}

TEST_F(DaneKlientaFormTest, ACancelledChoiceLeavesTheDialogAsItWas)
{
    // Fill the dialog as if kKowalski had been chosen before the chooser opens.
    form.SetCustomerId(kKowalski.id);
    form.Memo1()->setPlainText(kKowalski.name);
    form.edVatId()->setText(kKowalski.vatId);
    const int result = run([&] {
        // Esc closes the chooser without a choice.
        withModalWindow([](QWidget *window) { pressKey(window, Qt::Key_Escape); },
                        [&] {
                            form.btnWybierz()->click();
                            return 0;
                        });
        // After a cancelled choice the dialog stays open, unlike after a taken one.
        EXPECT_TRUE(form.isVisible());
        form.btnGotowe()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The fields set before the chooser come back unchanged in Customer().
    EXPECT_EQ(form.Customer(), kKowalski);
}

TEST_F(DaneKlientaFormTest, NowyUnlocksTheDataAndRefusesAnEmptyName)
{
    const QString name = QStringLiteral("Nowa Firma\nul. Długa 1");
    const int result = run([&] {
        form.btnNowy()->click();
        // Nowy sets the id to kNewCustomerId, which FindOrAdd later turns into a new row.
        EXPECT_EQ(form.CustomerId(), kNewCustomerId);
        EXPECT_TRUE(form.gbDaneKlienta()->isEnabled());
        EXPECT_TRUE(form.edVatId()->isEnabled());
        // While a new customer is typed, every way of picking another customer is disabled.
        for (QPushButton *button : {form.btnNowy(), form.btnOkaziciel(), form.btnWybierz()})
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();

        // An empty name and an all-whitespace name are each refused with one message, and the
        // dialog stays open.
        for (const QString &empty : {QString(), QStringLiteral(" \n\t")}) {
            const int before = scripted.count();
            form.Memo1()->setPlainText(empty);
            form.btnGotowe()->click();
            EXPECT_TRUE(form.isVisible());
            ASSERT_EQ(scripted.count(), before + 1);
            EXPECT_EQ(scripted.last().text, QStringLiteral("Wprowadź nazwę nowego klienta !"));
        }

        form.Memo1()->setPlainText(name);
        form.edVatId()->setText(QStringLiteral("7771234567"));
        // The kind chosen for the new customer is carried in the choice.
        form.rbNR()->setChecked(true);
        form.btnGotowe()->click();
    });
    ASSERT_EQ(result, QDialog::Accepted);
    const CustomerChoice typed = form.Customer();
    EXPECT_EQ(typed, (CustomerChoice{kNewCustomerId, name, QStringLiteral("7771234567"), kNonResidentCustomer}));

    // Saving the operation adds the customer to the register.
    KlienciDb customers(service);
    // The new row is read back only after the commit.
    db::Transaction transaction = service.NewTransaction(false);
    const CustomerChoice stored = customers.FindOrAdd(transaction, typed);
    transaction.commit();
    // The new row's id comes above kNowak.id.
    EXPECT_GT(stored.id, kNowak.id);
    EXPECT_EQ(value("select NAZWA from KLIENCI where IDKLIENTA = :ID", {{"ID", stored.id}}), QVariant(name));
}

// Each Alt key reaches one control: Alt+N the new customer, Alt+I the non-resident.
TEST_F(DaneKlientaFormTest, EachAltKeyReachesOneControl)
{
    run([&] {
        // CaptionsSharingAnAltKey lists the captions that clash; they are joined into the failure
        // text.
        EXPECT_TRUE(CaptionsSharingAnAltKey(form).isEmpty()) << qPrintable(CaptionsSharingAnAltKey(form).join('\n'));
        // A mnemonic clicks its button as the mouse does, pressed for a moment.
        pressKey(&form, Qt::Key_N, Qt::AltModifier);
        // The click lands only after that moment, so the check waits for it instead of reading at
        // once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.gbDaneKlienta()->isEnabled(); }));
        EXPECT_EQ(form.CustomerId(), kNewCustomerId);
        // The non-resident kind is unchecked before Alt+I, so the check after it shows the key
        // took effect.
        EXPECT_FALSE(form.rbNR()->isChecked());
        pressKey(&form, Qt::Key_I, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.rbNR()->isChecked(); }));
        // Rejecting ends exec, so run returns.
        form.reject();
    });
}

// The register keeps its texts in code page 1250: what it cannot hold is
// refused at the field instead of failing when the operation is saved.
TEST_F(DaneKlientaFormTest, TextTheRegisterCannotHoldIsRefusedAtItsField)
{
    const int result = run([&] {
        form.btnNowy()->click();
        // Each case puts text outside code page 1250 into one field; the message starts with that
        // field's caption and focus goes to that field.
        const struct {
            const char *name;
            const char *vatId;
            const char *caption;
            QWidget *field;
        } cases[] = {
            {"Иван Петров", "", "Pole <b>Nazwa klienta</b>", form.Memo1()},
            {"Li Wei 李伟", "", "Pole <b>Nazwa klienta</b>", form.Memo1()},
            {"Jan Nowak", "PL😀", "Pole <b>Numer NIP</b>", form.edVatId()},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            form.Memo1()->setPlainText(QString::fromUtf8(c.name));
            form.edVatId()->setText(QString::fromUtf8(c.vatId));
            const int before = scripted.count();
            form.btnGotowe()->click();
            EXPECT_TRUE(form.isVisible());
            ASSERT_EQ(scripted.count(), before + 1);
            EXPECT_TRUE(scripted.last().text.startsWith(QString::fromUtf8(c.caption)));
            EXPECT_EQ(form.focusWidget(), c.field);
        }
        // Once both fields fit the code page, the name left from the last case, Jan Nowak, is
        // accepted.
        form.edVatId()->setText(QStringLiteral("7771234567"));
        form.btnGotowe()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form.Customer().name, QStringLiteral("Jan Nowak"));
}

TEST_F(DaneKlientaFormTest, TheTaxIdAndTheNameFitTheRegister)
{
    // NewClick is called directly, with no modal loop, to enable the fields; the tax id field
    // keeps at most 20 characters and the name at most 512, so longer input is cut when it is set.
    form.NewClick();
    form.edVatId()->setText(QString(30, QLatin1Char('1')));
    EXPECT_EQ(form.edVatId()->text().size(), 20);
    form.Memo1()->setPlainText(QString(600, QLatin1Char('x')));
    EXPECT_EQ(form.Memo1()->toPlainText().size(), 512);
}

} // namespace
