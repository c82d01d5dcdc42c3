/*
 * Tests FormatRow, which lays values into fixed columns given as width and alignment, and
 * LabelValue, which right-aligns a value after a label within a total width. A mismatch between
 * the number of columns and values throws with a fixed message.
 */
#include "src/printing/TextRowFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wx::printing;

namespace {

TEST(TextRowFormat, ValuesAreAlignedFilledAndCutInTheirColumns)
{
    // Tracing the layout: "EUR" left in 6 gives "EUR   ", "4,3210" fills 6, "ab" centred in 7
    // gives "   ab  " (here the odd blank goes left), and "12345" cut to 3 keeps "123".
    const QList<RowColumn> layout{{6, 0}, {6, 1}, {7, 2}, {3, 1}};
    EXPECT_EQ(FormatRow(layout, {QStringLiteral("EUR"), QStringLiteral("4,3210"), QStringLiteral("ab"),
                                 QStringLiteral("12345")}),
              QStringLiteral("EUR   4,3210   ab  123"));
}

TEST(TextRowFormat, LayoutAndValuesOfDifferentLengthsAreAnError)
{
    try {
        FormatRow({{4, 0}}, {QStringLiteral("a"), QStringLiteral("b")});
        FAIL() << "no error";
    } catch (const std::invalid_argument &e) {
        // The message is compared as UTF-8 text.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("FormatRow: Tablice muszą być tej samej długości!"));
    }
}

TEST(TextRowFormat, LabelValueRightAlignsTheValueInTheRest)
{
    // "Kwota:" takes 6 of 20 places and "12,50" 5, leaving 9 blanks between them.
    EXPECT_EQ(LabelValue(QStringLiteral("Kwota:"), QStringLiteral("12,50"), 20), QStringLiteral("Kwota:         12,50"));
    // Here a single blank separates the label, and the value is cut to its first five characters
    // to fill 12.
    EXPECT_EQ(LabelValue(QStringLiteral("Kwota:"), QStringLiteral("123456789"), 12), QStringLiteral("Kwota: 12345"));
}

} // namespace
