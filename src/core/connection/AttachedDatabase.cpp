#include "src/core/connection/AttachedDatabase.h"

namespace wx::core {

AttachedDatabase::AttachedDatabase(db::ConnectionParams params, bool readOnly)
    : m_params(std::move(params)), m_readOnly(readOnly)
{
}

AttachedDatabase::AttachedDatabase(db::Attachment attachment, bool readOnly)
    : m_params(attachment.params()), m_readOnly(readOnly), m_attachment(std::move(attachment))
{
}

void AttachedDatabase::Connect()
{
    if (!m_attachment.isOpen())
        m_attachment = db::Attachment::open(m_params);
}

void AttachedDatabase::Disconnect()
{
    if (!m_attachment.isOpen())
        return;
    // A database whose file could not be written (a full disk) or was found
    // damaged is left as a program that ended leaves it: closing it would end
    // this program.
    if (m_attachment.fileFailed())
        m_attachment.leave();
    else
        m_attachment.close();
}

void AttachedDatabase::Reconnect()
{
    Disconnect();
    Connect();
}

db::Transaction AttachedDatabase::NewTransaction(bool readOnly)
{
    // Writers never wait on a lock: a conflict is reported at once and the
    // operation is abandoned or retried by its caller.
    const db::TransactionOptions options = readOnly ? db::TransactionOptions::forReading()
                                                    : db::TransactionOptions().readCommitted().readWrite().noWait();
    return m_attachment.startTransaction(options);
}

db::Statement AttachedDatabase::NewQuery(db::Transaction &transaction, const QString &sql)
{
    return m_attachment.prepare(transaction, sql);
}

db::ProcedureCall AttachedDatabase::NewStoredProc(const QString &procedureName)
{
    return m_attachment.procedure(procedureName);
}

ISqlDataHelper &AttachedDatabase::GetSqlHelper()
{
    if (!m_helper)
        m_helper = CreateSqlDataHelper(*this);
    return *m_helper;
}

} // namespace wx::core
