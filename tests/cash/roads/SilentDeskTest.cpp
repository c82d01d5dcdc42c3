// Desk 1's network falls silent in the middle of a save: its transaction stays
// open on the server, holding desk 1's rows, until the server learns that the
// connection is gone. Meanwhile desks 2 to 4, on sound connections of their
// own, press each of their saves once: a purchase, a KW, a bank deposit, the
// settlement of an outflow, a supply, an outflow, the count of their cash and
// a transfer between two of them are all stored; only a transfer to desk 1
// and the opening of the next day wait for desk 1. Once the server has dropped
// desk 1, the next day opens and closes the day the others worked on.
#include "core/AnotherDeskOpensDay.h"
#include "support/FreezableTcpProxy.h"
#include "support/SeenAfterPress.h"
#include "support/ServerDesks.h"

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

#include <QTemporaryDir>

#include <functional>
#include <optional>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
const QDate kNextDay(2024, 6, 4);
constexpr int kDesks = 4;
constexpr int kUsdAccount = 1;

TWyplataDewiz outflowOf(int quantity)
{
    TWyplataDewiz outflow;
    outflow.date = kDay;
    outflow.currency = QStringLiteral("USD");
    outflow.amount = Money::fromUnits(quantity);
    outflow.description = QStringLiteral("Do banku");
    return outflow;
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
            office->saveTransaction(kDay, desk,
                                    {{kPurchase, QStringLiteral("USD"), Money::fromUnits(1000), Money::fromUnits(4000)}});
        }
    }
};

