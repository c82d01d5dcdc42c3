#pragma once
// Desks working at once against the Firebird server: the day opened for every
// desk (with a PLN account, id 1, and a USD account, id 2, 1000 at 4, where the
// test moves money through accounts), one desk's program state on an
// attachment of its own, the desks' work run in threads that start together,
// conflicting writes tried again, and the engine's full recomputation of the
// desk rows and funds the books are compared with afterwards.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace wx::test {

inline constexpr int kServerPlnAccount = 1;
inline constexpr int kServerUsdAccount = 2;

// PLN and USD, the office's day and every desk's day 1..desks opened.
inline void OpenDayForDesks(OfficeDriver &office, const QDate &day, int desks)
{
    office.addCurrency(QStringLiteral("PLN"), 0);
    office.addCurrency(QStringLiteral("USD"), 1);
    office.openDay(day);
    for (int desk = 1; desk <= desks; ++desk)
        office.openDeskDay(day, desk);
}

inline void OpenDayWithAccounts(OfficeDriver &office, const db::Attachment &setup, const QDate &day, int desks,
                                int plnOpening)
{
    OpenDayForDesks(office, day, desks);
    executeCommitted(setup, QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, CENA_SR) "
                                           "values (1, 'PLN', 'PLN', %1, %2, %1, %2)")
                                .arg(plnOpening)
                                .arg(plnOpening > 0 ? 1 : 0));
    executeCommitted(setup, QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, CENA_SR) "
                                           "values (2, 'USD', 'USD', 1000, 4, 1000, 4)"));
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

// One desk's program: its own attachment and settings.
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

// Runs `desk` (its number, and a wait for every desk to be set up) for desks
// 1..desks, each in a thread, and waits for all.
inline void RunDesksAtOnce(int desks, const std::function<void(int desk, const std::function<void()> &startTogether)> &desk)
{
    std::atomic<int> ready = 0;
    const std::function<void()> startTogether = [&ready, desks] {
        ++ready;
        while (ready < desks)
            std::this_thread::yield();
    };
    std::vector<std::thread> threads;
    for (int number = 1; number <= desks; ++number)
        threads.emplace_back([&desk, &startTogether, number] { desk(number, startTogether); });
    for (std::thread &thread : threads)
        thread.join();
}

// Runs `runDesk(database, desk, outcome, startTogether)` for desks 1..desks at
// once and gives their outcomes in desk order.
template <typename Outcome, typename Desk>
std::vector<Outcome> OutcomesOfDesksAtOnce(const ServerTestDatabase &database, int desks, Desk runDesk)
{
    std::vector<Outcome> outcomes(static_cast<size_t>(desks));
    RunDesksAtOnce(desks, [&](int desk, const std::function<void()> &startTogether) {
        runDesk(database, desk, outcomes[size_t(desk - 1)], startTogether);
    });
    return outcomes;
}

// Runs `step` until it reports done, at most `tries` times, pausing a little
// longer each time; an exception `retryable` accepts (the other desk's
// conflicting write) counts as not done. False when every try fell short.
template <typename Step, typename Retryable>
bool RetryUntilDone(int tries, Step step, Retryable retryable)
{
    for (int i = 0; i < tries; ++i) {
        try {
            if (step())
                return true;
        } catch (const std::exception &e) {
            if (!retryable(e))
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + i));
    }
    return false;
}

// The engine's full recomputation of the office's funds and every desk row in
// the day's year, committed.
inline void RecomputeFundsAndDeskRows(OfficeDriver &office, const db::Attachment &setup, const QDate &day)
{
    const QDate first(day.year(), 1, 1);
    const QDate last(day.year(), 12, 31);
    office.inTransaction([&](db::Transaction &tx) {
        db::ProcedureCall cash = setup.procedure(QStringLiteral("N_AKTUALIZUJ_KASE_OKRES"));
        cash.set(QStringLiteral("DATA1"), first).set(QStringLiteral("DATA2"), last);
        cash.execute(tx);
        db::ProcedureCall rows = setup.procedure(QStringLiteral("N_KASY_PRZELICZ_OKRES"));
        rows.set(QStringLiteral("DATA1"), first)
            .set(QStringLiteral("DATA2"), last)
            .set(QStringLiteral("WALUTA"), QVariant())
            .set(QStringLiteral("LOKALNA"), QStringLiteral("PLN"));
        rows.execute(tx);
    });
}

} // namespace wx::test
