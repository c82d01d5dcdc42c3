#pragma once
// The database service over one attachment that it owns: transactions with the
// program's options, statements and procedure calls on that attachment.

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/TSqlDataHelper.h"

#include <memory>

namespace wx::core {

class AttachedDatabase : public IDatabase {
public:
    // Opens the attachment when asked to connect; `readOnly` is the chosen
    // database's read-only flag.
    explicit AttachedDatabase(db::ConnectionParams params, bool readOnly = false);
    // Wraps an attachment already open.
    explicit AttachedDatabase(db::Attachment attachment, bool readOnly = false);

    void Connect();
    bool IsConnected() const { return m_attachment.isOpen(); }
    void Disconnect();

    void Reconnect() override;
    bool IsReadOnly() const override { return m_readOnly; }
    db::Transaction NewTransaction(bool readOnly) override;
    db::Statement NewQuery(db::Transaction &transaction, const QString &sql) override;
    db::ProcedureCall NewStoredProc(const QString &procedureName) override;
    db::Attachment &GetConnection() override { return m_attachment; }
    ISqlDataHelper &GetSqlHelper() override;

private:
    db::ConnectionParams m_params;
    bool m_readOnly;
    db::Attachment m_attachment;
    std::unique_ptr<ISqlDataHelper> m_helper;
};

} // namespace wx::core
