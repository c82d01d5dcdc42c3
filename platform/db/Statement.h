#pragma once
// A statement prepared once and executed as often as needed, in any transaction
// of its attachment. Parameters are written ":NAME" in the text (see
// ParameterRewriter) and set by name or by position; a value stays set until it
// is changed, and an unset parameter is Null. Each value is converted to the
// type the server declared for its parameter (see ValueConversion.h).
//
//   Statement insert = attachment.prepare(tx, "insert into T (A, B) values (:A, :B)");
//   insert.set("A", 1).set("B", Money::fromUnits(5));
//   insert.execute(tx);

#include "lib/base/Money.h"
#include "platform/db/FieldList.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Row.h"

#include <QStringList>
#include <QVariant>

#include <memory>

namespace wx::db {

class Transaction;

namespace fb {
class StatementCore;
}

class Statement {
public:
    Statement();
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    bool isPrepared() const { return bool(m_core); }
    // The text as written, with its named parameters.
    const QString &sql() const;

    int parameterCount() const;
    // Distinct parameter names in order of first appearance.
    QStringList parameterNames() const;
    bool hasParameter(const QString &name) const;
    // Sets every occurrence of the name; DbError for a name the text does not have.
    Statement &set(const QString &name, const QVariant &value);
    // Sets the parameter at that position (0-based).
    Statement &set(int index, const QVariant &value);
    Statement &set(const QString &name, Money value) { return set(name, QVariant::fromValue(value)); }
    Statement &set(int index, Money value) { return set(index, QVariant::fromValue(value)); }
    // Sets every parameter to Null.
    void clearParameters();

    // True for a SELECT (including one from a selectable procedure).
    bool returnsRows() const;
    // The fields of the rows or output values the statement gives.
    const FieldList &fields() const;

    // Runs a statement that gives no cursor (DML, DDL, EXECUTE PROCEDURE, ... RETURNING)
    // and returns the number of rows it affected. DbError for a SELECT.
    qint64 execute(Transaction &transaction);
    // The output values of the last execute(): the return values of EXECUTE
    // PROCEDURE or of RETURNING; empty when the statement has none.
    Row output() const;

    // Opens the cursor of a SELECT. Firebird allows one open cursor per statement:
    // opening again closes the previous one.
    ResultSet open(Transaction &transaction);

private:
    friend class Attachment;
    friend class ProcedureCall;
    explicit Statement(std::shared_ptr<fb::StatementCore> core);
    fb::StatementCore &core() const;

    std::shared_ptr<fb::StatementCore> m_core;
};

} // namespace wx::db
