#pragma once
// A connection to one database, embedded or on a server, speaking UTF8 (the
// server converts to and from the WIN1250 columns). Everything else is created
// from it: transactions, statements, stored-procedure calls. The attachment may
// be closed while they still exist; they then fail with DbError. Destroying or
// closing it rolls back the transactions still active on it.
//
//   Attachment db = Attachment::open({"/data/wexlor.fdb"});
//   Transaction tx = db.startTransaction(TransactionOptions::forReading());
//   Statement q = db.prepare(tx, "select NAZWA from WALUTY where WALUTA = :W");
//   ResultSet rows = q.set("W", "EUR").open(tx);

#include "platform/db/ConnectionParams.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/ServerInfo.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/TransactionOptions.h"

#include <memory>

namespace wx::db {

struct ProcedureInfo;

namespace fb {
class AttachmentCore;
}

class Attachment {
public:
    Attachment();
    Attachment(Attachment &&) noexcept;
    Attachment &operator=(Attachment &&) noexcept;
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;
    ~Attachment();

    // DbError when the database cannot be attached.
    static Attachment open(const ConnectionParams &params);

    bool isOpen() const;
    // Rolls back the transactions still active on it and detaches.
    void close();
    // A call on it could not write the database's file (a full disk) or found
    // it damaged: the engine, if it runs in this program, can no longer close
    // the database without ending the program.
    bool fileFailed() const;
    // Lets go of it as a program that ended would, without detaching; the
    // engine sets the file right at its next open.
    void leave();
    const ConnectionParams &params() const;

    // A transaction that starts when start() is called.
    Transaction transaction(const TransactionOptions &options = TransactionOptions()) const;
    // A transaction already started.
    Transaction startTransaction(const TransactionOptions &options = TransactionOptions()) const;

    // Prepares in the given transaction (Firebird needs one to read metadata).
    Statement prepare(Transaction &transaction, const QString &sql) const;
    // Prepares in a short read-only transaction of its own; for statements
    // prepared ahead of the transactions they will run in.
    Statement prepare(const QString &sql) const;

    // A call of a stored procedure whose parameters are bound by name; the
    // procedure's parameter list is read once per attachment.
    ProcedureCall procedure(const QString &name) const;
    // Forgets the procedures' parameter lists read so far (after DDL).
    void clearMetadataCache();

    // gen_id(generator, step): the generator advanced by step (0 reads it).
    qint64 genId(Transaction &transaction, const QString &generator, qint64 step = 1) const;

    ServerInfo serverInfo() const;

private:
    fb::AttachmentCore &core() const;
    std::shared_ptr<const ProcedureInfo> loadProcedure(const QString &name) const;

    std::shared_ptr<fb::AttachmentCore> m_core;
};

} // namespace wx::db
