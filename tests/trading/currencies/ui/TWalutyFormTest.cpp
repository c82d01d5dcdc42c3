// The currency list window on the offscreen platform: its grid, the buttons
// that follow the focused row, and the main roads through its actions.
#include "trading/currencies/CurrencyTest.h"

#include "lib/widgets/BandedHeaderView.h"
#include "lib/base/IniFile.h"
#include "src/trading/currencies/ui/TNowaWalutaForm.h"
#include "src/trading/currencies/ui/TWalutyForm.h"
#include "src/trading/currencies/ui/WalutyGridModel.h"
#include "src/trading/currencies/ui/TWalutyNomiForm.h"
#include "support/CaptionFit.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryApplicationSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// The three symbols the fixture and its tests refer to.
const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");
const QString kGold = QStringLiteral("001");

// USD has been used and is flagged as deleted; EUR is an active currency and
// 001 a gold item.
class WalutyFormTest : public CurrencyTest {
protected:
    void SetUp() override
    {
        CurrencyTest::SetUp();
        // 001 is added as a gold item, so it falls under the second group.
        office.addCurrency(kGold, 3, true);
        book(kPreviousDay, kPurchase, kUsd, 10);
        // A purchase and a sale on the previous day make USD a used currency. Because of this,
        // deleting it later only flags it.
        book(kPreviousDay, kSale, kUsd, 10);
        // USD is flagged as deleted, with an end date, before the window loads its rows.
        exec("update WALUTY set USUNIETA = 1, DODNIA = '2024-03-01' where WALUTA = 'USD'");
        open();
    }

    // Builds the window and shows it. It is called again after data changes so the new rows are
    // loaded. The last callback returns no attachment while olderDatabase is empty, and the W10
    // import test relies on that.
    void open()
    {
        form = std::make_unique<TWalutyForm>(
            service, storage, [] { return kWorkDate; }, nullptr, [] { return kToday; },
            [this]() -> std::optional<db::Attachment> {
                if (!olderDatabase)
                    return std::nullopt;
                return olderDatabase->attach();
            });
        form->show();
    }

    WalutyGridModel &model() const { return *form->Model(); }
    // What the first column shows, row by row.
    QStringList firstColumn() const
    {
        QStringList texts;
        for (int row = 0; row < model().rowCount(); ++row)
            texts << model().index(row, 0).data().toString();
        return texts;
    }
    QModelIndex cell(const QString &currency, int column) const
    {
        // gridRowOf gives -1 for a symbol not in the grid, and the index built from it is then
        // invalid.
        return model().index(model().gridRowOf(currency), column);
    }

    TemporaryApplicationSupport folders;
    ScriptedMessages scripted;
    std::optional<TestDatabase> olderDatabase;
    // form is declared last, so it is destroyed before the folders, the scripted messages and the
    // older database.
    std::unique_ptr<TWalutyForm> form;
};

TEST_F(WalutyFormTest, ShowsTheCurrenciesGroupedByKindUnderTheirBands)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Waluty"));
    // Each kind heading comes before its members, and the members are in symbol order. Currencies
    // come before gold.
    EXPECT_EQ(firstColumn(), QStringList({"Rodzaj: Waluta", "EUR", "USD", "Rodzaj: Złoto dewizowe", "001"}));
    for (const int row : {0, 3}) {
        EXPECT_TRUE(model().isGroupRow(row));
        // Each heading row spans all kColumnCount columns.
        EXPECT_EQ(form->gdWaluty2View()->columnSpan(row, 0), WalutyGridModel::kColumnCount);
    }

    QStringList captions;
    for (int column = 0; column < model().columnCount(); ++column)
        captions << model().headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"Waluta", "Nazwa", "Kraj", "Mnożnik", "tablica", "ekran", "od dnia", "do dnia",
                                     "Tablica", "Ekran"}));
    auto *header = qobject_cast<BandedHeaderView *>(form->gdWaluty2View()->horizontalHeader());
    // qobject_cast gives null if the header is not banded. ASSERT stops the test before it
    // dereferences a null pointer.
    ASSERT_NE(header, nullptr);
    QStringList bands;
    for (const BandedHeaderView::Band &band : header->bands())
        bands << band.caption;
    EXPECT_EQ(bands, QStringList({"Dane podstawowe", "Kolejność", "Wykorzystanie", "Miejsca dziesiętne"}));
    // The end date lies in the third band, "Wykorzystanie", together with the start date.
    EXPECT_EQ(header->bandOfSection(WalutyGridModel::colDoDnia), 2);

    // The flagged currency is drawn in the deleted style.
    EXPECT_TRUE(cell(kUsd, WalutyGridModel::colNazwa).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_FALSE(cell(kEur, WalutyGridModel::colNazwa).data(Qt::FontRole).value<QFont>().strikeOut());

    EXPECT_EQ(form->btnDodaj()->text(), QStringLiteral("&Dodaj"));
    EXPECT_EQ(form->btnZmien()->text(), QStringLiteral("&Zmień"));
    EXPECT_EQ(form->btnUsun()->text(), QStringLiteral("&Usuń"));
    EXPECT_EQ(form->btnPrzywroc()->text(), QStringLiteral("&Przywróć"));
    EXPECT_EQ(form->btnNominaly()->text(), QStringLiteral("&Nominały"));
    EXPECT_EQ(form->btnImport()->text(), QStringLiteral("Import"));
    QStringList imports;
    for (const QAction *action : form->btnImport()->menu()->actions())
        imports << action->text();
    EXPECT_EQ(imports, QStringList({"Import z NBP", "Import z W10"}));
}

