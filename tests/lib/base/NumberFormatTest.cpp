/*
 * Checks the mask formatter for doubles and Money, first on chosen cases and then against a slow
 * reference formatter kept in this file. The reference turns a value into decimal digit strings,
 * picks the mask section by sign, rounds the digits half away from zero to that section's decimal
 * places, and writes the section's parsed items in order. The fast formatter must match it
 * character for character for each mask in kMasks, each separator kind and thousands of seeded
 * random values. A fixture saves and restores the current regional settings around tests that
 * change them.
 */
#include "lib/base/NumberFormat.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QStringView>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace wx;

namespace {

// The result is dereferenced unchecked, so only text that parses may be passed.
Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// The formatting as first written, plain and slow, kept here as the yardstick
// the fast one must match character for character.
namespace reference {


// A value as decimal digits: integer digits without leading zeros ("" for zero)
// and the decimal digits.
struct DecimalDigits {
    bool negative = false;
    std::string whole;
    std::string fraction;

    // The sign is not consulted, so digits that are all zero count as zero whatever negative says.
    bool isZero() const
    {
        return whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

void stripLeadingZeros(std::string &digits)
{
    // An all-zero string becomes empty, following the rule that zero has no integer digits, while
    // "007" becomes "7".
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
}

DecimalDigits digitsOf(Money value)
{
    const std::int64_t scaled = value.scaled();
    // Negating in unsigned arithmetic gives the magnitude even for the smallest int64, whose
    // negation does not fit in int64; it comes out as 2^63.
    const std::uint64_t magnitude = scaled < 0 ? std::uint64_t(0) - std::uint64_t(scaled) : std::uint64_t(scaled);
    DecimalDigits d;
    d.negative = scaled < 0;
    // Dividing by kUnit gives the whole units, and a zero whole part is stripped to "" just below.
    d.whole = std::to_string(magnitude / Money::kUnit);
    stripLeadingZeros(d.whole);
    d.fraction = std::to_string(magnitude % Money::kUnit);
    // The remainder is left-padded to kScale digits, so a remainder of 5 keeps its place at the
    // end of the fraction instead of reading as a first decimal.
    d.fraction.insert(0, Money::kScale - d.fraction.size(), '0');
    return d;
}

// A finite double on its 15 significant digits.
DecimalDigits digitsOf(double value)
{
    constexpr int kSignificant = 15;
    char buffer[64];
    // Scientific form with 14 digits after the point gives 15 significant digits. For example
    // 2.675 becomes "2.67500000000000e+00". The sign is dropped here and kept in negative.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificant - 1);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    // The mantissa joins the leading digit with the digits after the point and skips the point
    // itself, giving "267500000000000".
    std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));

