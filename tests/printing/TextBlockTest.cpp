/*
 * Tests TTextLine, a fixed-width line of fill characters that text is written into, and
 * TTextBlock, a list of such lines. Line cases set the width to the expected length and check
 * alignment, cutting, position writes and fill changes. Block cases check the range error on an
 * empty block and pasting blocks side by side, with and without growing the target.
 */
#include "src/printing/TextBlock.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wx::core;

namespace {

// A line of the given width, holding only fill.
TTextLine lineOf(int width)
{
    TTextLine line;
    line.SetWidth(width);
    return line;
}

TEST(TextLine, WritesByAlignmentAndCutsWhatDoesNotFit)
{
    const struct {
        void (*write)(TTextLine &);
        const char *expected;
    } cases[] = {
        {[](TTextLine &l) { l.PutRight(QStringLiteral("abc")); }, "       abc"},
        {[](TTextLine &l) { l.PutCentered(QStringLiteral("abc")); }, "   abc    "},
        {[](TTextLine &l) { l.PutLeft(QStringLiteral("abcdefghijklmno")); }, "abcdefghij"},
        {[](TTextLine &l) { l.PutLeft(QStringLiteral("abcdef"), 3); }, "abc       "},
        {[](TTextLine &l) { l.PutRight(QStringLiteral("abcdef"), 3); }, "       abc"},
        {[](TTextLine &l) { l.WriteAt(9, QStringLiteral("xyz")); }, "        xy"},
        {[](TTextLine &l) { l.WriteAt(11, QStringLiteral("xyz")); }, "          "},
        {[](TTextLine &l) { l.PutLeft(QStringLiteral("ab")); l.PutRight(QStringLiteral("cd")); }, "ab        cd"},
    };
    int row = 0;
    for (const auto &c : cases) {
        TTextLine line = lineOf(int(qstrlen(c.expected)));
        c.write(line);
        EXPECT_EQ(line.AsText(), QLatin1String(c.expected)) << "case " << row++;
    }
}

TEST(TextLine, NewWidthClearsAndNewFillReplacesTheOldFill)
{
    TTextLine line = lineOf(5);
    line.PutLeft(QStringLiteral("ab"));
    // A new fill replaces the old fill's places but keeps the text written before.
    line.SetSpaceChar(u'.');
    EXPECT_EQ(line.AsText(), QStringLiteral("ab..."));
    // A new width clears the text and leaves only the current fill.
    line.SetWidth(4);
    EXPECT_EQ(line.AsText(), QStringLiteral("...."));
    line.SetSpaceChar(u' ');
    line.PutLeft(QStringLiteral("a"));
    EXPECT_EQ(line.AsTrimText(), QStringLiteral("a"));
}

TEST(TextBlock, GetLineBeyondTheCountRaisesTheRangeError)
{
    TTextBlock block;
    EXPECT_EQ(block.AsText(), QString());
    try {
        block.GetLine(0);
        FAIL() << "no range error";
    } catch (const std::out_of_range &error) {
        // The message gives the index asked for and the line count.
        EXPECT_STREQ(error.what(), "TextBlock.Get index out of range 0 / 0");
    }
}

TEST(TextBlock, PastedBlocksStandSideBySide)
{
    TTextBlock left;
    left.SetWidth(6);
    left.AddLine().PutLeft(QStringLiteral("Kasa"));
    left.AddLine().PutLeft(QStringLiteral("PLN"));
    TTextBlock right;
    right.SetWidth(6);
    for (const char *text : {"USD", "EUR", "CHF"})
        right.AddLine().PutRight(QLatin1String(text));
    TTextBlock target;
    target.SetWidth(14);
    // Column and row count from 1, and true lets the target gain rows; the right block spans
    // columns 8 to 13 of the 14.
    left.PasteInto(1, 1, true, target);
    right.PasteInto(8, 1, true, target);
    // The right block's third line made the target grow to three rows, and AsTrimText ends each
    // trimmed line with CR LF.
    EXPECT_EQ(target.AsTrimText(), QStringLiteral("Kasa      USD\r\nPLN       EUR\r\n          CHF\r\n"));

    const QString before = target.AsText();
    // Three rows from row 3 would pass the last row, so without growth nothing is written, not
    // even into row 3.
    right.PasteInto(1, 3, false, target);
    EXPECT_EQ(target.AsText(), before) << "no growing past the last row";
}

} // namespace
