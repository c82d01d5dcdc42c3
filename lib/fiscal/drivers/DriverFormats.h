#pragma once
// What both fiscal-printer drivers compute alike: the scaling of a price to at
// most two decimals, the signed balance of a confirmation and the texts of its
// numbers, date and footer.

#include "lib/base/Money.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace wx::fiscal {

class TReceipt;
class TReceiptLine;

// Ten to the power (0 and up).
std::int64_t Power10(int exponent);

// How many decimals of the price lie beyond two, read from the price written with
// "0.######" in the regional format: 0.0275 gives 2, 4.25 gives 0. Quantity / 10^k
// and price × 10^k keep the line's value with a price of at most two decimals.
int ExtraPriceDecimals(double price);

// A sale line as a printer takes it: a price of at most two decimals for a lot
// of units, and how many lots. A currency quoted per 100 sells in lots of 100; a
// price with more decimals makes the lot ten times larger for each one beyond
// two. Lots × price per lot keeps the line's value.
struct PrinterSaleLine {
    double quantity = 0; // lots
    double price = 0;    // for one lot, not yet rounded
    std::int64_t lot = 1;
    QString lotUnit;     // "szt" for a lot of one unit, else the lot's size and "szt"
};
PrinterSaleLine ScaleForPrinter(const TReceiptLine &line);

// The price of a confirmation's line as the customer was quoted it: per unit,
// or per 100 units ("1.52 za 100szt") for a currency quoted so.
QString ConfirmationPrice(const TReceiptLine &line);

// What became of a receipt whose end the printer did not confirm, by what it
// tells afterwards: a receipt still open was never ended; a closed one was
// printed when the number of the last receipt moved on since before it began,
// and not when it stayed; anything less is unknown.
enum class ReceiptOutcome { Printed, NotPrinted, Unknown };
struct PrinterStateAfterEnd {
    bool answered = false;
    bool receiptOpen = false;
    std::optional<int> lastReceipt;
};
ReceiptOutcome SettleUnconfirmedReceiptEnd(std::optional<int> lastReceiptBefore, const PrinterStateAfterEnd &state);

// Sales count in, purchases out: what the office received (+) or paid (−).
Money SignedBalance(const TReceipt &receipt);

// A number with "." before the decimals and a blank between thousands.
QString FormatConfirmationNumber(const QString &mask, Money value);
QString FormatConfirmationNumber(const QString &mask, double value);
// The short date of the regional settings with "-" between its parts.
QString FormatConfirmationDate(const QDateTime &date);

// The device of a serial port: "COM<n>" of older settings is /dev/ttyS<n-1>;
// any other name is a device name already.
QString SerialDeviceName(const QString &port);

// The lines of the footer text (setting 22).
QStringList FooterLines(const QString &text);

} // namespace wx::fiscal
