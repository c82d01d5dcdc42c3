#include "src/core/settings/ParamValueText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx::core;

TEST(ParamValueText, WritesEachKindInItsStoredForm)
{
    struct Case {
        ParamKind kind;
        QVariant value;
        const char *expected;
    };
    const Case cases[] = {
        {ParamKind::Boolean, true, "1"},
        {ParamKind::Boolean, false, "0"},
        {ParamKind::Integer, 12345, "12345"},
        {ParamKind::Integer, -1, "-1"},
        {ParamKind::Float, 30.0, "30.000000"},
        {ParamKind::Float, 0.5, "0.500000"},
        {ParamKind::Float, -2.25, "-2.250000"},
        {ParamKind::Float, 1.0 / 3.0, "0.333333"},
        {ParamKind::Float, 2.0000005000001, "2.000001"},
        {ParamKind::Float, -0.0, "0.000000"},
        {ParamKind::Float, 45000.0, "45000.000000"},
        {ParamKind::String, QStringLiteral("Łódź; EUR"), "Łódź; EUR"},
        {ParamKind::String, QString(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParamText(c.kind, c.value), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(ParamValueText, ReadsStoredTextOrFallsBackToTheDefault)
{
    struct Case {
        ParamKind kind;
        const char *text;
        QVariant fallback;
        QVariant expected;
    };
    const Case cases[] = {
        {ParamKind::Boolean, "1", false, true},
        {ParamKind::Boolean, "0", true, false},
        // Only "1" is true, whatever the default.
        {ParamKind::Boolean, "true", true, false},
        {ParamKind::Boolean, "", true, false},
        {ParamKind::Integer, "42", 7, 42},
        {ParamKind::Integer, "-3", 7, -3},
        {ParamKind::Integer, "12a", 7, 7},
        {ParamKind::Integer, "", 7, 7},
        {ParamKind::Integer, "2147483648", 7, 7},
        {ParamKind::Integer, "1.5", 7, 7},
        {ParamKind::Float, "30.000000", 1.0, 30.0},
        {ParamKind::Float, "30", 1.0, 30.0},
        {ParamKind::Float, "-0.125", 1.0, -0.125},
        {ParamKind::Float, "30,5", 1.0, 1.0},
        {ParamKind::Float, "abc", 1.0, 1.0},
        {ParamKind::Float, "", 1.0, 1.0},
        {ParamKind::Float, "nan", 1.0, 1.0},
        {ParamKind::String, "", QStringLiteral("x"), QString()},
        {ParamKind::String, " a ", QStringLiteral("x"), QStringLiteral(" a ")},
    };
    for (const Case &c : cases) {
        const QVariant value = ParseParamText(c.kind, QString::fromUtf8(c.text), c.fallback);
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(value.metaType(), ParamMetaType(c.kind)) << c.text;
    }
}

TEST(ParamValueText, DatesAreDayNumbersFrom30December1899)
{
    struct Case {
        QDate date;
        double dayNumber;
    };
    const Case cases[] = {
        {QDate(1899, 12, 30), 0},
        {QDate(1900, 1, 1), 2},
        {QDate(2000, 1, 1), 36526},
        {QDate(2024, 2, 29), 45351},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DayNumberOfDate(c.date), c.dayNumber) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DateOfDayNumber(c.dayNumber), c.date) << c.date.toString(Qt::ISODate).toStdString();
        // The time of day is the fraction and does not move the date.
        EXPECT_EQ(DateOfDayNumber(c.dayNumber + 0.75), c.date) << c.date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(FloatParamText(DayNumberOfDate(QDate(2024, 2, 29))), QStringLiteral("45351.000000"));
}
