/*
 * Two helpers for database tests, each on a transaction of its own: one runs a single statement
 * and commits it, the other reads a list of queries into text.
 */
#include "support/DatabaseTest.h"

#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace wx::test {

void executeCommitted(const db::Attachment &attachment, const QString &sql)
{
    db::Transaction transaction = attachment.startTransaction();
    db::Statement statement = attachment.prepare(transaction, sql);
    statement.execute(transaction);
    transaction.commit();
}

QString tablesText(const db::Attachment &attachment, std::span<const char *const> queries)
{
    QString text;
    // All the queries read in one transaction, so they see the same committed state.
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    for (const char *sql : queries) {
        db::Statement query = attachment.prepare(tx, QString::fromLatin1(sql));
        db::ResultSet rows = query.open(tx);
        while (rows.next()) {
            for (int i = 0; i < rows.fieldCount(); ++i)
                text += rows.value(i).toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
        text += QStringLiteral("--\n");
    }
    tx.commit();
    return text;
}

} // namespace wx::test
