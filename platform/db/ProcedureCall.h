#pragma once
// A stored procedure called by name with its input parameters bound by name, as
// the database declares them. Inputs left unset take their declared default (a
// procedure may declare "C VARCHAR(3) = 'PLN'"); an unset input without a
// default, or a name the procedure does not have, is a DbError.
//
//   ProcedureCall call = attachment.procedure("N_PRZYCHOD");
//   call.set("OK", 1).set("DATA", day).set("KWOTA", amount);
//   call.execute(tx);                       // EXECUTE PROCEDURE, output values returned
//   ResultSet rows = report.open(tx);       // SELECT * FROM a selectable procedure

#include "lib/base/Money.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Row.h"
#include "platform/db/Statement.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace wx::db {

class Transaction;
struct ProcedureInfo;

namespace fb {
class AttachmentCore;
}

class ProcedureCall {
public:
    ProcedureCall();
    ProcedureCall(ProcedureCall &&) noexcept;
    ProcedureCall &operator=(ProcedureCall &&) noexcept;
    ProcedureCall(const ProcedureCall &) = delete;
    ProcedureCall &operator=(const ProcedureCall &) = delete;
    ~ProcedureCall();

    // The procedure's name in upper case.
    const QString &name() const;
    QStringList inputNames() const;
    QStringList outputNames() const;

    // Case-insensitive; DbError for an input the procedure does not have.
    ProcedureCall &set(const QString &input, const QVariant &value);
    ProcedureCall &set(const QString &input, Money value) { return set(input, QVariant::fromValue(value)); }
    bool isSet(const QString &input) const;
    // Back to "nothing set".
    void clear();

    // EXECUTE PROCEDURE; returns the output values (an empty row when it has none).
    Row execute(Transaction &transaction);
    // SELECT * FROM the procedure, for selectable procedures.
    ResultSet open(Transaction &transaction);
    // Rows affected by the last execute().
    qint64 rowsAffected() const { return m_rowsAffected; }

private:
    friend class Attachment;
    ProcedureCall(std::shared_ptr<fb::AttachmentCore> attachment, std::shared_ptr<const ProcedureInfo> info);
    const ProcedureInfo &info() const;
    int inputIndex(const QString &input) const;
    // Prepares "<head> NAME(args)" unless prepared already, and binds the set values.
    Statement &prepared(Transaction &transaction, const QString &head);

    std::shared_ptr<fb::AttachmentCore> m_attachment;
    std::shared_ptr<const ProcedureInfo> m_info;
    QList<std::optional<QVariant>> m_values;
    Statement m_statement;
    QString m_preparedSql;
    qint64 m_rowsAffected = 0;
};

} // namespace wx::db