    DecimalDigits d;
    // -0.0 does not compare below zero, so it is not marked negative.
    d.negative = value < 0;
    // Below 1 there are no integer digits. For 0.000123 (exponent -4) the fraction is "000"
    // followed by the mantissa.
    if (exponent < 0) {
        d.fraction = std::string(std::size_t(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= kSignificant) {
        d.whole = mantissa + std::string(std::size_t(exponent + 1 - kSignificant), '0');
    } else {
        // Otherwise the first exponent+1 digits are whole, so 2.675 splits into "2" and
        // "67500000000000".
        d.whole = mantissa.substr(0, std::size_t(exponent + 1));
        d.fraction = mantissa.substr(std::size_t(exponent + 1));
    }
    // A zero value leaves whole as "0" here, and it is stripped to "".
    stripLeadingZeros(d.whole);
    return d;
}

// Exactly `decimals` decimal digits, rounding half away from zero.
void roundTo(DecimalDigits &d, int decimals)
{
    const std::size_t places = std::size_t(decimals);
    // A shorter fraction is padded with zeros, so afterwards the fraction always has exactly
    // decimals digits.
    if (d.fraction.size() <= places) {
        d.fraction.append(places - d.fraction.size(), '0');
        return;
    }
    // Only the first dropped digit decides, and '5' goes up. The tie is judged on the decimal
    // digits, not on the binary value.
    const bool roundUp = d.fraction[places] >= '5';
    d.fraction.resize(places);
    if (!roundUp)
        return;
    // The carry runs through the whole and fraction digits together. For 999.995 to two places,
    // "99999" turns to zeros, a leading 1 is inserted to give "100000", and this splits back into
    // 1000 and 00.
    std::string all = d.whole + d.fraction;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9')
        all[--i] = '0';
    if (i == 0)
        all.insert(all.begin(), '1');
    else
        ++all[i - 1];
    // The last places digits become the fraction again. With places 0 everything is whole, so 0.5
    // ends as whole "1".
    d.whole = all.substr(0, all.size() - places);
    d.fraction = all.substr(all.size() - places);
    stripLeadingZeros(d.whole);
}

// One section of a mask, read into what is written in order. The literals are
// views into the mask, which outlives the section.
struct Section {
    struct Item {
        enum Kind { IntegerDigit, FractionDigit, Point, Literal } kind;
        QChar placeholder; // '0' or '#' for digits
        QStringView text;  // for literals
    };
    QVarLengthArray<Item, 32> items;
    // integerPlaces and decimalPlaces count the digit placeholders on each side of the first
    // point. grouping is set by any comma, which adds no item.
    int integerPlaces = 0;
    int decimalPlaces = 0;
    bool grouping = false;
    bool hasPoint = false;
};

Section parseSection(QStringView mask)
{
    Section s;
    const qsizetype n = mask.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = mask[i];
        // A quote starts a literal that runs to the matching quote, or to the mask's end when
        // unclosed. The quotes themselves are not written, and i jumps to the closing one.
        if (c == QChar('"') || c == QChar('\'')) {
            const qsizetype close = mask.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            s.items.push_back({Section::Item::Literal, {}, mask.sliced(i + 1, end - i - 1)});
            i = end;
        } else if (c == QChar('0') || c == QChar('#')) {
            if (s.hasPoint) {
                s.items.push_back({Section::Item::FractionDigit, c, {}});
                ++s.decimalPlaces;
            } else {
                s.items.push_back({Section::Item::IntegerDigit, c, {}});
                ++s.integerPlaces;
            }
        } else if (c == QChar('.')) {
            // Only the first point becomes an item. Later points are dropped, but the digits after
            // them still count as decimals, so "0.0.0" has one integer place and two decimal
            // places.
            if (!s.hasPoint)
                s.items.push_back({Section::Item::Point, {}, {}});
            s.hasPoint = true;
        } else if (c == QChar(',')) {
            // A comma anywhere turns grouping on for the whole section and is never written
            // itself.
            s.grouping = true;
        } else {
            // Any other character, such as a blank, a letter or '%', is written as it stands.
            s.items.push_back({Section::Item::Literal, {}, mask.sliced(i, 1)});
        }
    }
    return s;
}

// The mask's sections split at ";" outside quotes (the quotes kept in them),
// read without copying the mask.
class MaskSections {
public:
    explicit MaskSections(QStringView mask)
    {
        qsizetype start = 0;
        QChar quote;
        for (qsizetype i = 0; i < mask.size(); ++i) {
            const QChar c = mask[i];
            // Inside quotes a ';' is text, so "0;\"a;b\"0" splits into "0" and "\"a;b\"0".
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QChar('"') || c == QChar('\'')) {
                quote = c;
            } else if (c == QChar(';')) {
                // Only the first three sections are stored, but every section is counted.
                if (m_count < kKept)
                    m_sections[m_count] = mask.sliced(start, i - start);
                ++m_count;
                start = i + 1;
            }
        }
        // The text after the last ';' is one more section, so an empty mask has one empty section
        // and ";;" has three.
        if (m_count < kKept)
            m_sections[m_count] = mask.sliced(start);
        ++m_count;
    }
    int count() const { return m_count; }
    // Only the sections for positive, negative and zero values are ever read.
    QStringView at(int index) const { return m_sections[index]; }

private:
    static constexpr int kKept = 3;
    QStringView m_sections[kKept];
    int m_count = 0;
};

class SectionWriter {
public:
    // Everything needed for writing is worked out here. value.fraction must already be rounded to
    // the section's decimal places, because write indexes it by decimal place.
    SectionWriter(const Section &section, const DecimalDigits &value, NumberSeparators separators)
        : m_section(section), m_value(value), m_separators(separators)
    {
        const int wholeDigits = int(value.whole.size());
        // The integer part is as wide as the mask's integer places or the value's digits,
        // whichever is more, and the difference is padding. With "###,###,##0.00" and 2468013.5
        // that is 9 positions with 2 of them padding.
        m_integerLength = qMax(wholeDigits, section.integerPlaces);
        m_missingDigits = m_integerLength - wholeDigits;
        // Decimal digits up to the last forced one or the last non-zero one.
        const std::size_t lastNonZero = value.fraction.find_last_not_of('0');
        m_lastDecimal = lastNonZero == std::string::npos ? -1 : int(lastNonZero);
        int place = 0;
        for (const auto &item : section.items) {
            // A '0' placeholder forces its decimal place and every place before it, while '#'
            // places show only up to the last non-zero digit. So "#0.00##" writes 1.5 as 1.50 and
            // 1.23456 (rounded to 1.2346) in full.
            if (item.kind == Section::Item::FractionDigit) {
                if (item.placeholder == QChar('0'))
                    m_lastDecimal = qMax(m_lastDecimal, place);
                ++place;
            }
        }
    }

