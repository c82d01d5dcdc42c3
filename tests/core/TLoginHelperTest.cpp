/*
 * Checks TLoginHelper's lookups against cashier rows in KASJERZY. The fixture supplies the service
 * and the standard users. SetUp adds one more row whose login starts with a non-ASCII capital, so
 * the case-insensitive match is also tested beyond ASCII letters. The tests read users by login
 * and by id and compare the fields of each TUser returned.
 */
#include "src/core/login/TLoginHelper.h"

#include "LoginFixture.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class LoginHelperTest : public test::LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // The helper is built on the fixture's service, so it can only be created after
        // LoginFixture::SetUp has run.
        helper = std::make_unique<TLoginHelper>(*service);
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA) values (%1, 'Łukasz', 'Łukasz Wiśniewski')")
                 .arg(kLukasz));
    }
    static constexpr int kLukasz = 4;
    std::unique_ptr<TLoginHelper> helper;
};

TEST_F(LoginHelperTest, FindsALoginWithoutRegardToLetterCase)
{
    const struct {
        const char *typed;
        // The last three entries check that a prefix, a login with one letter too many and an
        // empty string each match nobody.
        int id; // -1: nobody
    } cases[] = {
        {"KOWALSKI", kKowalski}, {"kowalski", kKowalski}, {"Kowalski", kKowalski}, {"NOWAK", kNowak},
        {"admin", kAdministrator},
        // The lookup itself does not test the blocked flag.
        {"zablokowany", kBlocked},
        {"łukasz", kLukasz}, {"ŁUKASZ", kLukasz},
        {"kowalsk", -1}, {"kowalskii", -1}, {"", -1},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<TUser> user = helper->GetUserByLogin(QString::fromUtf8(c.typed));
        // A null pointer maps to -1, so found and missing users compare in one expression.
        // Streaming c.typed names the failing entry.
        EXPECT_EQ(user ? user->Id() : -1, c.id) << c.typed;
    }
}

TEST_F(LoginHelperTest, ReadsTheWholeRowById)
{
    const std::unique_ptr<TUser> kowalski = helper->GetUserById(kKowalski);
    ASSERT_TRUE(kowalski);
    EXPECT_EQ(kowalski->Id(), kKowalski);
    EXPECT_EQ(kowalski->Name(), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(kowalski->Login(), QStringLiteral("KOWALSKI"));
    EXPECT_EQ(kowalski->Password(), QString::fromLatin1(kPolishPasswordForm));
    EXPECT_EQ(kowalski->Deleted(), 0);
    EXPECT_TRUE(kowalski->CheckPassword(QString::fromUtf8(kPolishPassword)));

    // Null columns stay Null.
    const std::unique_ptr<TUser> nowak = helper->GetUserById(kNowak);
    ASSERT_TRUE(nowak);
    EXPECT_FALSE(nowak->Password().has_value());
    EXPECT_EQ(nowak->Deleted(), 0); // the column's default

    // The literal 2 must be kNowak's id for the read that follows to see this change. It shows a
    // Null USUNIETY comes back as an empty optional rather than the default 0.
    exec(QStringLiteral("update KASJERZY set USUNIETY = null where IDKASJERA = 2"));
    EXPECT_FALSE(helper->GetUserById(kNowak)->Deleted().has_value());

    EXPECT_TRUE(helper->GetUserById(kBlocked)->IsDeleted());
    EXPECT_TRUE(helper->GetUserById(kAdministrator)->IsAdministrator());
    // An id with no row gives a null pointer, not an exception.
    EXPECT_FALSE(helper->GetUserById(99));
}

} // namespace