TEST_F(WalutyFormTest, OnlyTheDecimalsCanBeEditedAndEachEditIsPostedAtOnce)
{
    for (int column = 0; column < WalutyGridModel::kColumnCount; ++column) {
        // Only the board and screen decimals are editable, and only on currency rows. Row 0 is a
        // heading, so even its decimals cell is locked.
        const bool editable = column == WalutyGridModel::colDpt || column == WalutyGridModel::colDpe;
        EXPECT_EQ(bool(model().flags(cell(kEur, column)) & Qt::ItemIsEditable), editable) << column;
    }
    EXPECT_FALSE(model().flags(model().index(0, WalutyGridModel::colDpe)) & Qt::ItemIsEditable);

    EXPECT_TRUE(model().setData(cell(kEur, WalutyGridModel::colDpt), 0));
    EXPECT_TRUE(model().setData(cell(kEur, WalutyGridModel::colDpe), 6));
    // The accepted range is 0 to 6. Both 7 and -1 are refused.
    EXPECT_FALSE(model().setData(cell(kEur, WalutyGridModel::colDpe), 7));
    EXPECT_FALSE(model().setData(cell(kEur, WalutyGridModel::colDpe), -1));
    // The stored DPT and DPE already hold the new values, with no save step between.
    EXPECT_EQ(column("DPT", kEur), QVariant(0));
    EXPECT_EQ(column("DPE", kEur), QVariant(6));
    EXPECT_EQ(cell(kEur, WalutyGridModel::colDpe).data(), QVariant(6));

    // Through the cell editor: the buttons that follow the row are off meanwhile.
    form->FocusCurrency(kEur);
    ASSERT_TRUE(form->btnNominaly()->isEnabled());
    form->gdWaluty2View()->edit(cell(kEur, WalutyGridModel::colDpt));
    auto *editor = form->gdWaluty2View()->findChild<QSpinBox *>(QStringLiteral("edDecimals"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maximum(), 6);
    // While the cell editor is open, the row-following buttons are off. Nominały is the one
    // watched here.
    EXPECT_FALSE(form->btnNominaly()->isEnabled());
    editor->setValue(3);
    pressKey(editor, Qt::Key_Return);
    // The delegate commits and closes the editor through the event queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(column("DPT", kEur), QVariant(3));
    EXPECT_TRUE(form->btnNominaly()->isEnabled());
}

TEST_F(WalutyFormTest, RestoreAndNominalsFollowTheFocusedRow)
{
    // A row flagged neither as a currency nor as gold has no denominations.
    const QString unflagged = QStringLiteral("XAG");
    office.addCurrency(unflagged, 4);
    exec("update WALUTY set GOLD = null where WALUTA = 'XAG'");
    // The window is reopened so it loads XAG.
    open();
    const struct {
        QString currency;
        bool restore;
        bool nominals;
    } cases[] = {
        {kEur, false, true},
        {kUsd, true, true},
        {kGold, false, false},
        {unflagged, false, false},
    };
    for (const auto &c : cases) {
        form->FocusCurrency(c.currency);
        EXPECT_EQ(form->FocusedCurrency(), c.currency);
        EXPECT_EQ(form->btnPrzywroc()->isEnabled(), c.restore) << c.currency.toStdString();
        EXPECT_EQ(form->btnNominaly()->isEnabled(), c.nominals) << c.currency.toStdString();
    }
    // Focusing a heading row gives no current currency and turns both buttons off.
    form->gdWaluty2View()->setCurrentIndex(model().index(0, 0));
    EXPECT_EQ(form->FocusedCurrency(), QString());
    EXPECT_FALSE(form->btnPrzywroc()->isEnabled());
    EXPECT_FALSE(form->btnNominaly()->isEnabled());
}

TEST_F(WalutyFormTest, AddTakesTheNewCurrencyFromTheDialogAndFocusesIt)
{
    withModalWindow(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<TNowaWalutaForm *>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->InsertMode());
            EXPECT_EQ(dialog->edMult()->currentIndex(), 0);
            dialog->edWal()->setText(QStringLiteral("CHF"));
            dialog->edNazwa()->setText(QStringLiteral("Frank"));
            // Index 3 is "1 000", and the check below finds a stored multiplier of 1000.
            dialog->edMult()->setCurrentIndex(3);
            dialog->btnZapisz()->click();
        },
        [&] {
            // The click opens the dialog modally, so the first callback runs inside it. The 0
            // returned is not used.
            form->btnDodaj()->click();
            return 0;
        });

    EXPECT_EQ(column("MNOZNIK", QStringLiteral("CHF")), QVariant(1000));
    // A new currency starts from the working date, not the calendar date.
    EXPECT_EQ(column("ODDNIA", QStringLiteral("CHF")), QVariant(kWorkDate));
    EXPECT_EQ(form->FocusedCurrency(), QStringLiteral("CHF"));
    // CHF sorts in among the currencies ahead of EUR.
    EXPECT_EQ(firstColumn().mid(0, 4), QStringList({"Rodzaj: Waluta", "CHF", "EUR", "USD"}));
}

