// Desks at once against the Firebird server, each a program with an
// attachment of its own in a thread, pressing every save once and in step
// with the others: supplies taken from a currency account of the desk's own
// and paid from its own PLN account, and outflows of the one stock the
// office holds; with cashier settlement on, outflows of what each desk holds,
// two programs at a desk. Every press is stored, told to try again or refused with its
// message, never lost to a number another desk took; each stored operation
// has its rows and bank side once, the accounts hold exactly what was moved,
// and the stocks, funds and desk rows equal the engine's recomputation.
#include "bank/BankTest.h"
#include "support/SeenAfterPress.h"
#include "support/ServerDesks.h"

#include "src/bank/supplies/SupplyHistory.h"
#include "src/bank/supplies/SupplyStore.h"

#include <array>

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
constexpr int kDesks = 4;
constexpr int kRounds = 15;

class SupplyConcurrencyTest : public ServerDesksTest {};

TEST_F(SupplyConcurrencyTest, SuppliesAndOutflowsPressedOnceAtFourDesksAreStoredOnceOrToldToRetry)
{
    OpenDayForDesks(*office, kDay, kDesks);
    // Each desk holds currency of its own to send out.
    for (int desk = 1; desk <= kDesks; ++desk) {
        office->saveCashDocument(kDay, desk, data::kKpKind, Money::fromUnits(1000), kDay);
        office->saveTransaction(kDay, desk, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(250), Money::fromUnits(1000)}});
    }
    const auto usdAccount = [](int desk) { return 10 + desk; };
    for (int desk = 1; desk <= kDesks; ++desk) {
        executeCommitted(*setup, QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, "
                                                "CENA_SR) values (%1, 'PLN', 'PLN %1', 10000, 1, 10000, 1)")
                                    .arg(desk));
        executeCommitted(*setup, QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, "
                                                "CENA_SR) values (%1, 'USD', 'USD %1', 1000, 4, 1000, 4)")
                                    .arg(usdAccount(desk)));
    }

    std::vector<PressCount> supplies(kDesks);
    std::vector<PressCount> outflows(kDesks);
    RunProgramsAtOnce(kDesks, [&](int index, const std::function<void()> &inStep) {
        const int desk = index + 1;
        // Desks 1 and 2 work with cashier settlement on, 3 and 4 with it off.
        DeskSession session(*database, desk, kDay, desk <= 2);
        bank::SupplyStore store(session.service, session.params);
        for (int round = 0; round < kRounds; ++round) {
            TWplataDewiz supply;
            supply.date = kDay;
            supply.currency = QStringLiteral("USD");
            supply.amount = Money::fromUnits(10);
            supply.averageRate = 4.0;
            supply.value = Money::fromUnits(40);
            supply.description = QStringLiteral("Z konta");
            supply.currencySource = 1;
            supply.accountId = usdAccount(desk);
            supply.payment = 2;
            supply.plnAccountId = desk;
            inStep();
            PressOnce(supplies[size_t(index)], [&] { return seenOf(store.SaveSupply(supply)); });
            TWyplataDewiz outflow;
            outflow.date = kDay;
            outflow.currency = QStringLiteral("USD");
            outflow.amount = Money::fromUnits(3);
            outflow.description = QStringLiteral("Do banku");
            inStep();
            PressOnce(outflows[size_t(index)], [&] { return seenOf(store.SaveOutflow(outflow)); });
        }
    });

    const PressCount allSupplies = TotalOf("supplies", supplies);
    const PressCount allOutflows = TotalOf("outflows", outflows);
    ASSERT_TRUE(EveryPressAnswered(allSupplies, kDesks * kRounds));
    ASSERT_TRUE(EveryPressAnswered(allOutflows, kDesks * kRounds));
    EXPECT_EQ(allSupplies.refused + allOutflows.refused, 0);
    EXPECT_GT(allSupplies.stored, 0);
    EXPECT_GT(allOutflows.stored, 0);

    const auto count = [this](const char *sql) { return CountOf(*setup, sql); };
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), allSupplies.stored);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), allOutflows.stored);
    // One header for each, under its line's number.
    EXPECT_EQ(count("select count(*) from TRANSAKCJA_KLIENT k join TRANSAKCJE t on t.LINKID = k.LINKID and t.DATA = "
                    "k.DATA and t.NRKASY = k.NRKASY and t.NRTRANS = k.NRTRANS where t.RODZAJ in (5, 6)"),
              allSupplies.stored + allOutflows.stored);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 2 * allSupplies.stored);
    for (int desk = 1; desk <= kDesks; ++desk) {
        const int stored = supplies[size_t(desk - 1)].stored;
        EXPECT_EQ(AccountBalance(*setup, usdAccount(desk)), Money::fromUnits(1000 - 10 * stored)) << desk;
        EXPECT_EQ(AccountBalance(*setup, desk), Money::fromUnits(10000 - 40 * stored)) << desk;
    }
    EXPECT_EQ(queryValue(*setup, QStringLiteral("select BZ_CALC from STANY where DATA = :D and WALUTA = 'USD'"),
                         {{"D", kDay}})
                  .value<Money>(),
              Money::fromUnits(1000 + 10 * allSupplies.stored - 3 * allOutflows.stored));

    core::AttachedDatabase check(database->attach());
    EXPECT_TRUE(AccountsAsRebuilt(check));
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

