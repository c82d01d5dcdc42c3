#pragma once
// Reads the bank's JSON answer for tables of one kind: an array of tables, each
// with "table", "no", "effectiveDate" and "rates" (members "code" and "mid", or
// "bid" and "ask" for table C).

#include "src/nbp/NbpPeriodSplit.h"
#include "src/nbp/NbpTable.h"

#include <QByteArray>
#include <QDate>

#include <stdexcept>

namespace wx::nbp {

// The bounds of a rate in złoty for one unit: the bank's tables hold rates from
// millionths (the weakest currencies of table B) to some 15 złoty (the Kuwaiti
// dinar); none has come near 100 zł. Beyond these bounds, with a wide margin, a
// number is a fault of the answer, not a rate.
inline constexpr double kMinRate = 1e-9;
inline constexpr double kMaxRate = 1000.0;

// The bank's tables begin on this day; a table dated before it is not one.
inline const QDate kFirstTableDate(2002, 1, 2);

// The answer is not what the bank sends for the request; nothing of it may be
// stored.
class MalformedAnswer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tables of the answer to the request for `kind` in `requested` (the
// current table without a period), all checked before any is returned;
// MalformedAnswer (with a Polish text) when the body, a table or a rate is not
// as expected, the answer has no table or a table no rate, a table is dated
// before kFirstTableDate or after the day after `today`, a currency code is not
// three letters A-Z or comes twice in one table, a rate is not a number within
// kMinRate..kMaxRate, or a buy rate is above its sell rate; and when the answer
// holds what was not asked for: a table of another kind, a table dated outside
// the requested period, more than one current table, or two tables of one day.
QList<NbpTable> ParseNbpTables(const QByteArray &body, const QString &kind, const std::optional<DatePeriod> &requested,
                               const QDate &today);

} // namespace wx::nbp
