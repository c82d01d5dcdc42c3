#include "platform/db/Statement.h"

#include "platform/db/StatementCore.h"
#include "platform/db/Transaction.h"
#include "platform/db/TransactionCore.h"

namespace wx::db {

Statement::Statement() = default;
Statement::Statement(Statement &&) noexcept = default;
Statement &Statement::operator=(Statement &&) noexcept = default;
Statement::~Statement() = default;

Statement::Statement(std::shared_ptr<fb::StatementCore> core) : m_core(std::move(core)) {}

fb::StatementCore &Statement::core() const
{
    if (!m_core)
        throw DbError(QStringLiteral("The statement is not prepared"));
    return *m_core;
}

const QString &Statement::sql() const
{
    return core().sql();
}

int Statement::parameterCount() const
{
    return int(core().rewritten().names.size());
}

QStringList Statement::parameterNames() const
{
    QStringList names;
    for (const QString &name : core().rewritten().names) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

bool Statement::hasParameter(const QString &name) const
{
    return core().rewritten().names.contains(name.toUpper());
}

Statement &Statement::set(const QString &name, const QVariant &value)
{
    fb::StatementCore &c = core();
    bool found = false;
    const QStringList &names = c.rewritten().names;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            c.values()[i] = value;
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("The statement has no parameter %1: %2").arg(name, c.sql()));
    return *this;
}

Statement &Statement::set(int index, const QVariant &value)
{
    fb::StatementCore &c = core();
    if (index < 0 || index >= c.values().size())
        throw DbError(QStringLiteral("The statement has no parameter at position %1: %2").arg(index).arg(c.sql()));
    c.values()[index] = value;
    return *this;
}

void Statement::clearParameters()
{
    for (QVariant &v : core().values())
        v = QVariant();
}

bool Statement::returnsRows() const
{
    return core().returnsRows();
}

const FieldList &Statement::fields() const
{
    return *core().fields();
}

qint64 Statement::execute(Transaction &transaction)
{
    if (!transaction.m_core)
        throw DbError(QStringLiteral("No transaction"));
    return core().execute(transaction.m_core);
}

Row Statement::output() const
{
    const fb::StatementCore &c = core();
    return c.output().isEmpty() ? Row() : Row(c.fields(), c.output());
}

ResultSet Statement::open(Transaction &transaction)
{
    fb::StatementCore &c = core();
    if (!c.returnsRows())
        throw DbError(QStringLiteral("The statement returns no rows; execute it instead: %1").arg(c.sql()));
    if (!transaction.m_core)
        throw DbError(QStringLiteral("No transaction"));
    const quint64 generation = c.openCursor(transaction.m_core);
    return ResultSet(m_core, generation);
}

} // namespace wx::db
