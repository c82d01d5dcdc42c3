#include "support/DatabaseTest.h"

namespace wx::test {

void executeCommitted(const db::Attachment &attachment, const QString &sql)
{
    db::Transaction transaction = attachment.startTransaction();
    db::Statement statement = attachment.prepare(transaction, sql);
    statement.execute(transaction);
    transaction.commit();
}

} // namespace wx::test