TEST_F(SupplyConcurrencyTest, OutflowsPressedAtOnceTakeNoMoreThanEachDeskHolds)
{
    // Desk 1 holds 10 USD and desk 2 holds 5, two programs pressing at each;
    // desk 3 holds the office's other 1000, so the office's stock never stops them.
    OpenDayForDesks(*office, kDay, 3);
    const std::array<Money, 2> holding{Money::fromUnits(10), Money::fromUnits(5)};
    office->saveCashDocument(kDay, 3, data::kKpKind, Money::fromUnits(4060), kDay);
    office->saveTransaction(kDay, 1, {{kPurchase, QStringLiteral("USD"), holding[0], Money::fromUnits(40)}});
    office->saveTransaction(kDay, 2, {{kPurchase, QStringLiteral("USD"), holding[1], Money::fromUnits(20)}});
    office->saveTransaction(kDay, 3, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(1000), Money::fromUnits(4000)}});
    constexpr int kPrograms = 4;
    constexpr int kPresses = 6;
    const Money amount = Money::fromUnits(3);

    std::vector<PressCount> presses(kPrograms);
    std::array<int, kPrograms> refusalsNamingTheDesk{};
    RunProgramsAtOnce(kPrograms, [&](int index, const std::function<void()> &inStep) {
        const int desk = index / 2 + 1;
        DeskSession session(*database, desk, kDay, true);
        bank::SupplyStore store(session.service, session.params);
        const QString deskRefusal =
            QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr %1: ").arg(desk);
        for (int press = 0; press < kPresses; ++press) {
            TWyplataDewiz outflow;
            outflow.date = kDay;
            outflow.currency = QStringLiteral("USD");
            outflow.amount = amount;
            outflow.description = QStringLiteral("Do banku");
            inStep();
            PressOnce(presses[size_t(index)], [&] {
                const bank::SupplySaved saved = store.SaveOutflow(outflow);
                if (saved.outcome == bank::SupplySaved::Outcome::Refused && saved.failure->message.startsWith(deskRefusal))
                    ++refusalsNamingTheDesk[size_t(index)];
                return seenOf(saved);
            });
        }
    });

    const PressCount all = TotalOf("outflows", presses);
    ASSERT_TRUE(EveryPressAnswered(all, kPrograms * kPresses));
    for (int desk = 1; desk <= 2; ++desk) {
        SCOPED_TRACE(desk);
        const PressCount &first = presses[size_t(2 * desk - 2)];
        const PressCount &second = presses[size_t(2 * desk - 1)];
        const int stored = first.stored + second.stored;
        const Money left = holding[size_t(desk - 1)] - amount * stored;
        EXPECT_FALSE(left.isNegative()) << stored << " outflows stored";
        EXPECT_EQ(queryValue(*setup, QStringLiteral("select BZ from STANY_KASY where NRKASY = :K and DATA = :D and "
                                                    "WALUTA = 'USD'"),
                             {{"K", desk}, {"D", kDay}})
                      .value<Money>(),
                  left);
        EXPECT_EQ(first.refused + second.refused,
                  refusalsNamingTheDesk[size_t(2 * desk - 2)] + refusalsNamingTheDesk[size_t(2 * desk - 1)])
            << "every refusal names the desk and what it holds";
        // Refused only once the desk no longer held an outflow's worth.
        if (first.refused + second.refused > 0) {
            EXPECT_LT(left, amount);
        }
    }
    EXPECT_GT(all.refused, 0);
    EXPECT_EQ(CountOf(*setup, "select count(*) from TRANSAKCJE where RODZAJ = 6"), all.stored);
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

