/*
 * Checks the fixed-width string helpers, which repeat a fill character, pad on the left, right or
 * both sides, and cut any longer text down to its first characters.
 */
#include "lib/base/StrPadding.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace wx;

TEST(StrPadding, PadsAndCutsToTheWidth)
{
    struct Case { QString got; const char *expected; };
    // For centring "ab" in 5: (5 - 2) div 2 = 1 fill character goes behind, and the remaining 2 go
    // in front, giving "--ab-".
    const Case cases[] = {
        {StrOfChar('=', 3), "==="},
        {StrOfChar('=', 0), ""},
        {StrOfChar('=', -1), ""},
        {StrPadRight("ABCDEF", 4, ' '), "ABCD"},
        {StrPadRight("AB", 4, '.'), "AB.."},
        {StrPadLeft("ABCDEF", 4, ' '), "ABCD"},
        {StrPadLeft("AB", 4, '.'), "..AB"},
        {StrPadLeft("AB", 2, '.'), "AB"},
        // Centre: (width - length) div 2 behind, the odd extra one in front.
        {StrCenter("abc", 10, ' '), "    abc   "},
        {StrCenter("ab", 5, '-'), "--ab-"},
        {StrCenter("abcdef", 4, '-'), "abcd"},
        {StrCenter("abcd", 4, '-'), "abcd"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}
