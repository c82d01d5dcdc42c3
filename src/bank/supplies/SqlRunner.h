#pragma once
// Statements and stored procedures run in a caller's transaction, for the
// supply code that mixes its own rows with the engine's procedures.

#include "src/core/sql/TSqlDataHelper.h"

namespace wx::bank {

class SqlRunner : public core::TSqlDataHelper {
public:
    explicit SqlRunner(core::IDatabase &database) : TSqlDataHelper(database) {}

    void Exec(db::Transaction &transaction, const QString &sql, const core::SqlParams &params = {})
    {
        ExecSQL(transaction, sql, params);
    }
    db::Row Proc(db::Transaction &transaction, const QString &procedure, const core::SqlParams &params = {})
    {
        return ExecProc(transaction, procedure, params);
    }
};

} // namespace wx::bank
