// PLN funds of the office per day and the PLN cash of this desk, as the
// database keeps them.
#include "CashDataTest.h"

#include "src/data/TSrodkiDb.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay1(2024, 3, 4);
const QDate kDay2(2024, 3, 5);
const QDate kDay3(2024, 3, 6);

class SrodkiDbTest : public CashDataTest {
protected:
    // TSrodkiDb is handed params, so the reads below use the desk number that Login holds at the
    // moment of each call.
    data::TSrodkiDb srodki{service, params};
};

} // namespace

TEST_F(SrodkiDbTest, DeskCashIsTheClosingOfThisDesksPlnRow)
{
    // BO 1000, purchases paid 430, sales taken 200, KP 50, transfer sent 100, nothing counted.
    exec(QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW)"
                        " values (1, '2024-03-04', 'PLN', 1000, 430, 200, 50, 0, 0, 100)"));
    // 1000 - 430 + 200 + 50 - 100 = 720.
    EXPECT_EQ(srodki.GetDeskCashBalance(kDay1), money("720"));
    // With nothing counted, ROZNICA holds the negative of the closing.
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select ROZNICA from STANY_KASY where NRKASY = 1 and WALUTA = 'PLN'"))
                  .value<Money>(),
              money("-720"));

    // The desk number is this workstation's at the time of the read.
    params.Login().SetDeskNo(2);
    EXPECT_EQ(srodki.GetDeskCashBalance(kDay1), Money());
    params.Login().SetDeskNo(1);
    EXPECT_EQ(srodki.GetDeskCashBalance(kDay2), Money()) << "a day without a row";
}

TEST_F(SrodkiDbTest, DeskCashFollowsTheDesksPurchasesAndSales)
{
    openDay(kDay1);
    office.saveTransaction(kDay1, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("401.25")}});
    office.saveTransaction(kDay1, 1, {{kSale, QStringLiteral("USD"), money("40"), money("170.10")}});
    office.saveTransaction(kDay1, 2, {{kSale, QStringLiteral("EUR"), money("10"), money("45.00")}});
    // Desk 1: -401.25 + 170.10 = -231.15. Desk 2's EUR sale is not counted here.
    EXPECT_EQ(srodki.GetDeskCashBalance(kDay1), money("-231.15"));
    params.Login().SetDeskNo(2);
    EXPECT_EQ(srodki.GetDeskCashBalance(kDay1), money("45.00"));
    // -231.15 + 45.00 = -186.15.
    EXPECT_EQ(srodki.GetCashBalance(kDay1), money("-186.15")) << "the office counts both desks";
}

TEST_F(SrodkiDbTest, FundsPerDayFollowBackDatedDocuments)
{
    openDay(kDay1);
    openDay(kDay2);
    openDay(kDay3);
    const auto expectFunds = [&](const char *after, Money day1, Money day2, Money day3) {
        SCOPED_TRACE(after);
        EXPECT_EQ(srodki.GetCashBalance(kDay1), day1);
        EXPECT_EQ(srodki.GetCashBalance(kDay2), day2);
        EXPECT_EQ(srodki.GetCashBalance(kDay3), day3);
    };
    expectFunds("nothing yet", Money(), Money(), Money());

    addDocument(kDay2, data::kKpKind, money("500.00"));
    expectFunds("a KP on the second day", Money(), money("500"), money("500"));
    addDocument(kDay1, data::kKpKind, money("120.5001"));
    // A KP dated to the first day raises that day and every later day.
    expectFunds("a back-dated KP", money("120.5001"), money("620.5001"), money("620.5001"));
    addDocument(kDay1, data::kKwKind, money("20.25"));
    // 120.5001 - 20.25 = 100.2501, with all four decimal places kept.
    expectFunds("a back-dated KW", money("100.2501"), money("600.2501"), money("600.2501"));

    EXPECT_EQ(srodki.GetCashBalance(QDate(2024, 3, 3)), Money()) << "a day without a row";
}