    QString write(bool minus)
    {
        m_out.reserve(m_section.items.size() + 2 * m_integerLength + 2);
        if (minus)
            m_out += QChar('-');
        int integerPlace = 0;
        int decimalPlace = 0;
        for (const auto &item : m_section.items) {
            switch (item.kind) {
            case Section::Item::IntegerDigit:
                // The first integer placeholder takes every position the mask has no room for, so
                // "#" still writes all seven digits of 1234567. Each later placeholder takes
                // exactly one position.
                if (integerPlace == 0)
                    writeIntegerPositions(0, m_integerLength - m_section.integerPlaces, item.placeholder);
                else
                    writeIntegerPositions(m_integerLength - m_section.integerPlaces + integerPlace,
                                          m_integerLength - m_section.integerPlaces + integerPlace,
                                          item.placeholder);
                ++integerPlace;
                break;
            case Section::Item::Point:
                // With no integer placeholders, the whole digits are written at the point as '#',
                // so ".00" writes 1234.5 as 1234.50 and a zero whole part writes nothing.
                if (m_section.integerPlaces == 0)
                    writeIntegerPositions(0, m_integerLength - 1, QChar('#'));
                // The separator is written only when a decimal digit follows it, so "#.##" writes
                // 0.0 as an empty string.
                if (m_lastDecimal >= 0)
                    m_out += m_separators.decimal;
                break;
            case Section::Item::FractionDigit:
                // Decimal places past the last forced or non-zero one are left out.
                if (decimalPlace <= m_lastDecimal)
                    m_out += QChar(m_value.fraction[std::size_t(decimalPlace)]);
                ++decimalPlace;
                break;
            case Section::Item::Literal:
                m_out += item.text;
                break;
            }
        }
        return m_out;
    }

private:
    // Writes the integer positions first..last (0 is the leftmost of the integer
    // part padded to the mask's places), each with a thousands separator after it
    // when grouping asks for one.
    void writeIntegerPositions(int first, int last, QChar placeholder)
    {
        for (int position = first; position <= last; ++position) {
            // On padding positions a '0' writes a zero and still gets its separator, while '#'
            // writes nothing and gets none. So "000,000" gives 000,005, but "###,###,##0.00"
            // starts at the first real digit.
            if (position < m_missingDigits) {
                if (placeholder != QChar('0'))
                    continue;
                m_out += QChar('0');
            } else {
                m_out += QChar(m_value.whole[std::size_t(position - m_missingDigits)]);
            }
            // A separator follows a position when the count of positions to its right is a
            // positive multiple of three. Position 2 of 9 has 6 to its right, giving 2,468,013. A
            // null thousands separator turns grouping off.
            const int toTheRight = m_integerLength - 1 - position;
            if (m_section.grouping && !m_separators.thousand.isNull() && toTheRight > 0 && toTheRight % 3 == 0)
                m_out += m_separators.thousand;
        }
    }

