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
    SetPrice(multiplier * unitPrice);
    // In units of the multiplier, rounded to the amount's four decimals.
    SetQuantity(Money::fromScaled(divideRounded(__int128(quantity.scaled()), multiplier)));
    SetUnit(multiplier == 1 ? QStringLiteral("szt") : QString::number(multiplier) + QStringLiteral("szt"));
    const QString name = formatNumber(QStringLiteral("###,###,##0.##"), quantity) + QLatin1Char(' ') + Currency
                         + QStringLiteral(" x ") + formatNumber(QStringLiteral("##0.######"), unitPrice);
    SetName(name.leftJustified(kNameLength, QLatin1Char(' '), true));
}

} // namespace wx::trading