TEST_F(WalutyFormTest, AnExistingSymbolKeepsTheDialogOpen)
{
    withModalWindow(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<TNowaWalutaForm *>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->edWal()->setText(QStringLiteral("PLN"));
            dialog->edNazwa()->setText(QStringLiteral("Złoty"));
            dialog->btnZapisz()->click();
            EXPECT_TRUE(dialog->isVisible());
            // PLN is refused as existing, and the dialog stays open with focus on the name. After
            // Anuluj, the check below still finds a single PLN row.
            EXPECT_EQ(scripted.last().text, QStringLiteral("Taki towar już istnieje !"));
            EXPECT_EQ(dialog->focusWidget(), dialog->edNazwa());
            dialog->btnAnuluj()->click();
        },
        [&] {
            form->AddClick();
            return 0;
        });
    EXPECT_EQ(currencyRows(QStringLiteral("PLN")), 1);
}

TEST_F(WalutyFormTest, ChangeShowsTheFocusedCurrencyWithItsSymbolLocked)
{
    form->FocusCurrency(kEur);
    withModalWindow(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<TNowaWalutaForm *>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->InsertMode());
            EXPECT_EQ(dialog->edWal()->text(), kEur);
            EXPECT_FALSE(dialog->edWal()->isEnabled());
            EXPECT_FALSE(dialog->cbGold()->isEnabled());
            dialog->edNazwa()->setText(QStringLiteral("Euro"));
            dialog->btnZapisz()->click();
        },
        [&] {
            // A double-click on a row opens the same dialog in edit mode for the currency of that
            // row.
            emit form->gdWaluty2View()->doubleClicked(cell(kEur, WalutyGridModel::colNazwa));
            return 0;
        });
    EXPECT_EQ(column("NAZWA", kEur), QVariant(QStringLiteral("Euro")));
    // The new name reaches both the database and the grid cell, and focus stays on EUR.
    EXPECT_EQ(cell(kEur, WalutyGridModel::colNazwa).data(), QVariant(QStringLiteral("Euro")));
    EXPECT_EQ(form->FocusedCurrency(), kEur);
}

