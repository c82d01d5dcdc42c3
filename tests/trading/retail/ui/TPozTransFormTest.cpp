// The line dialog and the flag picker on the offscreen platform, driven by
// keys: a currency picked, a quantity typed, Enter through to "Gotowe"; Esc
// cancels; a refusal keeps the dialog open with the focus on the field.
#include "trading/retail/LineEntryTest.h"

#include "src/core/settings/TIniOptions.h"
#include "src/trading/retail/ui/TPozTransForm.h"
#include "src/trading/retail/ui/TWyborWalutyForm.h"
#include "support/ModalScript.h"
#include "support/CaptionFit.h"
#include "support/ModalWindows.h"
#include "support/ScopedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {


// Fixture for the line dialog. It pays in 10000 and buys 100 EUR for 430, so the EUR stock is 100
// at an average of 4.3. makeForm builds a TPozTransForm over lines, whose appended list the tests
// read after an accept.
class PozTransFormTest : public LineEntryTest {
protected:
    void SetUp() override
    {
        LineEntryTest::SetUp();
        payIn(1, "10000");
        buy(1, "EUR", "100", "430");
        ini.SetFileName(appDir.filePath(QStringLiteral("client-settings.ini")));
    }

    std::unique_ptr<TPozTransForm> makeForm(trading::LineKind kind)
    {
        // The callback passed after lines answers 1 for any amount, and the ini lets the dialog
        // store its options in the test file.
        auto form = std::make_unique<TPozTransForm>(service, params, lines, [](Money) { return quint8(1); }, &ini);
        // SetKind decides the title: Kupno for a purchase, Sprzedaż for a sale.
        form->SetKind(kind);
        return form;
    }

    ScopedRegionalSettings regional;
    // Captures the dialog's message boxes so the tests can read their text and count them.
    ScriptedMessages scripted;
    core::TIniOptions ini;
};

TEST_F(PozTransFormTest, APurchaseByKeysEnterInThePriceAccepts)
{
    const auto form = makeForm(trading::LineKind::Purchase);
    EXPECT_EQ(form->panTitle()->text(), QStringLiteral("Kupno"));
    EXPECT_FALSE(form->lciByNumber()->isVisibleTo(form.get()));
    // Six currencies are offered and none is selected at first, so the value shows 0,00.
    EXPECT_EQ(form->lbxWal()->count(), 6);
    EXPECT_EQ(form->lbxWal()->currentIndex(), -1);
    EXPECT_EQ(form->lbWart()->text(), QStringLiteral("0,00"));
    const int result = withModalWindow(
        [&](QWidget *window) {
            EXPECT_EQ(window->focusWidget(), form->lbxWal());
            pressKey(window, Qt::Key_Down); // EUR, the first
            EXPECT_EQ(form->lbWALUTA()->text(), QStringLiteral("EUR"));
            EXPECT_EQ(form->lbCena()->text(), QStringLiteral("Cena za 1 szt."));
            pressKey(window, Qt::Key_Return);
            EXPECT_EQ(window->focusWidget(), form->edIle());
            typeText(window, QStringLiteral("1234,5"));
            // The value updates as the quantity is typed: 1234.5 × 4.30 = 5,308.35.
            EXPECT_EQ(form->lbWart()->text(), QStringLiteral("5,308.35"));
            pressKey(window, Qt::Key_Return);
            EXPECT_EQ(window->focusWidget(), form->edCena());
            // Enter in the price field accepts the dialog and appends one line at the proposed
            // 4.3.
            pressKey(window, Qt::Key_Return);
        },
        [&] { return form->exec(); });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(lines.appended.size(), 1u);
    EXPECT_EQ(lines.appended[0].currency, QStringLiteral("EUR"));
    EXPECT_EQ(lines.appended[0].quantity, amount("1234.5"));
    EXPECT_DOUBLE_EQ(lines.appended[0].unitPrice, 4.3);
    EXPECT_EQ(scripted.count(), 0);
}

