#include "lib/base/NumberFormat.h"

#include "lib/base/RecentlyParsed.h"

#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace wx {

namespace {

// A value as its significant decimal digits: 0.d1d2...dn times 10^point, with
// no zero at either end of the digits, and no digits at all for zero.
struct DecimalDigits {
    bool negative = false;
    int count = 0;
    int point = 0;
    char digits[24]; // a Money has at most 19, a double 17

    bool isZero() const { return count == 0; }
    // The digits before the decimal point, without leading zeros.
    int wholeLength() const { return count == 0 ? 0 : qMax(point, 0); }
    char wholeDigit(int index) const { return index < count ? digits[index] : '0'; }
    char decimalDigit(int index) const
    {
        const int at = point + index;
        return at >= 0 && at < count ? digits[at] : '0';
    }
    // The place of the last non-zero decimal digit, -1 for none.
    int lastNonZeroDecimal() const { return count == 0 ? -1 : qMax(count - 1 - point, -1); }
    void dropTrailingZeros()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
    }
};

DecimalDigits digitsOf(Money value)
{
    const std::int64_t scaled = value.scaled();
    const std::uint64_t magnitude = scaled < 0 ? std::uint64_t(0) - std::uint64_t(scaled) : std::uint64_t(scaled);
    DecimalDigits d;
    d.negative = scaled < 0;
    if (magnitude == 0)
        return d;
    d.count = int(std::to_chars(d.digits, d.digits + sizeof d.digits, magnitude).ptr - d.digits);
    d.point = d.count - Money::kScale;
    d.dropTrailingZeros();
    return d;
}

// The exact powers of ten a double holds.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits of n / 10^places when that decimal reads back as `magnitude`.
// Having at most 15 significant digits, it is then the value's 15-digit
// rounding too: neighbouring normal doubles lie less than a quarter of a
// 15-digit step apart, so no other 15-digit decimal lies as near the value.
bool readsBackAs(double magnitude, std::uint64_t n, int places, DecimalDigits &d)
{
    constexpr std::uint64_t kLargest = 1000000000000000; // 10^15
    if (n > kLargest || double(n) / kPowersOfTen[places] != magnitude)
        return false;
    d.count = int(std::to_chars(d.digits, d.digits + sizeof d.digits, n).ptr - d.digits);
    d.point = d.count - places;
    d.dropTrailingZeros();
    return true;
}

// The short way for a value of 15 significant digits or fewer between 10^-8
// and 10^15 (amounts and rates): scaled to 15 integer digits, rounded to a
// whole number and checked to read back as the same double.
bool shortDigitsOf(double magnitude, DecimalDigits &d)
{
    if (magnitude < 1e-8 || magnitude >= 1e15)
        return false;
    // log10(2) ~ 78913 / 2^18 gives the decimal exponent or one less.
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binaryExponent = int((bits >> 52) & 0x7ff) - 1023;
    const int decimalExponent = (binaryExponent * 78913) >> 18;
    int places = 14 - decimalExponent;
    if (places > 22)
        return false;
    double scaled = magnitude * kPowersOfTen[places];
    if (scaled >= 1e15) {
        if (--places < 0)
            return false;
        scaled = magnitude * kPowersOfTen[places];
    }
    return readsBackAs(magnitude, std::uint64_t(scaled + 0.5), places, d);
}

// Reads what std::to_chars writes in scientific form ("d.ddde+xx", "de-xxx").
void readScientific(const char *text, const char *end, DecimalDigits &d)
{
    int n = 0;
    for (; text < end && *text != 'e'; ++text) {
        if (*text != '.')
            d.digits[n++] = *text;
    }
    ++text; // the 'e'
    const bool negativeExponent = *text++ == '-';
    int exponent = 0;
    for (; text < end; ++text)
        exponent = exponent * 10 + (*text - '0');
    d.count = n;
    d.point = (negativeExponent ? -exponent : exponent) + 1;
    d.dropTrailingZeros();
}

