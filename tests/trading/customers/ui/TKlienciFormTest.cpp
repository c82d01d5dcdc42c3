// The customer chooser on the offscreen platform: its list, the search typed
// and ended with Enter, picking with Enter in the grid, and Esc.
#include "trading/customers/CustomerTest.h"

#include "src/trading/customers/ui/TKlienciForm.h"
#include "src/trading/customers/ui/KlienciGridModel.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// Counts the beeps instead of sounding them.
class CountingKlienciForm : public TKlienciForm {
public:
    using TKlienciForm::TKlienciForm;
    // Read by the tests after a search: 1 after a search with no hit, or after one hit with
    // setting 48 on.
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

class KlienciFormTest : public CustomerTest {
protected:
    // Creates a new chooser each time it is called, so a test can change params first; the
    // returned reference stays valid while `form` holds it.
    CountingKlienciForm &open()
    {
        form = std::make_unique<CountingKlienciForm>(service, params);
        return *form;
    }
    // Shows the chooser modally; `act` works in it while it is up.
    int run(const std::function<void(CountingKlienciForm &)> &act)
    {
        // act gets *form, so open() must have been called first; `form` starts empty.
        return withModalWindow([&](QWidget *) { act(*form); }, [&] { return form->exec(); });
    }
    // Types the text into the search field and presses Return there, which runs the search.
    static void search(CountingKlienciForm &chooser, const QString &text)
    {
        chooser.edSzukaj()->setFocus();
        chooser.edSzukaj()->setText(text);
        pressKey(chooser.edSzukaj(), Qt::Key_Return);
    }
    // Ids as the grid's model lists them at this moment.
    QList<qint64> listedIds() const { return CustomerIds(form->Model()->rowSet()); }

    std::unique_ptr<CountingKlienciForm> form;
};

TEST_F(KlienciFormTest, OpensOnTheActiveCustomersAndShowsTheFocusedOne)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Wybór klienta"));
    EXPECT_TRUE(form->cbTylkoAktywni()->isChecked());
    EXPECT_EQ(form->cbTylkoAktywni()->text(), QStringLiteral("Pokaż tylko aktywnych klientów"));
    QStringList captions;
    // The column captions are read from the model's header data.
    for (int column = 0; column < form->Model()->columnCount(); ++column)
        captions << form->Model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"Nazwa klienta", "NIP", "Aktywny"}));
    EXPECT_EQ(listedIds(), QList<qint64>({kBank.id, kKowalski.id, kNowak.id, kPep.id, kOBrien.id}));

    const struct {
        qint64 id;
        QString kind;
    } cases[] = {{kBank.id, "Bank lub wexlor"}, {kKowalski.id, "Zwykły klient"},
                 {kPep.id, "PEP"}, {kOBrien.id, "Nie rezydent"}};
    // Making a row current fills the detail fields with that row's kind and active tick.
    for (const auto &c : cases) {
        const int row = int(listedIds().indexOf(c.id));
        form->grdKlienci()->setCurrentIndex(form->Model()->index(row, 0));
        EXPECT_EQ(form->edTypKlienta()->text(), c.kind) << c.id;
        EXPECT_TRUE(form->cbAktywny()->isChecked()) << c.id;
        EXPECT_EQ(form->Model()->index(row, KlienciGridModel::colAktywny).data(Qt::CheckStateRole),
                  QVariant(Qt::Checked));
    }
    // The last row made current in the loop was kOBrien, whose full name the memo shows.
    EXPECT_EQ(form->memNazwa()->toPlainText(), kOBrien.name);

    // Clearing the tick lists the inactive customer too, unticked.
    form->cbTylkoAktywni()->setChecked(false);
    ASSERT_TRUE(listedIds().contains(kZabka.id));
    const int zabka = int(listedIds().indexOf(kZabka.id));
    EXPECT_EQ(form->Model()->index(zabka, KlienciGridModel::colAktywny).data(Qt::CheckStateRole),
              QVariant(Qt::Unchecked));
    form->grdKlienci()->setCurrentIndex(form->Model()->index(zabka, 0));
    // The detail tick follows the current row's active flag.
    EXPECT_FALSE(form->cbAktywny()->isChecked());
    form->cbTylkoAktywni()->setChecked(true);
    EXPECT_FALSE(listedIds().contains(kZabka.id));
}