TEST_F(PozTransFormTest, EscCancelsAndAddsNothing)
{
    const auto form = makeForm(trading::LineKind::Sale);
    EXPECT_EQ(form->panTitle()->text(), QStringLiteral("Sprzedaż"));
    const int result = withModalWindow(
        [&](QWidget *window) {
            pressKey(window, Qt::Key_Down);
            pressKey(window, Qt::Key_Return);
            typeText(window, QStringLiteral("5"));
            // Esc ends the dialog Rejected even with a currency and a quantity filled in, and
            // nothing is appended.
            pressKey(window, Qt::Key_Escape);
        },
        [&] { return form->exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(lines.appended.empty());
}

TEST_F(PozTransFormTest, ARefusalKeepsTheDialogOpenWithTheFocusOnTheField)
{
    const auto form = makeForm(trading::LineKind::Sale);
    const int result = withModalWindow(
        [&](QWidget *window) {
            // OK with no currency is refused and the focus goes back to the list; each later
            // refusal sends the focus to the field at fault.
            form->btnOK()->click();
            EXPECT_EQ(scripted.last().text, QStringLiteral("Musisz wybrać walutę."));
            EXPECT_EQ(window->focusWidget(), form->lbxWal());
            form->lbxWal()->setCurrentIndex(0);
            form->btnOK()->click();
            EXPECT_EQ(scripted.last().text, QStringLiteral("Musisz wprowadzić poprawną ilość."));
            EXPECT_EQ(window->focusWidget(), form->edIle());
            form->edIle()->setText(QStringLiteral("101"));
            form->btnOK()->click();
            // 101 is one over the EUR stock of 100, and after the refusal the dialog is still
            // visible.
            EXPECT_EQ(scripted.last().text, QStringLiteral("Brak wystarczającej ilości waluty."));
            EXPECT_TRUE(window->isVisible());
            form->edCena()->setText(QStringLiteral("9"));
            form->btnOK()->click();
            // A price of 9 is refused as well. The price field gets the focus with its text
            // selected, ready to be typed over, which makes four messages in all.
            EXPECT_EQ(window->focusWidget(), form->edCena());
            EXPECT_EQ(form->edCena()->selectedText(), QStringLiteral("9"));
            pressKey(window, Qt::Key_Escape);
        },
        [&] { return form->exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(scripted.count(), 4);
}

TEST_F(PozTransFormTest, TheChosenCurrencyShapesTheFields)
{
    const auto form = makeForm(trading::LineKind::Sale);
    form->SelectCurrency(form->lbxWal()->findText(QStringLiteral("HUF")));
    EXPECT_EQ(form->lbCena()->text(), QStringLiteral("Cena za 100 szt."));
    // HUF is priced per 100 pieces, so 1000 pieces at 1,12 are worth 11.20.
    EXPECT_EQ(form->edCena()->text(), QStringLiteral("1,12"));
    EXPECT_EQ(form->lciImage()->text(), QStringLiteral("Waluta:"));
    form->edIle()->setText(QStringLiteral("1000"));
    EXPECT_EQ(form->lbWart()->text(), QStringLiteral("11.20"));

    form->SelectCurrency(form->lbxWal()->findText(QStringLiteral("XAU")));
    EXPECT_EQ(form->lbxWal()->currentText(), QStringLiteral("XAU"));
    EXPECT_EQ(form->lciImage()->text(), QStringLiteral("Złoto:"));
    // The quantity of 1000 carries over to gold and is worth 9,100,000.00, that is 9,100 a piece.
    EXPECT_EQ(form->lbWart()->text(), QStringLiteral("9,100,000.00"));
    form->edIle()->clear();
    form->edIle()->setFocus();
    typeText(form.get(), QStringLiteral("2,5")); // gold takes whole pieces
    // The comma is dropped, leaving 25.
    EXPECT_EQ(form->edIle()->text(), QStringLiteral("25"));

    form->SelectCurrency(form->lbxWal()->findText(QStringLiteral("EUR")));
    form->edIle()->setText(QStringLiteral("2,5"));
    // For EUR the same text parses as 2.5 pieces.
    EXPECT_EQ(form->Quantity(), amount("2.5"));
    // Delete empties the whole field, not one character, and the value falls to 0.00.
    pressKey(form->edIle(), Qt::Key_Delete);
    EXPECT_EQ(form->edIle()->text(), QString());
    EXPECT_EQ(form->lbWart()->text(), QStringLiteral("0.00"));
}

TEST_F(PozTransFormTest, TheFieldsKeepTheirWidthWhateverCurrencyIsChosen)
{
    const auto form = makeForm(trading::LineKind::Purchase);
    withModalWindow(
        [&](QWidget *window) {
            for (int index = 0; index < form->lbxWal()->count(); ++index) {
                form->lbxWal()->setCurrentIndex(index);
                // Lets the layout settle after the change before the widths are read.
                QApplication::processEvents();
                SCOPED_TRACE(form->lbNazwa()->text().toStdString());
                for (const QWidget *field : std::initializer_list<const QWidget *>{form->lbxWal(), form->edIle(), form->edCena()})
                    EXPECT_GE(field->width(), field->sizeHint().width()) << field->objectName().toStdString();
                EXPECT_EQ(CaptionsCutShort(*window), QStringList());
            }
            // Closing the window ends exec, so withModalWindow returns.
            window->close();
        },
        [&] { return form->exec(); });
}

TEST_F(PozTransFormTest, ThePriceFieldFollowsTheRateChangeSettings)
{
    // Each pass allows the rate change for one kind only, so the price field is enabled in exactly
    // one of the two dialogs.
    for (const bool allowed : {true, false}) {
        params.SetAllowBuyRateChange(allowed);
        params.SetAllowSellRateChange(!allowed);
        EXPECT_EQ(makeForm(trading::LineKind::Purchase)->edCena()->isEnabled(), allowed);
        EXPECT_EQ(makeForm(trading::LineKind::Sale)->edCena()->isEnabled(), !allowed);
    }
}

TEST_F(PozTransFormTest, TheTableNumberPicksTheCurrencyAndAnUnknownOneChangesNothing)
{
    params.Param(core::param::kSelectCurrencyByNumber).SetAsBoolean(true);
    const auto form = makeForm(trading::LineKind::Purchase);
    EXPECT_TRUE(form->lciByNumber()->isVisibleTo(form.get()));
    const int result = withModalWindow(
        [&](QWidget *window) {
            // With the setting on, the dialog opens with the focus in the number field.
            EXPECT_EQ(window->focusWidget(), form->edWyborNum());
            typeText(window, QStringLiteral("99"));
            pressKey(window, Qt::Key_Return);
            // 99 matches no table number, so nothing is chosen.
            EXPECT_EQ(form->Checks().Chosen(), nullptr);
            form->edWyborNum()->setFocus();
            form->edWyborNum()->setText(QStringLiteral("3"));
            pressKey(window, Qt::Key_Return);
            // Number 3 picks HUF and sends the focus to the list.
            EXPECT_EQ(form->lbWALUTA()->text(), QStringLiteral("HUF"));
            EXPECT_EQ(form->lbxWal()->currentText(), QStringLiteral("HUF"));
            EXPECT_EQ(window->focusWidget(), form->lbxWal());
            pressKey(window, Qt::Key_Escape);
        },
        [&] { return form->exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(PozTransFormTest, ShowMoreShowsTheStockAndIsRemembered)
{
    {
        // The form is destroyed at the end of this block, before the ini file is read back.
        const auto form = makeForm(trading::LineKind::Sale);
        EXPECT_FALSE(form->cbShowMore()->isChecked());
        EXPECT_FALSE(form->lgMore()->isVisibleTo(form.get()));
        form->cbShowMore()->setChecked(true);
        EXPECT_TRUE(form->lgMore()->isVisibleTo(form.get()));
        form->SelectCurrency(form->lbxWal()->findText(QStringLiteral("EUR")));
        // The extra panel shows the stock, the bought and sold amounts, and the average rate, 430
        // / 100 = 4,3.
        EXPECT_EQ(form->edBZ()->text(), QStringLiteral("100,00"));
        EXPECT_EQ(form->edZAK()->text(), QStringLiteral("100,00"));
        EXPECT_EQ(form->edSPR()->text(), QStringLiteral("0,00"));
        EXPECT_EQ(form->edKursSr()->text(), QStringLiteral("4,3"));
    }
    core::TIniOptions stored;
    stored.LoadFromFile(ini.FileName());
    // The ticked box was written to the file, and a new dialog starts with it ticked.
    EXPECT_TRUE(stored.ShowMore);
    EXPECT_TRUE(makeForm(trading::LineKind::Sale)->cbShowMore()->isChecked());
}

TEST_F(PozTransFormTest, ThePickerReturnsTheSelectedCurrency)
{
    std::vector<TKurs> currencies(2);
    currencies[0].currency = QStringLiteral("EUR");
    currencies[1].currency = QStringLiteral("USD");
    TWyborWalutyForm picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Wybierz walutę"));
    picker.SetCurrencies(currencies);
    // SetCurrencies selects the first entry.
    EXPECT_EQ(picker.SelectedIndex(), 0);
    const int result = withModalWindow(
        [&](QWidget *window) {
            EXPECT_EQ(window->focusWidget(), picker.lvKursy());
            // Right moves to the next flag, USD.
            pressKey(window, Qt::Key_Right);
            picker.btnOK()->click();
        },
        [&] { return picker.exec(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(picker.SelectedIndex(), 1);

    EXPECT_EQ(withModalWindow([&](QWidget *window) { pressKey(window, Qt::Key_Escape); }, [&] { return picker.exec(); }),
              QDialog::Rejected);
    // With no currencies, OK does not accept, and the picker ends Rejected.
    picker.SetCurrencies({});
    EXPECT_EQ(withModalWindow([&](QWidget *) { picker.btnOK()->click(); }, [&] { return picker.exec(); }),
              QDialog::Rejected);
}

TEST_F(PozTransFormTest, ThePickersChoiceBecomesTheLinesCurrency)
{
    const auto form = makeForm(trading::LineKind::Purchase);
    form->SelectCurrency(0);
    const int result = withModalWindow(
        [&](QWidget *window) {
            withModalWindow(
                [&](QWidget *picker) {
                    auto *list = picker->findChild<QListWidget *>(QStringLiteral("lvKursy"));
                    // The last row is XAU; the first push button found accepts that choice.
                    list->setCurrentRow(list->count() - 1);
                    picker->findChild<QPushButton *>()->click();
                },
                [&] {
                    // ShowPicker runs the picker modally inside the dialog; its own result is not
                    // used, and the lambda returns 0.
                    form->ShowPicker();
                    return 0;
                });
            // The picker's choice becomes the dialog's currency.
            EXPECT_EQ(form->lbWALUTA()->text(), QStringLiteral("XAU"));
            pressKey(window, Qt::Key_Escape);
        },
        [&] { return form->exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
}

} // namespace

namespace {

TEST_F(PozTransFormTest, WithSetting138EnteringTheListOpensThePicker)
{
    params.Param(core::param::kSelectCurrencyFromList).SetAsBoolean(true);
    const auto form = makeForm(trading::LineKind::Sale);
    bool pickerShown = false;
    QString chosen;
    // The picker comes up as soon as the dialog shows with its focus in the list.
    const int result = withModalWindow(
        [&](QWidget *picker) {
            // The first modal window seen is the picker, opened as soon as the dialog shows.
            pickerShown = picker->objectName() == QStringLiteral("TWyborWalutyForm");
            pressKey(picker, Qt::Key_Right); // the flags run in rows
            picker->findChild<QPushButton *>()->click();
            // Deferred until the picker has closed and the dialog's loop runs again, so the label
            // already holds the chosen currency.
            QTimer::singleShot(0, form.get(), [&] {
                chosen = form->lbWALUTA()->text();
                pressKey(form.get(), Qt::Key_Escape);
            });
        },
        [&] { return form->exec(); });
    EXPECT_EQ(chosen, QStringLiteral("USD"));
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(PozTransFormTest, WithSetting138TheWindowComingBackDoesNotOpenThePickerAgain)
{
    params.Param(core::param::kSelectCurrencyFromList).SetAsBoolean(true);
    const auto form = makeForm(trading::LineKind::Purchase);
    int pickers = 0;
    ModalScript script;
    script.on<TWyborWalutyForm>([&](QWidget *picker) {
              ++pickers;
              pressKey(picker, Qt::Key_Escape);
          })
        .on<TPozTransForm>([&](QWidget *dialog) {
            // What the list gets when the cashier switches back to this window.
            QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            // A focus-in with this reason, as when switching back, must not open the picker again;
            // the dialog stays the active modal widget.
            QApplication::sendEvent(form->lbxWal(), &back);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            pressKey(dialog, Qt::Key_Escape);
        });
    EXPECT_EQ(script.run([&] { return form->exec(); }), QDialog::Rejected);
    // Only the opening focus brought up a picker.
    EXPECT_EQ(pickers, 1);
}

} // namespace
