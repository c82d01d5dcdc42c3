// The currency import opens the older database through the dialog
// "Połączenie z bazą".
#include "core/TDMW10ImportFixture.h"

#include "src/core/connection/ui/W10ConnectDialog.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

// TDMW10Import gets a function that opens the older database, here the dialog's Connect. A missing
// file raises one error and leaves the dialog open for another try. The real file connects, and
// the currencies EUR and USD load.
TEST_F(TDMW10ImportTest, TheDialogAsksForTheDatabaseUntilItOpensOrIsCancelled)
{
    TDMW10Import import([] { return W10ConnectDialog::Connect(nullptr); });
    bool stayedAfterFailure = false;
    withModalWindow(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<W10ConnectDialog *>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Połączenie z bazą"));
            EXPECT_EQ(dialog->edPassword()->echoMode(), QLineEdit::Password);
            dialog->edDatabase()->setText(database.path() + QStringLiteral(".missing"));
            dialog->btnConnect()->click();
            // Checked inside the handler, because the second click closes the dialog.
            stayedAfterFailure = dialog->isVisible() && scripted.count() == 1;
            dialog->edDatabase()->setText(database.path());
            dialog->btnConnect()->click();
        },
        [&] { return int(import.LoadCurrencies()); });
    EXPECT_TRUE(stayedAfterFailure);
    EXPECT_EQ(scripted.last().type, MsgDlgType::Error);
    // The error quotes the missing path twice. Both %1 are the fixture database path, with
    // ".missing" following each.
    EXPECT_EQ(scripted.last().text, QStringLiteral("Połączenie z bazą %1.missing nie zostało nawiązane.\r\nPlik bazy "
                                                   "danych %1.missing nie istnieje. Sprawdź ścieżkę bazy danych w "
                                                   "ustawieniach połączenia.")
                                        .arg(database.path()));
    EXPECT_EQ(symbols(import.memWaluty()), QStringList({"EUR", "USD"}));

    TDMW10Import cancelled([] { return W10ConnectDialog::Connect(nullptr); });
    const int loaded = withModalWindow(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<W10ConnectDialog *>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->btnCancel()->click();
        },
        [&] { return int(cancelled.LoadCurrencies()); });
    // Cancelling makes LoadCurrencies return false and load no currency.
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(cancelled.memWaluty().rowCount(), 0);
}
