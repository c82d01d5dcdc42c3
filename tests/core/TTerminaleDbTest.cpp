/*
 * Checks that TTerminaleDb's ForEachTerminal calls its callback zero times on a fresh test
 * database and then once per row stored by Insert. Each row comes back with the name, desk number,
 * state and timestamp it was stored with, including an absent state and an invalid timestamp.
 */
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/workdays/TTerminaleDb.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace wx;
using namespace wx::core;

TEST(TTerminaleDbTest, VisitsEveryWorkstation)
{
    test::TestDatabase database;
    AttachedDatabase service(database.attach());
    TTerminaleDb terminals(service);

    int visits = 0;
    terminals.ForEachTerminal([&](const TTerminal &) { ++visits; });
    EXPECT_EQ(visits, 0);

    TTerminal window{"KASA-PRZY-OKNIE", 1, 1, QDateTime(QDate(2024, 5, 6), QTime(8, 0))};
    TTerminal back{"Zaplecze", 4, std::nullopt, QDateTime()};
    terminals.Insert(window);
    terminals.Insert(back);

    std::map<int, TTerminal> seen;
    // The rows are keyed by NRKASY, so the checks below do not depend on the order in which
    // ForEachTerminal returns them.
    terminals.ForEachTerminal([&](const TTerminal &terminal) { seen[terminal.NRKASY] = terminal; });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].NAZWA, "KASA-PRZY-OKNIE");
    EXPECT_EQ(seen[1].STAN, 1);
    EXPECT_EQ(seen[1].DATACZAS, window.DATACZAS);
    EXPECT_EQ(seen[4].NAZWA, "Zaplecze");
    EXPECT_FALSE(seen[4].STAN.has_value());
    EXPECT_FALSE(seen[4].DATACZAS.isValid());
}
