// Desk 1's network falls silent in the middle of a save: its transaction stays
// open on the server, holding what the save has changed so far, until the
// server learns that the connection is gone. Meanwhile desks 2 to 4, on sound
// connections of their own, press each of their saves once: a purchase, a KW,
// a bank deposit, the settlement of an outflow, a supply, an outflow, the
// count of their cash, a transfer between two of them and one to desk 1.
//
// A save changes the day's shared rows (the office's funds, its stock of a
// currency) last, just before its commit. Desk 1 silent right after its lock,
// or after its booking (its own rows written, the shared ones not yet), holds
// up only a transfer to desk 1 and the opening of the next day. Desk 1 silent
// in its commit, the shared rows changed, also holds up every save that
// changes the same day's funds or the same currency's stock: those are told to
// try again and store nothing. Once the server has dropped desk 1's connection
// its save is rolled back and desk 1 is told it was not saved, or may have
// been when it was silent in its commit; every save told to try again goes
// through when pressed again. The test keeps its own account of each drawer,
// of the office's funds and stock and of the bank account, and the books end
// as the account says.
#include "core/AnotherDeskOpensDay.h"
#include "support/FreezableTcpProxy.h"
#include "support/HangLimit.h"
#include "support/SeenAfterPress.h"
#include "support/ServerDesks.h"

#include "platform/db/BrokenConnection.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/bank/supplies/SupplyChecks.h"
#include "src/bank/supplies/SupplyStore.h"
#include "src/cash/CashDocumentEntry.h"
#include "src/cash/DeskSettlementData.h"
#include "src/cash/TransferStore.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TDniDb.h"
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/retail/TdmTrans.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <thread>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
const QDate kNextDay(2024, 6, 4);
constexpr int kDesks = 4;
constexpr int kUsdAccount = 1;
const QString kPln = QStringLiteral("PLN");
const QString kUsd = QStringLiteral("USD");

TWyplataDewiz outflowOf(int quantity)
{
    TWyplataDewiz outflow;
    outflow.date = kDay;
    outflow.currency = kUsd;
    outflow.amount = Money::fromUnits(quantity);
    outflow.description = QStringLiteral("Do banku");
    return outflow;
}

// What the test knows the office holds on the day: each drawer's złoty and
// dollars, the office's złoty and dollars, the dollar account.
struct Account {
    std::map<int, Money> pln;
    std::map<int, Money> usd;
    Money funds;
    Money stock;
    Money usdAccount;

    void purchase(int desk, int quantity, double price)
    {
        const Money value = Money::multiply(Money::fromUnits(quantity), price, 2);
        usd[desk] += Money::fromUnits(quantity);
        pln[desk] -= value;
        stock += Money::fromUnits(quantity);
        funds -= value;
    }
    void cashDocument(int desk, Money amount) // negative: a KW
    {
        pln[desk] += amount;
        funds += amount;
    }
    void currency(int desk, Money quantity) // a supply, or negative an outflow
    {
        usd[desk] += quantity;
        stock += quantity;
    }
    void transfer(int from, int to, Money amount)
    {
        pln[from] -= amount;
        pln[to] += amount;
    }
};

// What a save of desks 2 to 4 needs besides its own desks' rows.
enum class Needs { OwnRows, SharedRows, DeskOne };

// The moment at which desk 1's network falls silent.
enum class Moment { AfterItsLock, AfterItsBooking, InItsCommit };

// A save changes the day's shared rows last: only desk 1 silent in its commit
// holds them up; its own rows, from its lock on.
Seen expectedAt(Moment moment, Needs needs)
{
    if (needs == Needs::DeskOne)
        return Seen::ToldToRetry;
    if (needs == Needs::SharedRows && moment == Moment::InItsCommit)
        return Seen::ToldToRetry;
    return Seen::Stored;
}