// Desk 1 holds only a supply of 10 USD when two of its programs press at once:
// one "Anuluj" on the supply, the other an outflow of the 10. Whichever commits
// first, the other sees it once it meets the desk's row: never both take the
// desk's currency. Desk 2 holds the office's other 1000, so the office's stock
// never stops either.
TEST_F(SupplyConcurrencyTest, ACancelOfASupplyAndAnOutflowOfItPressedAtOnceNeverBothTakeIt)
{
    OpenDayForDesks(*office, kDay, 2);
    office->saveCashDocument(kDay, 2, data::kKpKind, Money::fromUnits(4000), kDay);
    office->saveTransaction(kDay, 2, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(1000), Money::fromUnits(4000)}});
    const Money tenUsd = Money::fromUnits(10);
    std::vector<PressCount> cancels(1);
    std::vector<PressCount> outflows(1);
    int suppliesStored = 0;
    int refusalsNamingTheDesk = 0;
    const QString deskRefusal = QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 1: ");
    RunProgramsAtOnce(2, [&](int index, const std::function<void()> &inStep) {
        DeskSession session(*database, 1, kDay, true);
        bank::SupplyStore store(session.service, session.params);
        bank::SupplyHistory history(session.service, session.params);
        for (int round = 0; round < kRounds; ++round) {
            inStep(); // the previous round's presses are answered
            qint64 supplyLink = 0;
            if (index == 0) {
                TWplataDewiz supply;
                supply.date = kDay;
                supply.currency = QStringLiteral("USD");
                supply.amount = tenUsd;
                supply.averageRate = 4.0;
                supply.value = Money::fromUnits(40);
                supply.description = QStringLiteral("Wpłata");
                const bank::SupplySaved saved = store.SaveSupply(supply);
                ASSERT_EQ(saved.outcome, bank::SupplySaved::Outcome::Saved);
                supplyLink = saved.linkId;
                ++suppliesStored;
            }
            inStep();
            if (index == 0) {
                PressOnce(cancels.front(), [&] {
                    const bank::HistoryOutcome outcome = history.Cancel(supplyLink);
                    if (!outcome.done && outcome.message.startsWith(deskRefusal))
                        ++refusalsNamingTheDesk;
                    return outcome.done ? Seen::Stored
                        : outcome.message == bank::kHistoryLockConflict ? Seen::ToldToRetry
                                                                        : Seen::Refused;
                });
            } else {
                TWyplataDewiz outflow;
                outflow.date = kDay;
                outflow.currency = QStringLiteral("USD");
                outflow.amount = tenUsd;
                outflow.description = QStringLiteral("Do banku");
                PressOnce(outflows.front(), [&] {
                    const bank::SupplySaved saved = store.SaveOutflow(outflow);
                    if (saved.outcome == bank::SupplySaved::Outcome::Refused
                        && saved.failure->message.startsWith(deskRefusal))
                        ++refusalsNamingTheDesk;
                    return seenOf(saved);
                });
            }
        }
    });

    const PressCount cancelled = TotalOf("cancels", cancels);
    const PressCount sent = TotalOf("outflows", outflows);
    ASSERT_TRUE(EveryPressAnswered(cancelled, kRounds));
    ASSERT_TRUE(EveryPressAnswered(sent, kRounds));
    EXPECT_EQ(suppliesStored, kRounds);
    EXPECT_EQ(cancelled.refused + sent.refused, refusalsNamingTheDesk) << "every refusal names the desk";
    const Money left = tenUsd * (suppliesStored - cancelled.stored - sent.stored);
    EXPECT_FALSE(left.isNegative()) << cancelled.stored << " cancels and " << sent.stored << " outflows";
    EXPECT_EQ(queryValue(*setup, QStringLiteral("select BZ from STANY_KASY where NRKASY = 1 and DATA = :D and WALUTA = "
                                                "'USD'"),
                         {{"D", kDay}})
                  .value<Money>(),
              left);
    EXPECT_EQ(CountOf(*setup, "select count(*) from TRANSAKCJE where RODZAJ = 5 and STATUS = 0"), cancelled.stored);
    EXPECT_EQ(CountOf(*setup, "select count(*) from TRANSAKCJE where RODZAJ = 6"), sent.stored);
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

} // namespace