    const Section &m_section;
    const DecimalDigits &m_value;
    NumberSeparators m_separators;
    int m_integerLength = 0;
    int m_missingDigits = 0;
    int m_lastDecimal = -1;
    QString m_out;
};

// The value as it stands, with the decimals it has.
QString writePlain(DecimalDigits value, NumberSeparators separators)
{
    // The digits are written unrounded with trailing zeros dropped: 15 significant digits for a
    // double, kScale decimals for Money. So "12.3400" writes as 12.34.
    while (!value.fraction.empty() && value.fraction.back() == '0')
        value.fraction.pop_back();
    // No minus is written for a value whose digits are all zero, so -0.25 keeps its sign and -0.0
    // writes 0.
    QString out = value.negative && !value.isZero() ? QStringLiteral("-") : QString();
    out += value.whole.empty() ? QStringLiteral("0") : QString::fromLatin1(value.whole);
    if (!value.fraction.empty())
        out += separators.decimal + QString::fromLatin1(value.fraction);
    return out;
}

QString format(const QString &mask, DecimalDigits value, NumberSeparators separators)
{
    const MaskSections sections(mask);
    // The section is picked by the unrounded value: zero takes the third, negative the second,
    // anything else the first. A missing or empty section falls back to the first, so
    // "#,##0.00;;Zero" writes -1 with the first section and a minus.
    const int wanted = value.isZero() ? 2 : value.negative ? 1 : 0;
    const int used = wanted < sections.count() && !sections.at(wanted).isEmpty() ? wanted : 0;
    // An empty first section, as with "" or ";;", writes the value plainly, whatever the other
    // sections hold.
    if (sections.at(used).isEmpty())
        return writePlain(value, separators);

    const Section section = parseSection(sections.at(used));
    roundTo(value, section.decimalPlaces);
    // The minus comes only from the first section, and only if the value is still non-zero after
    // rounding. So -0.001 under "0.00" writes 0.00, and other sections carry their own signs as
    // literals, as in (1,234.00).
    const bool minus = used == 0 && value.negative && !value.isZero();
    return SectionWriter(section, value, separators).write(minus);
}


QString referenceFormat(const QString &mask, double value, NumberSeparators separators)
{
    // NaN and the infinities are written as fixed words before any mask is read.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return format(mask, digitsOf(value), separators);
}

QString referenceFormat(const QString &mask, Money value, NumberSeparators separators)
{
    return format(mask, digitsOf(value), separators);
}

} // namespace reference

// Pins the current regional settings for one test and puts the old ones back.
class NumberFormatWithSettings : public ::testing::Test {
protected:
    void SetUp() override { m_saved = RegionalSettings::current(); }
    void TearDown() override { RegionalSettings::setCurrent(m_saved); }

private:
    RegionalSettings m_saved;
};

} // namespace

