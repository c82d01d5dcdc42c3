/*
 * Tests the dialog base TDefDlgForm, the helper TFormHelper and the form-naming routines.
 * EntryDialog and HelpedWindow build small shown windows whose controls are stacked in focus
 * order, and pressKey sends keys to them. Each test then checks where the focus went, whether a
 * button fired and whether a text editor received a newline. In the tested cases TDefDlgForm turns
 * Enter into a move to the next control, lets a focused button or a button made default take it,
 * and leaves it to a control that uses Enter unless key preview is on; TFormHelper gives a plain
 * window the same Enter handling, which can be switched off.
 */
#include "lib/widgets/FormNaming.h"
#include "lib/widgets/TDefDlgForm.h"
#include "lib/widgets/TFormHelper.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/TemporaryApplicationSupport.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace test {

// A dialog class named as the program names them, to see the name taken from the class.
class TTransferForm : public wx::TDefDlgForm {
    Q_OBJECT
public:
    using TDefDlgForm::TDefDlgForm;
};

} // namespace test

namespace {

// A dialog of two line edits, a text editor that uses Enter itself, and two buttons.
struct EntryDialog {
    // Controls go into the layout in the order first, notes, last, confirmed, save, cancel, which
    // is the focus order the Enter tests walk; saveClicks counts only clicks of save.
    EntryDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w : std::initializer_list<QWidget *>{first, notes, last, confirmed, save, cancel})
            layout->addWidget(w);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saveClicks; });
        dialog.show();
    }

    wx::TDefDlgForm dialog;
    QLineEdit *first = new QLineEdit;
    QPlainTextEdit *notes = new QPlainTextEdit;
    QLineEdit *last = new QLineEdit;
    QCheckBox *confirmed = new QCheckBox(QStringLiteral("Potwierdzone"));
    QPushButton *save = new QPushButton(QStringLiteral("Zapisz"));
    QPushButton *cancel = new QPushButton(QStringLiteral("Anuluj"));
    int saveClicks = 0;
};

// Return in first moves to notes without clicking save or closing the dialog. Keypad Enter from
// last does the same, and Return on the check box moves on to save without checking it.
TEST(DefDlgForm, EnterInALineEditMovesTheFocusToTheNextControl)
{
    EntryDialog d;
    d.first->setFocus();

    pressKey(&d.dialog, Qt::Key_Return);
    EXPECT_EQ(d.dialog.focusWidget(), d.notes);
    EXPECT_EQ(d.saveClicks, 0);
    EXPECT_TRUE(d.dialog.isVisible());

    d.last->setFocus();
    pressKey(&d.dialog, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.dialog.focusWidget(), d.confirmed);

    pressKey(&d.dialog, Qt::Key_Return);
    EXPECT_EQ(d.dialog.focusWidget(), d.save);
    EXPECT_FALSE(d.confirmed->isChecked());
    EXPECT_EQ(d.saveClicks, 0);
}

// With key preview off, the plain text editor takes Return and gets a newline; with it on, the
// dialog handles the key, the focus moves to last and the editor stays empty.
TEST(DefDlgForm, AControlThatUsesEnterItselfKeepsItUnlessKeyPreviewIsOn)
{
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "key preview on" : "key preview off");
        EntryDialog d;
        d.dialog.SetKeyPreview(preview);
        d.notes->setFocus();

        pressKey(&d.dialog, Qt::Key_Return);

        EXPECT_EQ(d.dialog.focusWidget(), preview ? static_cast<QWidget *>(d.last) : d.notes);
        EXPECT_EQ(d.notes->toPlainText(), preview ? QString() : QStringLiteral("\n"));
    }
}

// A focused button is clicked once by Return and keeps the focus, with key preview on or off.
TEST(DefDlgForm, EnterOnAFocusedButtonPressesIt)
{
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "key preview on" : "key preview off");
        EntryDialog d;
        d.dialog.SetKeyPreview(preview);
        d.save->setFocus();

        pressKey(&d.dialog, Qt::Key_Return);

        EXPECT_EQ(d.saveClicks, 1);
        EXPECT_EQ(d.dialog.focusWidget(), d.save);
    }
}

// Neither button starts as default. Once save is made default, Return in a line edit clicks it and
// the focus stays in that line edit instead of moving on.
TEST(DefDlgForm, OnlyAButtonMadeTheDefaultOnPurposeTakesEnterFromTheFields)
{
    EntryDialog d;
    EXPECT_FALSE(d.save->isDefault());
    EXPECT_FALSE(d.cancel->isDefault());

    d.save->setDefault(true);
    d.first->setFocus();
    pressKey(&d.dialog, Qt::Key_Return);

    EXPECT_EQ(d.saveClicks, 1);
    EXPECT_EQ(d.dialog.focusWidget(), d.first);
}

