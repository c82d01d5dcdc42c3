/*
 * Tests wrapping helpers: LastBreakPos finds where a line may be cut, WrapTextToList and
 * WrapLinesToList append wrapped pieces to an existing list, and JoinLines turns CR LF breaks into
 * ", ". The expected results trace the rule of cutting after the last break character within the
 * width and keeping it, with a hard cut when no break is found.
 */
#include "src/printing/TextWrap.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

TEST(TextWrap, LastBreakPosLooksWithinTheMaximumLength)
{
    const struct {
        // The result is the 1-based position of the last break character within the first
        // maxLength characters, or -1 if none: in "Ala ma kota" with 6, the blank at index 3 gives
        // 4. A non-positive maxLength searches the whole text.
        const char *text;
        int maxLength;
        int expected;
    } cases[] = {
        {"Ala ma kota", 10, 7},
        {"Ala ma kota", 6, 4},
        {"Ala ma kota", 7, 7},
        {"Ala ma kota", 0, 7},  // the whole text
        {"Ala ma kota", -3, 7},
        {"Ala ma kota", 3, -1},
        {"abc.def,ghi", 0, 8},
        {"", 5, -1},
        {"a b", 50, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LastBreakPos(QString::fromLatin1(c.text), QStringLiteral(" .,"), c.maxLength), c.expected)
            << c.text << " / " << c.maxLength;
}

TEST(TextWrap, WrapTextToListCutsAfterTheLastBreakAndKeepsIt)
{
    const struct {
        const char *text;
        int width;
        QStringList expected;
    } cases[] = {
        {"Ala ma kota i psa", 10, {"Ala ma ", "kota i psa"}},
        // Double blanks collapse once before cutting.
        {"Ala  ma  kota", 20, {"Ala ma kota"}},
        {"Ala    ma", 20, {"Ala  ma"}},
        // No break within the width: cut hard.
        {"Konstantynopolitańczykowianeczka", 10, {"Konstantyn", "opolitańcz", "ykowianecz", "ka"}},
        {"ul. Długa 5,00-001 Warszawa", 12, {"ul. Długa 5,", "00-001 ", "Warszawa"}},
        {"", 10, {""}},
        {"short", 10, {"short"}},
        // Without a positive width nothing can be cut off: the text goes whole.
        {"Ala ma kota", 0, {"Ala ma kota"}},
    };
    for (const auto &c : cases) {
        // Pieces are appended after what the list already holds.
        QStringList list{QStringLiteral("before")};
        WrapTextToList(QString::fromUtf8(c.text), list, c.width);
        EXPECT_EQ(list, QStringList{"before"} + c.expected) << c.text << " / " << c.width;
    }
}

TEST(TextWrap, WrapLinesToListCutsEveryLineWithoutCollapsingBlanks)
{
    QStringList target{QStringLiteral("first")};
    // Within "Ala  ma ko" the last blank is at index 7, so the first piece is "Ala  ma " with both
    // blanks kept.
    WrapLinesToList({QStringLiteral("Ala  ma kota i psa"), QStringLiteral("krótka")}, target, 10);
    EXPECT_EQ(target, QStringList({"first", "Ala  ma ", "kota i psa", "krótka"}));
}

TEST(TextWrap, JoinLinesPutsAMultiLineNameOnOneLine)
{
    EXPECT_EQ(JoinLines(QStringLiteral("Jan Kowalski\r\nul. Długa 5\r\nWarszawa")),
              QStringLiteral("Jan Kowalski, ul. Długa 5, Warszawa"));
    EXPECT_EQ(JoinLines(QStringLiteral("bez podziału")), QStringLiteral("bez podziału"));
}

} // namespace
