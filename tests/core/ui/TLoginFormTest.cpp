/*
 * Tests the login dialog TLoginForm over LoginFixture: its fields, the Enter key moving from login
 * to password, a remembered login, three attempts counted on the progress bar, and RunLogin with
 * auto-login, DialogOnly and the default remembered-login file. runDialog builds a fresh
 * LoginAdapter for each run and executes the dialog under withModalWindow. ScriptedMessages
 * records each message box instead of showing it. params, service, rights and remembered() come
 * from the fixture.
 */
#include "src/core/login/ui/TLoginForm.h"

#include "core/LoginFixture.h"

#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryApplicationSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {


class LoginFormTest : public test::LoginFixture {
protected:
    // Runs the dialog of a new login; `act` gets the dialog once it is up.
    int runDialog(const std::function<void(TLoginForm &form)> &act)
    {
        // The adapter is kept as a member so it stays usable after the dialog ends.
        login = newLogin();
        TLoginForm form(*login);
        return withModalWindow([&](QWidget *) { act(form); }, [&] { return form.exec(); });
    }

    // kPolishPassword holds UTF-8 bytes, and fromUtf8 turns them into the text the keys type.
    static QString typedPassword() { return QString::fromUtf8(kPolishPassword); }

    std::unique_ptr<LoginAdapter> login;
    ScriptedMessages messages;
};

TEST_F(LoginFormTest, ShowsTheFieldsAndButtons)
{
    TLoginForm form(*newLogin());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wexlor dla Windows"));
    EXPECT_EQ(form.btnOk()->text(), QStringLiteral("Wchodzę"));
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(form.edtPassword()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.ProgressBar1()->maximum(), 3);
    // The bar counts the attempts left, full at 3 of 3 before any try.
    EXPECT_EQ(form.ProgressBar1()->value(), 3);
    EXPECT_TRUE(form.edtId()->text().isEmpty());
}

TEST_F(LoginFormTest, TypingLoginEnterPasswordEnterLogsIn)
{
    const int result = runDialog([&](TLoginForm &form) {
        EXPECT_EQ(form.focusWidget(), form.edtId());
        typeText(&form, QStringLiteral("kowalski"));
        pressKey(&form, Qt::Key_Return);
        // Enter in the login only moves on; no attempt is used.
        EXPECT_EQ(form.focusWidget(), form.edtPassword());
        EXPECT_EQ(form.ProgressBar1()->value(), 3);
        EXPECT_TRUE(form.btnOk()->isDefault());
        typeText(&form, typedPassword());
        pressKey(&form, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(params->Login().CashierId(), kKowalski);
    EXPECT_EQ(remembered().Read(), QStringLiteral("kowalski"));
}

TEST_F(LoginFormTest, RememberedLoginIsOfferedWithTheFocusInThePassword)
{
    ASSERT_TRUE(remembered().Write(QStringLiteral("KOWALSKI")));
    const int result = runDialog([&](TLoginForm &form) {
        EXPECT_EQ(form.edtId()->text(), QStringLiteral("KOWALSKI"));
        EXPECT_EQ(form.focusWidget(), form.edtPassword());
        typeText(&form, typedPassword());
        pressKey(&form, Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(params->Login().LoggedIn());
}

TEST_F(LoginFormTest, EscapeCancels)
{
    const int result = runDialog([&](TLoginForm &form) {
        typeText(&form, QStringLiteral("kowalski"));
        pressKey(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(params->Login().LoggedIn());
    EXPECT_EQ(messages.count(), 0);
}

// Each failed try lowers the bar, from 3 to 2 to 1. A wrong password keeps the focus in the
// password with its text selected. An unknown or blocked login sends the focus back to the login.
// The third failure rejects the dialog.
TEST_F(LoginFormTest, FailedAttemptsAreShownAndTheThirdCloses)
{
    const int result = runDialog([&](TLoginForm &form) {
        form.edtId()->setText(QStringLiteral("kowalski"));
        form.edtPassword()->setFocus();
        typeText(&form, QStringLiteral("zle"));
        form.btnOk()->click();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Podane hasło jest niepoprawne !"));
        EXPECT_EQ(messages.last().type, MsgDlgType::Information);
        EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::OK));
        EXPECT_EQ(form.ProgressBar1()->value(), 2);
        EXPECT_EQ(form.focusWidget(), form.edtPassword());
        EXPECT_EQ(form.edtPassword()->selectedText(), QStringLiteral("zle"));

        // A blocked cashier is refused like an unknown login.
        form.edtId()->setText(QStringLiteral("zablokowany"));
        form.edtPassword()->setText(typedPassword());
        form.btnOk()->click();
        ASSERT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.last().text, QStringLiteral("Brak operatora o podanym identyfikatorze"));
        EXPECT_EQ(form.ProgressBar1()->value(), 1);
        EXPECT_EQ(form.focusWidget(), form.edtId());

        form.edtId()->setText(QStringLiteral("kowalski"));
        form.edtPassword()->setText(QStringLiteral("znowu zle"));
        form.btnOk()->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(messages.count(), 2); // the last failure closes without a notice
    EXPECT_FALSE(params->Login().LoggedIn());
}

TEST_F(LoginFormTest, RunLoginLogsInAutomaticallyOrThroughTheDialog)
{
    TemporaryApplicationSupport folders;
    // With auto-login on for kNowak, RunLogin logs in without a dialog. The window handler fails
    // the test if any window appears.
    setAutoLogin(true, kNowak);

    // Automatic: no dialog opens.
    const int automatic = withModalWindow([](QWidget *window) { ADD_FAILURE() << "a dialog opened";
                                                               window->close(); },
                                          [&] { return int(RunLogin(nullptr, *service, *params, rights)); });
    EXPECT_EQ(automatic, 1);
    EXPECT_EQ(params->Login().CashierId(), kNowak);

    // Always the dialog when asked; cancelling it logs nobody in.
    params->Login().SetLoggedIn(false);
    const int cancelled = withModalWindow(
        [](QWidget *window) { pressKey(window, Qt::Key_Escape); },
        [&] { return int(RunLogin(nullptr, *service, *params, rights, LoginStart::DialogOnly)); });
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(params->Login().LoggedIn());

    // The dialog reads and writes the executable's remembered-login file.
    setAutoLogin(false, -1);
    // The login is written to the default file so the dialog offers it with the focus in the
    // password. Typing the password and pressing Return is enough.
    ASSERT_TRUE(RememberedLogin(RememberedLogin::DefaultFile()).Write(QStringLiteral("kowalski")));
    const int typed = withModalWindow(
        [](QWidget *window) {
            typeText(window, QString::fromUtf8(kPolishPassword));
            pressKey(window, Qt::Key_Return);
        },
        [&] { return int(RunLogin(nullptr, *service, *params, rights)); });
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(params->Login().CashierId(), kKowalski);
}

} // namespace
