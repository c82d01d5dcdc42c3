// The customer register window and its edit dialog on the offscreen platform:
// adding (and cancelling), a refused name that keeps the dialog open, removing
// a customer a transaction names, the search, a customer linked to a GIIF
// person whose name and tax id cannot be typed over, and a person entered or
// changed in the dialog's person form, stored with the customer and linked.
#include "trading/customers/CustomerTest.h"
#include "giif/ui/GiifPersonFilling.h"

#include "src/core/sql/LockRetry.h"
#include "src/giif/TGiifDb.h"
#include "src/giif/TGiifPrawna.h"
#include "src/giif/ui/TGiifFizycznaForm.h"
#include "src/giif/ui/TGiifPrawnaForm.h"
#include "src/trading/customers/ui/KlienciGridModel.h"
#include "src/trading/customers/ui/TKlienciListaForm.h"
#include "src/trading/customers/ui/TKlientEdycjaForm.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

class KlienciListaFormTest : public CustomerTest {
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        // The window is built after the base SetUp, so the seeded customers are in the database
        // when it first lists them.
        form = std::make_unique<TKlienciListaForm>(service);
    }
    QList<qint64> listedIds() const { return CustomerIds(form->Model()->rowSet()); }
    // Runs `open` and works in the edit dialog it shows.
    void inEditor(const std::function<void()> &open, const std::function<void(TKlientEdycjaForm &)> &act)
    {
        // The first function runs in the editor that `open` shows; `open`'s call returns only
        // after that editor closes, and its 0 is not used.
        withModalWindow(
            [&](QWidget *window) {
                auto *editor = qobject_cast<TKlientEdycjaForm *>(window);
                ASSERT_NE(editor, nullptr);
                act(*editor);
                // An editor that act leaves open is rejected, so exec returns and the test goes
                // on.
                if (editor->isVisible())
                    editor->reject();
            },
            [&] {
                open();
                return 0;
            });
    }
    void focus(qint64 id)
    {
        // -1 from indexOf means the id is not listed; the ASSERT then ends only this helper.
        const int row = int(listedIds().indexOf(id));
        ASSERT_GE(row, 0);
        form->grdKlienci()->setCurrentIndex(form->Model()->index(row, 0));
    }

    // ScriptedMessages is declared before the window, so it records every message the window
    // shows.
    ScriptedMessages scripted;
    std::unique_ptr<TKlienciListaForm> form;
};