// A finite double on its 15 significant digits, rounded from its exact binary
// value.
DecimalDigits digitsOf(double value)
{
    constexpr int kSignificant = 15;
    DecimalDigits d;
    d.negative = value < 0;
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || shortDigitsOf(magnitude, d))
        return d;
    char buffer[40];
    const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                       kSignificant - 1);
    readScientific(buffer, rounded.ptr, d);
    return d;
}

// Rounds to `decimals` decimal places, half away from zero.
void roundTo(DecimalDigits &d, int decimals)
{
    const int kept = d.point + decimals;
    if (kept >= d.count)
        return;
    if (kept < 0) {
        d.count = 0;
        return;
    }
    const bool roundUp = d.digits[kept] >= '5';
    d.count = kept;
    if (!roundUp) {
        d.dropTrailingZeros();
        return;
    }
    int i = kept;
    while (i > 0 && d.digits[i - 1] == '9')
        --i;
    if (i == 0) {
        d.digits[0] = '1';
        d.count = 1;
        ++d.point;
    } else {
        ++d.digits[i - 1];
        d.count = i;
    }
}

// One section of a mask, read into what is written in order. Literals are
// places in the mask's text, which the parsed mask keeps.
struct Section {
    struct Item {
        enum Kind : char { IntegerDigit, FractionDigit, Point, Literal } kind;
        char16_t placeholder; // '0' or '#' for digits
        int textStart;        // for literals
        int textLength;
    };
    QVarLengthArray<Item, 24> items;
    int integerPlaces = 0;
    int decimalPlaces = 0;
    int lastForcedDecimal = -1; // the place of the last '0' after the point
    int literalLength = 0;
    bool grouping = false;
    bool hasPoint = false;
    bool empty = true;
    // Only digits and a point, the integer ones all '#' before all '0': the
    // shape of nearly every mask, written by the short way.
    bool plain = true;
    int integerZeros = 0;
};

Section parseSection(QStringView mask, qsizetype from, qsizetype to)
{
    Section s;
    s.empty = from == to;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = mask[i];
        if (c == QChar('"') || c == QChar('\'')) {
            const qsizetype close = mask.sliced(0, to).indexOf(c, i + 1);
            const qsizetype end = close < 0 ? to : close;
            s.items.push_back({Section::Item::Literal, 0, int(i + 1), int(end - i - 1)});
            s.literalLength += int(end - i - 1);
            s.plain = false;
            i = end;
        } else if (c == QChar('0') || c == QChar('#')) {
            if (s.hasPoint) {
                if (c == QChar('0'))
                    s.lastForcedDecimal = s.decimalPlaces;
                s.items.push_back({Section::Item::FractionDigit, c.unicode(), 0, 0});
                ++s.decimalPlaces;
            } else {
                s.items.push_back({Section::Item::IntegerDigit, c.unicode(), 0, 0});
                ++s.integerPlaces;
                if (c == QChar('0'))
                    ++s.integerZeros;
                else if (s.integerZeros > 0)
                    s.plain = false;
            }
        } else if (c == QChar('.')) {
            if (!s.hasPoint)
                s.items.push_back({Section::Item::Point, 0, 0, 0});
            s.hasPoint = true;
        } else if (c == QChar(',')) {
            s.grouping = true;
        } else {
            s.items.push_back({Section::Item::Literal, 0, int(i), 1});
            ++s.literalLength;
            s.plain = false;
        }
    }
    // A section of no digit places and no point writes no number at all.
    if (s.integerPlaces == 0 && !s.hasPoint)
        s.plain = false;
    return s;
}

// A mask read once: the sections for positive, negative and zero values (the
// mask's text split at ";" outside quotes; later sections are never used).
struct ParsedMask {
    QString text;
    int sectionCount = 0;
    std::array<Section, 3> sections;

    void parse(const QString &mask)
    {
        text = QString(mask.constData(), mask.size()); // its own copy: the caller's may change
        const QStringView view(text);
        qsizetype start = 0;
        QChar quote;
        sectionCount = 0;
        sections = {};
        for (qsizetype i = 0; i < view.size(); ++i) {
            const QChar c = view[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QChar('"') || c == QChar('\'')) {
                quote = c;
            } else if (c == QChar(';')) {
                if (sectionCount < 3)
                    sections[sectionCount] = parseSection(view, start, i);
                ++sectionCount;
                start = i + 1;
            }
        }
        if (sectionCount < 3)
            sections[sectionCount] = parseSection(view, start, view.size());
        ++sectionCount;
    }
};