// A hold on the server of one connection's work at a stage: while the gate
// holds the stage for that connection, TEST_HOLD counts TEST_REACHED, waits
// until the test opens the gate and counts TEST_PASSED; a gate opened as lost
// makes the work fail there instead. Stage DESK: after an update of a desk's
// row (a purchase's line booked into its desk); stage COMMIT: in the commit
// of a transaction that changed the office's funds.
// The test makes the network fall silent while the server waits at the gate.
class ServerGate {
public:
    explicit ServerGate(const db::Attachment &setup) : m_setup(setup)
    {
        for (const char *sql :
             {"create table TEST_GATE (STAGE varchar(10), CONN bigint)", "create sequence TEST_REACHED",
              "create sequence TEST_PASSED", "create exception TEST_LOST 'lost on its way'",
              "create procedure TEST_HOLD (STAGE varchar(10)) as declare variable UNTIL timestamp; declare variable N "
              "bigint; begin if (exists(select 1 from TEST_GATE where STAGE = :STAGE and CONN = current_connection)) "
              "then begin N = gen_id(TEST_REACHED, 1); UNTIL = dateadd(120 second to cast('now' as timestamp)); while "
              "(exists(select 1 from TEST_GATE where STAGE = :STAGE and CONN = current_connection) and cast('now' as "
              "timestamp) < UNTIL) do begin end N = gen_id(TEST_PASSED, 1); if (exists(select 1 from TEST_GATE where "
              "STAGE = 'LOST' and CONN = current_connection)) then exception TEST_LOST; end end",
              "create trigger TEST_HOLD_DESK for STANY_KASY after update position 100 as begin execute procedure "
              "TEST_HOLD('DESK'); end",
              "create trigger TEST_SHARED_WRITTEN for SRODKI after update position 100 as begin "
              "rdb$set_context('USER_TRANSACTION', 'TEST_SHARED', '1'); end",
              "create trigger TEST_HOLD_COMMIT on transaction commit as begin if (rdb$get_context('USER_TRANSACTION', "
              "'TEST_SHARED') = '1') then execute procedure TEST_HOLD('COMMIT'); end"})
            executeCommitted(m_setup, QString::fromLatin1(sql));
    }
    // Whatever ends the test, the server's statement does not wait on.
    ~ServerGate()
    {
        try {
            open();
        } catch (const std::exception &) {
        }
    }

    void close(const char *stage, qint64 connection)
    {
        runCommitted(m_setup, QStringLiteral("insert into TEST_GATE (STAGE, CONN) values (:S, :C)"),
                     {{"S", QString::fromLatin1(stage)}, {"C", connection}});
    }
    void open() { executeCommitted(m_setup, QStringLiteral("delete from TEST_GATE")); }
    // The work held at the gate fails.
    void openAsLost() { executeCommitted(m_setup, QStringLiteral("update TEST_GATE set STAGE = 'LOST'")); }
    qint64 reached() const { return counter("TEST_REACHED"); }
    qint64 passed() const { return counter("TEST_PASSED"); }

private:
    qint64 counter(const char *name) const
    {
        return queryValue(m_setup, QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QLatin1String(name)))
            .toLongLong();
    }

    const db::Attachment &m_setup;
};

