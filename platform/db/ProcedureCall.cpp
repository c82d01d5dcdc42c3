#include "platform/db/ProcedureCall.h"

#include "platform/db/DbError.h"
#include "platform/db/ProcedureInfo.h"
#include "platform/db/StatementCore.h"
#include "platform/db/Transaction.h"
#include "platform/db/TransactionCore.h"

namespace wx::db {

ProcedureCall::ProcedureCall() = default;
ProcedureCall::ProcedureCall(ProcedureCall &&) noexcept = default;
ProcedureCall &ProcedureCall::operator=(ProcedureCall &&) noexcept = default;
ProcedureCall::~ProcedureCall() = default;

ProcedureCall::ProcedureCall(std::shared_ptr<fb::AttachmentCore> attachment, std::shared_ptr<const ProcedureInfo> info)
    : m_attachment(std::move(attachment))
    , m_info(std::move(info))
    , m_values(m_info->inputs.size())
{
}

const ProcedureInfo &ProcedureCall::info() const
{
    if (!m_info)
        throw DbError(QStringLiteral("No stored procedure"));
    return *m_info;
}

const QString &ProcedureCall::name() const
{
    return info().name;
}

QStringList ProcedureCall::inputNames() const
{
    QStringList names;
    for (const ProcedureInfo::Input &input : info().inputs)
        names << input.name;
    return names;
}

QStringList ProcedureCall::outputNames() const
{
    return info().outputs;
}

int ProcedureCall::inputIndex(const QString &input) const
{
    const QList<ProcedureInfo::Input> &inputs = info().inputs;
    for (int i = 0; i < inputs.size(); ++i) {
        if (inputs[i].name.compare(input, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

ProcedureCall &ProcedureCall::set(const QString &input, const QVariant &value)
{
    const int index = inputIndex(input);
    if (index < 0)
        throw DbError(QStringLiteral("The procedure %1 has no input parameter %2").arg(name(), input));
    m_values[index] = value;
    return *this;
}

bool ProcedureCall::isSet(const QString &input) const
{
    const int index = inputIndex(input);
    return index >= 0 && m_values[index].has_value();
}

void ProcedureCall::clear()
{
    for (auto &value : m_values)
        value.reset();
}

Statement &ProcedureCall::prepared(Transaction &transaction, const QString &head)
{
    const ProcedureInfo &procedure = info();
    // Inputs after the last one set are left out and take their defaults; one left
    // unset before it gets its default written in, as Firebird has no way to skip it.
    qsizetype lastSet = -1;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        if (m_values[i].has_value())
            lastSet = i;
    }
    QStringList arguments;
    QList<QVariant> bound;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const ProcedureInfo::Input &input = procedure.inputs[i];
        if (m_values[i].has_value()) {
            arguments << QStringLiteral("?");
            bound << *m_values[i];
            continue;
        }
        if (!input.hasDefault)
            throw DbError(QStringLiteral("No value for the input %1 of the procedure %2, which has no default")
                              .arg(input.name, procedure.name));
        if (i > lastSet)
            continue;
        if (input.defaultExpression.isEmpty())
            throw DbError(QStringLiteral("The default of the input %1 of the procedure %2 is unknown; set it")
                              .arg(input.name, procedure.name));
        arguments << input.defaultExpression;
    }

    QString sql = head + QLatin1Char(' ') + procedure.name;
    if (!arguments.isEmpty())
        sql += QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!m_statement.isPrepared() || sql != m_preparedSql) {
        if (!transaction.m_core)
            throw DbError(QStringLiteral("No transaction"));
        m_statement = Statement(std::make_shared<fb::StatementCore>(m_attachment, sql, *transaction.m_core));
        m_preparedSql = sql;
    }
    for (qsizetype i = 0; i < bound.size(); ++i)
        m_statement.set(int(i), bound[i]);
    return m_statement;
}

Row ProcedureCall::execute(Transaction &transaction)
{
    Statement &statement = prepared(transaction, QStringLiteral("EXECUTE PROCEDURE"));
    m_rowsAffected = statement.execute(transaction);
    return statement.output();
}

ResultSet ProcedureCall::open(Transaction &transaction)
{
    Statement &statement = prepared(transaction, QStringLiteral("SELECT * FROM"));
    // A selectable procedure may write as it delivers its rows.
    transaction.m_core->markWritten();
    return statement.open(transaction);
}

} // namespace wx::db
