// Four workstations book purchases and sales of one currency on one day at the
// same time, each over its own connection to the server and in the write
// transaction the program uses (read committed, no wait). Every attempt must
// either commit, and then be counted exactly once, or fail with a conflict the
// program recognises as such, leaving nothing behind.
#include "support/LedgerModel.h"
#include "support/OfficeDriver.h"

#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

using namespace wx;
using namespace wx::test;

namespace {

const QString kUsd = QStringLiteral("USD");
const QDate kDay(2024, 3, 4);
constexpr int kWorkstations = 4;
constexpr int kAttempts = 40;

// What one workstation saw.
struct Outcome {
    LedgerModel model; // what it committed
    int committed = 0;
    int conflicts = 0;
    std::vector<std::string> otherErrors;
};

class EngineConcurrencyTest : public ServerDatabaseTest {};

void work(const ServerTestDatabase &database, int desk, Outcome &outcome, std::atomic<int> &ready)
{
    try {
        db::Attachment attachment = database.attach();
        OfficeDriver office(attachment, outcome.model);
        std::mt19937 rng{static_cast<unsigned>(desk)};
        // start together, so that the transactions really overlap
        ++ready;
        while (ready.load() < kWorkstations)
            std::this_thread::yield();
        for (int i = 0; i < kAttempts; ++i) {
            const Money quantity = Money::fromUnits(std::uniform_int_distribution<int>(1, 200)(rng));
            const int kind = (i + desk) % 3 == 0 ? kSale : kPurchase;
            try {
                office.saveTransaction(kDay, desk, {{kind, kUsd, quantity, Money::multiply(quantity, 4.1 + 0.01 * desk, 2)}});
                ++outcome.committed;
            } catch (const db::DbError &e) {
                if (db::IsLockConflict(e))
                    ++outcome.conflicts;
                else
                    outcome.otherErrors.push_back(e.what());
            }
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(rng)));
        }
    } catch (const std::exception &e) {
        outcome.otherErrors.push_back(e.what());
    }
}

} // namespace

TEST_F(EngineConcurrencyTest, EveryAttemptCommitsOnceOrFailsWithARecognisedConflict)
{
    db::Attachment attachment = database->attach();
    LedgerModel setupModel;
    OfficeDriver office(attachment, setupModel);
    office.addCurrency(QStringLiteral("PLN"), 0);
    office.addCurrency(kUsd, 1);
    office.openDay(kDay);
    for (int desk = 1; desk <= kWorkstations; ++desk)
        office.openDeskDay(kDay, desk);
    office.saveTransaction(kDay, 1, {{kPurchase, kUsd, Money::fromUnits(10000), Money::fromUnits(41000)}});

    std::vector<Outcome> outcomes(kWorkstations);
    std::atomic<int> ready = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkstations; ++i)
        threads.emplace_back(work, std::cref(*database), i + 1, std::ref(outcomes[size_t(i)]), std::ref(ready));
    for (auto &t : threads)
        t.join();

    // Everything committed, from every workstation, is the whole story.
    LedgerModel all = setupModel;
    int committed = 0;
    int conflicts = 0;
    for (const Outcome &o : outcomes) {
        for (const std::string &error : o.otherErrors)
            ADD_FAILURE() << "not a recognised conflict: " << error;
        EXPECT_EQ(o.committed + o.conflicts + int(o.otherErrors.size()), kAttempts);
        all.lines.insert(all.lines.end(), o.model.lines.begin(), o.model.lines.end());
        committed += o.committed;
        conflicts += o.conflicts;
    }
    RecordProperty("committed", committed);
    RecordProperty("conflicts", conflicts);
    EXPECT_GT(committed, 0);

    const qint64 lines = queryValue(attachment, QStringLiteral("select count(*) from TRANSAKCJE")).toLongLong();
    const qint64 headers = queryValue(attachment, QStringLiteral("select count(*) from TRANSAKCJA_KLIENT")).toLongLong();
    EXPECT_EQ(lines, qint64(all.lines.size()));
    EXPECT_EQ(headers, qint64(committed) + 1);
    EXPECT_TRUE(booksMatchModel(readBooks(attachment), all));
}
