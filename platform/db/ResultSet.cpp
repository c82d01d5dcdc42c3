#include "platform/db/ResultSet.h"

#include "platform/db/DbError.h"
#include "platform/db/StatementCore.h"

namespace wx::db {

ResultSet::ResultSet() = default;
ResultSet::ResultSet(ResultSet &&other) noexcept
    : m_statement(std::move(other.m_statement))
    , m_generation(other.m_generation)
    , m_onRow(std::exchange(other.m_onRow, false))
{
}

ResultSet &ResultSet::operator=(ResultSet &&other) noexcept
{
    if (this != &other) {
        close();
        m_statement = std::move(other.m_statement);
        m_generation = other.m_generation;
        m_onRow = std::exchange(other.m_onRow, false);
    }
    return *this;
}

ResultSet::ResultSet(std::shared_ptr<fb::StatementCore> statement, quint64 generation)
    : m_statement(std::move(statement))
    , m_generation(generation)
{
}

ResultSet::~ResultSet()
{
    close();
}

bool ResultSet::next()
{
    if (!m_statement)
        throw DbError(QStringLiteral("The cursor is closed"));
    m_onRow = m_statement->fetch(m_generation);
    return m_onRow;
}

bool ResultSet::isOpen() const
{
    return m_statement && m_statement->isCursorOpen(m_generation);
}

void ResultSet::close()
{
    m_onRow = false;
    if (m_statement)
        m_statement->closeCursor(m_generation);
}

const FieldList &ResultSet::fields() const
{
    static const FieldList kNone;
    return m_statement ? *m_statement->fields() : kNone;
}

fb::StatementCore &ResultSet::currentRow() const
{
    if (!m_onRow || !m_statement->isCursorOpen(m_generation))
        throw DbError(QStringLiteral("The cursor is not on a row"));
    return *m_statement;
}

QVariant ResultSet::value(int index) const
{
    fb::StatementCore &statement = currentRow();
    if (index < 0 || index >= statement.fields()->count())
        throw DbError(QStringLiteral("The cursor has no field %1").arg(index));
    return statement.cursorValue(index);
}

QVariant ResultSet::value(const QString &name) const
{
    fb::StatementCore &statement = currentRow();
    return statement.cursorValue(statement.fields()->require(name));
}

Row ResultSet::row() const
{
    fb::StatementCore &statement = currentRow();
    return Row(statement.fields(), statement.cursorRow());
}

void ResultSet::appendValues(QList<QVariant> &values) const
{
    currentRow().appendCursorRow(values);
}

QList<Row> ResultSet::fetchAll()
{
    QList<Row> rows;
    while (next())
        rows << row();
    return rows;
}

} // namespace wx::db
