/*
 * Reads and writes PARAMS rows keyed by PARID and LOCAL, with the value kept as text and converted
 * by the ParamValueText parsers and formatters. Every read goes through ReadValue, whose empty
 * result selects the caller's default. Every write goes through runWrite, which picks the bound or
 * own transaction and logs and rethrows on failure. The writers differ in their SQL: update then
 * insert, a merge that only inserts a missing row, and a guarded merge retried through
 * StoreUnlessStoredMeanwhile.
 */
#include "src/core/settings/TParamDb.h"

#include "lib/base/AppLog.h"
#include "src/core/settings/ParamValueText.h"
#include "src/core/sql/ConcurrentWrite.h"

namespace wx::core {

namespace {

const QString kSelectSql = QStringLiteral("SELECT PARVALUE FROM PARAMS WHERE (PARID = :PARID) and (LOCAL = :LOCAL)");
const QString kUpdateSql =
    QStringLiteral("update PARAMS set PARVALUE = :PARVALUE where (LOCAL = :LOCAL) and (PARID = :PARID)");
const QString kInsertSql =
    QStringLiteral("insert into PARAMS (PARID, PARVALUE, LOCAL) values (:PARID, :PARVALUE, :LOCAL)");
// Merging against the one-row RDB$DATABASE inserts without a separate read; RowsAffected is 0 when
// the row already exists.
const QString kInsertMissingSql =
    QStringLiteral("merge into PARAMS P using RDB$DATABASE on (P.PARID = :PARID) and (P.LOCAL = :LOCAL) "
                   "when not matched then insert (PARID, PARVALUE, LOCAL) values (:PARID, :PARVALUE, :LOCAL)");

// Written only over the value read, or into a missing row.
const QString kWriteUnlessWrittenSql =
    QStringLiteral("merge into PARAMS P using RDB$DATABASE on (P.PARID = :PARID) and (P.LOCAL = :LOCAL) "
                   "when matched and P.PARVALUE is not distinct from :READ then update set PARVALUE = :PARVALUE "
                   "when not matched then insert (PARID, PARVALUE, LOCAL) values (:PARID, :PARVALUE, :LOCAL)");

// For code 12 with one row affected this gives "Update Parametr 12 A = 1 " followed by the text.
QString writeLogLine(const char *what, int code, qint64 rows, const QString &text)
{
    return QStringLiteral("%1 Parametr %2 A = %3 %4").arg(QLatin1String(what)).arg(code).arg(rows).arg(text);
}

} // namespace

TParamDb::TParamDb(IDatabase &database) : TSqlDataHelper(database) {}

std::optional<QString> TParamDb::ReadValue(int local, int code)
{
    const QVariant value = SelectValue(kSelectSql, {{QStringLiteral("PARID"), code}, {QStringLiteral("LOCAL"), local}});
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

QString TParamDb::ReadString(int local, int code, const QString &defaultValue)
{
    return ReadValue(local, code).value_or(defaultValue);
}

bool TParamDb::ReadBoolean(int local, int code, bool defaultValue)
{
    const std::optional<QString> text = ReadValue(local, code);
    // The integer and float parsers receive defaultValue for text they cannot parse; the boolean
    // parser gets no default.
    return text ? ParseBooleanParam(*text) : defaultValue;
}

int TParamDb::ReadInteger(int local, int code, int defaultValue)
{
    const std::optional<QString> text = ReadValue(local, code);
    return text ? ParseIntegerParam(*text, defaultValue) : defaultValue;
}

double TParamDb::ReadFloat(int local, int code, double defaultValue)
{
    const std::optional<QString> text = ReadValue(local, code);
    return text ? ParseFloatParam(*text, defaultValue) : defaultValue;
}

void TParamDb::runWrite(int code, const std::function<void(db::Transaction &)> &write)
{
    // A write joins the transaction a scope has bound the helper to; the scope
    // commits or undoes all of it.
    if (db::Transaction *bound = BoundTransaction()) {
        try {
            write(*bound);
        } catch (const std::exception &e) {
            LogException(nullptr, e, QStringLiteral("Parameter %1").arg(code));
            throw;
        }
        return;
    }
    // Whatever an earlier call left open is committed first; every write starts
    // afresh, so it sees what other workstations have committed.
    if (HasOwnTransaction() && OwnTransaction().isActive())
        Commit();
    try {
        StartTransaction();
        write(OwnTransaction());
        // The commit sits inside the try, so a failing commit is logged and rethrown like a
        // failing statement.
        Commit();
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("Parameter %1").arg(code));
        // Nothing is left to undo after a failed commit; a failing rollback is
        // only logged.
        if (HasOwnTransaction())
            Rollback();
        throw;
    }
}

void TParamDb::WriteString(int local, int code, const QString &text)
{
    const SqlParams params{{QStringLiteral("PARVALUE"), text}, {QStringLiteral("LOCAL"), local}, {QStringLiteral("PARID"), code}};
    runWrite(code, [&](db::Transaction &transaction) {
        ExecSQL(transaction, kUpdateSql, params);
        // An existing row is changed in place; only when the update matched no row is the insert
        // run, in the same transaction.
        if (RowsAffected() >= 1) {
            LogMsg(writeLogLine("Update", code, RowsAffected(), text));
            return;
        }
        ExecSQL(transaction, kInsertSql, params);
        LogMsg(writeLogLine("Insert", code, RowsAffected(), text));
    });
}

void TParamDb::WriteBoolean(int local, int code, bool value)
{
    WriteString(local, code, BooleanParamText(value));
}

void TParamDb::WriteInteger(int local, int code, int value)
{
    WriteString(local, code, IntegerParamText(value));
}

void TParamDb::WriteFloat(int local, int code, double value)
{
    WriteString(local, code, FloatParamText(value));
}

bool TParamDb::InsertMissing(int local, int code, const QString &text)
{
    bool inserted = false;
    runWrite(code, [&](db::Transaction &transaction) {
        ExecSQL(transaction, kInsertMissingSql,
                {{QStringLiteral("PARVALUE"), text}, {QStringLiteral("LOCAL"), local}, {QStringLiteral("PARID"), code}});
        // Zero rows affected means the row existed and is left unchanged, so inserted stays false
        // and nothing is logged.
        inserted = RowsAffected() >= 1;
        if (inserted)
            LogMsg(writeLogLine("Insert", code, RowsAffected(), text));
    });
    return inserted;
}

bool TParamDb::WriteUnlessWrittenMeanwhile(int local, int code, const std::optional<QString> &read,
                                           const QString &text)
{
    const SqlParams params{{QStringLiteral("PARVALUE"), text},
                           {QStringLiteral("LOCAL"), local},
                           {QStringLiteral("PARID"), code},
                           {QStringLiteral("READ"), read ? QVariant(*read) : QVariant()}};
    bool written = false;
    runWrite(code, [&](db::Transaction &transaction) {
        // The other program's row, stored or still being stored, meets this
        // write's key or lock; once stored, it is what stands.
        bool foundWritten = false;
        StoreUnlessStoredMeanwhile(
            [&] {
                ExecSQL(transaction, kWriteUnlessWrittenSql, params);
                // Zero rows means the row exists with a value other than read: another program
                // wrote it, detected without any exception.
                foundWritten = RowsAffected() < 1;
            },
            [&] { return foundWritten = ReadValue(local, code) != read; });
        // Written is false both when the merge matched nothing and when the conflict check found
        // the other write; running out of attempts throws out of runWrite instead.
        written = !foundWritten;
        if (written)
            LogMsg(writeLogLine(read ? "Update" : "Insert", code, RowsAffected(), text));
    });
    return written;
}

} // namespace wx::core
