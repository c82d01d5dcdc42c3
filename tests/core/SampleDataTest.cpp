// The sample data that "scripts/run.sh --sample" adds must let a newcomer log in
// with the documented passwords and trade at today's rates.
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/login/TLoginHelper.h"
#include "src/core/login/TUser.h"

#include "support/DatabaseTest.h"
#include "support/HangLimit.h"
#include "support/QtPrinters.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace wx;

namespace {

class SampleDataTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        attachment.close(); // the script needs the database to itself
        QProcess script;
        script.start(QStringLiteral(WX_SOURCE_DIR "/scripts/add-sample-data.sh"), {database.path()});
        ASSERT_TRUE(script.waitForFinished(test::kHangLimitMs));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        service = std::make_unique<core::AttachedDatabase>(database.attach());
    }
    std::unique_ptr<core::AttachedDatabase> service;
};

TEST_F(SampleDataTest, TheDocumentedCashiersLogInWithTheirRights)
{
    core::TLoginHelper logins(*service);
    struct Case { const char *login; const char *password; int rights; };
    for (const Case &c : {Case{"kasjer", "1111", 2}, Case{"KIEROWNIK", "2222", 7}}) {
        const auto user = logins.GetUserByLogin(QString::fromLatin1(c.login));
        ASSERT_TRUE(user) << c.login;
        EXPECT_TRUE(user->CheckPassword(QString::fromLatin1(c.password))) << c.login;
        EXPECT_FALSE(user->CheckPassword(QStringLiteral("0000"))) << c.login;
        EXPECT_EQ(service->GetSqlHelper()
                      .SelectValue("select count(*) from KASJERZY_UPRAWNIENIA where IDKASJERA = :ID",
                                   {{"ID", user->Id()}})
                      .toInt(),
                  c.rights)
            << c.login;
    }
}

TEST_F(SampleDataTest, FourCurrenciesWithDenominationsAndTodaysRates)
{
    auto &sql = service->GetSqlHelper();
    EXPECT_EQ(sql.SelectValue("select list(WALUTA, ',') from (select WALUTA from WALUTY order by WALUTA)").toString(),
              "CHF,EUR,GBP,USD");
    EXPECT_EQ(sql.SelectValue("select count(distinct WALUTA) from WALUTY_NOMINALY").toInt(), 4);
    EXPECT_EQ(sql.SelectValue("select count(*) from KURSY where DATA = current_date and KURSZ > 0 and KURSS > KURSZ")
                  .toInt(),
              4);
    // Opening stocks of this year: office cash to buy with, currency to sell.
    EXPECT_EQ(sql.SelectValue("select count(*) from REMAN where ROK = extract(year from current_date) and ILOSC > 0")
                  .toInt(),
              5);
}

} // namespace
