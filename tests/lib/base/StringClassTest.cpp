/*
 * Checks the string helpers against expected results: padding, centring and filling, suffix tests,
 * delimited splitting, repeated and one-pass replacement, trimming, XOR-keyed hex encoding and
 * command-line switch lookup. Most tests build a table of inputs and expected strings and compare
 * each helper's result by QString equality, so a failure prints both texts through the Qt
 * printers.
 */
#include "lib/base/StringClass.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using wx::StringClass;

TEST(StringClass, PadsAndCentresCuttingLongText)
{
    // Each result is computed while the table is built, so every helper call runs before the first
    // comparison.
    struct Case { QString got; const char *expected; };
    // A text longer than the width is cut to its first width characters whichever side is padded:
    // PadLeft of ABCDEF to 4 keeps ABCD, not CDEF. A negative width or count gives an empty
    // string. Centring abc in 10 leaves 7 blanks, 3 in front and 4 behind.
    const Case cases[] = {
        {StringClass.PadRight("ABCDEF", '.', 4), "ABCD"},
        {StringClass.PadRight("AB", '.', 4), "AB.."},
        {StringClass.PadLeft("ABCDEF", '.', 4), "ABCD"},
        {StringClass.PadLeft("AB", '.', 4), "..AB"},
        {StringClass.PadRightTo("AB", 4, '*'), "AB**"},
        {StringClass.PadLeftTo("AB", 4, '*'), "**AB"},
        {StringClass.PadRight("AB", '.', -1), ""},
        // Centre: (width - length) div 2 in front, the odd extra one behind.
        {StringClass.Center("abc", ' ', 10), "   abc    "},
        {StringClass.Center("ab", '-', 5), "-ab--"},
        {StringClass.CenterTo("ab", 6, '-'), "--ab--"},
        {StringClass.Center("abcdef", '-', 4), "abcd"},
        {StringClass.Center("abcd", '-', 4), "abcd"},
        {StringClass.Fill('x', 3), "xxx"},
        {StringClass.Fill('x', 0), ""},
        {StringClass.Fill('x', -2), ""},
    };
    // EXPECT_EQ goes on after a mismatch, so every failing row is reported.
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

TEST(StringClass, EndsWith)
{
    // With the third argument false the case must match; with true it is ignored.
    EXPECT_FALSE(StringClass.EndsWith("abc.EXE", ".exe", false));
    EXPECT_TRUE(StringClass.EndsWith("abc.EXE", ".exe", true));
    EXPECT_TRUE(StringClass.EndsWith("abc.exe", ".exe", false));
    // Ignoring case here covers Polish letters too, unlike ReplaceAll, which folds only A-Z.
    EXPECT_TRUE(StringClass.EndsWith(QStringLiteral("ZAŻÓŁĆ"), QStringLiteral("żółć"), true));
    // A suffix longer than the text gives false.
    EXPECT_FALSE(StringClass.EndsWith("xe", ".exe", true));
    // An empty suffix matches.
    EXPECT_TRUE(StringClass.EndsWith("abc", "", false));
}

TEST(StringClass, SplitsByTheDelimitedTextRules)
{
    struct Case { const char *text; char delimiter; QStringList items; };
    // From the rows: a trailing delimiter adds no empty item, but two delimiters in a row keep an
    // empty item between them. Blanks and control characters around an item are trimmed, and a
    // space also separates items. Double quotes protect the delimiter, a doubled quote inside
    // quotes stands for one, and an unclosed quote runs to the end. An empty text or a lone
    // delimiter gives no items.
    const Case cases[] = {
        {"EUR;USD;", ';', {"EUR", "USD"}},
        {"EUR USD", ';', {"EUR", "USD"}},
        {"EUR;;USD", ';', {"EUR", "", "USD"}},
        {"  EUR ;  USD  ", ';', {"EUR", "USD"}},
        {"a;;", ';', {"a", ""}},
        {"\"a b;c\";d", ';', {"a b;c", "d"}},
        {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
        {"\"open", ';', {"open"}},
        {"", ';', {}},
        {";", ';', {}},
        {"\t1,\x01 2", ',', {"1", "2"}},
    };
    for (const auto &c : cases) {
        // The list starts non-empty, so the expected results show that Split clears it rather than
        // appending.
        QStringList list{"left over"};
        StringClass.Split(QString::fromUtf8(c.text), QChar(c.delimiter), list);
        EXPECT_EQ(list, c.items) << c.text;
    }
}

TEST(StringClass, ReplaceAllSearchesAgainFromTheStart)
{
    struct Case { const char *pattern, *text; bool caseSensitive; const char *replacement, *expected; };
    // The pattern comes first and the text second. After each replacement the search starts again
    // from the beginning: aaaa with aa→a goes aaaa, aaa, aa, a. aabb with ab removed becomes ab,
    // then empty. When the replacement itself contains the pattern, the search goes on after the
    // inserted text instead. An empty pattern leaves the text unchanged.
    const Case cases[] = {
        {"aa", "aaaa", true, "a", "a"},
        {"ab", "aabb", true, "", ""},
        {"x", "axbxc", true, "-", "a-b-c"},
        {"AB", "xabyABz", false, "_", "x_y_z"},
        {"AB", "xabyABz", true, "_", "xaby_z"},
        // Only A-Z are folded: ą and Ą stay different letters.
        {"Ą", "ą", false, "a", "ą"},
        {"", "text", true, "x", "text"},
        {"abc", "abc", true, "abc", "abc"},
        // The replacement holds the pattern: the search goes on after the inserted text.
        {"a", "banana", true, "aa", "baanaanaa"},
        {"A", "banana", false, "xa", "bxanxanxa"},
        {"ab", "ab", true, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StringClass.ReplaceAll(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), c.caseSensitive,
                                         QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.expected))
            << c.pattern << " in " << c.text;
    }
}

TEST(StringClass, ReplaceStringMakesOnePass)
{
    // ReplaceString makes a single left-to-right pass and does not search again, so the two aa in
    // aaaa become one a each, giving aa.
    EXPECT_EQ(StringClass.ReplaceString("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(StringClass.ReplaceString("banana", "a", "aa"), "baanaanaa");
    // The match is case-sensitive: Abc is left alone.
    EXPECT_EQ(StringClass.ReplaceString("Abc abc", "abc", "x"), "Abc x");
    EXPECT_EQ(StringClass.ReplaceString("abc", "", "x"), "abc");
}

TEST(StringClass, TrimsBlanksAndControlCharactersOnly)
{
    // Spaces, tabs, line breaks and control characters are stripped from both ends.
    EXPECT_EQ(StringClass.Trim(" \t\r\n abc \x01"), "abc");
    // A non-breaking space is a character, not a blank.
    EXPECT_EQ(StringClass.Trim(QStringLiteral("\u00A0abc ")), QStringLiteral("\u00A0abc"));
    // A text of blanks only trims to empty.
    EXPECT_EQ(StringClass.Trim("   "), "");
    // Every occurrence is dropped and case counts: removing a from aAa keeps A.
    EXPECT_EQ(StringClass.RemoveChar("1 234 567", ' '), "1234567");
    EXPECT_EQ(StringClass.RemoveChar("aAa", 'a'), "A");
}

TEST(StringClass, XorHexEncodesCodePageBytes)
{
    // With an empty key the bytes pass unchanged, so AB encodes as its own codes in lowercase hex.
    EXPECT_EQ(StringClass.XorHexEncode("", "AB"), "4142");
    // 'A' ^ 'k' = 0x2a, 'B' ^ 'e' = 0x27, 'C' ^ 'k' = 0x28 (the key repeats).
    EXPECT_EQ(StringClass.XorHexEncode("ke", "ABC"), "2a2728");
    // Polish letters go as code page 1250 bytes: ą = 0xB9, Ł = 0xA3.
    EXPECT_EQ(StringClass.XorHexEncode("", QStringLiteral("ąŁ")), "b9a3");
    EXPECT_EQ(StringClass.XorHexEncode("", ""), "");

    // The round trip uses a key and texts with Polish letters, so code page 1250 must work both
    // ways; the empty and one-character texts check the edges.
    const QString key = QStringLiteral("hasło");
    for (const QString &text : {QStringLiteral("Zażółć gęślą jaźń 123"), QString(), QStringLiteral("x")})
        EXPECT_EQ(StringClass.XorHexDecode(key, StringClass.XorHexEncode(key, text)), text);
}

TEST(StringClass, XorHexDecodeToleratesBadInput)
{
    // Decoding reads pairs of hex digits in either case, one byte per pair.
    EXPECT_EQ(StringClass.XorHexDecode("", "4142"), "AB");
    EXPECT_EQ(StringClass.XorHexDecode("", "4A4b"), "JK");
    EXPECT_EQ(StringClass.XorHexDecode("", "41424"), "AB"); // a last odd digit is ignored
    // A single digit makes no pair, so nothing is decoded.
    EXPECT_EQ(StringClass.XorHexDecode("", "4"), "");
    EXPECT_EQ(StringClass.XorHexDecode("", "zz41"), " A"); // not hexadecimal: 32
    // This is the encoding example above, reversed with the same key.
    EXPECT_EQ(StringClass.XorHexDecode("ke", "2a2728"), "ABC");
}

TEST(StringClass, GetSwitchValue)
{
    // The name is matched without case and after its leading switch character. The value is the
    // next argument, and the first match wins when a switch repeats.
    const QStringList args{"-db", "first.fdb", "/USER", "jan", "-db", "second.fdb", "-last"};
    EXPECT_EQ(StringClass.GetSwitchValue("DB", "-/", args), "first.fdb");
    EXPECT_EQ(StringClass.GetSwitchValue("user", "-/", args), "jan");
    // A switch with no argument after it gives an empty value.
    EXPECT_EQ(StringClass.GetSwitchValue("last", "-/", args), "");
    EXPECT_EQ(StringClass.GetSwitchValue("none", "-/", args), "");
    // /USER is no switch when only - introduces one.
    EXPECT_EQ(StringClass.GetSwitchValue("user", "-", args), "");
    // With no switch characters any first character introduces a switch.
    EXPECT_EQ(StringClass.GetSwitchValue("db", "", {"xdb", "v"}), "v");
    // An empty name does not match a lone switch character.
    EXPECT_EQ(StringClass.GetSwitchValue("", "-", {"-", "v"}), "");
}
