#pragma once
// A statement run straight through the data-access layer in a read
// transaction, every value of every row fetched: the baseline the benchmarks
// compare the program's own reading with.

#include "platform/db/Attachment.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace wx::bench {

// The number of rows; `firstValue` takes the first row's TRID when given.
inline int fetchAll(const db::Attachment &attachment, const QString &sql,
                    const std::vector<std::pair<QString, QVariant>> &values, QVariant *firstValue = nullptr)
{
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    db::Statement statement = attachment.prepare(tx, sql);
    for (const auto &[name, value] : values)
        statement.set(name, value);
    db::ResultSet rows = statement.open(tx);
    int count = 0;
    while (rows.next()) {
        for (int i = 0; i < rows.fieldCount(); ++i)
            benchmark::DoNotOptimize(rows.value(i));
        if (count == 0 && firstValue)
            *firstValue = rows.value(QStringLiteral("TRID"));
        ++count;
    }
    rows.close();
    tx.commit();
    return count;
}

} // namespace wx::bench
