// Two desks at once against the Firebird server, each in a thread with an
// attachment of its own, entering supplies taken from the same currency
// account and paid from the same PLN account, and outflows of the same stock.
// Afterwards every operation is stored once with its bank side, the accounts
// hold exactly what was moved, and the stocks, funds and desk rows equal the
// engine's full recomputation.
#include "support/ServerDesks.h"

#include "src/bank/supplies/SupplyStore.h"

#include <gtest/gtest.h>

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
    int supplies = 0;
    int outflows = 0;
    std::string failure;
};

// Saves until stored; a conflict with the other desk is tried again.
template <typename Save>
void untilSaved(Save save)
{
    const auto stored = [&save] {
        const bank::SupplySaved saved = save();
        if (saved.outcome == bank::SupplySaved::Outcome::Refused)
            throw std::runtime_error(saved.failure->message.toStdString());
        return saved.outcome == bank::SupplySaved::Outcome::Saved;
    };
    // Two desks numbering account operations at once meet on the key.
    const auto onKey = [](const std::exception &e) { return QString::fromUtf8(e.what()).contains(QStringLiteral("PRIMARY")); };
    if (!RetryUntilDone(kTries, stored, onKey))
        throw std::runtime_error("a save met conflicts every time");
}

// Desk 1 works with cashier settlement on, desk 2 with it off.
void runDesk(const ServerTestDatabase &database, int desk, DeskOutcome &outcome,
             const std::function<void()> &startTogether)
{
    try {
        DeskSession session(database, desk, kDay, desk == 1);
        bank::SupplyStore store(session.service, session.params);
        startTogether();
        for (int round = 0; round < kRounds; ++round) {
            TWplataDewiz supply;
            supply.date = kDay;
            supply.currency = QStringLiteral("USD");
            supply.amount = Money::fromUnits(10);
            supply.averageRate = 4.0;
            supply.value = Money::fromUnits(40);
            supply.description = QStringLiteral("Z konta");
            supply.currencySource = 1;
            supply.accountId = kUsd;
            supply.payment = 2;
            supply.plnAccountId = kPln;
            untilSaved([&] { return store.SaveSupply(supply); });
            ++outcome.supplies;
            TWyplataDewiz outflow;
            outflow.date = kDay;
            outflow.currency = QStringLiteral("USD");
            outflow.amount = Money::fromUnits(3);
            outflow.description = QStringLiteral("Do banku");
            untilSaved([&] { return store.SaveOutflow(outflow); });
            ++outcome.outflows;
        }
    } catch (const std::exception &e) {
        outcome.failure = e.what();
    }
}

class SupplyConcurrencyTest : public ServerDatabaseTest {};

TEST_F(SupplyConcurrencyTest, TwoDesksEnteringSuppliesAtOnceLoseAndDoubleNothing)
{
    db::Attachment setup = database->attach();
    LedgerModel model;
    OfficeDriver office(setup, model);
    OpenDayWithAccounts(office, setup, kDay, kDesks, 10000);

    const std::vector<DeskOutcome> outcomes = OutcomesOfDesksAtOnce<DeskOutcome>(*database, kDesks, runDesk);
    for (const DeskOutcome &outcome : outcomes) {
        ASSERT_EQ(outcome.failure, std::string());
        EXPECT_EQ(outcome.supplies, kRounds);
        EXPECT_EQ(outcome.outflows, kRounds);
    }
    const auto count = [&setup](const char *sql) { return CountOf(setup, sql); };
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), kDesks * kRounds);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), kDesks * kRounds);
    EXPECT_EQ(count("select count(*) from TRANSAKCJA_KLIENT"), 2 * kDesks * kRounds);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 2 * kDesks * kRounds);
    const auto balance = [&setup](int account) { return AccountBalance(setup, account); };
    EXPECT_EQ(balance(kUsd), Money::fromUnits(1000 - 10 * kDesks * kRounds));
    EXPECT_EQ(balance(kPln), Money::fromUnits(10000 - 40 * kDesks * kRounds));
    EXPECT_EQ(queryValue(setup, QStringLiteral("select BZ_CALC from STANY where DATA = :D and WALUTA = 'USD'"),
                         {{"D", kDay}})
                  .value<Money>(),
              Money::fromUnits((10 - 3) * kDesks * kRounds));

    const Books booked = readBooks(setup);
    runCommitted(setup, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:D, :D2, 'PLN')"),
                 {{"D", QDate(2024, 1, 1)}, {"D2", QDate(2024, 12, 31)}});
    EXPECT_TRUE(booksEqual(readBooks(setup), booked));
}

} // namespace
