/*
 * Checks isBareFileName against a table: names must be non-empty, not made of dots alone, and free
 * of forward slashes, back slashes and drive colons. Such a name cannot lead out of the folder it
 * is joined to, while dots inside or in front of a name are accepted.
 */
#include "lib/base/BareFileName.h"

#include <gtest/gtest.h>

TEST(BareFileName, AcceptsOnlyNamesThatStayInTheirFolder)
{
    struct Case {
        const char *name;
        bool bare;
    };
    const Case cases[] = {
        {"index.html", true},
        {"data_template_gold.txt", true},
        {"kursy v2..html", true}, // dots inside a name lead nowhere
        {".hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"...", false},
        {"../index.html", false},
        {"..\\index.html", false},
        {"sub/index.html", false},
        {"sub\\index.html", false},
        {"/etc/passwd", false},
        {"c:index.html", false},
        {"C:\\olvek\\index.html", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wx::isBareFileName(QString::fromUtf8(c.name)), c.bare) << c.name;
}
