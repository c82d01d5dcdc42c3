// The denominations window: adding and deleting in one open transaction that
// "F8 Zapisz" keeps and "ESC Przerwij" drops.
#include "trading/currencies/CurrencyTest.h"

#include "lib/widgets/GridViewSetup.h"
#include "src/trading/currencies/ui/TWalutyNomiForm.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// The currency whose denominations the window opens on.
const QString kEur = QStringLiteral("EUR");

// Counts the beeps instead of sounding them.
class CountingNomiForm : public TWalutyNomiForm {
public:
    using TWalutyNomiForm::TWalutyNomiForm;
    // The number of refused additions, since a refusal beeps instead of showing a window.
    int beeps = 0;

protected:
    // Counts the beep instead of sounding it.
    void Beep() override { ++beeps; }
};

class WalutyNomiFormTest : public CurrencyTest {
protected:
    void SetUp() override
    {
        CurrencyTest::SetUp();
        // EUR has a note of 10 and a coin of 0.5. BILON is 0 for a note and 1 for a coin.
        exec("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 10)");
        exec("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 1, 0.5)");
        // USD's note lets the tests prove that work on EUR leaves other currencies alone.
        exec("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 1)");
        form.SetCurrency(kEur);
        form.show();
    }

    // The committed denominations of a currency as "kind:face value".
    QStringList stored(const QString &currency)
    {
        QStringList rows;
        // A read-only transaction on the test's own attachment sees only committed rows. Rows are
        // ordered by kind, then by value, and shown with two decimals; for example "1:0.50" is the
        // coin of 0.5.
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement q = attachment.prepare(
            tx, QStringLiteral("select BILON, NOMINAL from WALUTY_NOMINALY where WALUTA = :W order by BILON, NOMINAL"));
        db::ResultSet cursor = q.set(QStringLiteral("W"), currency).open(tx);
        while (cursor.next())
            rows << QStringLiteral("%1:%2").arg(cursor.row().value(0).toInt()).arg(cursor.row().value(1).value<Money>().toString(2));
        return rows;
    }
    // What the grid shows, row by row.
    QStringList shown() const
    {
        QStringList rows;
        const QAbstractItemModel *model = form.gdNominaly()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + QLatin1Char(' ') + model->index(row, 1).data().toString();
        return rows;
    }
    void add(const char *value, bool coin)
    {
        form.edNominal()->setText(QString::fromLatin1(value));
        form.cbBilon()->setChecked(coin);
        // Types the value, sets the coin box and clicks Dodaj, the same path a user would take.
        form.btnDodaj()->click();
    }

    ScriptedMessages scripted;
    // scripted is built before the form, so messages are recorded from the first one.
    CountingNomiForm form{service};
};