TEST_F(KlienciFormTest, TheBankFilterListsOnlyBanksOrOnlyOrdinaryCustomers)
{
    // SetBankFilter(true) lists only banks; false lists only ordinary customers, leaving out PEP
    // and non-resident customers.
    open().SetBankFilter(true);
    EXPECT_EQ(listedIds(), QList<qint64>({kBank.id}));
    form->SetBankFilter(false);
    EXPECT_EQ(listedIds(), QList<qint64>({kKowalski.id, kNowak.id}));
}

TEST_F(KlienciFormTest, OneHitIsTakenAtOnce)
{
    open();
    // One hit closes the chooser with Accepted and no beep.
    EXPECT_EQ(run([](CountingKlienciForm &chooser) { search(chooser, QStringLiteral("o'brien")); }),
              QDialog::Accepted);
    EXPECT_EQ(form->Choice(), kOBrien);
    EXPECT_EQ(form->beeps, 0);
}

TEST_F(KlienciFormTest, WithSetting48OnOneHitStaysInTheListAndBeeps)
{
    // Setting 48 is kAlwaysShowCustomerSearch: with it on, a single hit stays listed.
    params.Param(core::param::kAlwaysShowCustomerSearch).SetAsBoolean(true);
    open();
    const int result = run([](CountingKlienciForm &chooser) {
        // '100%' has one hit, the bank.
        search(chooser, QStringLiteral("100%"));
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(chooser.beeps, 1);
        EXPECT_EQ(chooser.Model()->rowCount(), 1);
        // Focus stays in the search field.
        EXPECT_EQ(chooser.focusWidget(), chooser.edSzukaj());
        // Wybierz takes the one listed row.
        chooser.btnWybierz()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form->Choice(), kBank);
}

// The names are compared in the database's code page, which cannot hold
// Cyrillic: the search text is refused before the query.
TEST_F(KlienciFormTest, ASearchTheDatabaseCannotCompareIsRefusedAtTheField)
{
    // Created before the chooser, so it records the refusal message.
    ScriptedMessages scripted;
    open();
    const int result = run([&](CountingKlienciForm &chooser) {
        search(chooser, QStringLiteral("Иван"));
        EXPECT_TRUE(chooser.isVisible());
        // Exactly one message is shown and the chooser stays open.
        ASSERT_EQ(scripted.count(), 1);
        EXPECT_TRUE(scripted.last().text.startsWith(QStringLiteral("Pole <b>Podaj fragment nazwy lub NIP</b>")));
        EXPECT_EQ(chooser.focusWidget(), chooser.edSzukaj());
        pressKey(&chooser, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(KlienciFormTest, NoHitKeepsTheTextSelectedAndBeeps)
{
    open();
    const int result = run([](CountingKlienciForm &chooser) {
        search(chooser, QStringLiteral("OKAZICIEL"));
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(chooser.beeps, 1);
        EXPECT_EQ(chooser.Model()->rowCount(), 0);
        EXPECT_EQ(chooser.focusWidget(), chooser.edSzukaj());
        // The whole text stays selected, so the next typing replaces it.
        EXPECT_EQ(chooser.edSzukaj()->selectedText(), QStringLiteral("OKAZICIEL"));
        // "&Wybierz" with nothing listed takes nothing.
        chooser.btnWybierz()->click();
        EXPECT_TRUE(chooser.isVisible());
        pressKey(&chooser, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(KlienciFormTest, SeveralHitsGoToTheGridWhereEnterTakesTheFocusedRow)
{
    open();
    const int result = run([](CountingKlienciForm &chooser) {
        search(chooser, QStringLiteral("526"));
        // '526' hits the two active tax ids that start with it, kKowalski and kNowak.
        EXPECT_EQ(chooser.Model()->rowCount(), 2);
        // Several hits move focus to the grid and make Wybierz the default button, so Enter in the
        // grid takes the current row.
        EXPECT_EQ(chooser.focusWidget(), chooser.grdKlienci());
        EXPECT_TRUE(chooser.btnWybierz()->isDefault());
        // Down moves from the first row, kKowalski, to kNowak.
        pressKey(chooser.grdKlienci(), Qt::Key_Down);
        pressKey(chooser.grdKlienci(), Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form->Choice(), kNowak);
}

TEST_F(KlienciFormTest, EscCancels)
{
    open();
    EXPECT_EQ(run([](CountingKlienciForm &chooser) { pressKey(&chooser, Qt::Key_Escape); }), QDialog::Rejected);
    // A cancelled chooser leaves Choice() empty.
    EXPECT_EQ(form->Choice(), CustomerChoice());
}

} // namespace
