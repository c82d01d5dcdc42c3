/*
 * Formats values through fixed masks: the dot variants use FormatFloatDot, while FormatMinDecimals
 * uses formatNumber with the regional separators.
 */
#include "src/core/helpers/DisplayFormats.h"

#include "lib/base/NumberFormat.h"

#include <array>

namespace wx::core {

namespace {

const QString kMoneyDotMask = QStringLiteral("###,###,###,###0.00");

// Entry n holds n fixed zeros, then "#" up to six places: entry 2 is "0.00####".
const std::array<QString, 7> kMinDecimalsMasks = {
    QStringLiteral("0.######"), QStringLiteral("0.0#####"), QStringLiteral("0.00####"), QStringLiteral("0.000###"),
    QStringLiteral("0.0000##"), QStringLiteral("0.00000#"), QStringLiteral("0.000000"),
};

} // namespace

QString FormatQtyDot(double value)
{
    return FormatFloatDot(QStringLiteral("#0.######"), value);
}

QString FormatMoneyDot(Money value)
{
    return FormatFloatDot(kMoneyDotMask, value);
}

QString FormatMoneyDot(double value)
{
    return FormatFloatDot(kMoneyDotMask, value);
}

QString FormatMoneyDotShort(Money value)
{
    // Whole when the scaled value divides by the unit, so 12.00 takes the mask without decimals
    // and prints "12".
    const bool whole = value.scaled() % Money::kUnit == 0;
    return whole ? FormatFloatDot(QStringLiteral("###,###,###,###0"), value) : FormatMoneyDot(value);
}

QString FormatMinDecimals(int decimals, double value)
{
    const bool listed = decimals >= 0 && decimals < int(kMinDecimalsMasks.size());
    // A count outside the table falls back to entry 0, "0.######".
    return formatNumber(kMinDecimalsMasks[listed ? decimals : 0], value);
}

QString FormatExchangeText(const RozliczenieSettlement &settlement)
{
    const QString amountMask = QStringLiteral("###,###,##0.00");
    return QStringLiteral("Wymiana ") + FormatFloatDot(amountMask, settlement.quantity) + QLatin1Char(' ')
        + settlement.currency + QStringLiteral(" x ") + FormatQtyDot(settlement.price) + QStringLiteral(" = ")
        + FormatFloatDot(amountMask, settlement.value);
}

} // namespace wx::core
