#pragma once
// How a transaction isolates itself and behaves on a lock, as a small chainable
// value:  TransactionOptions().snapshot().readOnly().wait().
// The default is what the program's writers use: read committed (record
// versions), read-write, NO WAIT, so that a lock conflict is reported at once.

#include <QByteArray>

namespace wx::db {

class TransactionOptions {
public:
    enum class Isolation { ReadCommitted, Snapshot };

    // Read-only, read committed, never waiting: how the program reads.
    static TransactionOptions forReading() { return TransactionOptions().readOnly(); }

    TransactionOptions &readCommitted() { m_isolation = Isolation::ReadCommitted; return *this; }
    TransactionOptions &snapshot() { m_isolation = Isolation::Snapshot; return *this; }
    TransactionOptions &readOnly(bool on = true) { m_readOnly = on; return *this; }
    TransactionOptions &readWrite() { m_readOnly = false; return *this; }
    TransactionOptions &wait() { m_wait = true; return *this; }
    TransactionOptions &noWait() { m_wait = false; m_lockTimeout = 0; return *this; }
    // Waits at most `seconds` for a lock (implies wait()).
    TransactionOptions &lockTimeout(int seconds) { m_wait = true; m_lockTimeout = seconds; return *this; }

    Isolation isolation() const { return m_isolation; }
    bool isReadOnly() const { return m_readOnly; }
    bool waits() const { return m_wait; }
    int lockTimeoutSeconds() const { return m_lockTimeout; }

    // The transaction parameter block Firebird starts the transaction with.
    QByteArray toTpb() const;

    bool operator==(const TransactionOptions &) const = default;

private:
    Isolation m_isolation = Isolation::ReadCommitted;
    bool m_readOnly = false;
    bool m_wait = false;
    int m_lockTimeout = 0;
};

} // namespace wx::db
