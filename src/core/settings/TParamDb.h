#pragma once
// The data class of table PARAMS: one row per setting code and scope, the value as
// text (ParamValueText.h), LOCAL 0 for a shared setting and the desk number for a
// workstation-local one.
//
// Reads run in the caller's transaction when one is handed in (TSqlDataHelper).
// Every write runs in the helper's own write transaction, committed at its end,
// or, while a WriteScope binds the helper, in the scope's transaction, which the
// scope commits with the other writes; a failed write is logged with the context
// "Parameter " + code, rolled back (by the scope when bound) and then passed on,
// so that the caller can tell the user and keep the setting for the next save.

#include "src/core/sql/TSqlDataHelper.h"

#include <functional>
#include <optional>

namespace wx::core {

class TParamDb : public TSqlDataHelper {
public:
    explicit TParamDb(IDatabase &database);

    // The stored text; nothing when there is no row or its value is Null.
    std::optional<QString> ReadValue(int local, int code);
    QString ReadString(int local, int code, const QString &defaultValue);
    bool ReadBoolean(int local, int code, bool defaultValue);
    int ReadInteger(int local, int code, int defaultValue);
    double ReadFloat(int local, int code, double defaultValue);

    // Updates the row, or inserts it when there is none.
    void WriteString(int local, int code, const QString &text);
    void WriteBoolean(int local, int code, bool value);
    void WriteInteger(int local, int code, int value);
    void WriteFloat(int local, int code, double value);
    // Inserts the row only when it is still missing; a row that exists is left as
    // it is. Returns whether the row was inserted.
    bool InsertMissing(int local, int code, const QString &text);
    // A write another program may be making at the same moment, as two programs
    // starting at once write the same setting: stores the text when the row
    // still holds `read` (nothing: the row was missing or Null) and returns
    // true. When another program has written the row since, stores nothing and
    // returns false: what it stored stands. A row another program is still
    // writing is waited for, some seconds at most (ConcurrentWrite.h).
    bool WriteUnlessWrittenMeanwhile(int local, int code, const std::optional<QString> &read, const QString &text);

private:
    // Runs the write in the bound transaction, or in a fresh own transaction that it
    // commits; on failure logs, rolls back its own and rethrows.
    void runWrite(int code, const std::function<void(db::Transaction &)> &write);
};

} // namespace wx::core
