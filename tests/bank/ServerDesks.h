#pragma once
// Desks working at once against the Firebird server: the day opened for every
// desk with a PLN account (id 1) and a USD account (id 2, 1000 at 4), one
// desk's program state on an attachment of its own, and the desks' work run
// in threads that start together.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"

#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace wx::test {

inline constexpr int kServerPlnAccount = 1;
inline constexpr int kServerUsdAccount = 2;

inline void OpenDayWithAccounts(OfficeDriver &office, const db::Attachment &setup, const QDate &day, int desks,
                                int plnOpening)
{
    office.addCurrency(QStringLiteral("PLN"), 0);
    office.addCurrency(QStringLiteral("USD"), 1);
    office.openDay(day);
    for (int desk = 1; desk <= desks; ++desk)
        office.openDeskDay(day, desk);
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

} // namespace wx::test
