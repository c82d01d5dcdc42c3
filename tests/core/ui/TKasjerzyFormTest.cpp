/*
 * Tests the cashier list TKasjerzyForm: its grid, adding and changing cashiers through
 * TKasjerzyEdycjaForm with its field checks, the rights window TUprawnieniaForm, removal, and
 * refusal without rights. CashierAdminFixture supplies the service, params, rights store, cashier
 * ids, logIn and stored. stored reads a cashier back and is empty when there is none.
 * ScriptedMessages records each message box so none blocks, and can queue an answer. clickInto
 * clicks a button and hands the modal window that opens, cast to its expected type, to a test
 * function.
 */
#include "src/core/cashiers/ui/TKasjerzyForm.h"

#include "core/CashierAdminFixture.h"

#include "src/core/login/HashPassword.h"
#include "src/core/cashiers/ui/TKasjerzyEdycjaForm.h"
#include "src/core/cashiers/ui/KasjerzyGridModel.h"
#include "src/core/cashiers/ui/TUprawnieniaForm.h"

#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {


class KasjerzyFormTest : public test::CashierAdminFixture {
protected:
    void SetUp() override
    {
        CashierAdminFixture::SetUp();
        // Every test starts as the administrator, who may use all the buttons. The last test logs
        // in as kKowalski to lose those rights.
        logIn(kAdministrator);
    }

    // The list is shown non-modally so its buttons can open modal dialogs over it. The unique_ptr
    // keeps it alive for the whole test.
    std::unique_ptr<TKasjerzyForm> openList()
    {
        auto form = std::make_unique<TKasjerzyForm>(*service, *params, rights);
        form->show();
        return form;
    }

    // Clicks the button and hands the modal window it opens to `act`.
    template <typename Window>
    void clickInto(QPushButton *button, const std::function<void(Window &window)> &act)
    {
        withModalWindow(
            [&](QWidget *window) {
                auto *typed = qobject_cast<Window *>(window);
                // A failed ASSERT only leaves this lambda. The window title in the message tells
                // which window opened instead.
                ASSERT_TRUE(typed) << qPrintable(window->windowTitle());
                act(*typed);
            },
            [&] {
                button->click();
                return 0;
            });
    }

    // Captures every message box raised during the test. Tests read count() and last() and queue
    // replies with answer().
    ScriptedMessages messages;
};

TEST_F(KasjerzyFormTest, ListsTheCashiersWithTheirActiveFlag)
{
    const auto form = openList();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kasjerzy"));
    const KasjerzyGridModel &model = *form->Model();
    // The fixture holds three cashiers. Row 0 carries id 2, and row 2 is the blocked one, shown
    // with its Aktywny box unchecked.
    ASSERT_EQ(model.rowCount(), 3);
    const QStringList captions{QStringLiteral("Id"), QStringLiteral("Identyfikator logowania"),
                               QStringLiteral("Imie i nazwisko"), QStringLiteral("Aktywny")};
    for (int column = 0; column < captions.size(); ++column)
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), captions[column]);
    EXPECT_EQ(model.index(0, KasjerzyGridModel::colId).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(model.index(2, KasjerzyGridModel::colLogin).data().toString(), QStringLiteral("Zablokowany"));
    EXPECT_EQ(model.index(0, KasjerzyGridModel::colAktywny).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(model.index(2, KasjerzyGridModel::colAktywny).data(Qt::CheckStateRole), Qt::Unchecked);
    // Opening the list selects kNowak without any click.
    EXPECT_EQ(form->SelectedId(), kNowak);
}

// The first OK lacks a name, and the second has passwords differing only in letter case. Each
// raises one message and leaves the dialog open. The third OK adds no message and stores the
// cashier.
TEST_F(KasjerzyFormTest, ScriptedAddStoresTheNewCashierAndSelectsThem)
{
    const auto form = openList();
    clickInto<TKasjerzyEdycjaForm>(form->btnNew(), [&](TKasjerzyEdycjaForm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowy kasjer"));
        EXPECT_TRUE(dialog.edPass2()->isVisible());
        EXPECT_TRUE(dialog.lbPwd2()->isVisible());
        dialog.edLogin()->setText(QStringLiteral("ewa"));
        dialog.edPass1()->setText(QStringLiteral("tajne"));
        dialog.edPass2()->setText(QStringLiteral("tajne"));
        dialog.btnOk()->click();
        // No name: the field's validator tells and focuses it.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("nie może być puste")));
        EXPECT_EQ(dialog.focusWidget(), dialog.edName());
        EXPECT_TRUE(dialog.isVisible());

        dialog.edName()->setText(QStringLiteral("Ewa Nowa"));
        dialog.edPass2()->setText(QStringLiteral("Tajne"));
        dialog.btnOk()->click();
        // Passwords differing in letter case: the dialog stays, the repetition selected.
        ASSERT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.last().text, QStringLiteral("Musisz podać dwa razy takie samo hasło."));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.edPass2()->selectedText(), QStringLiteral("Tajne"));
        dialog.edPass2()->setText(QStringLiteral("tajne"));
        dialog.btnOk()->click();
    });
    EXPECT_EQ(messages.count(), 2);
    // The new cashier gets id 4, the next after the fixture's cashiers. The list grows from 3 to 4
    // rows and selects it.
    const auto ewa = stored(4);
    ASSERT_TRUE(ewa);
    EXPECT_EQ(ewa->Login(), QStringLiteral("ewa"));
    // Only the hash of the typed password is stored, so the test compares it with HashPassword of
    // the same text.
    EXPECT_EQ(ewa->Password(), HashPassword(QStringLiteral("tajne")));
    EXPECT_EQ(form->Model()->rowCount(), 4);
    EXPECT_EQ(form->SelectedId(), 4);
}