TEST_F(SilentDeskTest, ADeskFallenSilentInASaveHoldsOnlyTheSavesThatTouchItsRows)
{
    DeskSession desk2(*database, 2, kDay, true);
    DeskSession desk3(*database, 3, kDay, true);
    DeskSession desk4(*database, 4, kDay, true);
    // An outflow for desk 3 to settle, stored as the outflow window stores it.
    const bank::SupplySaved outflow = bank::SupplyStore(desk3.service, desk3.params).SaveOutflow(outflowOf(100));
    ASSERT_EQ(outflow.outcome, bank::SupplySaved::Outcome::Saved);
    const qint64 outflowTrid =
        queryValue(*setup, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"), {{"L", outflow.linkId}})
            .toLongLong();

    // Desk 1 through a relay, a desk that has worked on the day: its network
    // falls silent once its next save has begun, whose first step, the guard,
    // holds its row.
    std::optional<core::AttachedDatabase> desk1;
    std::optional<core::WriteScope> silentSave;
    // Gone before desk 1's save and connection, whatever ends the test: their
    // ends then fail at once instead of waiting on the silent relay.
    FreezableTcpProxy relay(qEnvironmentVariable("WX_FB_PORT").toInt());
    ASSERT_TRUE(relay.listening());
    db::ConnectionParams throughRelay = database->params();
    throughRelay.database = relay.databaseAt(database->path());
    desk1.emplace(db::Attachment::open(throughRelay));
    QTemporaryDir desk1Dir;
    core::TAppParams desk1Params(desk1Dir.path());
    desk1Params.Login().SetDeskNo(1);
    desk1Params.Login().SetCashierId(1);
    desk1Params.Login().SetWorkDate(kDay);
    desk1Params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
    ASSERT_EQ(cash::CashDocumentEntry(*desk1, desk1Params, [](const QDate &) { return true; })
                  .Save({data::kKpKind, kDay, QStringLiteral("Wpłata"), Money::fromUnits(100), {}}),
              cash::CashDocumentSaved::Saved);
    silentSave.emplace(*desk1);
    ASSERT_FALSE(core::ClosedWorkDayGuard(*desk1, kDay).Check(silentSave->Transaction(), kDay, {1}));
    relay.freeze();

    const auto transfer = [](DeskSession &from, int to) {
        cash::TransferInput input;
        input.date = kDay;
        input.sourceDesk = from.params.Login().DeskNo();
        input.destinationDesk = to;
        input.currency = QStringLiteral("PLN");
        input.amount = Money::fromUnits(50);
        return seenOf(cash::TransferStore(from.service).Store(input));
    };
    struct Press {
        const char *name;
        std::function<Seen()> press;
        Seen expected;
    };
    const std::vector<Press> presses = {
        {"desk 2's purchase", [&] {
             trading::TdmTrans trans(desk2.service, desk2.params);
             trans.SetDate(kDay);
             trans.SetCustomerId(trading::kBearerCustomerId);
             trans.AppendLine(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, Money::fromUnits(10));
             return seenOf(trans.Save(true));
         }, Seen::Stored},
        {"desk 2's KW", [&] {
             cash::CashDocumentEntry entry(desk2.service, desk2.params, [](const QDate &) { return true; });
             return seenOf(entry.Save({data::kKwKind, kDay, QStringLiteral("Wypłata"), Money::fromUnits(100), {}}));
         }, Seen::Stored},
        {"desk 3's bank deposit", [&] {
             TOperacjaBankowa deposit = bank::NewOperation(kUsdAccount, bank::kDeposit, Money::fromUnits(5), 4.0, kDay,
                                                           QStringLiteral("Wpłata"));
             return seenOf(bank::BankOperationStore(desk3.service, desk3.params).Save(deposit));
         }, Seen::Stored},
        {"desk 3's settlement of the outflow", [&] {
             TRozliczenieTransData data;
             data.transaction.transactionId = outflowTrid;
             data.transaction.quantity = Money::fromUnits(100);
             RozliczenieSettlement &part = data.settlement;
             part.settlementDate = kDay;
             part.currency = QStringLiteral("USD");
             part.quantity = Money::fromUnits(100);
             part.price = 4.1;
             part.value = Money::fromUnits(410);
             part.transactionId = outflowTrid;
             part.onlySettlement = true;
             return seenOf(bank::TRozliczeniaDb(desk3.service, desk3.params).Insert(data));
         }, Seen::Stored},
        {"desk 4's supply", [&] {
             TWplataDewiz supply;
             supply.date = kDay;
             supply.currency = QStringLiteral("USD");
             supply.amount = Money::fromUnits(100);
             supply.averageRate = 4.0;
             supply.value = bank::SupplyValue(supply.amount, 4.0);
             supply.description = QStringLiteral("Zakup w banku");
             return seenOf(bank::SupplyStore(desk4.service, desk4.params).SaveSupply(supply));
         }, Seen::Stored},
        {"desk 4's outflow", [&] { return seenOf(bank::SupplyStore(desk4.service, desk4.params).SaveOutflow(outflowOf(20))); },
         Seen::Stored},
        {"desk 4's count of its USD", [&] {
             cash::DeskRowEdit count;
             count.countEdited = true;
             count.counted = Money::fromUnits(1080);
             // As the settlement window stores it: tried again while another desk holds the row.
             const std::optional<QString> refusal =
                 cash::DeskSettlementData(desk4.service, kDay).SaveRow(4, kDay, QStringLiteral("USD"), count);
             return !refusal ? Seen::Stored : *refusal == cash::kDeskRowNotStored ? Seen::ToldToRetry : Seen::Refused;
         }, Seen::Stored},
        {"a transfer from desk 2 to desk 3", [&] { return transfer(desk2, 3); }, Seen::Stored},
        {"a transfer from desk 4 to desk 1", [&] { return transfer(desk4, 1); }, Seen::ToldToRetry},
    };
    PressCount count;
    for (const Press &p : presses) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(PressOnce(count, p.press), p.expected);
    }
    ASSERT_TRUE(EveryPressAnswered(TotalOf("saves beside a silent desk", {count}), int(presses.size())));
    EXPECT_EQ(count.refused, 0);
    EXPECT_EQ(count.toldToRetry, 1);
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

    // The server learns that desk 1 is gone and ends its transaction; the next
    // day then opens, and the day the others worked on is closed for them too.
    relay.cut();
    silentSave.reset();
    desk1.reset();
    AnotherDeskOpensDay(database->attach(), 2, kNextDay);
    EXPECT_EQ(CountOf(*setup, "select STAN from DNI where DATA = '2024-06-03'"), 2);
    cash::CashDocumentEntry late(desk3.service, desk3.params, [](const QDate &) { return true; });
    EXPECT_EQ(late.Save({data::kKpKind, kDay, QStringLiteral("Wpłata"), Money::fromUnits(100), {}}),
              cash::CashDocumentSaved::WorkDayClosed);
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

} // namespace
