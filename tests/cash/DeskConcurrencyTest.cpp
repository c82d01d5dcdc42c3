// Programs working at once against the Firebird server, each in a thread with
// an attachment of its own, pressing every save once and in step with the
// others: KP and KW documents, transfers to the next desk, recalculations of
// the desk's day and counts of its cash, then KP and KW documents of two
// programs set to the same desk number, then KP documents of a desk while
// another desk opens the next day. Every press is stored, told to try again or
// refused with its message; no desk's cash goes below 0, each document keeps a
// number of its own, and every desk row (its count too) and the office's funds
// equal the engine's full recomputation from the stored rows.
#include "src/cash/CashDocumentEntry.h"
#include "src/cash/DeskSettlementData.h"
#include "src/cash/ICashierReconsilationTools.h"
#include "src/cash/TransferStore.h"
#include "src/core/sql/LockRetry.h"
#include "core/AnotherDeskOpensDay.h"
#include "support/SeenAfterPress.h"
#include "support/ServerDesks.h"

#include <gtest/gtest.h>

#include <set>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
constexpr int kRounds = 12;

class DeskConcurrencyTest : public ServerDesksTest {
protected:
    ::testing::AssertionResult noDeskBelowZero()
    {
        const qint64 desks = count(QStringLiteral("select count(*) from STANY_KASY where BZ < 0"));
        const qint64 days = count(QStringLiteral("select count(*) from SRODKI where BZ < 0"));
        if (desks + days == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << desks << " desk rows and " << days << " days below 0";
    }
};

TEST_F(DeskConcurrencyTest, DocumentsTransfersAndRecalculationsLeaveTheBooksAsTheEngineRecomputesThem)
{
    constexpr int kDesks = 3;
    OpenDayForDesks(*office, kDay, kDesks);
    for (int desk = 1; desk <= kDesks; ++desk)
        office->saveCashDocument(kDay, desk, 1, Money::fromUnits(300), kDay);

    std::vector<PressCount> documents(kDesks);
    std::vector<PressCount> transfers(kDesks);
    std::vector<PressCount> recalculations(kDesks);
    std::vector<PressCount> counts(kDesks);
    std::vector<std::vector<qint64>> transferIds(kDesks);
    RunProgramsAtOnce(kDesks, [&](int index, const std::function<void()> &inStep) {
        const int desk = index + 1;
        DeskSession session(*database, desk, kDay, true);
        cash::CashDocumentEntry entry(session.service, session.params, [](const QDate &) { return true; });
        cash::TransferStore store(session.service);
        const auto tools = cash::CreateCashierReconsilationTools(session.service);
        cash::DeskSettlementData settlement(session.service, kDay);
        // One press, one try: met by another desk's lock the window waits,
        // tries again and at last tells the cashier nothing was stored.
        const auto once = [](const std::function<void()> &work) {
            try {
                work();
                return Seen::Stored;
            } catch (const std::exception &e) {
                if (!core::IsLockConflict(e))
                    throw;
                return Seen::ToldToRetry;
            }
        };
        for (int round = 0; round < kRounds; ++round) {
            // More is paid out than a desk takes in: some KW are refused once its cash runs low.
            for (const auto &[kind, amount] : {std::pair{data::kKpKind, 100}, std::pair{data::kKwKind, 180}}) {
                const cash::CashDocumentInput input{kind, kDay, QStringLiteral("Dokument"), Money::fromUnits(amount), {}};
                inStep();
                PressOnce(documents[size_t(index)], [&] { return seenOf(entry.Save(input)); });
            }
            cash::TransferInput transfer;
            transfer.date = kDay;
            transfer.sourceDesk = desk;
            transfer.sourceCashier = desk;
            transfer.destinationDesk = desk % kDesks + 1;
            transfer.currency = QStringLiteral("PLN");
            transfer.amount = Money::fromUnits(70);
            transfer.available = Money::fromUnits(1000000);
            inStep();
            if (PressOnce(transfers[size_t(index)], [&] { return seenOf(store.Store(transfer)); }) == Seen::Stored)
                transferIds[size_t(index)].push_back(store.LastId());
            inStep();
            PressOnce(recalculations[size_t(index)], [&] {
                const std::optional<QString> refusal = tools->RecalculateDesk(desk, kDay);
                return !refusal ? Seen::Stored : *refusal == cash::kNotRecalculated ? Seen::ToldToRetry : Seen::Refused;
            });
            // The cashier counts the desk's cash while the other desks send to it.
            cash::DeskRowEdit count;
            count.countEdited = true;
            count.counted = Money::fromUnits(100 + round);
            inStep();
            PressOnce(counts[size_t(index)],
                      [&] {
                          return once([&] {
                              const auto refused = settlement.SaveRow(desk, kDay, QStringLiteral("PLN"), count);
                              EXPECT_FALSE(refused.has_value()) << qPrintable(refused.value_or(QString()));
                          });
                      });
        }
    });

    const PressCount allDocuments = TotalOf("KP and KW", documents);
    const PressCount allTransfers = TotalOf("transfers", transfers);
    ASSERT_TRUE(EveryPressAnswered(allDocuments, 2 * kDesks * kRounds));
    ASSERT_TRUE(EveryPressAnswered(allTransfers, kDesks * kRounds));
    const PressCount allRecalculations = TotalOf("recalculations", recalculations);
    ASSERT_TRUE(EveryPressAnswered(allRecalculations, kDesks * kRounds));
    EXPECT_EQ(allRecalculations.refused, 0) << "no day was closed";
    const PressCount allCounts = TotalOf("counts", counts);
    ASSERT_TRUE(EveryPressAnswered(allCounts, kDesks * kRounds));
    EXPECT_GT(allCounts.stored, 0);
    EXPECT_GT(allDocuments.refused, 0) << "the desks never ran short: the funds check was not exercised";
    EXPECT_EQ(count(QStringLiteral("select count(*) from KASA")), kDesks + allDocuments.stored);
    std::set<qint64> stored;
    for (const std::vector<qint64> &ids : transferIds)
        for (qint64 id : ids)
            EXPECT_TRUE(stored.insert(id).second) << id;
    EXPECT_EQ(int(stored.size()), allTransfers.stored);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSFERY")), allTransfers.stored);
    EXPECT_TRUE(noDeskBelowZero());
    // All the office's PLN lies in its desks.
    EXPECT_EQ(queryValue(*setup, QStringLiteral("select BZ from SRODKI where DATA = :D"), {{"D", kDay}}).value<Money>(),
              queryValue(*setup, QStringLiteral("select sum(BZ) from STANY_KASY where DATA = :D and WALUTA = 'PLN'"),
                         {{"D", kDay}})
                  .value<Money>());
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

// Two programs set to desk 1 and two to desk 2 number their KP and KW
// documents from the same stored maximum at the same moment.
TEST_F(DeskConcurrencyTest, TwoProgramsOnOneDeskNumberNeverLoseADocumentToItsNumber)
{
    constexpr int kPrograms = 4;
    const auto deskOf = [](int index) { return 1 + index / 2; };
    OpenDayForDesks(*office, kDay, 2);
    std::vector<PressCount> documents(kPrograms);
    RunProgramsAtOnce(kPrograms, [&](int index, const std::function<void()> &inStep) {
        DeskSession session(*database, deskOf(index), kDay, true);
        cash::CashDocumentEntry entry(session.service, session.params, [](const QDate &) { return true; });
        for (int round = 0; round < kRounds; ++round)
            for (const auto &[kind, amount] : {std::pair{data::kKpKind, 100}, std::pair{data::kKwKind, 10}}) {
                const cash::CashDocumentInput input{kind, kDay, QStringLiteral("Dokument"), Money::fromUnits(amount), {}};
                inStep();
                PressOnce(documents[size_t(index)], [&] { return seenOf(entry.Save(input)); });
            }
    });

    const PressCount all = TotalOf("KP and KW on shared desk numbers", documents);
    ASSERT_TRUE(EveryPressAnswered(all, 2 * kPrograms * kRounds));
    EXPECT_GT(all.stored, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KASA")), all.stored);
    // Each desk's KP and KW are numbered 1, 2, 3 ... with none taken twice and none left out.
    for (int desk = 1; desk <= 2; ++desk)
        for (int kind : {int(data::kKpKind), int(data::kKwKind)}) {
            const QString where = QStringLiteral(" from KASA where NRKASY = %1 and RODZAJ = %2").arg(desk).arg(kind);
            const qint64 documentsOfKind = count(QStringLiteral("select count(*)") + where);
            EXPECT_EQ(count(QStringLiteral("select count(distinct NRTRANS)") + where), documentsOfKind);
            EXPECT_EQ(count(QStringLiteral("select coalesce(max(NRTRANS), 0)") + where), documentsOfKind)
                << "desk " << desk << ", kind " << kind;
        }
    EXPECT_TRUE(noDeskBelowZero());
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

// Desk 1 presses KP documents while desk 2 starts the next day at the same
// moment, closing desk 1's day and carrying its cash into the new day: each
// press is stored before the close or refused after it, and the opening
// carried holds every document stored.
TEST_F(DeskConcurrencyTest, DocumentsPressedWhileAnotherDeskOpensTheNextDayAllReachTheCarriedOpening)
{
    constexpr int kPresses = 24;
    constexpr int kOpenedAtPress = 8;
    const QDate nextDay = kDay.addDays(1);
    OpenDayForDesks(*office, kDay, 2);
    runCommitted(*setup, QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('KASA1', 1)"));
    runCommitted(*setup, QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('KASA2', 2)"));
    PressCount documents;
    RunProgramsAtOnce(2, [&](int index, const std::function<void()> &inStep) {
        if (index == 1) {
            for (int press = 0; press < kPresses; ++press) {
                inStep();
                if (press == kOpenedAtPress)
                    AnotherDeskOpensDay(database->attach(), 2, nextDay);
            }
            return;
        }
        DeskSession session(*database, 1, kDay, true);
        cash::CashDocumentEntry entry(session.service, session.params, [](const QDate &) { return true; });
        const cash::CashDocumentInput input{data::kKpKind, kDay, QStringLiteral("Dokument"), Money::fromUnits(10), {}};
        for (int press = 0; press < kPresses; ++press) {
            inStep();
            PressOnce(documents, [&] { return seenOf(entry.Save(input)); });
        }
    });

    ASSERT_TRUE(EveryPressAnswered(TotalOf("KP while the next day opens", {documents}), kPresses));
    EXPECT_GE(documents.stored, kOpenedAtPress);
    EXPECT_GE(documents.refused, kPresses - kOpenedAtPress - 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KASA")), documents.stored);
    const auto deskCash = [&](const char *column, const QDate &day) {
        return queryValue(*setup,
                          QStringLiteral("select %1 from STANY_KASY where NRKASY = 1 and DATA = :D and WALUTA = 'PLN'")
                              .arg(QLatin1StringView(column)),
                          {{"D", day}})
            .value<Money>();
    };
    EXPECT_EQ(deskCash("BZ", kDay), Money::fromUnits(10 * documents.stored));
    EXPECT_EQ(deskCash("BO", nextDay), deskCash("BZ", kDay));
}

} // namespace
