/*
 * Checks the two error windows of the message helpers: the rich-text error form opened by
 * ShowErrorMessageForm and the critical message box built by ErrorBoxFmt. Each test opens the
 * window through withModalWindow, inspects it in the first lambda while it is shown, dismisses it
 * there, and then checks the returned result.
 */
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/TErrorMessageForm.h"
#include "support/ModalWindows.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ErrorWindow, ShowsTheHtmlTextAndClosesWithCancelHoweverItIsClosed)
{
    QWidget owner;
    // Three ways of dismissing the form: clicking its only button, pressing Escape and closing the
    // window. Each must end with the same result.
    const std::function<void(QWidget *)> closers[] = {
        [](QWidget *w) { w->findChild<QPushButton *>()->click(); },
        [](QWidget *w) { pressKey(w, Qt::Key_Escape); },
        [](QWidget *w) { w->close(); },
    };
    for (const auto &close : closers) {
        auto *form = static_cast<wx::TErrorMessageForm *>(nullptr);
        const int result = withModalWindow(
            [&](QWidget *window) {
                form = qobject_cast<wx::TErrorMessageForm *>(window);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->windowTitle(), QStringLiteral("Komunikat o błędzie"));
                EXPECT_EQ(form->parentWidget(), &owner);
                EXPECT_EQ(form->lbErrorMsg()->textFormat(), Qt::RichText);
                EXPECT_EQ(form->lbErrorMsg()->text(), QStringLiteral("Pole <b>Nazwisko</b> nie może być puste."));
                EXPECT_EQ(form->closeButton()->text(), QStringLiteral("Zamknij"));
                // The title bar has no close box, so the button, Escape or a programmatic close
                // are the ways out.
                EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
                close(window);
            },
            [&] { return wx::ShowErrorMessageForm(&owner, QStringLiteral("Pole <b>Nazwisko</b> nie może być puste.")); });
        // 2 is the Cancel result, whichever way closed the form.
        EXPECT_EQ(result, 2);
    }
}

TEST(ErrorWindow, ErrorBoxIsTitledBladWithTheSingleButtonAnuluj)
{
    withModalWindow(
        [](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Błąd"));
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->text(), QStringLiteral("Brak pliku kursy.html (3)"));
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().first()->text(), QStringLiteral("Anuluj"));
            box->buttons().first()->click();
        },
        [] {
            // ErrorBoxFmt fills %1 and %2 in order and gives no result, so the lambda returns 0
            // for withModalWindow.
            wx::ErrorBoxFmt(QStringLiteral("Brak pliku %1 (%2)"), QStringLiteral("kursy.html"), QStringLiteral("3"));
            return 0;
        });
}

} // namespace