TEST_F(KlienciListaFormTest, AddsANewActiveCustomerAndCancellingLeavesNoRow)
{
    const qint64 before = customerRows();
    // This editor is closed by inEditor's reject after a name is typed, so no row is added.
    inEditor([&] { form->DodajClick(); }, [](TKlientEdycjaForm &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Dodaj nowego klienta"));
        // The ampersands of the captions are keys to their fields, not text.
        QStringList captions;
        // Every label is checked: the two captions with ampersands must have their fields as
        // buddies, and any other label with an ampersand must have a buddy too.
        for (const QLabel *label : editor.findChildren<QLabel *>()) {
            captions << label->text();
            if (label->text() == QStringLiteral("&Pełna nazwa klienta"))
                EXPECT_EQ(label->buddy(), editor.memNazwa());
            else if (label->text() == QStringLiteral("&Numer NIP"))
                EXPECT_EQ(label->buddy(), editor.edVatId());
            else
                EXPECT_FALSE(label->text().contains(QLatin1Char('&')) && !label->buddy()) << qPrintable(label->text());
        }
        EXPECT_TRUE(captions.contains(QStringLiteral("&Pełna nazwa klienta")) && captions.contains(QStringLiteral("&Numer NIP")))
            << qPrintable(captions.join(' '));
        EXPECT_TRUE(editor.cbAktywny()->isChecked());
        EXPECT_TRUE(editor.rbKind(kOrdinaryCustomer)->isChecked());
        editor.memNazwa()->setPlainText(QStringLiteral("Nowy"));
    });
    EXPECT_EQ(customerRows(), before);

    inEditor([&] { form->DodajClick(); }, [&](TKlientEdycjaForm &editor) {
        // 513 characters is one over the limit; the refusal is shown and the dialog stays open.
        editor.memNazwa()->setPlainText(QString(513, u'x'));
        editor.btnGotowe()->click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(scripted.last().text, QStringLiteral("Nazwa klienta może mieć najwyżej 512 znaków."));
        editor.memNazwa()->setPlainText(QStringLiteral("Zieliński Adam"));
        editor.edVatId()->setText(QStringLiteral("0001112223"));
        editor.btnGotowe()->click();
        // Gotowe closes the dialog once the save goes through.
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(customerRows(), before + 1);
    // The new customer is focused.
    EXPECT_EQ(form->Model()->rowSet().value(form->grdKlienci()->currentIndex().row(), QStringLiteral("NAZWA")).toString(),
              QStringLiteral("Zieliński Adam"));
    // AKTYWNY 'A' marks an active customer, as 'N' marks a deactivated one.
    EXPECT_EQ(value(QStringLiteral("select AKTYWNY from KLIENCI where NAZWA = 'Zieliński Adam'")).toString(),
              QStringLiteral("A"));
}

TEST_F(KlienciListaFormTest, ACustomerOfATransactionIsOnlySetInactive)
{
    exec("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, IDKLIENTA, LINKID) values ('2024-06-03', 1, 1, 1, 1)");
    focus(kKowalski.id);
    // Answers Yes to the confirmation that UsunClick asks.
    scripted.answer(kMrYes);
    form->UsunClick();
    EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz usunąć wskazanego klienta ?"));
    // Still 7 rows: the named customer is kept and only hidden from the active list.
    EXPECT_EQ(customerRows(), 7);
    EXPECT_FALSE(listedIds().contains(kKowalski.id));
    // Showing inactive customers lists it again.
    form->cbTylkoAktywni()->setChecked(false);
    EXPECT_TRUE(listedIds().contains(kKowalski.id));

    focus(kNowak.id);
    scripted.answer(kMrYes);
    form->UsunClick();
    // kNowak is named by no transaction, so its row is deleted and the count drops to 6.
    EXPECT_EQ(customerRows(), 6);
}

// Another desk holds the customer's row: the delete and the dialog's save wait
// and try again as the saves do, and when it never lets go the cashier is told
// that nothing was written.
TEST_F(KlienciListaFormTest, ACustomerAnotherDeskHoldsIsWaitedForAndNeverSilentlyKept)
{
    // One case per action and lock outcome; `waits` is how many times the wait handler is expected
    // to be called.
    struct Case {
        const char *name;
        bool delete_;        // "&Usuń", else "Gotowe" in the change dialog
        bool releasedAtWait; // the other desk lets go at the first wait
        int waits;
        QString notice; // empty: written
    };
    // Held throughout, the handler is called three times before the action gives up; released at
    // the first wait, the next attempt goes through after a single wait.
    const Case cases[] = {
        {"delete, held throughout", true, false, 3, kCustomerNotRemovedLocked},
        {"delete, let go meanwhile", true, true, 1, {}},
        {"save, held throughout", false, false, 3, kCustomerNotSavedLocked},
        {"save, let go meanwhile", false, true, 1, {}},
    };
    for (const Case &c : cases) {
        // Customer 10 is reset before each case, so a case that deleted or changed it does not
        // affect the next.
        exec(QStringLiteral("update or insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY)"
                            " values (10, 'Trzymany', '111', 0, 'A') matching (IDKLIENTA)"));
        // A new window for each case lists the row as just reset.
        form = std::make_unique<TKlienciListaForm>(service);
        db::Attachment otherDesk = database.attach();
        // The holder's update locks row 10 until the holder rolls back.
        db::Transaction holding =
            otherDesk.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
        otherDesk.prepare(holding, "update KLIENCI set NAZWA = NAZWA where IDKLIENTA = 10").execute(holding);
        int waits = 0;
        // Runs at each wait of the retry loop: it counts the waits and, where the case says so,
        // rolls back the holder at the first wait; the previous handler is restored after the
        // action.
        const auto previous = core::SetDeadlockWaitHandler([&] {
            if (++waits == 1 && c.releasedAtWait)
                holding.rollback();
        });
        const int messagesBefore = scripted.count();
        focus(10);
        if (c.delete_) {
            scripted.answer(kMrYes);
            form->btnUsun()->click();
        } else {
            inEditor([&] { form->btnZmien()->click(); }, [&](TKlientEdycjaForm &editor) {
                editor.rbKind(kPepCustomer)->setChecked(true);
                editor.btnGotowe()->click();
                EXPECT_EQ(editor.isVisible(), !c.notice.isEmpty()) << c.name;
            });
        }
        core::SetDeadlockWaitHandler(previous);
        // In a held-throughout case the holder is still active; rolling it back frees the row for
        // the next case.
        if (holding.isActive())
            holding.rollback();

        EXPECT_EQ(waits, c.waits) << c.name;
        // Delete also shows its confirmation, so only a message beyond that one counts as the
        // notice.
        const QString notice = scripted.count() > messagesBefore + (c.delete_ ? 1 : 0) ? scripted.last().text : QString();
        EXPECT_EQ(notice, c.notice) << c.name;
        const bool written = c.notice.isEmpty();
        if (c.delete_) {
            EXPECT_EQ(value(QStringLiteral("select count(*) from KLIENCI where IDKLIENTA = 10")).toInt(), written ? 0 : 1)
                << c.name;
            EXPECT_EQ(listedIds().contains(10), !written) << c.name;
        } else {
            // A save that does not go through leaves the kind ordinary.
            EXPECT_EQ(value(QStringLiteral("select BANK from KLIENCI where IDKLIENTA = 10")).toInt(),
                      written ? kPepCustomer : kOrdinaryCustomer)
                << c.name;
        }
    }
}

TEST_F(KlienciListaFormTest, SearchesTheTextAsItIs)
{
    // The mixed case and the apostrophe are passed as they are, and O'Brien is still found.
    form->edSzukaj()->setText(QStringLiteral("o'BRIEN"));
    form->Search();
    EXPECT_EQ(listedIds(), QList<qint64>{kOBrien.id});
}

TEST_F(KlienciListaFormTest, ALinkedCustomerShowsItsPersonReadOnly)
{
    giif::TGiifPrawna firm;
    firm.NazwaPodmiotu = QStringLiteral("Kantor Złoty");
    firm.NIP = QStringLiteral("5261234567");
    giif::TGiifDb(service).SavePrawna(firm);
    // The link is set directly by SQL and the stored name is left as it was, so the name the
    // dialog shows comes from the person.
    exec(QStringLiteral("update KLIENCI set GP_ID = %1 where IDKLIENTA = %2").arg(firm.Id).arg(kNowak.id));

    focus(kNowak.id);
    inEditor([&] { form->ZmienClick(); }, [&](TKlientEdycjaForm &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Modyfikacja danych klienta"));
        EXPECT_EQ(editor.memNazwa()->toPlainText(), firm.NazwaPodmiotu);
        EXPECT_TRUE(editor.memNazwa()->isReadOnly());
        EXPECT_TRUE(editor.edVatId()->isReadOnly());
        // Once a person is linked, the choice between natural and legal person is hidden.
        EXPECT_TRUE(editor.rbFizyczna()->isHidden());
        EXPECT_TRUE(editor.rbPrawna()->isHidden());
        EXPECT_TRUE(editor.btnDaneGiif()->isEnabled());
        // Only the kind is changed; the save writes the person's name into the row.
        editor.rbKind(kPepCustomer)->setChecked(true);
        editor.btnGotowe()->click();
    });
    // Row 6 is the customer focused above.
    EXPECT_EQ(value(QStringLiteral("select NAZWA from KLIENCI where IDKLIENTA = 6")).toString(), firm.NazwaPodmiotu);
    EXPECT_EQ(value(QStringLiteral("select BANK from KLIENCI where IDKLIENTA = 6")).toInt(), kPepCustomer);
}

TEST_F(KlienciListaFormTest, APersonEnteredInTheDialogIsStoredWithTheCustomerAndLinked)
{
    const qint64 before = customerRows();
    ModalScript script;
    // First in the editor: btnDaneGiif with no kind chosen gives a message; with Fizyczna checked,
    // the next click opens the natural person form.
    script.on<TKlientEdycjaForm>([&](QWidget *window) {
        auto *editor = qobject_cast<TKlientEdycjaForm *>(window);
        EXPECT_FALSE(editor->rbFizyczna()->isHidden());
        // The answer for the message box that the first click shows.
        scripted.answer(kMrCancel);
        editor->btnDaneGiif()->click();
        EXPECT_EQ(scripted.last().text, QStringLiteral("Brak wyboru rodzaju nowego klienta."));
        editor->rbFizyczna()->setChecked(true);
        editor->btnDaneGiif()->click();
    });
    // The person form opened from the editor; the third handler runs in the editor once this form
    // has closed.
    script.on<giif::TGiifFizycznaForm>([](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifFizycznaForm *>(window);
        FillNaturalPerson(*personForm);
        personForm->btnSave()->click();
    });
    script.on<TKlientEdycjaForm>([](QWidget *window) {
        auto *editor = qobject_cast<TKlientEdycjaForm *>(window);
        // The name is filled from the person and is now read-only.
        EXPECT_TRUE(editor->memNazwa()->toPlainText().startsWith(QStringLiteral("Jan Kowalski")));
        EXPECT_TRUE(editor->memNazwa()->isReadOnly());
        EXPECT_TRUE(editor->rbFizyczna()->isHidden());
        EXPECT_TRUE(editor->rbPrawna()->isHidden());
        editor->btnGotowe()->click();
    });
    // Drives the windows in the order the handlers were given while DodajClick runs.
    script.run([&] {
        form->DodajClick();
        return 0;
    });
    ASSERT_EQ(customerRows(), before + 1);
    // The person row is found by surname, and then the customer linked to it through GF_ID.
    const qint64 personId = value(QStringLiteral("select ID from GIIF_FIZYCZNA where NAZWISKO = 'Kowalski'")).toLongLong();
    const qint64 customerId =
        value(QStringLiteral("select IDKLIENTA from KLIENCI where GF_ID = :P"), {{"P", personId}}).toLongLong();
    ASSERT_GT(customerId, 0);
    // The stored name has the address on its second line, separated by CR LF.
    EXPECT_TRUE(value(QStringLiteral("select NAZWA from KLIENCI where IDKLIENTA = :I"), {{"I", customerId}})
                    .toString()
                    .startsWith(QStringLiteral("Jan Kowalski\r\n00-001 Warszawa, Długa 1")));

    // Changed later through the same dialog: the stored person is updated, not copied.
    focus(customerId);
    // Opens the same customer for change, then its person form, and saves both.
    ModalScript change;
    change.on<TKlientEdycjaForm>(
        [](QWidget *window) { qobject_cast<TKlientEdycjaForm *>(window)->btnDaneGiif()->click(); });
    change.on<giif::TGiifFizycznaForm>([](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifFizycznaForm *>(window);
        FillGiifField(*personForm, "edAdrM", QStringLiteral("Kraków"));
        personForm->btnSave()->click();
    });
    change.on<TKlientEdycjaForm>(
        [](QWidget *window) { qobject_cast<TKlientEdycjaForm *>(window)->btnGotowe()->click(); });
    change.run([&] {
        form->ZmienClick();
        return 0;
    });
    // The count stays at one and the place changed in that row; the customer's name is rebuilt
    // from the changed person.
    EXPECT_EQ(value(QStringLiteral("select count(*) from GIIF_FIZYCZNA")).toLongLong(), 1);
    EXPECT_EQ(value(QStringLiteral("select ADRES_MIEJSCE from GIIF_FIZYCZNA where ID = :P"), {{"P", personId}}).toString(),
              QStringLiteral("Kraków"));
    EXPECT_TRUE(value(QStringLiteral("select NAZWA from KLIENCI where IDKLIENTA = :I"), {{"I", customerId}})
                    .toString()
                    .contains(QStringLiteral("Kraków")));
}

TEST_F(KlienciListaFormTest, AFirmEnteredAndThenGivenUpLeavesNoRow)
{
    const qint64 before = customerRows();
    ModalScript script;
    script.on<TKlientEdycjaForm>([](QWidget *window) {
        auto *editor = qobject_cast<TKlientEdycjaForm *>(window);
        // Choosing Prawna makes btnDaneGiif open the legal person form.
        editor->rbPrawna()->setChecked(true);
        editor->btnDaneGiif()->click();
    });
    script.on<giif::TGiifPrawnaForm>([](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifPrawnaForm *>(window);
        FillFirm(*personForm, QStringLiteral("Alfa sp. z o.o."));
        personForm->btnSave()->click();
    });
    script.on<TKlientEdycjaForm>([](QWidget *window) {
        auto *editor = qobject_cast<TKlientEdycjaForm *>(window);
        // A firm's plain name, never its marked-up description.
        EXPECT_EQ(editor->memNazwa()->toPlainText(), QStringLiteral("Alfa sp. z o.o."));
        EXPECT_EQ(editor->edVatId()->text(), QStringLiteral("5260001246"));
        // Rejecting the editor after the firm was saved in its form leaves neither the customer
        // nor the firm stored.
        editor->reject();
    });
    script.run([&] {
        form->DodajClick();
        return 0;
    });
    EXPECT_EQ(customerRows(), before);
    EXPECT_EQ(value(QStringLiteral("select count(*) from GIIF_PRAWNA")).toLongLong(), 0);
}

} // namespace
