#pragma once
// Reads the bank's JSON answer for tables of one kind: an array of tables, each
// with "table", "no", "effectiveDate" and "rates" (members "code" and "mid", or
// "bid" and "ask" for table C).

#include "src/nbp/NbpTable.h"

#include <QByteArray>

#include <stdexcept>

namespace wx::nbp {

// The answer is not what the bank sends; nothing of it may be stored.
class MalformedAnswer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tables of the answer, all checked before any is returned; MalformedAnswer
// (with a Polish text) when the body, a table or a rate is not as expected or
// the table kind is not `kind`.
QList<NbpTable> ParseNbpTables(const QByteArray &body, const QString &kind);

} // namespace wx::nbp
