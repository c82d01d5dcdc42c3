// The edit dialog "Nowa waluta": its fields, the checks of "&Zapisz" in their
// order, and the keyboard.
#include "trading/currencies/FakeStorage.h"

#include "lib/base/Exceptions.h"
#include "src/trading/currencies/ui/TNowaWalutaForm.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::trading;

namespace {

// Each test gets a fresh dialog over a fake storage that knows EUR and PLN. The error windows the
// dialog raises are recorded in scripted, and the tests read its count and last entry.
class NowaWalutaFormTest : public ::testing::Test {
protected:
    // The dialog is shown before any test runs, so the focus checks act on a visible window.
    NowaWalutaFormTest() { form.show(); }

    // The captions of the labels that name the fields.
    QStringList labelTexts() const
    {
        QStringList texts;
        // findChildren searches the whole widget tree. The tests only ask whether a caption is
        // present, so the order of the labels does not matter.
        for (const QLabel *label : form.findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }

    // These two symbols are the ones the save checks treat as already existing. The storage is
    // declared before the form, so it is built first and the form's constructor gets a live
    // object.
    FakeStorage storage{{QStringLiteral("EUR"), QStringLiteral("PLN")}};
    TNowaWalutaForm form{storage};
    ScriptedMessages scripted;
};

TEST_F(NowaWalutaFormTest, IsTheDialogNowaWalutaWithTheFieldsOfACurrency)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowa waluta"));
    const QStringList labels = labelTexts();
    // fromUtf8 is needed because several captions hold Polish letters.
    for (const char *caption : {"&Symbol towaru", "&Nazwa towaru", "&Kraj", "Symbol alternatywny",
                                "Kolejność na &tablicy:", "0 - usuwa z tablicy", "Kolejność w t&abeli:",
                                "Miejsca dziesiętna na tablicy:", "Miejsca dziesiętna na ekranie:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(form.cbGold()->text(), QStringLiteral("Złoto dewizowe"));
    EXPECT_EQ(form.btnZapisz()->text(), QStringLiteral("&Zapisz"));
    EXPECT_EQ(form.btnAnuluj()->text(), QStringLiteral("Anuluj"));

    QStringList items;
    for (int i = 0; i < form.edMult()->count(); ++i)
        items << form.edMult()->itemText(i);
    // The multipliers are the powers of ten from 1 to 1 000 000, written with a space before each
    // group of three digits. Index 0 stands for a multiplier of 1.
    EXPECT_EQ(items, QStringList({"1", "10", "100", "1 000", "10 000", "100 000", "1 000 000"}));
    EXPECT_EQ(form.edMult()->currentIndex(), 0);
    EXPECT_EQ(form.edDispOrd()->value(), 0);
    EXPECT_EQ(form.edTabOrd()->value(), 0);
    // Both decimal-places spin boxes, board and screen, are limited to the range 0 to 6.
    for (const QSpinBox *decimals : {form.edDPT(), form.edDPE()}) {
        EXPECT_EQ(decimals->minimum(), 0);
        EXPECT_EQ(decimals->maximum(), 6);
    }
    EXPECT_EQ(form.edWal()->maxLength(), 3);
}

TEST_F(NowaWalutaFormTest, TypedSymbolLettersBecomeCapitals)
{
    form.edWal()->setFocus();
    form.edWal()->insert(QStringLiteral("c"));
    // Each insert is followed by a textEdited signal that carries the whole text. The second round
    // checks that the earlier "C" stays as it is while "hf" is raised to capitals.
    emit form.edWal()->textEdited(form.edWal()->text());
    form.edWal()->insert(QStringLiteral("hf"));
    emit form.edWal()->textEdited(form.edWal()->text());
    EXPECT_EQ(form.edWal()->text(), QStringLiteral("CHF"));
}

TEST_F(NowaWalutaFormTest, SaveChecksInOrderAndStopsAtTheFirstFailure)
{
    const struct {
        const char *symbol;
        const char *name;
        bool insertMode;
        const char *message; // nullptr: the dialog closes with OK
        // The getter of the field that should hold focus after a refused save. For example, a
        // blank name leaves focus on edNazwa, and a known symbol also leaves focus on edNazwa.
        QLineEdit *(TNowaWalutaForm::*focused)() const;
    } cases[] = {
        {"", "", true, "Podaj symbol towaru !", &TNowaWalutaForm::edWal},
        {" ", "Euro", true, "Podaj symbol towaru !", &TNowaWalutaForm::edWal},
        {"CHF", "  ", true, "Podaj nazwę towaru !", &TNowaWalutaForm::edNazwa},
        {"EUR", "Euro", true, "Taki towar już istnieje !", &TNowaWalutaForm::edNazwa},
        // The local currency is in the table too.
        {"PLN", "Złoty", true, "Taki towar już istnieje !", &TNowaWalutaForm::edNazwa},
        // The symbol is looked up as it will be stored: trimmed.
        {" EU", "x", true, nullptr, nullptr},
        {"CHF", "Frank", true, nullptr, nullptr},
        // In edit mode the symbol is the currency's own.
        {"EUR", "Euro", false, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        // Each case resets the mode, the result and the focus, so nothing from the previous case
        // can satisfy its checks. Focus starts on edKraj, so any focus on edWal or edNazwa must
        // come from the dialog.
        form.SetInsertMode(c.insertMode);
        form.setResult(QDialog::Rejected);
        form.edWal()->setText(QString::fromUtf8(c.symbol));
        form.edNazwa()->setText(QString::fromUtf8(c.name));
        form.edKraj()->setFocus();
        // Only the lookups made by this case are kept for the check at the end of the loop.
        storage.asked.clear();
        const int before = scripted.count();
        if (c.message) {
            // A refused save ends by throwing SilentAbort after exactly one error window. The
            // result stays Rejected.
            EXPECT_THROW(form.SaveClick(), SilentAbort) << c.symbol;
            ASSERT_EQ(scripted.count(), before + 1) << c.symbol;
            EXPECT_EQ(scripted.last().kind, MessageKind::ErrorWindow);
            EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.message)) << c.symbol;
            EXPECT_EQ(form.focusWidget(), (form.*c.focused)()) << c.symbol;
            EXPECT_EQ(form.result(), QDialog::Rejected) << c.symbol;
        } else {
            form.SaveClick();
            EXPECT_EQ(scripted.count(), before) << c.symbol;
            EXPECT_EQ(form.result(), QDialog::Accepted) << c.symbol;
            // Accepting hides the dialog, so it is shown again for the focus checks of the cases
            // that follow.
            form.show();
        }
        const bool filled = !QString::fromUtf8(c.symbol).trimmed().isEmpty() && !QString::fromUtf8(c.name).trimmed().isEmpty();
        // Storage is consulted only in insert mode, and only once both the symbol and the name
        // pass their blank checks. It is then asked for the trimmed symbol. For example, " EU"
        // with "x" asks for "EU", "CHF" with a blank name asks nothing, and "EUR" in edit mode
        // asks nothing.
        const QStringList asked = c.insertMode && filled ? QStringList{QString::fromUtf8(c.symbol).trimmed()} : QStringList();
        EXPECT_EQ(storage.asked, asked) << c.symbol;
    }
}

TEST_F(NowaWalutaFormTest, TextOutsideTheCodePageIsRefusedAtItsFieldBeforeAnyLookUp)
{
    form.SetInsertMode(true);
    form.edWal()->setText(QStringLiteral("RUB"));
    form.edNazwa()->setText(QStringLiteral("Rubel"));
    // Cyrillic text does not fit the code page, so the Kraj field is refused.
    form.edKraj()->setText(QStringLiteral("Россия"));
    EXPECT_THROW(form.SaveClick(), SilentAbort);
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().kind, MessageKind::ErrorWindow);
    // The message names the refused field in bold markup.
    EXPECT_TRUE(scripted.last().text.startsWith(QStringLiteral("Pole <b>Kraj</b>")));
    EXPECT_EQ(form.focusWidget(), form.edKraj());
    // The code-page check runs before the symbol lookup, so storage is never asked.
    EXPECT_TRUE(storage.asked.isEmpty());
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(NowaWalutaFormTest, EditModeLocksTheSymbolAndTheGoldFlag)
{
    // Leaving insert mode disables the symbol and the gold flag but keeps the name editable.
    // Switching back enables them again.
    form.SetInsertMode(false);
    EXPECT_FALSE(form.InsertMode());
    EXPECT_FALSE(form.edWal()->isEnabled());
    EXPECT_FALSE(form.cbGold()->isEnabled());
    EXPECT_TRUE(form.edNazwa()->isEnabled());
    form.SetInsertMode(true);
    EXPECT_TRUE(form.edWal()->isEnabled());
    EXPECT_TRUE(form.cbGold()->isEnabled());
}

TEST_F(NowaWalutaFormTest, EnterSavesOnlyFromTheLastField)
{
    // The dialog is hidden so that exec() can show it again as a modal window. The first callback
    // acts while exec() is running.
    form.hide();
    form.edWal()->setText(QStringLiteral("CHF"));
    form.edNazwa()->setText(QStringLiteral("Frank"));
    const int result = withModalWindow(
        [&](QWidget *) {
            form.edNazwa()->setFocus();
            pressKey(&form, Qt::Key_Return);
            EXPECT_TRUE(form.isVisible());
            // On the name field Enter neither closes the dialog nor has a default button to press.
            EXPECT_FALSE(form.btnZapisz()->isDefault());
            form.edDPE()->setFocus();
            // Focus on edDPE, the last field, makes Zapisz the default button. The next Enter then
            // saves CHF/Frank, which pass every check.
            EXPECT_TRUE(form.btnZapisz()->isDefault());
            pressKey(&form, Qt::Key_Return);
        },
        [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(NowaWalutaFormTest, CancelClosesWithoutChecking)
{
    form.hide();
    // Anuluj closes the dialog without showing any message or asking storage anything.
    const int result = withModalWindow([&](QWidget *) { form.btnAnuluj()->click(); }, [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(scripted.count(), 0);
    EXPECT_TRUE(storage.asked.isEmpty());
}

} // namespace
