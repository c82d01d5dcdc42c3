#pragma once
// A transaction on an attachment, created by Attachment::transaction(). Several
// may run on one attachment at once. It starts with the options it was created
// with and may be started again after commit() or rollback(). An active
// transaction is rolled back when the object is destroyed.

#include "platform/db/TransactionOptions.h"

#include <functional>
#include <memory>

namespace wx::db {

namespace fb {
class TransactionCore;
}

class Transaction {
public:
    Transaction();
    Transaction(Transaction &&) noexcept;
    Transaction &operator=(Transaction &&) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();

    void start();
    void commit();
    void rollback();
    // Makes the work so far permanent (or undoes it) and goes on in the same
    // transaction context.
    void commitRetaining();
    void rollbackRetaining();
    // Ends the transaction when active (committing or rolling back) and starts it again.
    void restart(bool commitFirst);

    bool isActive() const;
    const TransactionOptions &options() const;

private:
    friend class Attachment;
    friend class Statement;
    friend class ProcedureCall;
    friend void RunAsOneCall(const Transaction &transaction, const std::function<void()> &work);
    explicit Transaction(std::shared_ptr<fb::TransactionCore> core);
    fb::TransactionCore &core() const;

    std::shared_ptr<fb::TransactionCore> m_core;
};

} // namespace wx::db