class SectionWriter {
public:
    SectionWriter(const Section &section, const QString &maskText, const DecimalDigits &value,
                  NumberSeparators separators)
        : m_section(section), m_mask(maskText), m_value(value), m_separators(separators)
    {
        const int wholeDigits = value.wholeLength();
        m_integerLength = qMax(wholeDigits, section.integerPlaces);
        m_missingDigits = m_integerLength - wholeDigits;
        // Decimal digits up to the last forced one or the last non-zero one.
        m_lastDecimal = qMax(value.lastNonZeroDecimal(), section.lastForcedDecimal);
    }

    QString write(bool minus)
    {
        // Every integer position is written at most once, with at most one
        // separator after it.
        const qsizetype longest = 2 + m_section.literalLength + m_integerLength + m_integerLength / 3
            + m_section.decimalPlaces;
        QString out(longest, Qt::Uninitialized);
        m_out = out.data();
        if (minus)
            *m_out++ = QChar('-');
        const int extraPositions = m_integerLength - m_section.integerPlaces;
        int integerPlace = 0;
        int decimalPlace = 0;
        for (const auto &item : m_section.items) {
            switch (item.kind) {
            case Section::Item::IntegerDigit:
                if (integerPlace == 0)
                    writeIntegerPositions(0, extraPositions, item.placeholder);
                else
                    writeIntegerPositions(extraPositions + integerPlace, extraPositions + integerPlace,
                                          item.placeholder);
                ++integerPlace;
                break;
            case Section::Item::Point:
                if (m_section.integerPlaces == 0)
                    writeIntegerPositions(0, m_integerLength - 1, u'#');
                if (m_lastDecimal >= 0)
                    *m_out++ = m_separators.decimal;
                break;
            case Section::Item::FractionDigit:
                if (decimalPlace <= m_lastDecimal)
                    *m_out++ = QChar(m_value.decimalDigit(decimalPlace));
                ++decimalPlace;
                break;
            case Section::Item::Literal:
                std::memcpy(static_cast<void *>(m_out), m_mask.constData() + item.textStart,
                            std::size_t(item.textLength) * sizeof(QChar));
                m_out += item.textLength;
                break;
            }
        }
        out.truncate(m_out - out.constData());
        return out;
    }

private:
    // Writes the integer positions first..last (0 is the leftmost of the integer
    // part padded to the mask's places), each with a thousands separator after it
    // when grouping asks for one.
    void writeIntegerPositions(int first, int last, char16_t placeholder)
    {
        const bool grouped = m_section.grouping && !m_separators.thousand.isNull();
        for (int position = first; position <= last; ++position) {
            if (position < m_missingDigits) {
                if (placeholder != u'0')
                    continue;
                *m_out++ = QChar('0');
            } else {
                *m_out++ = QChar(m_value.wholeDigit(position - m_missingDigits));
            }
            const int toTheRight = m_integerLength - 1 - position;
            if (grouped && toTheRight > 0 && toTheRight % 3 == 0)
                *m_out++ = m_separators.thousand;
        }
    }

    const Section &m_section;
    const QString &m_mask;
    const DecimalDigits &m_value;
    NumberSeparators m_separators;
    int m_integerLength = 0;
    int m_missingDigits = 0;
    int m_lastDecimal = -1;
    QChar *m_out = nullptr;
};