TEST(NumberFormat, FormatsDoublesWithMasks)
{
    struct Case { const char *mask; double value; const char *expected; };
    const Case cases[] = {
        {"#####0.######", 4.1, "4.1"},
        {"#####0.######", 0.000123, "0.000123"},
        {"#####0.######", 4.0, "4"},
        {"##0.######", 1234567.25, "1234567.25"},
        {"###,###,##0.00", 2468013.5, "2,468,013.50"},
        {"###,###,##0.00", 1234567890123.0, "1,234,567,890,123.00"},
        {"###,###,##0.00", 0.0, "0.00"},
        {"###,###,##0.00", -1234.5, "-1,234.50"},
        {"###,###,##0.00", 999.995, "1,000.00"},
        {"###,###,##0.##", 1234.5, "1,234.5"},
        {"###,###,##0.##", 1234.0, "1,234"},
        {"########0.##", 1234567.891, "1234567.89"},
        {"#0.00##", 1.5, "1.50"},
        {"#0.00##", 1.23456, "1.2346"},
        {"#0.00##", 0.1, "0.10"},
        {"0.######", 0.5, "0.5"},
        {"#0.00", 4.2995, "4.30"},
        // Half away from zero on the decimal digits, not on the binary value.
        {"0.00", 2.675, "2.68"},
        {"0.00", -2.675, "-2.68"},
        {"0.00", 1.005, "1.01"},
        {"0", 0.5, "1"},
        {"0", -0.5, "-1"},
        {"0", 2.5, "3"},
        {"0.00", -0.001, "0.00"},
        {"000", 5, "005"},
        {"000,000", 5, "000,005"},
        {"#.##", 0.5, ".5"},
        {"#.##", 0.0, ""},
        {".00", 1234.5, "1234.50"},
        {"#", 1234567, "1234567"},
        {"#,#", 1234567, "1,234,567"},
        {"00-00", 1234, "12-34"},
        {"#0.0 zł", 5.25, "5.3 zł"},
        {"\"Kurs: \"0.0000", 4.1, "Kurs: 4.1000"},
        {"'#'0", 7, "#7"},
        // Sections: positive;negative;zero.
        {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
        {"#,##0.00;(#,##0.00)", 1234, "1,234.00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", -1, "-1.00"},
        {"0.0;-0.0;\"-\"", 0, "-"},
        {"0;\"a;b\"0", -3, "a;b3"},
        // An empty mask writes the plain value.
        {"", 1234.5, "1234.5"},
        {"", -0.25, "-0.25"},
        {"", 3, "3"},
        {"0.0", 1e20, "100000000000000000000.0"},
        {"0.00", 123456789.125, "123456789.13"},
    };
    // FormatFloatDot always uses a comma between thousands and a point before decimals.
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloatDot(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
}

TEST(NumberFormat, FormatsMoneyExactly)
{
    struct Case { const char *mask; const char *value; const char *expected; };
    const Case cases[] = {
        {"###,###,##0.00", "2468013.5", "2,468,013.50"},
        {"###,###,##0.00", "0.005", "0.01"},
        {"###,###,##0.00", "-0.005", "-0.01"},
        {"###,###,##0.00", "-0.0049", "0.00"},
        {"###,###,##0.00", "922337203685477.5807", "922,337,203,685,477.58"},
        {"###,###,##0.00", "-922337203685477.5808", "-922,337,203,685,477.58"},
        // Beyond what a double holds exactly.
        {"0.0000", "123456789012345.6789", "123456789012345.6789"},
        {"0.######", "1.2345", "1.2345"},
        {"0.00####", "1.5", "1.50"},
        {"0", "99.5", "100"},
        {"", "12.3400", "12.34"},
        {"", "-7", "-7"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatFloatDot(QString::fromUtf8(c.mask), money(c.value)), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
    }
    // The smallest int64 count has no positive counterpart, yet it must print all its digits with
    // the minus.
    const Money smallest = Money::fromScaled(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FormatFloatDot("0.0000", smallest), "-922337203685477.5808");
}

TEST(NumberFormat, AmountDot)
{
    // FormatAmountDot writes two decimals with grouping for doubles and Money alike, so
    // 123456789012.345 rounds up to .35 and a default Money prints 0.00.
    EXPECT_EQ(FormatAmountDot(2468013.5), "2,468,013.50");
    EXPECT_EQ(FormatAmountDot(money("2468013.5")), "2,468,013.50");
    EXPECT_EQ(FormatAmountDot(money("123456789012.345")), "123,456,789,012.35");
    EXPECT_EQ(FormatAmountDot(Money()), "0.00");
}

TEST(NumberFormat, NotANumber)
{
    EXPECT_EQ(FormatFloatDot("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloatDot("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloatDot("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST_F(NumberFormatWithSettings, DotFormatsIgnoreTheRegionalSettings)
{
    RegionalSettings::setCurrent(RegionalSettings::polish());
    // formatNumber follows the current settings: with the Polish settings, blanks group the
    // thousands and a comma marks the decimals.
    EXPECT_EQ(formatNumber("###,###,##0.00", 2468013.5), "2 468 013,50");
    EXPECT_EQ(formatNumber("###,###,##0.00", money("-1234.5")), "-1 234,50");
    EXPECT_EQ(FormatAmountDot(2468013.5), "2,468,013.50");

    RegionalSettings swiss = RegionalSettings::polish();
    swiss.decimalSeparator = '.';
    swiss.thousandSeparator = '\'';
    RegionalSettings::setCurrent(swiss);
    EXPECT_EQ(formatNumber("#,##0.00", 1234.5), "1'234.50");

    swiss.thousandSeparator = QChar();
    // With the thousands separator cleared and passed explicitly, grouping is dropped even though
    // the mask has a comma.
    EXPECT_EQ(formatNumber("#,##0.00", 1234.5, separatorsOf(swiss)), "1234.50");
    EXPECT_EQ(FormatFloatDot("#,##0.00", 1234.5), "1,234.50");
}

// An amount inside a message keeps its thousands together on one line.
TEST_F(NumberFormatWithSettings, AmountsInTextKeepTheirThousandsOnOneLine)
{
    RegionalSettings::setCurrent(RegionalSettings::polish());
    // Blank thousands separators become no-break spaces (U+00A0), so the groups stay together.
    // 999.99 has no group to join.
    EXPECT_EQ(formatNumberInText("###,###,##0.00", money("-1234567.5")), QStringLiteral("-1\u00a0234\u00a0567,50"));
    EXPECT_EQ(formatNumberInText("###,###,##0.00", money("30000")), QStringLiteral("30\u00a0000,00"));
    EXPECT_EQ(formatNumberInText("###,###,##0.00", money("999.99")), "999,99");

    // A separator that is not a blank stays as the settings have it.
    RegionalSettings swiss = RegionalSettings::polish();
    swiss.decimalSeparator = '.';
    swiss.thousandSeparator = '\'';
    RegionalSettings::setCurrent(swiss);
    EXPECT_EQ(formatNumberInText("#,##0.00", money("1234.5")), "1'234.50");
}

namespace {

// The masks the program formats with, and masks at the edges of the syntax.
const char *const kMasks[] = {
    "###,###,##0.00", "###,###,##0.######", "##0.######", "###,###,###,##0.00", "0", "0.00", "#",
    "0.00####", "0.######", "#0.######", ",0.00;-,0.00", "#0.00##", "##0.####", "001", "0.00000#",
    "0.0000##", "0.000###", "0.0#####", "#kopia", "##0.00####", "##0.00##", "###,###,##0.00 zł",
    "###,###,###,###0.00", "######.######", "00-950", "00", "0.0000", "0.####", ".00", ",0.00####",
    ",0.##;-,0.##", ",##0.000000", "##0.0000", "#,##0.0000", "#,##0.00####", "#,##0.00##",
    "##0.00###", "##-###", "###0.0000", "###,##0.######", "###,##0.#####", "###,###,##0",
    "###,###,###,###0", "#####0.######", "########0.##", "0.000000", ",0.######;-,0.######",
    "###,###,##0.##", "#0.00", "0.0", "#.##", "000,000", "#,#", "00-00", "#0.0 zł",
    // Edges: no mask, sections, literals, grouping alone, stray points.
    "", "0", "#", "0.00;-0.00;zero", "0.00;(0.00)", "#,##0.00;;Zero", "0;\"a;b\"0", ";;",
    ";-0.0", "0.0;", "\"Kurs: \"0.0000", "'#'0", "\"unclosed 0.00", "'a''b'0.0", ",0", ",",
    "0,", "#,###.##,", "0.0.0", "..00", "abc", "0.", "#.", ".", ".#", "0.0000000000000000000000",
    "#.####################", "E+00", "0.00E+00", "%0", "0,0,0,0.0",
};

// Values across every magnitude a double holds, with both signs, ties on the
// decimal digits, whole numbers and amounts with few decimals.
std::vector<double> doubleSpread()
{
    // The chosen values cover ties such as 2.675 and 0.125, carries such as 999.995, the edge of
    // 15 significant digits around 1e15 and 1e16, and the extremes of the double range.
    std::vector<double> values = {
        0.0, -0.0, 0.125, 2.675, 1.005, 0.5, 1.5, 2.5, 0.05, 0.005, 0.0005, 0.00005, 0.000005,
        0.0000005, 999.995, 9.995, 99.9999995, 0.9999995, 9999999.995, 4.2995, 123456789.125,
        1e15, 1e15 - 1, 999999999999999.0, 1e16, 1e20, 1e22, 1e300, 123456789012345678.0,
        1e-9, 1e-10, 1e-300, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 100000000000000.5,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(),
        9007199254740993.0, 4503599627370495.5,
    };
    // Fixed seeds give the same values on every run, so a mismatch can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-9, 15);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<std::int64_t> cents(-1000000000000LL, 1000000000000LL);
    std::uniform_int_distribution<int> decimals(0, 9);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)));
        // Whole numbers up to 10^12 in size are divided by a power of ten from 1 to 10^9, making
        // amounts with few decimals.
        values.push_back(double(cents(random)) / std::pow(10.0, decimals(random)));
        // Ties half a unit past 1..6 decimals.
        const int places = 1 + decimals(random) % 6;
        // Adding .5 to a whole number and scaling it down puts a tie just past the places-th
        // decimal. For example (123 + 0.5) / 100 is 1.235.
        values.push_back((double(cents(random) % 1000000) + 0.5) / std::pow(10.0, places));
    }
    values.push_back(std::nextafter(0.125, 1.0));
    values.push_back(std::nextafter(2.675, 0.0));
    values.push_back(0.1 + 0.2);
    // Powers of ten and their neighbours, where the count of digits changes.
    for (int exponent = -12; exponent <= 17; ++exponent) {
        const double power = std::pow(10.0, exponent);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 1e300));
        values.push_back(power * 9.99999999999999);
        values.push_back(power * 9.999999999999995);
    }
    // Every value so far is added again negated, which doubles the list, and 0.0 and -0.0 each
    // gain the other sign.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    return values;
}

std::vector<Money> moneySpread()
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::vector<Money> values;
    // These are the int64 extremes, zero, single units, ties at the fourth decimal, and carries
    // such as 99995.
    for (const std::int64_t scaled : {kMin, kMin + 1, kMax, kMax - 1, std::int64_t(0), std::int64_t(1),
                                      std::int64_t(-1), std::int64_t(5), std::int64_t(-5), std::int64_t(50),
                                      std::int64_t(500), std::int64_t(5000), std::int64_t(9999),
                                      std::int64_t(99995), std::int64_t(-99995), std::int64_t(10000),
                                      std::int64_t(99999999995), std::int64_t(-4999)})
        values.push_back(Money::fromScaled(scaled));
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> digits(1, 19);
    for (int i = 0; i < 4000; ++i) {
        // A draw of 19 takes the full positive int64 range as the bound. Any other draw is
        // followed by a second draw that picks a power of ten as the bound, so many digit counts
        // appear.
        const std::uint64_t limit = digits(random) == 19 ? std::uint64_t(kMax)
                                                          : std::uint64_t(std::pow(10.0, digits(random)));
        const std::int64_t magnitude = std::int64_t(random() % limit);
        // Odd rounds are negated, so both signs appear equally.
        values.push_back(Money::fromScaled(i % 2 ? -magnitude : magnitude));
    }
    return values;
}

// Besides kDotSeparators, two kinds are built from a comma with a blank or with a null QChar. A
// null thousands separator drops grouping in SectionWriter.
const NumberSeparators kSeparatorKinds[] = {
    kDotSeparators,
    {QChar(u','), QChar(u' ')},
    {QChar(u','), QChar()},
};

} // namespace

