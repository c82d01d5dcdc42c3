#pragma once
// The cell texts of the cash windows' grids.

#include "lib/base/Money.h"
#include "lib/base/NumberFormat.h"

#include <QVariant>

namespace wx::cash {

inline const QString kGridAmountMask = QStringLiteral(",0.00;-,0.00");
inline const QString kFooterAmountMask = QStringLiteral("###,###,##0.00");

// An amount cell: empty for Null.
inline QString AmountCell(const QVariant &value)
{
    return value.isNull() ? QString() : formatNumber(kGridAmountMask, value.value<Money>());
}

// The cash state window shows its cells with a blank on either side.
inline QString Padded(const QString &text)
{
    return text.isEmpty() ? text : QLatin1Char(' ') + text + QLatin1Char(' ');
}

} // namespace wx::cash
