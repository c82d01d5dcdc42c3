/*
 * Checks how amounts are spelled in Polish words by three functions: AmountInWords on a parsed
 * Money, NumberInWords on a digit string, and AmountTextInWords on amount text. The tests pin the
 * exact blanks around each word and the plural forms of the scale words. They also pin an empty
 * result for anything negative or reaching 10^12 after rounding.
 */
#include "lib/base/AmountInWords.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace wx;

namespace {

// Dereferences the parse result without a check, so every case text must be one that Money::parse
// accepts.
Money amount(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

TEST(AmountInWords, KeepsTheBlanksOfThePrintouts)
{
    struct Case { const char *amount; const char *words; };
    const Case cases[] = {
        // Two blanks after "zł." and before "gr.": the grosze words keep a blank on each side.
        {"1234.50", "tysiąc dwieście trzydzieści cztery zł.  pięćdziesiąt  gr. "},
        {"0.05", " pięć gr. "},
        {"7.00", "siedem zł. "},
        {"0", ""},
        {"1.01", "jeden zł.  jeden gr. "},
        {"20.20", "dwadzieścia zł.  dwadzieścia  gr. "},
        {"1000000", "milion zł. "},
        {"2000000000", "dwa miliardy zł. "},
        {"1000000000", "miliard zł. "},
        {"999999999999.99",
         "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów "
         "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć zł.  "
         "dziewięćdziesiąt dziewięć gr. "},
        // Rounded to two decimals first.
        {"3.999", "cztery zł. "},
        // Out of range: no words.
        {"-5", ""},
        {"-5.50", ""},
        {"-0.05", ""},
        {"1000000000000", ""},
        {"1000000000000.25", ""},
        {"999999999999.995", ""}, // rounds up to 10^12
    };
    // Each expectation carries the amount text, so a failing row can be found in the table.
    for (const auto &c : cases)
        EXPECT_EQ(AmountInWords(amount(c.amount)), QString::fromUtf8(c.words)) << c.amount;
}

TEST(AmountInWords, ScaleWordsTakeTheirPolishForms)
{
    struct Case { const char *digits; const char *words; };
    // The scale word follows the last digits of its group: 2–4 take tysiące and 5 or more take
    // tysięcy, but 12 and 112 end in a teen and take tysięcy, while 22 and 304 take tysiące.
    const Case cases[] = {
        {"2000", "dwa tysiące"},
        {"5000", "pięć tysięcy"},
        {"12000", "dwanaście tysięcy"},
        {"22000", "dwadzieścia dwa tysiące"},
        {"1000", "tysiąc"},
        {"1001", "tysiąc jeden"},
        {"101000", "sto jeden tysięcy"},
        {"112000", "sto dwanaście tysięcy"},
        {"304000", "trzysta cztery tysiące"},
        {"1000000", "milion"},
        {"3000000", "trzy miliony"},
        {"15000000", "piętnaście milionów"},
        {"2000000000", "dwa miliardy"},
        {"5000000000", "pięć miliardów"},
        // A group worth one after a higher group is the bare scale word, never "jeden tysięcy".
        {"1001000", "milion tysiąc"},
        {"3001000000", "trzy miliardy milion"},
        {"1000001", "milion jeden"},
        {"40", "czterdzieści"},
        {"33", "trzydzieści trzy"},
        {"19", "dziewiętnaście"},
        {"10", "dziesięć"},
        {"90", "dziewięćdziesiąt"},
        {"200", "dwieście"},
        {"400", "czterysta"},
        {"600", "sześćset"},
        {"007", "siedem"},
    };
    // Trimmed before comparing, so only the words and the blanks between them are checked here;
    // the outer blanks are tested separately below.
    for (const auto &c : cases)
        EXPECT_EQ(NumberInWords(QString::fromLatin1(c.digits)).trimmed(), QString::fromUtf8(c.words)) << c.digits;
}

TEST(AmountInWords, NumberInWordsShape)
{
    // A tens word keeps a blank on each side, while a units word has only the leading one: 50
    // gives " pięćdziesiąt " and 5 gives " pięć".
    EXPECT_EQ(NumberInWords("50"), QString::fromUtf8(" pięćdziesiąt "));
    EXPECT_EQ(NumberInWords("5"), QString::fromUtf8(" pięć"));
    // All zeros, empty text, a thirteen-digit number, a letter or a sign each give empty text
    // rather than partial words.
    EXPECT_EQ(NumberInWords("000"), "");
    EXPECT_EQ(NumberInWords(""), "");
    EXPECT_EQ(NumberInWords("1234567890123"), "");
    EXPECT_EQ(NumberInWords("12a"), "");
    EXPECT_EQ(NumberInWords("-5"), "");
    // Every group here holds 101, so a doubled blank at any group boundary would show.
    EXPECT_FALSE(NumberInWords("101101101101").contains("  "));
}

TEST(AmountInWords, AmountText)
{
    // Text without a point is spelled as a bare number with no currency words.
    EXPECT_EQ(AmountTextInWords("12"), QString::fromUtf8(" dwanaście"));
    // The digit after the point is spelled as written, so ".5" reads as five grosze.
    EXPECT_EQ(AmountTextInWords("12.5"), QString::fromUtf8("dwanaście zł.  pięć gr. "));
    EXPECT_EQ(AmountTextInWords(".00"), "");
}
