/*
 * Checks TUprawnienia against a fresh test database. SetCashier loads a cashier's rights, HasRight
 * answers from what was loaded, SaveRights replaces the stored rows, and cashier 0 holds rights
 * without any stored rows. The fixture declares service before rights, so rights is destroyed
 * first.
 */
#include "src/core/cashiers/TUprawnienia.h"

#include "src/core/connection/AttachedDatabase.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class UprawnieniaTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        rights.SetDatabase(service.get());
    }

    std::unique_ptr<AttachedDatabase> service;
    TUprawnienia rights;
};

TEST_F(UprawnieniaTest, AdministratorHoldsTheManagementRightsWithoutStoredRows)
{
    rights.SetCashier(0);
    // Of rights 1 to 7, only 5, 6 and 7 hold for cashier 0, although nothing was saved for it.
    for (int right = 1; right <= 7; ++right)
        EXPECT_EQ(rights.HasRight(right), right >= 5) << right;
}

TEST_F(UprawnieniaTest, CashierHoldsExactlyTheStoredRights)
{
    rights.SaveRights(4, {3, 1, 5});
    rights.SetCashier(4);
    // GetRights returns the stored rights in ascending order, whatever order SaveRights was given.
    EXPECT_EQ(rights.GetRights(4), (QList<int>{1, 3, 5}));
    for (int right = 1; right <= 7; ++right)
        EXPECT_EQ(rights.HasRight(right), right == 1 || right == 3 || right == 5) << right;

    // Saving replaces the stored rights; the loaded ones change with the next SetCashier.
    rights.SaveRights(4, {2});
    EXPECT_TRUE(rights.HasRight(1));
    rights.SetCashier(4);
    EXPECT_FALSE(rights.HasRight(1));
    EXPECT_TRUE(rights.HasRight(2));
    // An unknown cashier gives an empty list, not an error.
    EXPECT_TRUE(rights.GetRights(9).isEmpty());
}

TEST(UprawnieniaWithoutDatabaseTest, NoCashierNoRights)
{
    TUprawnienia rights;
    EXPECT_EQ(rights.CashierId(), -1);
    EXPECT_FALSE(rights.HasRight(5));
    // Without SetDatabase, GetRights throws std::logic_error while HasRight just answers false.
    EXPECT_THROW(rights.GetRights(1), std::logic_error);
}

} // namespace
