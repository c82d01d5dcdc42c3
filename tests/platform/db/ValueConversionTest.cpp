#include "platform/db/ValueConversion.h"

#include "lib/base/Money.h"
#include "platform/db/DbError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace wx::db {
namespace {

struct DecimalCase {
    const char *text;
    int decimals;
    std::optional<qint64> expected;
};

void PrintTo(const DecimalCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" at " << c.decimals;
}

class ParseDecimalCases : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ParseDecimalCases, ParsesExactlyAndRoundsHalfAwayFromZero)
{
    const DecimalCase &c = GetParam();
    EXPECT_EQ(parseDecimal(QString::fromLatin1(c.text), c.decimals), c.expected) << c.text << " at " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDecimalCases,
    ::testing::Values(DecimalCase{"12", 4, 120000}, DecimalCase{"-12.5", 4, -125000}, DecimalCase{"0,5", 2, 50},
                      DecimalCase{" +1.23 ", 2, 123}, DecimalCase{"1.005", 2, 101}, DecimalCase{"-1.005", 2, -101},
                      DecimalCase{"1.00499999", 2, 100}, DecimalCase{"2.5", 0, 3}, DecimalCase{"-2.5", 0, -3},
                      DecimalCase{".5", 1, 5}, DecimalCase{"922337203685477.5807", 4, std::numeric_limits<qint64>::max()},
                      DecimalCase{"-922337203685477.5808", 4, std::numeric_limits<qint64>::min()},
                      DecimalCase{"922337203685477.5808", 4, std::nullopt}, DecimalCase{"1e5", 0, std::nullopt},
                      DecimalCase{"1.2.3", 2, std::nullopt}, DecimalCase{"", 2, std::nullopt},
                      DecimalCase{"-", 2, std::nullopt}, DecimalCase{"12 345", 0, std::nullopt}));

struct ScaledCase {
    const char *label;
    QVariant value;
    int decimals;
    qint64 expected;
};

void PrintTo(const ScaledCase &c, std::ostream *os)
{
    *os << c.label;
}

class ToScaledIntegerCases : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ToScaledIntegerCases, KeepsExactValuesExact)
{
    const ScaledCase &c = GetParam();
    EXPECT_EQ(toScaledInteger(c.value, c.decimals, QStringLiteral("test")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ToScaledIntegerCases,
    ::testing::Values(
        ScaledCase{"MoneySameScale", QVariant::fromValue(Money::fromScaled(-12345678)), 4, -12345678},
        ScaledCase{"MoneyToMoreDecimals", QVariant::fromValue(Money::fromScaled(41234)), 6, 4123400},
        ScaledCase{"MoneyToFewerDecimalsRounds", QVariant::fromValue(Money::fromScaled(-10050)), 2, -101},
        ScaledCase{"Int", QVariant(7), 4, 70000}, ScaledCase{"LongLong", QVariant(qlonglong(1) << 40), 0, qlonglong(1) << 40},
        ScaledCase{"Bool", QVariant(true), 2, 100},
        // A double is taken as the number its shortest text shows.
        ScaledCase{"DoubleTenth", QVariant(0.1), 4, 1000}, ScaledCase{"DoubleHalfCent", QVariant(2.675), 2, 268},
        ScaledCase{"DoubleRate", QVariant(4.123456), 6, 4123456}, ScaledCase{"Text", QVariant(QStringLiteral("-0,25")), 4, -2500}),
    [](const ::testing::TestParamInfo<ScaledCase> &info) { return std::string(info.param.label); });

TEST(ValueConversion, RefusesWhatDoesNotFitOrConvert)
{
    const QString what = QStringLiteral("parameter KWOTA");
    EXPECT_THROW(toScaledInteger(QVariant(std::numeric_limits<qlonglong>::max()), 4, what), DbError);
    EXPECT_THROW(toScaledInteger(QVariant(std::numeric_limits<double>::infinity()), 4, what), DbError);
    EXPECT_THROW(toScaledInteger(QVariant(QStringLiteral("abc")), 4, what), DbError);
    EXPECT_THROW(toScaledInteger(QVariant(QDate(2024, 1, 1)), 4, what), DbError);
    EXPECT_THROW(toDouble(QVariant(QStringLiteral("x1")), what), DbError);
    EXPECT_THROW(toBool(QVariant(QStringLiteral("true")), what), DbError);
}

TEST(ValueConversion, RefusesTextForDatesAndNamesTheTarget)
{
    const QVariant text(QStringLiteral("2024-01-01"));
    for (auto convert : {+[](const QVariant &v) { (void)toDate(v, QStringLiteral("parameter DATA")); },
                         +[](const QVariant &v) { (void)toDateTime(v, QStringLiteral("parameter DATA")); },
                         +[](const QVariant &v) { (void)toTime(v, QStringLiteral("parameter DATA")); }}) {
        try {
            convert(text);
            ADD_FAILURE() << "text accepted as a date";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("parameter DATA"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("QString"))) << e.what();
        }
    }
}

TEST(ValueConversion, FieldValuesTakeTheirKindsType)
{
    EXPECT_EQ(toFieldValue(QVariant(5), FieldType::Money, {}), QVariant::fromValue(Money::fromUnits(5)));
    EXPECT_EQ(toFieldValue(QVariant(qlonglong(5)), FieldType::Integer, {}).metaType().id(), QMetaType::Int);
    EXPECT_EQ(toFieldValue(QVariant::fromValue(Money::fromScaled(15000)), FieldType::Double, {}), QVariant(1.5));
    EXPECT_EQ(toFieldValue(QVariant(QDate(2024, 5, 1)), FieldType::DateTime, {}),
              QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0))));
    EXPECT_FALSE(toFieldValue(QVariant(), FieldType::Money, {}).isValid());
    EXPECT_THROW(toFieldValue(QVariant(qlonglong(1) << 40), FieldType::Integer, {}), DbError);
}

} // namespace
} // namespace wx::db
