/*
 * Checks ConvertPolishLetters and printerCodePageNames. ConvertPolishLetters turns a QString into
 * printer bytes for one of the printer code pages, either passed in or taken from the current code
 * page setting. printerCodePageNames gives the label of each code page by index. The second test
 * changes the process-wide current code page and sets it back before it returns.
 */
#include "lib/base/PolishLetters.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace wx;

namespace {

// The nine lowercase letters followed by the same nine in uppercase. Every expected byte array
// below lists its eighteen bytes in this order.
const QString kLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");

// Builds a QByteArray from literal byte values, so expected results with bytes above 0x7F can be
// written without conversions to signed char at each call.
QByteArray bytes(std::initializer_list<unsigned char> values)
{
    QByteArray result;
    for (unsigned char v : values)
        result.append(char(v));
    return result;
}

} // namespace

TEST(PolishLetters, ConvertsTheEighteenLettersPerCodePage)
{
    struct Case { int codePage; QByteArray expected; };
    const Case cases[] = {
        {kCodePage852, bytes({0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE,
                              0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD})},
        {kCodePageMazovia, bytes({0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
                                  0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1})},
        {kCodePageNoPolish, QByteArray("acelnoszzACELNOSZZ")},
        {kCodePageWindows1250, bytes({0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                                      0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF})},
        {kCodePageIso8859_2, bytes({0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBC, 0xBF,
                                    0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAC, 0xAF})},
    };
    for (const auto &c : cases) {
        // Comparing hex dumps instead of raw arrays makes a failure show which byte differs.
        // Streaming the code page names the failing case.
        EXPECT_EQ(ConvertPolishLetters(kLetters, c.codePage).toHex(' '), c.expected.toHex(' ')) << c.codePage;
        // Other characters pass as code page 1250 bytes.
        EXPECT_EQ(ConvertPolishLetters(QStringLiteral("A-1 €"), c.codePage), bytes({'A', '-', '1', ' ', 0x80}));
        // For every code page, empty input gives empty output.
        EXPECT_EQ(ConvertPolishLetters(QString(), c.codePage), QByteArray());
    }
}

TEST(PolishLetters, UsesTheCurrentCodePage)
{
    // The current code page is global, so it is saved here and put back on the last line. EXPECT
    // failures do not return early, so the restore still runs when a check fails.
    const int saved = currentPrinterCodePage();
    setCurrentPrinterCodePage(kCodePageNoPolish);
    EXPECT_EQ(ConvertPolishLetters(QStringLiteral("Łódź")), "Lodz");
    setCurrentPrinterCodePage(kCodePageWindows1250);
    EXPECT_EQ(ConvertPolishLetters(QStringLiteral("Łódź")), bytes({0xA3, 0xF3, 'd', 0x9F}));
    // Code page 7 is none of the named constants, and the result must equal the Windows 1250 bytes
    // above exactly.
    setCurrentPrinterCodePage(7); // unknown: no conversion
    EXPECT_EQ(ConvertPolishLetters(QStringLiteral("Łódź")), bytes({0xA3, 0xF3, 'd', 0x9F}));
    setCurrentPrinterCodePage(saved);
}

TEST(PolishLetters, CodePageNames)
{
    const QStringList names = printerCodePageNames();
    // Five names indexed by the code page constants, so each constant is also a valid index into
    // the list.
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names[kCodePage852], "Latin 2 (852)");
    EXPECT_EQ(names[kCodePageNoPolish], QString::fromUtf8("Bez polskich znaków"));
    EXPECT_EQ(names[kCodePageWindows1250], "Bez konwersji (Windows 1250)");
    EXPECT_EQ(names[kCodePageIso8859_2], "8859-2");
}