// The frame's centre must be within 2 pixels, by Manhattan distance, of the primary screen's
// available area centre.
TEST(DefDlgForm, UsesTahomaTwelvePointAndOpensCentredOnTheScreen)
{
    wx::TDefDlgForm dialog;
    dialog.resize(300, 200);
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(dialog.font().pointSize(), 12);

    dialog.show();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((dialog.frameGeometry().center() - screenCentre).manhattanLength(), 2);
}

// The ini path lies in P/local/ under the temporary per-user folders and is named after FormName.
// A nonzero tag such as 3 or -2 adds an underscore and the tag, while tag 0 adds no suffix.
TEST(DefDlgForm, AnIniFileOfItsOwnInTheLocalFolderPerTag)
{
    TemporaryApplicationSupport folders;
    test::TTransferForm byClass;
    wx::TDefDlgForm named;
    named.setObjectName(QStringLiteral("CashierEditForm"));

    EXPECT_EQ(byClass.GetIniFileName(), folders.path(QStringLiteral("P/local/TransferForm.ini")));
    byClass.SetTag(3);
    EXPECT_EQ(byClass.GetIniFileName(), folders.path(QStringLiteral("P/local/TransferForm_3.ini")));
    named.SetTag(-2);
    EXPECT_EQ(named.GetIniFileName(), folders.path(QStringLiteral("P/local/CashierEditForm_-2.ini")));
    EXPECT_EQ(wx::FormIniFileName(named, 0), folders.path(QStringLiteral("P/local/CashierEditForm.ini")));
}

// TTransferForm has no object name, so its class name is used without the leading T. Once an
// object name is set, that name is used. QWidget has no leading T and keeps its whole class name.
TEST(FormNaming, AWindowIsKnownByItsObjectNameElseByItsClassWithoutTheT)
{
    test::TTransferForm form;
    EXPECT_EQ(wx::FormName(form), QStringLiteral("TransferForm"));
    form.setObjectName(QStringLiteral("TransferForm2"));
    EXPECT_EQ(wx::FormName(form), QStringLiteral("TransferForm2"));

    QWidget plain;
    EXPECT_EQ(wx::FormName(plain), QStringLiteral("QWidget"));
}

// A plain window whose text editor would take Enter itself.
struct HelpedWindow {
    // notes gets the focus first, so a Return can show either the editor's own newline or a move
    // to name.
    HelpedWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(notes);
        layout->addWidget(name);
        window.show();
        notes->setFocus();
    }

    QWidget window;
    QPlainTextEdit *notes = new QPlainTextEdit;
    QLineEdit *name = new QLineEdit;
};

// A new helper starts with EnterAsTab on, so Return leaves the editor for name even though the
// editor would take it, and no newline is typed.
TEST(FormHelper, StartsWithEnterMovingTheFocusWhereverItIs)
{
    HelpedWindow w;
    auto *helper = new wx::TFormHelper(w.window);
    EXPECT_EQ(&helper->Form(), &w.window);
    EXPECT_TRUE(helper->EnterAsTab());

    pressKey(&w.window, Qt::Key_Return);

    EXPECT_EQ(w.window.focusWidget(), w.name);
    EXPECT_EQ(w.notes->toPlainText(), QString());
}

// Switched off, the helper lets Return reach the editor as a newline; switched back on, the same
// key moves to name.
TEST(FormHelper, SwitchedOffEnterIsLeftToTheControls)
{
    HelpedWindow w;
    auto *helper = new wx::TFormHelper(w.window);
    helper->SetEnterAsTab(false);

    pressKey(&w.window, Qt::Key_Return);
    EXPECT_EQ(w.window.focusWidget(), w.notes);
    EXPECT_EQ(w.notes->toPlainText(), QStringLiteral("\n"));

    helper->SetEnterAsTab(true);
    pressKey(&w.window, Qt::Key_Return);
    EXPECT_EQ(w.window.focusWidget(), w.name);
}

// Only the helped window is affected: Return in another window's editor types a newline, and
// Shift+Return in the helped window moves nothing.
TEST(FormHelper, KeysOfOtherWindowsAndOtherKeysPassUntouched)
{
    HelpedWindow w;
    new wx::TFormHelper(w.window);
    HelpedWindow other;

    pressKey(&other.window, Qt::Key_Return);
    EXPECT_EQ(other.window.focusWidget(), other.notes);
    EXPECT_EQ(other.notes->toPlainText(), QStringLiteral("\n"));

    pressKey(&w.window, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.window.focusWidget(), w.notes);
}

} // namespace

#include "DialogBaseTest.moc"
