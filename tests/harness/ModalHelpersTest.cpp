// The modal-window helpers on a slow machine: a window that takes its time to
// answer is a busy machine, not a hang, and must not be closed under the test.

#include "support/ModalScript.h"
#include "support/ModalWindows.h"

#include <QDialog>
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