// Names and logins live in code page 1250, and passwords are hashed in it:
// other characters are refused at the field and nothing is stored.
TEST_F(KasjerzyFormTest, TextOutsideTheCodePageIsRefusedAtItsField)
{
    const auto form = openList();
    clickInto<TKasjerzyEdycjaForm>(form->btnNew(), [&](TKasjerzyEdycjaForm &dialog) {
        dialog.edName()->setText(QStringLiteral("Ли Вэй"));
        dialog.edLogin()->setText(QStringLiteral("li"));
        dialog.btnOk()->click();
        ASSERT_EQ(messages.count(), 1);
        // The message names the field and repeats the refused text with its characters spaced
        // apart.
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Pole <b>Imię i nazwisko (podpis na rachunku)</b>")));
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Л и В э й")));
        EXPECT_EQ(dialog.focusWidget(), dialog.edName());

        dialog.edName()->setText(QStringLiteral("Li Wei"));
        dialog.edPass1()->setText(QStringLiteral("пароль"));
        dialog.edPass2()->setText(QStringLiteral("пароль"));
        dialog.btnOk()->click();
        ASSERT_EQ(messages.count(), 2);
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Pole <b>Hasło</b>")));
        EXPECT_FALSE(messages.last().text.contains(QStringLiteral("п"))); // a password is never shown
        EXPECT_EQ(dialog.focusWidget(), dialog.edPass1());
        EXPECT_TRUE(dialog.isVisible());
        // Escape cancels the dialog so clickInto returns. stored(4) below proves nothing was
        // written.
        pressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(stored(4));
}

// When changing a cashier, the repeated-password field stays hidden until the password is typed
// into. typeText sends real key presses so the dialog sees the edit, and PasswordChanged turns
// true.
TEST_F(KasjerzyFormTest, ChangeAsksForTheRepeatedPasswordOnlyOnceTouched)
{
    const auto form = openList();
    form->SelectCashier(kKowalski);
    clickInto<TKasjerzyEdycjaForm>(form->btnEdit(), [&](TKasjerzyEdycjaForm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zmiana danych kasjera"));
        EXPECT_EQ(dialog.edName()->text(), QStringLiteral("Jan Kowalski"));
        EXPECT_EQ(dialog.edLogin()->text(), QStringLiteral("KOWALSKI"));
        EXPECT_FALSE(dialog.cbBlocked()->isChecked());
        EXPECT_FALSE(dialog.edPass2()->isVisible());
        EXPECT_FALSE(dialog.PasswordChanged());
        dialog.edPass1()->setFocus();
        typeText(&dialog, QStringLiteral("nowe"));
        EXPECT_TRUE(dialog.edPass2()->isVisible());
        EXPECT_TRUE(dialog.PasswordChanged());
        dialog.edPass2()->setText(QStringLiteral("nowe"));
        dialog.cbBlocked()->setChecked(true);
        dialog.btnOk()->click();
    });
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(stored(kKowalski)->Password(), HashPassword(QStringLiteral("nowe")));
    // RowOf maps a cashier id to its grid row, and gives -1 once the id is gone, as the removal
    // test shows. Blocking the cashier leaves the row's Aktywny box unchecked.
    const int row = form->Adapter().RowOf(kKowalski);
    EXPECT_EQ(form->Model()->index(row, KasjerzyGridModel::colAktywny).data(Qt::CheckStateRole), Qt::Unchecked);

    // Cancelling releases the row: it can be opened again at once.
    clickInto<TKasjerzyEdycjaForm>(form->btnEdit(), [](TKasjerzyEdycjaForm &dialog) { pressKey(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(form->Adapter().Editing());
    // BeginEdit succeeding on the same id proves the cancelled dialog released its hold on the
    // row.
    EXPECT_TRUE(form->Adapter().BeginEdit(kKowalski));
}

// The list shows seven rights, and the stored right for each is its list index plus one. Fixture
// rights 1 and 3 show as items 0 and 2. Ticking items 2 and 4 stores {3, 5}.
TEST_F(KasjerzyFormTest, RightsWindowShowsAndReplacesTheStoredRights)
{
    const auto form = openList();
    form->SelectCashier(kKowalski);
    clickInto<TUprawnieniaForm>(form->btnKeys(), [&](TUprawnieniaForm &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Uprawnienia dla Jan Kowalski"));
        QListWidget &list = *window.lbxKeys();
        ASSERT_EQ(list.count(), 7);
        EXPECT_EQ(list.item(4)->text(), QStringLiteral("Zarządzanie kasjerami"));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(list.item(i)->checkState() == Qt::Checked, i == 0 || i == 2) << i;
        list.item(0)->setCheckState(Qt::Unchecked);
        list.item(4)->setCheckState(Qt::Checked);
        window.btnSave2()->click();
    });
    EXPECT_EQ(rights.GetRights(kKowalski), (QList<int>{3, 5}));

    // "Anuluj" saves nothing; saving with nothing ticked stores no right.
    clickInto<TUprawnieniaForm>(form->btnKeys(), [](TUprawnieniaForm &window) {
        window.lbxKeys()->item(1)->setCheckState(Qt::Checked);
        window.btnCancel()->click();
    });
    EXPECT_EQ(rights.GetRights(kKowalski), (QList<int>{3, 5}));
    clickInto<TUprawnieniaForm>(form->btnKeys(), [](TUprawnieniaForm &window) {
        for (int i = 0; i < window.lbxKeys()->count(); ++i)
            window.lbxKeys()->item(i)->setCheckState(Qt::Unchecked);
        window.btnSave2()->click();
    });
    EXPECT_TRUE(rights.GetRights(kKowalski).isEmpty());
}

TEST_F(KasjerzyFormTest, RemovingTakesTheUnusedCashierOffTheList)
{
    const auto form = openList();
    form->SelectCashier(kNowak);
    // Queues the answer to the removal question so the click goes through. The list drops from 3
    // rows to 2.
    messages.answer(kMrYes);
    form->btnDelete()->click();
    EXPECT_EQ(form->Model()->rowCount(), 2);
    EXPECT_EQ(form->Adapter().RowOf(kNowak), -1);
}

// kKowalski lacks the rights. Each of the four buttons raises one no-rights message and opens no
// modal window, and kNowak stays stored. He may still change his own record through btnEdit.
TEST_F(KasjerzyFormTest, WithoutTheRightButtonsOpenNothingButTheOwnRecord)
{
    logIn(kKowalski);
    const auto form = openList();
    form->SelectCashier(kNowak);
    for (QPushButton *button : {form->btnNew(), form->btnEdit(), form->btnDelete(), form->btnKeys()}) {
        const int before = messages.count();
        button->click();
        ASSERT_EQ(messages.count(), before + 1) << qPrintable(button->text());
        EXPECT_EQ(messages.last().text, QStringLiteral("Brak uprawnień do wykonania operacji !"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(stored(kNowak));

    form->SelectCashier(kKowalski);
    clickInto<TKasjerzyEdycjaForm>(form->btnEdit(), [](TKasjerzyEdycjaForm &dialog) {
        dialog.edName()->setText(QStringLiteral("Jan K."));
        dialog.btnOk()->click();
    });
    EXPECT_EQ(stored(kKowalski)->Name(), QStringLiteral("Jan K."));
}

} // namespace