// A plain section writes the integer digits, at least as many as it has '0'
// places, grouped from the right, then the decimals up to the last forced or
// non-zero one.
QString writePlainSection(const Section &section, const DecimalDigits &value, NumberSeparators separators,
                          bool minus)
{
    const int wholeDigits = value.wholeLength();
    const int integerDigits = qMax(wholeDigits, section.integerZeros);
    const bool grouped = section.grouping && !separators.thousand.isNull();
    const int decimals = qMax(value.lastNonZeroDecimal(), section.lastForcedDecimal) + 1;
    const int separatorCount = grouped && integerDigits > 0 ? (integerDigits - 1) / 3 : 0;
    const qsizetype length = (minus ? 1 : 0) + integerDigits + separatorCount + (decimals > 0 ? 1 + decimals : 0);
    QString out(length, Qt::Uninitialized);
    QChar *p = out.data();
    if (minus)
        *p++ = QChar('-');
    const int padding = integerDigits - wholeDigits;
    for (int i = 0; i < integerDigits; ++i) {
        *p++ = QChar(i < padding ? '0' : value.wholeDigit(i - padding));
        const int toTheRight = integerDigits - 1 - i;
        if (grouped && toTheRight > 0 && toTheRight % 3 == 0)
            *p++ = separators.thousand;
    }
    if (decimals > 0) {
        *p++ = separators.decimal;
        for (int i = 0; i < decimals; ++i)
            *p++ = QChar(value.decimalDigit(i));
    }
    return out;
}

// The value as it stands, with the decimals it has.
QString writePlain(const DecimalDigits &value, NumberSeparators separators)
{
    const int wholeDigits = value.wholeLength();
    const int decimals = value.lastNonZeroDecimal() + 1;
    QString out(3 + wholeDigits + decimals, Qt::Uninitialized);
    QChar *p = out.data();
    if (value.negative && !value.isZero())
        *p++ = QChar('-');
    if (wholeDigits == 0)
        *p++ = QChar('0');
    for (int i = 0; i < wholeDigits; ++i)
        *p++ = QChar(value.wholeDigit(i));
    if (decimals > 0) {
        *p++ = separators.decimal;
        for (int i = 0; i < decimals; ++i)
            *p++ = QChar(value.decimalDigit(i));
    }
    out.truncate(p - out.constData());
    return out;
}

QString format(const QString &mask, DecimalDigits value, NumberSeparators separators)
{
    const ParsedMask &parsed = recentlyParsed<ParsedMask>(mask);
    const int wanted = value.isZero() ? 2 : value.negative ? 1 : 0;
    const int used = wanted < parsed.sectionCount && !parsed.sections[std::size_t(wanted)].empty ? wanted : 0;
    const Section &section = parsed.sections[std::size_t(used)];
    if (section.empty)
        return writePlain(value, separators);

    roundTo(value, section.decimalPlaces);
    const bool minus = used == 0 && value.negative && !value.isZero();
    if (section.plain)
        return writePlainSection(section, value, separators, minus);
    return SectionWriter(section, parsed.text, value, separators).write(minus);
}

} // namespace

NumberSeparators separatorsOf(const RegionalSettings &settings)
{
    return {settings.decimalSeparator, settings.thousandSeparator};
}

QString formatNumber(const QString &mask, double value, NumberSeparators separators)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return format(mask, digitsOf(value), separators);
}

QString formatNumber(const QString &mask, Money value, NumberSeparators separators)
{
    return format(mask, digitsOf(value), separators);
}

QString formatNumber(const QString &mask, double value)
{
    return formatNumber(mask, value, separatorsOf(RegionalSettings::current()));
}

QString formatNumber(const QString &mask, Money value)
{
    return formatNumber(mask, value, separatorsOf(RegionalSettings::current()));
}

QString formatNumberInText(const QString &mask, Money value)
{
    NumberSeparators separators = separatorsOf(RegionalSettings::current());
    if (separators.thousand == QLatin1Char(' '))
        separators.thousand = QChar(0x00A0);
    return formatNumber(mask, value, separators);
}

QString FormatFloatDot(const QString &mask, double value)
{
    return formatNumber(mask, value, kDotSeparators);
}

QString FormatFloatDot(const QString &mask, Money value)
{
    return formatNumber(mask, value, kDotSeparators);
}

QString FormatAmountDot(Money value)
{
    return FormatFloatDot(QStringLiteral("###,###,###,##0.00"), value);
}

QString FormatAmountDot(double value)
{
    return FormatFloatDot(QStringLiteral("###,###,###,##0.00"), value);
}

} // namespace wx
