#pragma once
// The database service: the program's one connection and the objects made on it.
// Data classes reach the database only through this interface, so a test can
// hand them a connection of its own.

#include "platform/db/Attachment.h"

#include <QString>

namespace wx::core {

class ISqlDataHelper;

class IDatabase {
public:
    virtual ~IDatabase() = default;

    // Closes the connection when open and opens it again.
    virtual void Reconnect() = 0;
    // The chosen database is opened for reading only.
    virtual bool IsReadOnly() const = 0;
    // A started transaction on the connection: read committed, read-write and not
    // waiting on locks, or read-only read committed when asked.
    virtual db::Transaction NewTransaction(bool readOnly) = 0;
    // A statement prepared on the connection in the given transaction.
    virtual db::Statement NewQuery(db::Transaction &transaction, const QString &sql) = 0;
    // A stored procedure called by name with parameters bound by name.
    virtual db::ProcedureCall NewStoredProc(const QString &procedureName) = 0;
    virtual db::Attachment &GetConnection() = 0;
    // The service's own SQL helper.
    virtual ISqlDataHelper &GetSqlHelper() = 0;
};

} // namespace wx::core
