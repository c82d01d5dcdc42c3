// Reading the currencies of an older database over a connection of its own,
// opened through the dialog "Połączenie z bazą".
#include "ScopedMachineSettings.h"

#include "src/core/connection/TDMW10Import.h"
#include "src/core/connection/ui/TW10ConnectDialog.h"
#include "support/DatabaseTest.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class TDMW10ImportTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec("insert into WALUTY (WALUTA, NAZWA, USUNIETA) values ('USD', 'Dolar', 0)");
        exec("insert into WALUTY (WALUTA, NAZWA, USUNIETA) values ('EUR', 'Euro', null)");
        exec("insert into WALUTY (WALUTA, NAZWA, USUNIETA) values ('GBP', 'Funt', 1)");
    }

    QStringList symbols(const db::RowSet &rows) const
    {
        QStringList list;
        for (int row = 0; row < rows.rowCount(); ++row)
            list << rows.value(row, QStringLiteral("WALUTA")).toString();
        return list;
    }

    ScopedMachineSettings machine;
    ScriptedMessages scripted;
};

TEST_F(TDMW10ImportTest, LoadsEveryColumnOfTheCurrenciesNotFlaggedAsDeleted)
{
    TDMW10Import import([this] { return std::optional<db::Attachment>(database.attach()); });
    ASSERT_TRUE(import.LoadCurrencies());
    EXPECT_EQ(symbols(import.memWaluty()), QStringList({"EUR", "USD"}));
    for (const char *column : {"WALUTA", "NAZWA", "MNOZNIK", "ODDNIA", "GOLD", "DPT", "DPE"})
        EXPECT_GE(import.memWaluty().fieldIndex(QString::fromLatin1(column)), 0) << column;
    EXPECT_EQ(import.memWaluty().value(1, QStringLiteral("NAZWA")), QVariant(QStringLiteral("Dolar")));
}

TEST_F(TDMW10ImportTest, TheDialogAsksForTheDatabaseUntilItOpensOrIsCancelled)
{
    TDMW10Import import([] { return TW10ConnectDialog::Connect(nullptr); });
    bool stayedAfterFailure = false;
    withModalWindow(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<TW10ConnectDialog *>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Połączenie z bazą"));
            EXPECT_EQ(dialog->edPassword()->echoMode(), QLineEdit::Password);
            dialog->edDatabase()->setText(database.path() + QStringLiteral(".missing"));
            dialog->btnConnect()->click();
            stayedAfterFailure = dialog->isVisible() && scripted.count() == 1;
            dialog->edDatabase()->setText(database.path());
            dialog->btnConnect()->click();
        },
        [&] { return int(import.LoadCurrencies()); });
    EXPECT_TRUE(stayedAfterFailure);
    EXPECT_EQ(scripted.last().type, MsgDlgType::Error);
    EXPECT_FALSE(scripted.last().text.isEmpty());
    EXPECT_EQ(symbols(import.memWaluty()), QStringList({"EUR", "USD"}));

    TDMW10Import cancelled([] { return TW10ConnectDialog::Connect(nullptr); });
    const int loaded = withModalWindow(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<TW10ConnectDialog *>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->btnCancel()->click();
        },
        [&] { return int(cancelled.LoadCurrencies()); });
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(cancelled.memWaluty().rowCount(), 0);
}

} // namespace
