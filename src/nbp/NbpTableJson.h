#pragma once
// Reads the bank's JSON answer for tables of one kind: an array of tables, each
// with "table", "no", "effectiveDate" and "rates" (members "code" and "mid", or
// "bid" and "ask" for table C).

#include "src/nbp/NbpTable.h"

#include <QByteArray>

#include <stdexcept>

namespace wx::nbp {

// The bounds of a rate in złoty for one unit: the bank's tables hold rates from
// millionths (the weakest currencies of table B) to tens of złoty; beyond these
// a number is a fault of the answer, not a rate.
inline constexpr double kMinRate = 1e-9;
inline constexpr double kMaxRate = 10000.0;

// The answer is not what the bank sends; nothing of it may be stored.
class MalformedAnswer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tables of the answer, all checked before any is returned; MalformedAnswer
// (with a Polish text) when the body, a table or a rate is not as expected, the
// table kind is not `kind`, the answer has no table or a table no rate, a
// currency code is not three letters A-Z or a rate is not a number within
// kMinRate..kMaxRate.
QList<NbpTable> ParseNbpTables(const QByteArray &body, const QString &kind);

} // namespace wx::nbp
