// The modal-window helpers on a slow machine: a window that takes its time to
// answer is a busy machine, not a hang, and must not be closed under the test.

#include "support/ModalScript.h"
#include "support/ModalWindows.h"

#include <QDialog>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Longer than any fixed give-up the helpers ever had.
constexpr int kSlowAnswerMs = 11000;

// The window accepts itself only after the slow answer time.
void answerSlowly(QWidget *window)
{
    auto *dialog = qobject_cast<QDialog *>(window);
    ASSERT_NE(dialog, nullptr);
    QTimer::singleShot(kSlowAnswerMs, dialog, &QDialog::accept);
}

TEST(ModalHelpers, WithModalWindowWaitsForASlowWindow)
{
    QDialog dialog;
    EXPECT_EQ(withModalWindow(answerSlowly, [&] { return dialog.exec(); }), QDialog::Accepted);
}

TEST(ModalHelpers, AModalScriptWaitsForASlowWindow)
{
    QDialog dialog;
    ModalScript script;
    script.on<QDialog>(answerSlowly);
    EXPECT_EQ(script.run([&] { return dialog.exec(); }), QDialog::Accepted);
}

} // namespace

// A machine too busy to run the event loop for a while: the helpers' timers
// are due before the window system has made the new window active.
int busyThenExec(QDialog &dialog)
{
    QThread::msleep(200);
    return dialog.exec();
}

TEST(ModalHelpers, WithModalWindowActsOnAnActiveWindow)
{
    QDialog dialog;
    bool active = false;
    withModalWindow(
        [&](QWidget *window) {
            active = window->isActiveWindow();
            dialog.reject();
        },
        [&] { return busyThenExec(dialog); });
    EXPECT_TRUE(active);
}

TEST(ModalHelpers, AModalScriptActsOnActiveWindowsOnly)
{
    QDialog dialog;
    QDialog inner(&dialog);
    QList<bool> active;
    ModalScript script;
    script
        .on(QStringLiteral("the dialog"), [&](QWidget *window) { return window == &dialog; },
            [&](QWidget *window) {
                active << window->isActiveWindow();
                busyThenExec(inner);
            })
        .on(QStringLiteral("the inner dialog"), [&](QWidget *window) { return window == &inner; },
            [&](QWidget *window) {
                active << window->isActiveWindow();
                inner.reject();
            })
        .on(QStringLiteral("the dialog again"), [&](QWidget *window) { return window == &dialog; },
            [&](QWidget *window) {
                active << window->isActiveWindow();
                dialog.reject();
            });
    script.run([&] { return busyThenExec(dialog); });
    EXPECT_EQ(active, QList<bool>({true, true, true}));
}
