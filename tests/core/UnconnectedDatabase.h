#pragma once
// A database service without a connection: it answers whether it is
// read-only, and every other call fails, as a lost connection's calls do.

#include "src/core/connection/IDatabase.h"

#include <stdexcept>

namespace wx::test {

class UnconnectedDatabase : public core::IDatabase {
public:
    void Reconnect() override {}
    bool IsReadOnly() const override { return readOnly; }
    db::Transaction NewTransaction(bool) override { throw std::runtime_error("no connection"); }
    db::Statement NewQuery(db::Transaction &, const QString &) override { throw std::runtime_error("no connection"); }
    db::ProcedureCall NewStoredProc(const QString &) override { throw std::runtime_error("no connection"); }
    db::Attachment &GetConnection() override { throw std::runtime_error("no connection"); }
    core::ISqlDataHelper &GetSqlHelper() override { throw std::runtime_error("no connection"); }

    bool readOnly = false;
};

} // namespace wx::test