TEST_F(WalutyFormTest, DeleteThenRestore)
{
    // EUR was never used: it goes.
    form->FocusCurrency(kEur);
    // Each confirming click needs its own scripted "yes".
    scripted.answer(kMrYes);
    form->btnUsun()->click();
    EXPECT_EQ(currencyRows(kEur), 0);
    // EUR also leaves the grid, so gridRowOf now gives -1.
    EXPECT_EQ(model().gridRowOf(kEur), -1);

    // USD comes back from the working date on.
    form->FocusCurrency(kUsd);
    scripted.answer(kMrYes);
    form->btnPrzywroc()->click();
    EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz przywrócić walutę ?"));
    EXPECT_EQ(column("USUNIETA", kUsd), QVariant(0));
    // ODDNIA is set to the working date and the strike-out style disappears.
    EXPECT_EQ(column("ODDNIA", kUsd), QVariant(kWorkDate));
    EXPECT_FALSE(cell(kUsd, WalutyGridModel::colNazwa).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_FALSE(form->btnPrzywroc()->isEnabled());

    // Used: only flagged, as of the calendar date.
    scripted.answer(kMrYes);
    form->btnUsun()->click();
    EXPECT_EQ(column("USUNIETA", kUsd), QVariant(1));
    // The end date is the calendar date, while restore used the working date.
    EXPECT_EQ(column("DODNIA", kUsd), QVariant(kToday));
    EXPECT_TRUE(form->btnPrzywroc()->isEnabled());
}

TEST_F(WalutyFormTest, NominalsOpenForTheFocusedCurrency)
{
    form->FocusCurrency(kEur);
    QString shown;
    withModalWindow(
        [&](QWidget *window) {
            auto *nominals = qobject_cast<TWalutyNomiForm *>(window);
            ASSERT_NE(nominals, nullptr);
            // The denominations window is asked which currency it shows.
            shown = nominals->Currency();
            nominals->btnPrzerwij()->click();
        },
        [&] {
            form->btnNominaly()->click();
            return 0;
        });
    EXPECT_EQ(shown, kEur);
}

TEST_F(WalutyFormTest, TheWindowAndItsDialogsShowTheirCaptionsWhole)
{
    // Opened narrower than its grid, the window widens as far as the screen allows.
    form->hide();
    // The window is shrunk to 500×400 below its grid width. processEvents lets the widening run
    // before the captions are measured.
    form->resize(500, 400);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(CaptionsCutShort(*form), QStringList());
    form->FocusCurrency(kEur);
    // The captions of each dialog these buttons open are checked, and the dialog is then closed.
    for (QPushButton *button : {form->btnDodaj(), form->btnZmien(), form->btnNominaly()}) {
        SCOPED_TRACE(button->text().toStdString());
        QStringList cut;
        withModalWindow(
            [&](QWidget *dialog) {
                QCoreApplication::processEvents();
                cut = CaptionsCutShort(*dialog);
                dialog->close();
            },
            [&] {
                button->click();
                return 0;
            });
        EXPECT_EQ(cut, QStringList());
    }
}

TEST_F(WalutyFormTest, ImportFromW10AddsTheMissingCurrencies)
{
    olderDatabase.emplace();
    // The older database holds CHF, which the current one lacks.
    executeCommitted(olderDatabase->attach(),
                     "insert into WALUTY (WALUTA, NAZWA, ODDNIA, USUNIETA, GOLD) values ('CHF', 'Frank', '2010-01-01', 0, 'N')");
    form->FocusCurrency(kEur);
    form->actImportW10()->trigger();
    EXPECT_EQ(column("NAZWA", QStringLiteral("CHF")), QVariant(QStringLiteral("Frank")));
    EXPECT_GE(model().gridRowOf(QStringLiteral("CHF")), 0);
    // Import adds CHF to the grid but leaves focus on EUR.
    EXPECT_EQ(form->FocusedCurrency(), kEur);

    // Nothing happens when no connection is made.
    olderDatabase.reset();
    // With olderDatabase empty, the callback from open() returns no attachment. The test expects
    // neither import to show any message.
    form->actImportW10()->trigger();
    form->actImportNBP()->trigger();
    EXPECT_EQ(scripted.count(), 0);
}

TEST_F(WalutyFormTest, KeepsItsGridLayout)
{
    const QString iniFile = form->GetIniFileName();
    form->gdWaluty2View()->horizontalHeader()->resizeSection(WalutyGridModel::colNazwa, 213);
    // Destroying the window leaves a Header entry in its ini file, and reopening restores the
    // 213-pixel width from it.
    form.reset();
    ASSERT_TRUE(QFile::exists(iniFile));
    EXPECT_FALSE(IniFile(iniFile).readString(QStringLiteral("gdWaluty2View"), QStringLiteral("Header")).isEmpty());

    open();
    EXPECT_EQ(form->gdWaluty2View()->horizontalHeader()->sectionSize(WalutyGridModel::colNazwa), 213);
}

} // namespace
