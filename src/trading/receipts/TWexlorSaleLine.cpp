/*
 * Converts one line of a loaded transaction into a fiscal receipt line. Value, VAT index,
 * multiplier and unit are set, and the price is scaled up to the multiplier's lot. The name shows
 * the quantity, currency code and unit rate.
 */
#include "src/trading/receipts/TWexlorSaleLine.h"

#include "lib/base/NumberFormat.h"
#include "src/trading/receipts/TTransakcjaModel.h"

namespace wx::trading {

namespace {
constexpr int kNameLength = 26;
}

void TWexlorSaleLine::LoadFromDataSet(const TTransakcjaModel &model, int row, int vatIndex)
{
    Currency = model.LineCurrency(row);
    Kind = qint16(model.LineKind(row));
    const Money quantity = model.LineQuantity(row);
    const double unitPrice = model.LinePrice(row);
    const int multiplier = model.LineMultiplier(row);
    SetValue(model.LineValue(row));
    SetVatIndex(vatIndex);
    SetMultiplier(multiplier);
    // For a multiplier of 100 and a unit rate of 0.034, the printed price is 3.4 for the unit
    // "100szt".
    SetPrice(multiplier * unitPrice);
    // The customer's quantity in single units; the drivers count it in lots of
    // the price's units.
    SetQuantity(quantity);
    SetUnit(multiplier == 1 ? QStringLiteral("szt") : QString::number(multiplier) + QStringLiteral("szt"));
    const QString name = formatNumber(QStringLiteral("###,###,##0.##"), quantity) + QLatin1Char(' ') + Currency
                         + QStringLiteral(" x ") + formatNumber(QStringLiteral("##0.######"), unitPrice);
    // Truncation is enabled, so the name is always exactly 26 characters, padded or cut.
    SetName(name.leftJustified(kNameLength, QLatin1Char(' '), true));
}

} // namespace wx::trading