TEST_F(WalutyNomiFormTest, ShowsTheCurrencysNotesAndCoins)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lista nominałów"));
    QStringList labels;
    for (const QLabel *label : form.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Nominały dla waluty:")));
    EXPECT_EQ(form.lbCurrency()->text(), kEur);
    EXPECT_EQ(form.Currency(), kEur);
    EXPECT_EQ(shown(), QStringList({"banknot 10.00", "bilon 0.50"}));
    EXPECT_EQ(form.gdNominaly()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nominał"));
    // The text shown when the grid is empty.
    EXPECT_EQ(GridEmptyText(*form.gdNominaly()), QStringLiteral("<brak infromacji>"));

    EXPECT_EQ(form.gbDodaj()->title(), QStringLiteral("Dodaj"));
    EXPECT_EQ(form.cbBilon()->text(), QStringLiteral("&Bilon"));
    EXPECT_EQ(form.btnDodaj()->text(), QStringLiteral("Dodaj"));
    EXPECT_EQ(form.btnUsun()->text(), QStringLiteral("&Usuń"));
    EXPECT_EQ(form.btnUsun()->toolTip(), QStringLiteral("Usuwa podświetlony nominał"));
    EXPECT_EQ(form.actUsun()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(form.btnZapisz()->text(), QStringLiteral("F8 Zapisz"));
    EXPECT_EQ(form.actZapisz()->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(form.btnPrzerwij()->text(), QStringLiteral("ESC Przerwij"));

    // CHF has no denominations, so switching to it empties the grid.
    form.SetCurrency(QStringLiteral("CHF"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(WalutyNomiFormTest, AddTakesAFaceValueOfAtLeastOneHundredth)
{
    const struct {
        const char *typed;
        bool coin;
        bool taken;
    } cases[] = {
        {"", false, false},       {"   ", false, false}, {"0.001", true, false}, {"0", false, false},
        {"0.01", true, true},     {"1000", false, true}, {"2,5", true, true},
    };
    for (const auto &c : cases) {
        const int beeps = form.beeps;
        const int rows = form.Rows().rowCount();
        add(c.typed, c.coin);
        EXPECT_EQ(form.beeps, beeps + (c.taken ? 0 : 1)) << c.typed;
        EXPECT_EQ(form.Rows().rowCount(), rows + (c.taken ? 1 : 0)) << c.typed;
        if (c.taken) {
            // After an addition is accepted, the field is cleared and keeps focus for the next
            // value.
            EXPECT_TRUE(form.edNominal()->text().isEmpty());
            EXPECT_EQ(form.focusWidget(), form.edNominal());
        }
    }
    // Refusals only beep; none of them opens a message window.
    EXPECT_EQ(scripted.count(), 0);
    // mid(2) skips the two rows from SetUp. New rows follow in the order they were added, and 1000
    // shows as "1,000.00".
    EXPECT_EQ(shown().mid(2), QStringList({"bilon 0.01", "banknot 1,000.00", "bilon 2.50"}));
}

TEST_F(WalutyNomiFormTest, ADuplicateIsRefusedAndTheWorkGoesOn)
{
    add("10", true); // the coin of 10 is new beside the note of 10
    add("10", false);
    EXPECT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Sprawdź czy taki nominał już istnieje !"));
    EXPECT_EQ(scripted.last().type, MsgDlgType::Error);
    // The refusal offers only Cancel, and the row count stays at 3: two from SetUp plus the coin
    // of 10.
    EXPECT_EQ(scripted.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
    EXPECT_EQ(form.Rows().rowCount(), 3);

    add("20", false);
    form.actZapisz()->trigger();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Work goes on after the refusal: F8 commits the coin of 10 and the note of 20 together.
    EXPECT_EQ(stored(kEur), QStringList({"0:10.00", "0:20.00", "1:0.50", "1:10.00"}));
}

TEST_F(WalutyNomiFormTest, F8KeepsTheAdditionsAndDeletions)
{
    add("50", false);
    // Row 0 is the note of 10, which actUsun then deletes.
    form.gdNominaly()->setCurrentIndex(form.gdNominaly()->model()->index(0, 0));
    form.actUsun()->trigger();
    // The note of 50 is added after the coin of 0.5.
    EXPECT_EQ(shown(), QStringList({"bilon 0.50", "banknot 50.00"}));
    // Nothing is committed before F8.
    EXPECT_EQ(stored(kEur), QStringList({"0:10.00", "1:0.50"}));

    form.hide();
    // Zapisz is pressed inside exec(), which returns Accepted.
    const int result = withModalWindow([&](QWidget *) { form.btnZapisz()->click(); }, [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(stored(kEur), QStringList({"0:50.00", "1:0.50"}));
    // The commit changes only EUR's rows.
    EXPECT_EQ(stored(QStringLiteral("USD")), QStringList({"0:1.00"}));
}

TEST_F(WalutyNomiFormTest, EscDropsTheAdditionsAndDeletions)
{
    add("50", false);
    form.gdNominaly()->setCurrentIndex(form.gdNominaly()->model()->index(0, 0));
    form.btnUsun()->click();
    form.hide();
    // Escape rejects the dialog, and both the addition and the deletion disappear from storage.
    const int result = withModalWindow([&](QWidget *window) { pressKey(window, Qt::Key_Escape); },
                                       [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(stored(kEur), QStringList({"0:10.00", "1:0.50"}));
}

TEST_F(WalutyNomiFormTest, AnotherCurrencyDropsWhatTheFirstLeftOpen)
{
    add("50", false);
    // Switching to USD drops the uncommitted note of 50 for EUR. SaveClick then commits only USD's
    // note of 5.
    form.SetCurrency(QStringLiteral("USD"));
    add("5", false);
    form.SaveClick();
    EXPECT_EQ(stored(kEur), QStringList({"0:10.00", "1:0.50"}));
    EXPECT_EQ(stored(QStringLiteral("USD")), QStringList({"0:1.00", "0:5.00"}));
}

} // namespace
