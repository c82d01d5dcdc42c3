#pragma once
// Parameterised SQL through the database service: single values, rows, row sets,
// new ids and the helper's own write transaction. Data classes derive from
// TSqlDataHelper; services that need no class of their own use a plain helper
// through this interface.
//
// Parameters travel as one list of name/value pairs:
//   helper.SelectValue("select max(NRTRANS) from TRANSAKCJA_KLIENT where DATA = :DATA and NRKASY = :NRKASY",
//                      {{"DATA", day}, {"NRKASY", desk}});

#include "platform/db/Row.h"
#include "platform/db/RowSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace wx::core {

using SqlParams = QList<QPair<QString, QVariant>>;

// One field's name and value of a named row, in field order.
using NamedRow = QList<QPair<QString, QVariant>>;

// Called for every row with its 1-based number and the number of rows.
using RowCallback = std::function<void(int recordNumber, int recordCount, const db::Row &row)>;

class ISqlDataHelper {
public:
    virtual ~ISqlDataHelper() = default;

    // Rows affected by the last statement or procedure run through ExecSQL or ExecProc.
    virtual qint64 RowsAffected() const = 0;

    // First field of the first row; Null when there is no row or the field is Null.
    virtual QVariant SelectValue(const QString &sql, const SqlParams &params = {}) = 0;
    // First row; nothing when there is no row or its first field is Null.
    virtual std::optional<db::Row> SelectRow(const QString &sql, const SqlParams &params = {}) = 0;
    // First row as field names and values; nothing as for SelectRow.
    virtual std::optional<NamedRow> SelectNamedRow(const QString &sql, const SqlParams &params = {}) = 0;
    // All rows; empty when there are none.
    virtual QList<db::Row> SelectRows(const QString &sql, const SqlParams &params = {}) = 0;
    virtual QList<NamedRow> SelectNamedRows(const QString &sql, const SqlParams &params = {}) = 0;
    // "select max(field) from table" plus one; 1 for an empty table.
    virtual qint64 NextId(const QString &table, const QString &field) = 0;
    // The generator advanced by step.
    virtual qint64 GenId(const QString &generator, qint64 step = 1) = 0;
    virtual void ForEachRow(const QString &sql, const SqlParams &params, const RowCallback &callback) = 0;
    // Runs the statement in a write transaction of its own and commits it.
    virtual void Execute(const QString &sql, const SqlParams &params = {}) = 0;
    // Runs the stored procedure in a write transaction of its own and commits it.
    virtual void ExecProcInTransaction(const QString &procedureName, const SqlParams &params = {}) = 0;
    // Replaces the memory table's fields and rows by the query's.
    virtual void LoadMemData(const QString &sql, db::RowSet &memoryTable) = 0;
    virtual void SelectToMemData(const QString &sql, const SqlParams &params, db::RowSet &memoryTable) = 0;
    // Moves a generator that lags behind its table's maximum up to that maximum.
    virtual void RepairGenerator(const QString &field, const QString &generator, const QString &table) = 0;

    // The helper's own write transaction.
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

} // namespace wx::core
