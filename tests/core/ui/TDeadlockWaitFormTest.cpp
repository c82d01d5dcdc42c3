#include "core/ScopedLockWaitTime.h"

#include "src/core/sql/LockRetry.h"
#include "src/core/sql/ui/TDeadlockWaitForm.h"
#include "support/ModalWindows.h"

#include <QDialog>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace wx::core;

TEST(DeadlockWaitForm, OnceInstalledTheWaitShowsTheWindow)
{
    const std::function<void()> previous = SetDeadlockWaitHandler({});
    InstallDeadlockWaitWindow();
    // Long enough that only the test closes it.
    ScopedLockWaitTime waitTime(600000);
    bool shown = false;
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<TDeadlockWaitForm *>(window);
            shown = form != nullptr;
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->accept();
        },
        [] {
            ShowDeadlockWait();
            return 0;
        });
    EXPECT_TRUE(shown);
    SetDeadlockWaitHandler(previous);
}

TEST(DeadlockWaitForm, ClosesItselfAfterTheWaitingTime)
{
    TDeadlockWaitForm form(80);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_GE(timer.elapsed(), 70);
    // The bar moves while the window waits; how far depends on the machine's
    // load, as late steps of its timer run as one.
    EXPECT_GT(form.progress(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Oczekiwanie na dostęp do danych ..."));
}

TEST(DeadlockWaitForm, ANonPositiveWaitingTimeClosesAtOnce)
{
    for (int wait : {0, -5}) {
        TDeadlockWaitForm form(wait);
        EXPECT_EQ(form.exec(), QDialog::Accepted);
    }
}
