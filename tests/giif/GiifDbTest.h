#pragma once
// A fresh database, the program's database service over a connection of its
// own, and reads over the fixture's second connection, which see only what is
// committed.

#include "src/core/connection/AttachedDatabase.h"
#include "support/DatabaseTest.h"

namespace wx::giif {

class GiifDbTest : public test::DatabaseTest {
protected:
    QVariant committedValue(const QString &sql, const QVariant &id = {})
    {
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement statement = attachment.prepare(transaction, sql);
        if (id.isValid())
            statement.set(QStringLiteral("ID"), id);
        db::ResultSet rows = statement.open(transaction);
        const QVariant value = rows.next() ? rows.row().value(0) : QVariant();
        rows.close();
        transaction.commit();
        return value;
    }
    qint64 count(const char *table)
    {
        return committedValue(QStringLiteral("select count(*) from %1").arg(QLatin1StringView(table))).toLongLong();
    }

    core::AttachedDatabase service{database.attach()};
};

} // namespace wx::giif
