/*
 * Checks wx::IsDevMode on argument lists: -DEV or /DEV in any letter case, anywhere in the list,
 * turns it on; a bare, doubled, other-prefixed or longer switch does not.
 */
#include "lib/base/DevMode.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

TEST(DevMode, NeedsTheDevSwitch)
{
    struct Case { QStringList args; bool expected; };
    const Case cases[] = {
        {{}, false},
        {{"-DEV"}, true},
        {{"/dev"}, true},
        {{"x", "-Dev", "y"}, true},
        {{"DEV"}, false},
        {{"--DEV"}, false},
        {{"-DEVX"}, false},
        {{"+DEV"}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wx::IsDevMode(c.args), c.expected) << c.args.join(' ').toStdString();
}
