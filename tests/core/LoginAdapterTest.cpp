#include "src/core/login/LoginAdapter.h"

#include "LoginFixture.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

using Outcome = LoginAdapter::Outcome;

class LoginAdapterTest : public test::LoginFixture {
protected:
    QString polishPassword() const { return QString::fromUtf8(kPolishPassword); }

    void expectNobodyLoggedIn()
    {
        EXPECT_FALSE(params->Login().LoggedIn());
        EXPECT_EQ(rights.CashierId(), -1);
        EXPECT_EQ(remembered().Read(), QStringLiteral("poprzedni"));
    }
};

TEST_F(LoginAdapterTest, RightPasswordLogsTheCashierIn)
{
    const std::unique_ptr<LoginAdapter> login = newLogin();
    ASSERT_EQ(login->Submit(QStringLiteral("kowalski"), polishPassword()), Outcome::Accepted);
    EXPECT_TRUE(params->Login().LoggedIn());
    EXPECT_EQ(params->Login().CashierId(), kKowalski);
    EXPECT_EQ(params->Login().CashierName(), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(rights.CashierId(), kKowalski);
    EXPECT_TRUE(rights.HasRight(TUprawnienia::kFinancialResults));
    EXPECT_FALSE(rights.HasRight(TUprawnienia::kManageCashiers));
    // The login is remembered as it was typed, and offered by the next login.
    EXPECT_EQ(remembered().Read(), QStringLiteral("kowalski"));
    EXPECT_EQ(newLogin()->OfferedLogin(), QStringLiteral("kowalski"));
}

TEST_F(LoginAdapterTest, NullPasswordOpensOnlyWithAnEmptyOne)
{
    const std::unique_ptr<LoginAdapter> login = newLogin();
    EXPECT_EQ(login->Submit(QStringLiteral("nowak"), QStringLiteral("nowak")), Outcome::WrongPassword);
    EXPECT_EQ(login->Submit(QStringLiteral("nowak"), QString()), Outcome::Accepted);
    EXPECT_EQ(params->Login().CashierId(), kNowak);
}

TEST_F(LoginAdapterTest, AdministratorHoldsTheManagementRightsWithoutGrants)
{
    const std::unique_ptr<LoginAdapter> login = newLogin();
    ASSERT_EQ(login->Submit(QStringLiteral("Admin"), polishPassword()), Outcome::Accepted);
    EXPECT_EQ(params->Login().CashierId(), kAdministrator);
    for (int right = 1; right <= 7; ++right)
        EXPECT_EQ(rights.HasRight(right), right >= 5) << right;
}

TEST_F(LoginAdapterTest, ThreeFailedAttemptsEndWithNobodyLoggedIn)
{
    ASSERT_TRUE(remembered().Write(QStringLiteral("poprzedni")));
    const std::unique_ptr<LoginAdapter> login = newLogin();
    EXPECT_EQ(login->AttemptsLeft(), 3);
    EXPECT_EQ(login->Submit(QStringLiteral("kowalski"), QStringLiteral("zle")), Outcome::WrongPassword);
    EXPECT_EQ(login->AttemptsLeft(), 2);
    // An unknown login and a blocked cashier count like wrong passwords.
    EXPECT_EQ(login->Submit(QStringLiteral("nieznany"), polishPassword()), Outcome::UnknownUser);
    EXPECT_EQ(login->AttemptsLeft(), 1);
    EXPECT_EQ(login->Submit(QStringLiteral("zablokowany"), polishPassword()), Outcome::OutOfAttempts);
    EXPECT_EQ(login->AttemptsLeft(), 0);
    // Nothing more is tried, not even the right password.
    EXPECT_EQ(login->Submit(QStringLiteral("kowalski"), polishPassword()), Outcome::OutOfAttempts);
    expectNobodyLoggedIn();
}

TEST_F(LoginAdapterTest, WrongPasswordClearsTheLoggedInFlag)
{
    params->Login().SetLoggedIn(true); // a cashier change after an earlier login
    EXPECT_EQ(newLogin()->Submit(QStringLiteral("kowalski"), QStringLiteral("Lodz1")), Outcome::WrongPassword);
    EXPECT_FALSE(params->Login().LoggedIn());
}

TEST_F(LoginAdapterTest, BlockedCashierCannotLogInThroughTheDialog)
{
    ASSERT_TRUE(remembered().Write(QStringLiteral("poprzedni")));
    const std::unique_ptr<LoginAdapter> login = newLogin();
    EXPECT_FALSE(login->FindUser(QStringLiteral("Zablokowany")));
    EXPECT_EQ(login->Submit(QStringLiteral("Zablokowany"), polishPassword()), Outcome::UnknownUser);
    expectNobodyLoggedIn();
}

TEST_F(LoginAdapterTest, OffersTheRememberedLoginOfACashierWhoMayLogIn)
{
    const struct {
        const char *stored;
        const char *offered;
    } cases[] = {
        {"", ""},
        {"nowak", "nowak"},
        {"KoWaLsKi", "KoWaLsKi"},
        {"Admin", ""},
        {"ADMINISTRATOR", ""}, // anything beginning with "admin"
        {"nieznany", ""},
        {"Zablokowany", ""},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(remembered().Write(QString::fromUtf8(c.stored)));
        const std::unique_ptr<LoginAdapter> login = newLogin();
        EXPECT_EQ(login->OfferedLogin(), QString::fromUtf8(c.offered)) << c.stored;
        EXPECT_EQ(login->User() != nullptr, *c.offered != '\0') << c.stored;
    }
}

TEST_F(LoginAdapterTest, AutomaticLoginOnlyForAnActiveCashier)
{
    const struct {
        bool on;
        int cashierId;
        bool loggedIn;
    } cases[] = {
        {true, kKowalski, true},      {true, kNowak, true},
        {false, kKowalski, false},    // setting 125 off
        {true, kAdministrator, false}, // the administrator always types the password
        {true, kBlocked, false},       {true, 99, false}, {true, -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "on " << c.on << ", cashier " << c.cashierId);
        params->Login().SetLoggedIn(false);
        params->Login().SetCashierId(-1);
        setAutoLogin(c.on, c.cashierId);
        ASSERT_TRUE(remembered().Write(QStringLiteral("nowak")));
        EXPECT_EQ(newLogin()->TryAutoLogin(), c.loggedIn);
        EXPECT_EQ(params->Login().LoggedIn(), c.loggedIn);
        EXPECT_EQ(params->Login().CashierId(), c.loggedIn ? c.cashierId : -1);
        if (c.loggedIn) {
            EXPECT_EQ(rights.CashierId(), c.cashierId);
        }
        // The remembered login stays what the dialog would have offered.
        EXPECT_EQ(remembered().Read(), QStringLiteral("nowak"));
    }
}

} // namespace