namespace {

std::string described(double value)
{
    // Seventeen significant digits name the double exactly, so a reported mismatch points at the
    // very value.
    return QString::number(value, 'g', 17).toStdString();
}

std::string described(Money value)
{
    return std::to_string(value.scaled()) + " ten-thousandths";
}

// Every value under every mask and kind of separators formats as the reference
// does; the first few differences of each mask are shown.
template <typename Value>
void expectReferenceResults(const std::vector<Value> &values)
{
    // Each pair of mask and separator kind counts its own mismatches. Only five are printed, but
    // the full count still fails the check below.
    for (const char *maskText : kMasks) {
        const QString mask = QString::fromUtf8(maskText);
        for (const NumberSeparators &separators : kSeparatorKinds) {
            int mismatches = 0;
            for (const Value value : values) {
                const QString expected = reference::referenceFormat(mask, value, separators);
                const QString actual = formatNumber(mask, value, separators);
                if (actual != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "mask \"" << maskText << "\" value " << described(value) << ": "
                                  << actual.toStdString() << " instead of " << expected.toStdString();
            }
            EXPECT_EQ(mismatches, 0) << maskText;
        }
    }
}

} // namespace

TEST(NumberFormat, DoublesMatchTheReferenceForEveryMask)
{
    expectReferenceResults(doubleSpread());
}

TEST(NumberFormat, MoneyMatchesTheReferenceForEveryMask)
{
    expectReferenceResults(moneySpread());
}

TEST(NumberFormat, MasksAlikeInTextButNotInMemoryFormatAlike)
{
    // The same mask text from different strings, and one string changed in
    // place between calls, each format as their text says.
    QString mask = QStringLiteral("0.00");
    EXPECT_EQ(FormatFloatDot(mask, 1.5), "1.50");
    // The same QString, changed in place, now makes its second decimal optional and must write
    // 1.5.
    mask[3] = u'#';
    EXPECT_EQ(FormatFloatDot(mask, 1.5), "1.5");
    EXPECT_EQ(FormatFloatDot(QString::fromLatin1("0.00"), 1.5), "1.50");
    for (int i = 0; i < 40; ++i) // more masks than any cache keeps
        EXPECT_EQ(FormatFloatDot(QString(i + 1, u'0'), 7.0), QString(i, u'0') + u'7');
    // After forty other masks, the edited string still formats as its current text says.
    EXPECT_EQ(FormatFloatDot(mask, 1.5), "1.5");
}
