#include "src/core/login/TUser.h"

#include <gtest/gtest.h>

#include <optional>

using wx::core::TUser;

namespace {

TEST(TUserTest, CheckPasswordComparesTheStoredForm)
{
    // Stored form of "Łódź1", worked out independently of HashPassword.
    const QString polishForm = QStringLiteral("D934C7B4C60696031BBC4E3F89BBA1B4D19BC7B3");
    const struct {
        std::optional<QString> stored;
        QString typed;
        bool opens;
    } cases[] = {
        {polishForm, QStringLiteral("Łódź1"), true},
        {polishForm, QStringLiteral("łódź1"), false}, // letter case counts
        {polishForm, QStringLiteral("Lodz1"), false}, // Polish letters are not folded
        {polishForm, QString(), false},
        {polishForm.toLower(), QStringLiteral("Łódź1"), false},
        // No stored password: only the empty password opens the account.
        {std::nullopt, QString(), true},
        {std::nullopt, QStringLiteral("x"), false},
        // An empty stored text is not the same as none.
        {QString(), QString(), false},
    };
    for (const auto &c : cases) {
        TUser user;
        user.SetPassword(c.stored);
        EXPECT_EQ(user.CheckPassword(c.typed), c.opens)
            << c.stored.value_or(QStringLiteral("<null>")).toStdString() << " / " << c.typed.toStdString();
    }
}

TEST(TUserTest, OnlyTheFlagOneBlocks)
{
    const struct {
        std::optional<int> deleted;
        bool blocked;
    } cases[] = {{std::nullopt, false}, {0, false}, {1, true}};
    for (const auto &c : cases) {
        TUser user;
        user.SetDeleted(c.deleted);
        EXPECT_EQ(user.IsDeleted(), c.blocked) << c.deleted.value_or(-1);
    }
}

} // namespace