// Waits until `done`; false when the hang limit passed first.
bool waitUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer patience(kHangLimitMs);
    while (!done()) {
        if (patience.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

class SilentDeskTest : public ServerDesksTest {
protected:
    void SetUp() override
    {
        ServerDesksTest::SetUp();
        if (!database)
            return;
        OpenDayForDesks(*office, kDay, kDesks);
        executeCommitted(*setup, QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, BANK) values (0, 'OKAZICIEL', 0)"));
        executeCommitted(*setup, QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, "
                                                "CENA_SR) values (1, 'USD', 'Konto USD', 0, 0, 0, 0)"));
        for (int desk = 1; desk <= kDesks; ++desk) {
            executeCommitted(*setup,
                             QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('KASA%1', %1)").arg(desk));
            office->saveCashDocument(kDay, desk, data::kKpKind, Money::fromUnits(10000), kDay);
            office->saveTransaction(kDay, desk, {{kPurchase, kUsd, Money::fromUnits(1000), Money::fromUnits(4000)}});
            account.cashDocument(desk, Money::fromUnits(10000));
            account.purchase(desk, 1000, 4.0);
        }
        ASSERT_TRUE(booksAsTheAccount());
    }

    // desk 1's connection through the relay, as its program opens it, and
    // its program's settings
    void openDeskOne(FreezableTcpProxy &relay)
    {
        db::ConnectionParams throughRelay = database->params();
        throughRelay.database = relay.databaseAt(database->path());
        desk1.emplace(db::Attachment::open(throughRelay));
        desk1Params.Login().SetDeskNo(1);
        desk1Params.Login().SetCashierId(1);
        desk1Params.Login().SetWorkDate(kDay);
        desk1Params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
    }

    struct Press {
        const char *name;
        Needs needs;
        std::function<Seen()> press;
        std::function<void(Account &)> stored;
    };

    // The saves desks 2 to 4 press, desk 3 having stored an outflow to settle.
    std::vector<Press> presses(DeskSession &desk2, DeskSession &desk3, DeskSession &desk4, qint64 outflowTrid)
    {
        const auto transfer = [](DeskSession &from, int to) {
            cash::TransferInput input;
            input.date = kDay;
            input.sourceDesk = from.params.Login().DeskNo();
            input.destinationDesk = to;
            input.currency = kPln;
            input.amount = Money::fromUnits(50);
            return seenOf(cash::TransferStore(from.service).Store(input));
        };
        return {
            {"desk 2's purchase", Needs::SharedRows,
             [&desk2] {
                 trading::TdmTrans trans(desk2.service, desk2.params);
                 trans.SetDate(kDay);
                 trans.SetCustomerId(trading::kBearerCustomerId);
                 trans.AppendLine(trading::LineKind::Purchase, kUsd, 4.0, Money::fromUnits(10));
                 return seenOf(trans.Save(true));
             },
             [](Account &a) { a.purchase(2, 10, 4.0); }},
            {"desk 2's KW", Needs::SharedRows,
             [&desk2] {
                 cash::CashDocumentEntry entry(desk2.service, desk2.params, [](const QDate &) { return true; });
                 return seenOf(entry.Save({data::kKwKind, kDay, QStringLiteral("Wypłata"), Money::fromUnits(100), {}}));
             },
             [](Account &a) { a.cashDocument(2, -Money::fromUnits(100)); }},
            {"desk 3's bank deposit", Needs::OwnRows,
             [&desk3] {
                 TOperacjaBankowa deposit = bank::NewOperation(kUsdAccount, bank::kDeposit, Money::fromUnits(5), 4.0,
                                                               kDay, QStringLiteral("Wpłata"));
                 return seenOf(bank::BankOperationStore(desk3.service, desk3.params).Save(deposit));
             },
             [](Account &a) { a.usdAccount += Money::fromUnits(5); }},
            {"desk 3's settlement of the outflow", Needs::OwnRows,
             [&desk3, outflowTrid] {
                 TRozliczenieTransData data;
                 data.transaction.transactionId = outflowTrid;
                 data.transaction.quantity = Money::fromUnits(100);
                 RozliczenieSettlement &part = data.settlement;
                 part.settlementDate = kDay;
                 part.currency = kUsd;
                 part.quantity = Money::fromUnits(100);
                 part.price = 4.1;
                 part.value = Money::fromUnits(410);
                 part.transactionId = outflowTrid;
                 part.onlySettlement = true;
                 return seenOf(bank::TRozliczeniaDb(desk3.service, desk3.params).Insert(data));
             },
             [](Account &) {}},
            {"desk 4's supply", Needs::SharedRows,
             [&desk4] {
                 TWplataDewiz supply;
                 supply.date = kDay;
                 supply.currency = kUsd;
                 supply.amount = Money::fromUnits(100);
                 supply.averageRate = 4.0;
                 supply.value = bank::SupplyValue(supply.amount, 4.0);
                 supply.description = QStringLiteral("Zakup w banku");
                 return seenOf(bank::SupplyStore(desk4.service, desk4.params).SaveSupply(supply));
             },
             [](Account &a) { a.currency(4, Money::fromUnits(100)); }},
            {"desk 4's outflow", Needs::SharedRows,
             [&desk4] { return seenOf(bank::SupplyStore(desk4.service, desk4.params).SaveOutflow(outflowOf(20))); },
             [](Account &a) { a.currency(4, -Money::fromUnits(20)); }},
            {"desk 4's count of its USD", Needs::OwnRows,
             [this, &desk4] {
                 cash::DeskRowEdit count;
                 count.countEdited = true;
                 // what the drawer holds
                 count.counted = account.usd[4];
                 // As the settlement window stores it: tried again while another desk holds the row.
                 const std::optional<QString> refusal =
                     cash::DeskSettlementData(desk4.service, kDay).SaveRow(4, kDay, kUsd, count);
                 return !refusal ? Seen::Stored : *refusal == cash::kDeskRowNotStored ? Seen::ToldToRetry : Seen::Refused;
             },
             [](Account &) {}},
            {"a transfer from desk 2 to desk 3", Needs::OwnRows, [&desk2, transfer] { return transfer(desk2, 3); },
             [](Account &a) { a.transfer(2, 3, Money::fromUnits(50)); }},
            {"a transfer from desk 4 to desk 1", Needs::DeskOne, [&desk4, transfer] { return transfer(desk4, 1); },
             [](Account &a) { a.transfer(4, 1, Money::fromUnits(50)); }},
        };
    }

    // Each save pressed once while desk 1 is silent at `moment`, as expected
    // then; the account takes what was stored. Returns the saves told to try
    // again.
    std::vector<Press> pressWhileSilent(const std::vector<Press> &all, Moment moment)
    {
        PressCount count;
        int toldToRetry = 0;
        std::vector<Press> again;
        for (const Press &p : all) {
            SCOPED_TRACE(p.name);
            const Seen expected = expectedAt(moment, p.needs);
            toldToRetry += expected == Seen::ToldToRetry;
            const QString before = storedRows();
            const Seen seen = PressOnce(count, p.press);
            EXPECT_EQ(seen, expected);
            if (seen == Seen::Stored) {
                p.stored(account);
            } else if (seen == Seen::ToldToRetry) {
                EXPECT_EQ(storedRows(), before) << "told to try again, yet something was stored";
                again.push_back(p);
            }
        }
        EXPECT_TRUE(EveryPressAnswered(TotalOf("saves beside a silent desk", {count}), int(all.size())));
        EXPECT_EQ(count.refused, 0);
        EXPECT_EQ(count.toldToRetry, toldToRetry);
        return again;
    }

    // Once desk 1 is gone: each save told to try again, pressed again, is stored.
    void pressAgain(const std::vector<Press> &again)
    {
        PressCount count;
        for (const Press &p : again) {
            SCOPED_TRACE(p.name);
            if (PressOnce(count, p.press) == Seen::Stored)
                p.stored(account);
        }
        EXPECT_TRUE(EveryPressAnswered(TotalOf("saves pressed again once the desk is gone", {count}), int(again.size())));
        EXPECT_EQ(count.stored, int(again.size()));
    }

    // The rows a save stores, counted.
    QString storedRows()
    {
        QStringList counts;
        for (const char *sql :
             {"select count(*) from TRANSAKCJA_KLIENT", "select count(*) from TRANSAKCJE", "select count(*) from KASA",
              "select count(*) from TRANSFERY", "select count(*) from KONTO_OPERACJE", "select count(*) from ROZLICZENIA",
              "select count(*) from STANY_KASY where STAN_FAKT is not null"})
            counts << QString::number(CountOf(*setup, sql));
        return counts.join(QLatin1Char('/'));
    }

    // The server has dropped desk 1's connection and rolled its save back.
    bool deskOneDropped(qint64 connection)
    {
        return waitUntil([&] {
            return queryValue(*setup, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :C"),
                              {{"C", connection}})
                       .toLongLong()
                == 0;
        });
    }

    // Every drawer, the office's funds and stock and the account as the test's account has them.
    ::testing::AssertionResult booksAsTheAccount()
    {
        QStringList differences;
        const auto compare = [&](const QString &what, const Money &stored, const Money &expected) {
            if (stored != expected)
                differences << QStringLiteral("%1: stored %2, the account %3").arg(what, stored.toString(2), expected.toString(2));
        };
        const auto desk = [&](int number, const QString &currency) {
            return queryValue(*setup,
                              QStringLiteral("select BZ from STANY_KASY where NRKASY = :K and DATA = :D and WALUTA = :W"),
                              {{"K", number}, {"D", kDay}, {"W", currency}})
                .value<Money>();
        };
        for (int number = 1; number <= kDesks; ++number) {
            compare(QStringLiteral("desk %1 PLN").arg(number), desk(number, kPln), account.pln[number]);
            compare(QStringLiteral("desk %1 USD").arg(number), desk(number, kUsd), account.usd[number]);
        }
        compare(QStringLiteral("the office's funds"),
                queryValue(*setup, QStringLiteral("select BZ from SRODKI where DATA = :D"), {{"D", kDay}}).value<Money>(),
                account.funds);
        compare(QStringLiteral("the office's USD"),
                queryValue(*setup, QStringLiteral("select BZ_CALC from STANY where DATA = :D and WALUTA = 'USD'"),
                           {{"D", kDay}})
                    .value<Money>(),
                account.stock);
        compare(QStringLiteral("the USD account"), AccountBalance(*setup, kUsdAccount), account.usdAccount);
        if (differences.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
    }

    // An outflow for desk 3 to settle, stored as the outflow window stores it; its line.
    qint64 outflowToSettle(DeskSession &desk3)
    {
        const bank::SupplySaved outflow = bank::SupplyStore(desk3.service, desk3.params).SaveOutflow(outflowOf(100));
        EXPECT_EQ(outflow.outcome, bank::SupplySaved::Outcome::Saved);
        account.currency(3, -Money::fromUnits(100));
        return queryValue(*setup, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"), {{"L", outflow.linkId}})
            .toLongLong();
    }

    // Desk 1 purchases 10 USD through the relay while its network falls
    // silent at `moment`; desks 2 to 4 press their saves; the relay drops
    // desk 1 and they press again what they were told to retry.
    void silentInAPurchase(Moment moment)
    {
        ServerGate gate(*setup);
        DeskSession desk2(*database, 2, kDay, true);
        DeskSession desk3(*database, 3, kDay, true);
        DeskSession desk4(*database, 4, kDay, true);
        const qint64 outflowTrid = outflowToSettle(desk3);
        const qint64 purchasesBefore = CountOf(*setup, "select count(*) from TRANSAKCJE where NRKASY = 1");

        // Desk 1's save runs in a thread of its own; it ends once the relay
        // drops the connection, before the thread is joined, whatever ends
        // the test.
        std::optional<QString> deskOneTold;
        std::optional<Seen> deskOneSeen;
        std::atomic<bool> deskOneEnded{false};
        std::jthread deskOne;
        FreezableTcpProxy relay(qEnvironmentVariable("WX_FB_PORT").toInt());
        ASSERT_TRUE(relay.listening());
        openDeskOne(relay);
        const qint64 connection =
            queryValue(desk1->GetConnection(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
        gate.close(moment == Moment::AfterItsBooking ? "DESK" : "COMMIT", connection);
        const qint64 reached = gate.reached();
        deskOne = std::jthread([&] {
            try {
                trading::TdmTrans trans(*desk1, desk1Params);
                trans.SetDate(kDay);
                trans.SetCustomerId(trading::kBearerCustomerId);
                trans.AppendLine(trading::LineKind::Purchase, kUsd, 4.0, Money::fromUnits(10));
                deskOneSeen = seenOf(trans.Save(true));
            } catch (const std::exception &e) {
                deskOneTold = QString::fromUtf8(e.what());
            }
            deskOneEnded = true;
        });
        // The server holds desk 1's work at the gate and the network falls
        // silent. After the booking the gate opens: the statement ends on the
        // server, its answer never reaches desk 1. In the commit the server
        // keeps it at the gate: the commit is as lost on its way.
        ASSERT_TRUE(waitUntil([&] { return gate.reached() > reached || deskOneEnded; }));
        ASSERT_FALSE(deskOneEnded) << "desk 1's purchase ended before the gate";
        relay.freeze();
        if (moment == Moment::AfterItsBooking) {
            const qint64 passed = gate.passed();
            gate.open();
            ASSERT_TRUE(waitUntil([&] { return gate.passed() > passed; }));
        }

        const std::vector<Press> again = pressWhileSilent(presses(desk2, desk3, desk4, outflowTrid), moment);

        // The server learns that desk 1 is gone and rolls its purchase back
        // (the commit that never came fails); desk 1 is told as the program
        // tells a broken connection.
        relay.cut();
        if (moment == Moment::InItsCommit)
            gate.openAsLost();
        ASSERT_TRUE(deskOneDropped(connection));
        deskOne.join();
        EXPECT_FALSE(deskOneSeen.has_value());
        EXPECT_EQ(deskOneTold.value_or(QString()),
                  db::BrokenConnectionMessage(moment == Moment::InItsCommit ? db::ServerCallKind::Commit
                                                                            : db::ServerCallKind::Other));
        EXPECT_EQ(CountOf(*setup, "select count(*) from TRANSAKCJE where NRKASY = 1"), purchasesBefore);

        pressAgain(again);
        EXPECT_TRUE(booksAsTheAccount());
        EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
    }

    Account account;
    std::optional<core::AttachedDatabase> desk1;
    QTemporaryDir desk1Dir;
    core::TAppParams desk1Params{desk1Dir.path()};
};

// Desk 1 falls silent right after its lock, before it booked anything.
TEST_F(SilentDeskTest, ADeskFallenSilentInASaveHoldsOnlyTheSavesThatTouchItsRows)
{
    DeskSession desk2(*database, 2, kDay, true);
    DeskSession desk3(*database, 3, kDay, true);
    DeskSession desk4(*database, 4, kDay, true);
    const qint64 outflowTrid = outflowToSettle(desk3);

    // Desk 1 through a relay, a desk that has worked on the day: its network
    // falls silent once its next save has begun, whose first step, the guard,
    // holds its row.
    std::optional<core::WriteScope> silentSave;
    // Gone before desk 1's save and connection, whatever ends the test: their
    // ends then fail at once instead of waiting on the silent relay.
    FreezableTcpProxy relay(qEnvironmentVariable("WX_FB_PORT").toInt());
    ASSERT_TRUE(relay.listening());
    openDeskOne(relay);
    ASSERT_EQ(cash::CashDocumentEntry(*desk1, desk1Params, [](const QDate &) { return true; })
                  .Save({data::kKpKind, kDay, QStringLiteral("Wpłata"), Money::fromUnits(100), {}}),
              cash::CashDocumentSaved::Saved);
    account.cashDocument(1, Money::fromUnits(100));
    const qint64 connection =
        queryValue(desk1->GetConnection(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
    silentSave.emplace(*desk1);
    ASSERT_FALSE(core::ClosedWorkDayGuard(*desk1, kDay).Check(silentSave->Transaction(), kDay, {1}));
    relay.freeze();

    const std::vector<Press> again = pressWhileSilent(presses(desk2, desk3, desk4, outflowTrid), Moment::AfterItsLock);
    EXPECT_EQ(CountOf(*setup, "select count(*) from TRANSFERY"), 1);

    // The next day cannot close the day under desk 1's save.
    {
        core::TDniDb days(desk2.service);
        core::WriteScope opening(desk2.service, {&days});
        try {
            days.CloseDay(kDay, 2, QDateTime(kNextDay, QTime(8, 0)));
            ADD_FAILURE() << "the day closed under desk 1's save";
        } catch (const std::exception &e) {
            EXPECT_TRUE(core::IsLockConflict(e)) << e.what();
        }
    }

    // The server learns that desk 1 is gone and ends its transaction: the
    // transfer to desk 1 goes through, the next day opens, and the day the
    // others worked on is closed for them too.
    relay.cut();
    silentSave.reset();
    desk1.reset();
    ASSERT_TRUE(deskOneDropped(connection));
    pressAgain(again);
    EXPECT_TRUE(booksAsTheAccount());
    AnotherDeskOpensDay(database->attach(), 2, kNextDay);
    EXPECT_EQ(CountOf(*setup, "select STAN from DNI where DATA = '2024-06-03'"), 2);
    cash::CashDocumentEntry late(desk3.service, desk3.params, [](const QDate &) { return true; });
    EXPECT_EQ(late.Save({data::kKpKind, kDay, QStringLiteral("Wpłata"), Money::fromUnits(100), {}}),
              cash::CashDocumentSaved::WorkDayClosed);
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

// Desk 1 falls silent after its purchase's booking: the header, the line and
// its desk's rows written, the office's stock and funds not yet.
TEST_F(SilentDeskTest, ADeskSilentAfterItsBookingHoldsOnlyTheSavesThatTouchItsRows)
{
    silentInAPurchase(Moment::AfterItsBooking);
}

// Desk 1 falls silent in its purchase's commit: the office's stock of USD and
// its funds of the day are booked, the commit never stores.
TEST_F(SilentDeskTest, ADeskSilentInItsCommitHoldsTheSavesOfTheSameSharedRowsUntilTheServerDropsIt)
{
    silentInAPurchase(Moment::InItsCommit);
}

} // namespace
