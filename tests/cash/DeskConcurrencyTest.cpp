// Three desks at once against the Firebird server, each in a thread with an
// attachment of its own: KP and KW documents, transfers to the next desk and
// recalculations of the desk's day. Afterwards no desk's cash went below 0,
// every transfer is stored once, and every desk row and the office's funds
// equal the engine's full recomputation from the stored rows.
#include "src/cash/CashDocumentEntry.h"
#include "src/cash/ICashierReconsilationTools.h"
#include "src/cash/TransferStore.h"
#include "src/core/sql/LockRetry.h"
#include "support/ServerDesks.h"

#include <gtest/gtest.h>

#include <set>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
constexpr int kDesks = 3;
constexpr int kRounds = 12;
constexpr int kTries = 50;

struct DeskOutcome {
    int documents = 0;
    int refusedKw = 0;
    std::vector<qint64> transfers;
    int refusedTransfers = 0;
    std::string failure;
};

// Repeats a step while it meets a lock conflict.
template <typename Step>
bool untilNoConflict(Step step)
{
    return RetryUntilDone(kTries, step, [](const std::exception &e) { return core::IsLockConflict(e); });
}

void runDesk(const ServerTestDatabase &database, int desk, DeskOutcome &outcome,
             const std::function<void()> &startTogether)
{
    try {
        DeskSession session(database, desk, kDay, true);
        cash::CashDocumentEntry entry(session.service, session.params, [](const QDate &) { return true; });
        cash::TransferStore transfers(session.service);
        const auto tools = cash::CreateCashierReconsilationTools(session.service);
        startTogether();
        for (int round = 0; round < kRounds; ++round) {
            const auto document = [&](std::int16_t kind, const char *amount) {
                cash::CashDocumentInput input{kind, kDay, QStringLiteral("Dokument"), Money::parse(QString::fromLatin1(amount))};
                cash::CashDocumentSaved result = cash::CashDocumentSaved::LockConflict;
                if (!untilNoConflict([&] {
                        result = entry.Save(input);
                        return result != cash::CashDocumentSaved::LockConflict;
                    }))
                    throw std::runtime_error("a document met lock conflicts every time");
                if (result == cash::CashDocumentSaved::Saved)
                    ++outcome.documents;
                else
                    ++outcome.refusedKw;
            };
            document(data::kKpKind, "100");
            // More than a desk takes in: some are refused once its cash runs low.
            document(data::kKwKind, "180");
            cash::TransferInput transfer;
            transfer.date = kDay;
            transfer.sourceDesk = desk;
            transfer.sourceCashier = desk;
            transfer.destinationDesk = desk % kDesks + 1;
            transfer.currency = QStringLiteral("PLN");
            transfer.amount = Money::fromUnits(70);
            transfer.available = Money::fromUnits(1000000);
            cash::TransferStored stored = cash::TransferStored::LockConflict;
            if (!untilNoConflict([&] {
                    stored = transfers.Store(transfer);
                    return stored != cash::TransferStored::LockConflict;
                }))
                throw std::runtime_error("a transfer met lock conflicts every time");
            if (stored == cash::TransferStored::Stored)
                outcome.transfers.push_back(transfers.LastId());
            else
                ++outcome.refusedTransfers;
            if (!untilNoConflict([&] {
                    tools->RecalculateDesk(desk, kDay);
                    return true;
                }))
                throw std::runtime_error("a recalculation met lock conflicts every time");
        }
    } catch (const std::exception &e) {
        outcome.failure = e.what();
    }
}

class DeskConcurrencyTest : public ServerDatabaseTest {};

TEST_F(DeskConcurrencyTest, DesksWorkingAtOnceLeaveTheBooksAsTheEngineRecomputesThem)
{
    db::Attachment setup = database->attach();
    LedgerModel model;
    OfficeDriver office(setup, model);
    OpenDayForDesks(office, kDay, kDesks);
    for (int desk = 1; desk <= kDesks; ++desk)
        office.saveCashDocument(kDay, desk, 1, Money::fromUnits(300), kDay);

    const std::vector<DeskOutcome> outcomes = OutcomesOfDesksAtOnce<DeskOutcome>(*database, kDesks, runDesk);
    std::set<qint64> transferIds;
    int refusedKw = 0;
    for (const DeskOutcome &outcome : outcomes) {
        ASSERT_EQ(outcome.failure, std::string());
        EXPECT_EQ(outcome.documents + outcome.refusedKw, 2 * kRounds);
        refusedKw += outcome.refusedKw;
        for (qint64 id : outcome.transfers)
            EXPECT_TRUE(transferIds.insert(id).second) << id;
    }
    EXPECT_GT(refusedKw, 0) << "the desks never ran short: the funds check was not exercised";
    EXPECT_EQ(queryValue(setup, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), qint64(transferIds.size()));
    EXPECT_EQ(queryValue(setup, QStringLiteral("select count(*) from STANY_KASY where BZ < 0")).toLongLong(), 0);
    EXPECT_EQ(queryValue(setup, QStringLiteral("select count(*) from SRODKI where BZ < 0")).toLongLong(), 0);
    // All the office's PLN lies in its desks.
    EXPECT_EQ(queryValue(setup, QStringLiteral("select BZ from SRODKI where DATA = :D"), {{"D", kDay}}).value<Money>(),
              queryValue(setup, QStringLiteral("select sum(BZ) from STANY_KASY where DATA = :D and WALUTA = 'PLN'"),
                         {{"D", kDay}})
                  .value<Money>());

    const Books booked = readBooks(setup);
    RecomputeFundsAndDeskRows(office, setup, kDay);
    EXPECT_TRUE(booksEqual(readBooks(setup), booked));
}

} // namespace
