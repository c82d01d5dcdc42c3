/*
 * Checks the helpers that turn a check-combo value into an SQL condition, a display text, a count
 * or a list of kind codes. A value is a prefix up to its first ";", then either captions, each led
 * by its length and a colon, or comma-separated indices. Captions become equality tests on the
 * given field. Indices become tests of index plus one. Captions and field names that are not plain
 * names, and numbers that do not parse, must raise std::invalid_argument.
 */
#include "src/core/helpers/CheckComboValues.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

const QString kField = QStringLiteral("A.WALUTA");

TEST(CheckComboValues, CaptionFormGivesConditionTextAndCount)
{
    // Each row gives a value, its condition, its text and its count. In "x;3:EUR3:USD", "3:" takes
    // the next three characters, so EUR then USD give two tests joined by "or". An empty list
    // still gives "()".
    const struct {
        const char *value;
        const char *sql;
        const char *text;
        int count;
    } cases[] = {
        {"x;3:EUR3:USD", "(A.WALUTA='EUR' or A.WALUTA='USD')", "EUR,USD", 2},
        {"x;3:EUR", "(A.WALUTA='EUR')", "EUR", 1},
        {"x;", "()", "", 0},
        {";3:001", "(A.WALUTA='001')", "001", 1},
        // The prefix may hold anything but ";".
        {"pre:3:x;3:CHF", "(A.WALUTA='CHF')", "CHF", 1},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(CheckedCaptionsToSql(value, kField), QString::fromLatin1(c.sql)) << c.value;
        EXPECT_EQ(CheckedCaptionsText(value), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(CountCheckedCaptions(value), c.count) << c.value;
    }
    // A caption may hold the separators themselves; the length says where it ends.
    EXPECT_EQ(CheckedCaptionsText(QStringLiteral("x;4:a;b:3:EUR")), QStringLiteral("a;b:,EUR"));
}

TEST(CheckComboValues, OnlyCurrencyCodesOfLettersAndDigitsReachTheCondition)
{
    // Each value is refused: a length of 7 that takes in a quote and "or", a space, a hyphen, an
    // empty caption, a trailing quote, and a letter outside ASCII.
    for (const char *value : {"x;3:EUR7:X' or 1", "x;4:EU R", "x;3:E-R", "x;0:", "x;3:EU'", "x;3:ZŁ1"}) {
        EXPECT_THROW(CheckedCaptionsToSql(QString::fromUtf8(value), kField), std::invalid_argument) << value;
    }
    // Lower-case letters pass unchanged.
    EXPECT_EQ(CheckedCaptionsToSql(QStringLiteral("x;3:eur"), kField), QStringLiteral("(A.WALUTA='eur')"));
    // The field name is written into the statement too.
    for (const char *field : {"A.WALUTA or 1=1", "WALUTA'", "", "A.B.C"}) {
        EXPECT_THROW(CheckedCaptionsToSql(QStringLiteral("x;3:EUR"), QString::fromLatin1(field)), std::invalid_argument)
            << field;
        EXPECT_THROW(CheckedIndicesToSql(QStringLiteral("x;0"), QString::fromLatin1(field)), std::invalid_argument) << field;
    }
    EXPECT_EQ(CheckedCaptionsToSql(QStringLiteral("x;3:EUR"), QStringLiteral("WALUTA")), QStringLiteral("(WALUTA='EUR')"));
}

TEST(CheckComboValues, IndexFormGivesKindConditionsAndCodes)
{
    const struct {
        const char *value;
        const char *sql;
        const char *codes;
    } cases[] = {
        {"x;0,1", "(A.RODZAJ=1 or A.RODZAJ=2)", "(ZAK,SPR)"},
        {"x;5", "(A.RODZAJ=6)", "(MM+)"},
        {"x;4,2,3", "(A.RODZAJ=5 or A.RODZAJ=3 or A.RODZAJ=4)", "(MM-,DEP+,DEP-)"},
        {"x;", "()", "()"},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(CheckedIndicesToSql(value, QStringLiteral("A.RODZAJ")), QString::fromLatin1(c.sql)) << c.value;
        EXPECT_EQ(CheckedKindCodesText(value), QString::fromLatin1(c.codes)) << c.value;
    }
}

TEST(CheckComboValues, MalformedNumbersRaiseAConversionError)
{
    // Caption form: no colon, a letter for the length, a length of 5 with only three characters
    // left, a negative length, a length with no caption, a leading space.
    for (const char *value : {"x;3EUR", "x;A:EUR", "x;5:EUR", "x;-1:EUR", "x;3", "x; 3:EUR"})
        EXPECT_THROW(CountCheckedCaptions(QString::fromLatin1(value)), std::invalid_argument) << value;
    // Index form: an empty item, a letter, a trailing comma, a space and a plus sign are all
    // refused.
    for (const char *value : {"x;0,,1", "x;a", "x;1,", "x; 1", "x;+1"})
        EXPECT_THROW(CheckedKindCodesText(QString::fromLatin1(value)), std::invalid_argument) << value;
}

} // namespace
