// The cash a settlement of an outflow brings in is a new booking of the desk:
// it moves the desk's count with it, with cashier settlement on or off, so the
// difference the cashier counted stays.
#include "bank/SupplyTest.h"

#include "src/bank/TRozliczeniaDb.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

class SettlementCashCountTest : public SupplyTest {};

TEST_F(SettlementCashCountTest, TheSettlementsCashMovesTheCount)
{
    const qint64 outflowId = trid(store.SaveOutflow(outflow("1000")).linkId);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "settlement on" : "settlement off");
        settlement(on);
        exec(QStringLiteral("update STANY_KASY set STAN_FAKT = BZ - 10 where NRKASY = 1 and DATA = '2024-03-05' and "
                            "WALUTA = 'PLN'"));
        const Money counted = deskMoney("STAN_FAKT", 1, kCashDay2);
        TRozliczenieTransData data;
        data.transaction.transactionId = outflowId;
        data.transaction.currency = QStringLiteral("USD");
        data.transaction.quantity = money("1000");
        data.transaction.price = 4.0;
        data.settlement.settlementDate = kCashDay2;
        data.settlement.currency = QStringLiteral("USD");
        data.settlement.quantity = money("100");
        data.settlement.price = 4.12;
        data.settlement.value = money("412");
        data.settlement.transactionId = outflowId;
        data.settlement.cashAmount = money("412");
        bank::TRozliczeniaDb settlements{service, params};
        ASSERT_TRUE(settlements.Insert(data).saved());
        EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), counted + money("412"));
        EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
    }
}

} // namespace
} // namespace wx::test
