// Programs saving retail transactions at once against the Firebird server, two
// of them set to each desk number, so that both number their transaction of
// the day and desk from the same stored maximum. Every press is pressed once
// and counted: stored or told to try again, none lost to its number; each
// transaction keeps a number of its own, rows equal the stored presses, and the
// stocks and desk rows equal the engine's full recomputation.
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/retail/TdmTrans.h"
#include "support/SeenAfterPress.h"
#include "support/ServerDesks.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
constexpr int kDesks = 2;
constexpr int kProgramsPerDesk = 2;
constexpr int kRounds = 12;

class TransactionConcurrencyTest : public ServerDesksTest {};

TEST_F(TransactionConcurrencyTest, TwoProgramsOnOneDeskNumberNeverLoseATransactionToItsNumber)
{
    constexpr int kPrograms = kDesks * kProgramsPerDesk;
    const auto deskOf = [](int index) { return 1 + index / kProgramsPerDesk; };
    OpenDayForDesks(*office, kDay, kDesks);
    executeCommitted(*setup, "insert into KLIENCI (IDKLIENTA, NAZWA, BANK) values (0, 'OKAZICIEL', 0)");
    for (int desk = 1; desk <= kDesks; ++desk)
        office->saveCashDocument(kDay, desk, 1, Money::fromUnits(100000), kDay);

    std::vector<PressCount> presses(kPrograms);
    RunProgramsAtOnce(kPrograms, [&](int index, const std::function<void()> &inStep) {
        DeskSession session(*database, deskOf(index), kDay, true);
        for (int round = 0; round < kRounds; ++round) {
            trading::TdmTrans trans(session.service, session.params);
            trans.SetDate(kDay);
            trans.SetCustomerId(trading::kBearerCustomerId);
            trans.AppendLine(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, Money::fromUnits(10));
            inStep();
            PressOnce(presses[size_t(index)], [&] { return seenOf(trans.Save(true)); });
        }
    });

    const PressCount all = TotalOf("retail transactions on shared desk numbers", presses);
    ASSERT_TRUE(EveryPressAnswered(all, kPrograms * kRounds));
    EXPECT_EQ(all.refused, 0);
    EXPECT_GT(all.stored, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJA_KLIENT")), all.stored);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE")), all.stored);
    // Each desk's transactions are numbered 1, 2, 3 ... with none taken twice and none left out.
    for (int desk = 1; desk <= kDesks; ++desk) {
        const QString where = QStringLiteral(" from TRANSAKCJE where NRKASY = %1").arg(desk);
        const qint64 transactions = count(QStringLiteral("select count(*)") + where);
        EXPECT_EQ(count(QStringLiteral("select count(distinct NRTRANS)") + where), transactions);
        EXPECT_EQ(count(QStringLiteral("select coalesce(max(NRTRANS), 0)") + where), transactions) << "desk " << desk;
    }
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

} // namespace
