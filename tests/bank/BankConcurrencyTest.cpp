// Two desks at once against the Firebird server, each in a thread with an
// attachment of its own, settling outflows onto the same PLN account with
// currency taken from the same currency account, and entering operations on
// both. Afterwards every settlement, document and operation is stored once,
// every account equals its rebuild from the stored operations, and the
// office's funds and the desk rows equal the engine's full recomputation.
#include "support/ServerDesks.h"

#include "src/bank/BankOperationStore.h"
#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
constexpr int kDesks = 2;
constexpr int kRounds = 8;
constexpr int kTries = 60;
constexpr int kPln = kServerPlnAccount;
constexpr int kUsd = kServerUsdAccount;

struct DeskOutcome {
    int settlements = 0;
    int operations = 0;
    std::string failure;
};

bool isRetryable(const std::exception &e)
{
    // Two desks numbering operations at once meet on the key; the later one tries again.
    const QString text = QString::fromUtf8(e.what());
    return core::IsLockConflict(e) || text.contains(QStringLiteral("PRIMARY")) || text.contains(QStringLiteral("deadlock"));
}

template <typename Step>
void untilStored(Step step)
{
    if (!RetryUntilDone(kTries, step, isRetryable))
        throw std::runtime_error("a write met conflicts every time");
}

void runDesk(const ServerTestDatabase &database, int desk, DeskOutcome &outcome,
             const std::function<void()> &startTogether)
{
    try {
        DeskSession session(database, desk, kDay, true);
        bank::TRozliczeniaDb settlements(session.service, session.params);
        bank::BankOperationStore operations(session.service, session.params);
        startTogether();
        for (int round = 0; round < kRounds; ++round) {
            TRozliczenieTransData data;
            data.transaction.transactionId = desk * 1000 + round;
            data.settlement.settlementDate = kDay;
            data.settlement.currency = QStringLiteral("USD");
            data.settlement.quantity = Money::fromUnits(10);
            data.settlement.price = 4.1;
            data.settlement.value = Money::fromUnits(41);
            data.settlement.transactionId = data.transaction.transactionId;
            data.settlement.cashAmount = Money::fromUnits(11);
            data.settlement.toAccountAmount = Money::fromUnits(30);
            data.settlement.plnAccountId = kPln;
            data.settlement.currencyAccountId = kUsd;
            untilStored([&] {
                TRozliczenieTransData attempt = data;
                settlements.Insert(attempt);
                return true;
            });
            ++outcome.settlements;
            untilStored([&] {
                TOperacjaBankowa deposit;
                deposit.accountId = kUsd;
                deposit.kind = 0;
                deposit.amount = Money::fromUnits(5);
                deposit.price = 4.0 + desk / 10.0;
                deposit.date = kDay;
                deposit.description = QStringLiteral("Wpłata");
                const bank::OperationResult result = operations.Save(deposit);
                if (!result.saved && result.message != bank::kOperationLockConflict)
                    throw std::runtime_error(result.message.toStdString());
                return result.saved;
            });
            ++outcome.operations;
        }
    } catch (const std::exception &e) {
        outcome.failure = e.what();
    }
}

class BankConcurrencyTest : public ServerDatabaseTest {};

TEST_F(BankConcurrencyTest, TwoDesksSettlingAtOnceLoseAndDoubleNothing)
{
    db::Attachment setup = database->attach();
    LedgerModel model;
    OfficeDriver office(setup, model);
    OpenDayWithAccounts(office, setup, kDay, kDesks, 0);

    const std::vector<DeskOutcome> outcomes = OutcomesOfDesksAtOnce<DeskOutcome>(*database, kDesks, runDesk);
    for (const DeskOutcome &outcome : outcomes) {
        ASSERT_EQ(outcome.failure, std::string());
        EXPECT_EQ(outcome.settlements, kRounds);
        EXPECT_EQ(outcome.operations, kRounds);
    }
    const auto count = [&setup](const char *sql) { return CountOf(setup, sql); };
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), kDesks * kRounds);
    EXPECT_EQ(count("select count(*) from KASA"), kDesks * kRounds);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 3 * kDesks * kRounds);
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 4 * kDesks * kRounds);
    const auto balance = [&setup](int account) { return AccountBalance(setup, account); };
    EXPECT_EQ(balance(kPln), Money::fromUnits(30 * kDesks * kRounds));
    EXPECT_EQ(balance(kUsd), Money::fromUnits(1000 - 10 * kDesks * kRounds + 5 * kDesks * kRounds));
    const double storedPrice =
        queryValue(setup, QStringLiteral("select CENA_SR from KONTO where IDKONTA = :K"), {{"K", kUsd}}).toDouble();

    // The stored figures are those a rebuild and the engine's recomputation give.
    core::AttachedDatabase check(database->attach());
    const Books booked = readBooks(setup);
    EXPECT_DOUBLE_EQ(bank::TBankAccountUpdate(check).Recalculate(kUsd).price, storedPrice);
    RecomputeFundsAndDeskRows(office, setup, kDay);
    EXPECT_TRUE(booksEqual(readBooks(setup), booked));
}

} // namespace
