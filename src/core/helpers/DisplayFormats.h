#pragma once
// The number formats that windows, documents and files share, and the text of a
// currency exchange booked on a bank account.

#include "lib/base/Money.h"
#include "lib/base/SharedTypes.h"

#include <QString>

namespace wx::core {

// "#0.######" with "." before the decimals and no grouping: quantities and rates.
QString FormatQtyDot(double value);
// "###,###,###,###0.00" with "." before the decimals and "," between thousands.
QString FormatMoneyDot(Money value);
QString FormatMoneyDot(double value);
// As FormatMoneyDot, but without decimals when the amount is whole: 12 gives "12",
// 12.5 gives "12.50".
QString FormatMoneyDotShort(Money value);
// At least `decimals` and at most six decimals, with the regional separators
// ("0.00####" for 2); a count outside 0..6 is taken as 0.
QString FormatMinDecimals(int decimals, double value);

// "Wymiana 1,000.00 USD x 4.0123 = 4,012.30": the settled quantity, currency, rate
// and PLN value of a settlement, with "." and ",".
QString FormatExchangeText(const RozliczenieSettlement &settlement);

} // namespace wx::core
