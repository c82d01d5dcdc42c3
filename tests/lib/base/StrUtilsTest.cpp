/*
 * Checks the general string helpers. These are padding that never cuts, repeated fills, centring,
 * replacing all occurrences and splitting at any kind of line break. It also checks switch lookup
 * over a given argument list and the application's own arguments.
 */
#include "lib/base/StrUtils.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace wx;

TEST(StrUtils, PadsWithoutCutting)
{
    struct Case { QString got; const char *expected; };
    // For centring "ab" in 5: 5 div 2 - 2 div 2 = 1 space goes in front and the rest behind.
    // "abcd" in 5 gets 2 - 2 = 0 spaces in front. StrReplaceAll does not rescan what it wrote, so
    // "aaaa" with "aa" to "a" gives "aa". An empty search string leaves the text unchanged.
    const Case cases[] = {
        {RPad('.', "ABCDEF", 4), "ABCDEF"},
        {RPad('.', "AB", 4), "AB.."},
        {LPad('0', "ABCDEF", 4), "ABCDEF"},
        {LPad('0', "12", 4), "0012"},
        {RPadSpaces("AB", 4), "AB  "},
        {LPadSpaces("AB", 4), "  AB"},
        {StrFill('x', 2), "xx"},
        {StrFill('x', -1), ""},
        // Centre: width div 2 - length div 2 in front.
        {CenterSpaces("abc", 10), "    abc   "},
        {CenterSpaces("ab", 5), " ab  "},
        {CenterSpaces("abcd", 5), "abcd "},
        {CenterSpaces("abcdef", 4), "abcdef"},
        {StrReplaceAll("aaaa", "aa", "a"), "aa"},
        {StrReplaceAll("a.b.c", ".", ""), "abc"},
        {StrReplaceAll("abc", "", "x"), "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

TEST(StrUtils, SplitsAtEveryKindOfLineBreak)
{
    struct Case {
        const char *text;
        QStringList lines;
    };
    // CR, LF and CRLF each end a line. A trailing break adds no empty last line, yet empty input
    // still gives one empty line.
    const Case cases[] = {
        {"Jan Nowak\nul. Długa 5\n00-001 Warszawa", {"Jan Nowak", "ul. Długa 5", "00-001 Warszawa"}},
        {"Jan Nowak\r\nul. Długa 5\r\n", {"Jan Nowak", "ul. Długa 5"}},
        {"a\rb\r\nc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}}, // a blank line the cashier left stays
        {"a\n\r", {"a", ""}},       // LF then CR are two breaks, not one
        {"OKAZICIEL", {"OKAZICIEL"}},
        {"", {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitAtLineBreaks(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(StrUtils, HasCmdLineSwitch)
{
    // An argument matches when it starts with one of the switch characters and the rest equals the
    // name. With ignoreCase, "M" and "DEV" match "-m" and "/Dev". With an empty character set,
    // "file.txt" matches "ile.txt".
    const QStringList args{"-m", "/Dev", "file.txt", "x"};
    struct Case { const char *name; const char *chars; bool ignoreCase; bool expected; };
    const Case cases[] = {
        {"m", "-/", true, true},
        {"M", "-/", false, false},
        {"M", "-/", true, true},
        {"DEV", "-/", true, true},
        {"DEV", "-/", false, false},
        {"Dev", "/", false, true},
        {"Dev", "-", true, false},
        {"ile.txt", "", true, true}, // no switch characters: any first character
        {"", "x", true, false},      // a lone switch character names nothing
        {"r", "-/", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HasCmdLineSwitch(c.name, c.chars, c.ignoreCase, args), c.expected) << c.name << " " << c.chars;
}

TEST(StrUtils, CommandLineArgumentsLeaveOutTheProgram)
{
    // commandLineArguments leaves out only the program path, so it has exactly one element fewer
    // than QCoreApplication::arguments().
    const QStringList args = commandLineArguments();
    EXPECT_FALSE(args.contains(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(args.size(), QCoreApplication::arguments().size() - 1);
}
