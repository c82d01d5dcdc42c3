#include "lib/base/NumberFormat.h"

#include <QStringView>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace wx {

namespace {

// A value as decimal digits: integer digits without leading zeros ("" for zero)
// and the decimal digits.
struct DecimalDigits {
    bool negative = false;
    std::string whole;
    std::string fraction;

    bool isZero() const
    {
        return whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

void stripLeadingZeros(std::string &digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
}

DecimalDigits digitsOf(Money value)
{
    const std::int64_t scaled = value.scaled();
    const std::uint64_t magnitude = scaled < 0 ? std::uint64_t(0) - std::uint64_t(scaled) : std::uint64_t(scaled);
    DecimalDigits d;
    d.negative = scaled < 0;
    d.whole = std::to_string(magnitude / Money::kUnit);
    stripLeadingZeros(d.whole);
    d.fraction = std::to_string(magnitude % Money::kUnit);
    d.fraction.insert(0, Money::kScale - d.fraction.size(), '0');
    return d;
}

// A finite double on its 15 significant digits.
DecimalDigits digitsOf(double value)
{
    constexpr int kSignificant = 15;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificant - 1);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));

    DecimalDigits d;
    d.negative = value < 0;
    if (exponent < 0) {
        d.fraction = std::string(std::size_t(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= kSignificant) {
        d.whole = mantissa + std::string(std::size_t(exponent + 1 - kSignificant), '0');
    } else {
        d.whole = mantissa.substr(0, std::size_t(exponent + 1));
        d.fraction = mantissa.substr(std::size_t(exponent + 1));
    }
    stripLeadingZeros(d.whole);
    return d;
}

// Exactly `decimals` decimal digits, rounding half away from zero.
void roundTo(DecimalDigits &d, int decimals)
{
    const std::size_t places = std::size_t(decimals);
    if (d.fraction.size() <= places) {
        d.fraction.append(places - d.fraction.size(), '0');
        return;
    }
    const bool roundUp = d.fraction[places] >= '5';
    d.fraction.resize(places);
    if (!roundUp)
        return;
    std::string all = d.whole + d.fraction;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9')
        all[--i] = '0';
    if (i == 0)
        all.insert(all.begin(), '1');
    else
        ++all[i - 1];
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
            if (!s.hasPoint)
                s.items.push_back({Section::Item::Point, {}, {}});
            s.hasPoint = true;
        } else if (c == QChar(',')) {
            s.grouping = true;
        } else {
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
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QChar('"') || c == QChar('\'')) {
                quote = c;
            } else if (c == QChar(';')) {
                if (m_count < kKept)
                    m_sections[m_count] = mask.sliced(start, i - start);
                ++m_count;
                start = i + 1;
            }
        }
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
    SectionWriter(const Section &section, const DecimalDigits &value, NumberSeparators separators)
        : m_section(section), m_value(value), m_separators(separators)
    {
        const int wholeDigits = int(value.whole.size());
        m_integerLength = qMax(wholeDigits, section.integerPlaces);
        m_missingDigits = m_integerLength - wholeDigits;
        // Decimal digits up to the last forced one or the last non-zero one.
        const std::size_t lastNonZero = value.fraction.find_last_not_of('0');
        m_lastDecimal = lastNonZero == std::string::npos ? -1 : int(lastNonZero);
        int place = 0;
        for (const auto &item : section.items) {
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
                if (integerPlace == 0)
                    writeIntegerPositions(0, m_integerLength - m_section.integerPlaces, item.placeholder);
                else
                    writeIntegerPositions(m_integerLength - m_section.integerPlaces + integerPlace,
                                          m_integerLength - m_section.integerPlaces + integerPlace,
                                          item.placeholder);
                ++integerPlace;
                break;
            case Section::Item::Point:
                if (m_section.integerPlaces == 0)
                    writeIntegerPositions(0, m_integerLength - 1, QChar('#'));
                if (m_lastDecimal >= 0)
                    m_out += m_separators.decimal;
                break;
            case Section::Item::FractionDigit:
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
            if (position < m_missingDigits) {
                if (placeholder != QChar('0'))
                    continue;
                m_out += QChar('0');
            } else {
                m_out += QChar(m_value.whole[std::size_t(position - m_missingDigits)]);
            }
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
    while (!value.fraction.empty() && value.fraction.back() == '0')
        value.fraction.pop_back();
    QString out = value.negative && !value.isZero() ? QStringLiteral("-") : QString();
    out += value.whole.empty() ? QStringLiteral("0") : QString::fromLatin1(value.whole);
    if (!value.fraction.empty())
        out += separators.decimal + QString::fromLatin1(value.fraction);
    return out;
}

QString format(const QString &mask, DecimalDigits value, NumberSeparators separators)
{
    const MaskSections sections(mask);
    const int wanted = value.isZero() ? 2 : value.negative ? 1 : 0;
    const int used = wanted < sections.count() && !sections.at(wanted).isEmpty() ? wanted : 0;
    if (sections.at(used).isEmpty())
        return writePlain(value, separators);

    const Section section = parseSection(sections.at(used));
    roundTo(value, section.decimalPlaces);
    const bool minus = used == 0 && value.negative && !value.isZero();
    return SectionWriter(section, value, separators).write(minus);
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
