#pragma once
// Desks working at once against the Firebird server: the day opened for every
// desk, one program's state on an attachment of its own, the programs' work
// run in threads that press their saves in step, and the count of what each
// press showed its cashier. Every save is pressed once, as a cashier presses
// it: a press is stored, told to try again ("Operacji nie zapisano ...") or
// refused with a message; an error that escapes a save is kept as text, for no
// press may end so. How long the slowest press waited for its answer is
// printed beside the counts. Afterwards the books are compared with the
// engine's full recomputation from the stored rows.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <barrier>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wx::test {

// PLN and USD, the office's day and every desk's day 1..desks opened.
inline void OpenDayForDesks(OfficeDriver &office, const QDate &day, int desks)
{
    office.addCurrency(QStringLiteral("PLN"), 0);
    office.addCurrency(QStringLiteral("USD"), 1);
    office.openDay(day);
    for (int desk = 1; desk <= desks; ++desk)
        office.openDeskDay(day, desk);
}

inline qint64 CountOf(const db::Attachment &attachment, const char *sql)
{
    return queryValue(attachment, QString::fromLatin1(sql)).toLongLong();
}

inline Money AccountBalance(const db::Attachment &attachment, int account)
{
    return queryValue(attachment, QStringLiteral("select SALDO from KONTO where IDKONTA = :K"), {{"K", account}})
        .value<Money>();
}

// One program: its own attachment and settings, set to a desk number.
struct DeskSession {
    DeskSession(const ServerTestDatabase &database, int desk, const QDate &day, bool cashierSettlement)
        : service(database.attach()), params(appDir.path())
    {
        params.Login().SetDeskNo(desk);
        params.Login().SetCashierId(desk);
        params.Login().SetWorkDate(day);
        params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(cashierSettlement);
    }

    core::AttachedDatabase service;
    QTemporaryDir appDir;
    core::TAppParams params;
};

// What a cashier saw after one press.
enum class Seen { Stored, ToldToRetry, Refused };

// The presses of one program (or of all), each counted once, and how long the
// cashiers waited for an answer.
struct PressCount {
    int stored = 0;
    int toldToRetry = 0;
    int refused = 0;
    std::vector<std::string> errors;
    qint64 slowestMs = 0;
    int overTwoSeconds = 0;

    int presses() const { return stored + toldToRetry + refused + int(errors.size()); }
    PressCount &operator+=(const PressCount &other)
    {
        stored += other.stored;
        toldToRetry += other.toldToRetry;
        refused += other.refused;
        errors.insert(errors.end(), other.errors.begin(), other.errors.end());
        slowestMs = std::max(slowestMs, other.slowestMs);
        overTwoSeconds += other.overTwoSeconds;
        return *this;
    }
};

// One press: `press` saves once and says what the cashier saw.
template <typename Press>
Seen PressOnce(PressCount &count, Press press)
{
    QElapsedTimer answered;
    answered.start();
    struct Timed {
        PressCount &count;
        QElapsedTimer &answered;
        ~Timed()
        {
            const qint64 ms = answered.elapsed();
            count.slowestMs = std::max(count.slowestMs, ms);
            if (ms > 2000)
                ++count.overTwoSeconds;
        }
    } timed{count, answered};
    try {
        const Seen seen = press();
        switch (seen) {
        case Seen::Stored: ++count.stored; break;
        case Seen::ToldToRetry: ++count.toldToRetry; break;
        case Seen::Refused: ++count.refused; break;
        }
        return seen;
    } catch (const std::exception &e) {
        count.errors.push_back(e.what());
        return Seen::Refused;
    }
}

// The presses of all programs, with one line for the test's output on how they ended.
inline PressCount TotalOf(const char *what, const std::vector<PressCount> &counts)
{
    PressCount total;
    for (const PressCount &count : counts)
        total += count;
    std::printf("%s: %d pressed, %d stored, %d told to retry (%.1f%%), %d refused, %zu errors; slowest answer "
                "%.2f s, %d answered after more than 2 s\n",
                what, total.presses(), total.stored, total.toldToRetry,
                100.0 * total.toldToRetry / std::max(1, total.presses()), total.refused, total.errors.size(),
                total.slowestMs / 1000.0, total.overTwoSeconds);
    return total;
}

// Every one of the `presses` was stored, told to try again or refused; none
// ended in an error.
inline ::testing::AssertionResult EveryPressAnswered(const PressCount &count, int presses)
{
    if (!count.errors.empty())
        return ::testing::AssertionFailure() << count.errors.size() << " presses ended in an error, the first: "
                                             << count.errors.front();
    if (count.presses() != presses)
        return ::testing::AssertionFailure() << count.presses() << " presses counted of " << presses;
    return ::testing::AssertionSuccess() << count.stored << " stored, " << count.toldToRetry << " told to retry, "
                                         << count.refused << " refused";
}

// Runs `program(index, inStep)` for programs 0..programs-1, each in a thread
// of its own, and waits for all. `inStep()` waits until every program has
// reached it, so that their next presses meet.
inline void RunProgramsAtOnce(int programs, const std::function<void(int index, const std::function<void()> &inStep)> &program)
{
    std::barrier step(programs);
    const std::function<void()> inStep = [&step] { step.arrive_and_wait(); };
    std::vector<std::thread> threads;
    for (int index = 0; index < programs; ++index)
        threads.emplace_back([&program, &inStep, index] { program(index, inStep); });
    for (std::thread &thread : threads)
        thread.join();
}

// The stocks, the office's funds and every desk row against the engine's full
// recomputation of the day's year from the stored rows.
inline ::testing::AssertionResult BooksAsRecomputed(OfficeDriver &office, const db::Attachment &setup, const QDate &day)
{
    const Books kept = readBooks(setup);
    office.inTransaction([&](db::Transaction &tx) {
        db::ProcedureCall all = setup.procedure(QStringLiteral("N_AKTUALIZUJ_OKRES"));
        all.set(QStringLiteral("DATA1"), QDate(day.year(), 1, 1))
            .set(QStringLiteral("DATA2"), QDate(day.year(), 12, 31))
            .set(QStringLiteral("LOKALNA"), QStringLiteral("PLN"));
        all.execute(tx);
    });
    return booksEqual(kept, readBooks(setup));
}

// The fixture of the multi-desk tests: the test's own attachment with an office
// driver over it, and the programs' lock-conflict waits passed over (a
// program only counts that it would wait).
class ServerDesksTest : public ServerDatabaseTest {
protected:
    void SetUp() override
    {
        ServerDatabaseTest::SetUp();
        if (!database)
            return;
        setup.emplace(database->attach());
        office.emplace(*setup, model);
        previousWait = core::SetDeadlockWaitHandler([] {});
    }
    void TearDown() override
    {
        if (database)
            core::SetDeadlockWaitHandler(previousWait);
        ServerDatabaseTest::TearDown();
    }
    qint64 count(const QString &sql) { return queryValue(*setup, sql).toLongLong(); }

    std::optional<db::Attachment> setup;
    LedgerModel model;
    std::optional<OfficeDriver> office;
    std::function<void()> previousWait;
};

} // namespace wx::test
