#include "platform/db/RowSet.h"

#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/ValueConversion.h"

namespace wx::db {

RowSet::RowSet(FieldList fields) : m_fields(std::make_shared<FieldList>(std::move(fields))) {}

void RowSet::addField(FieldInfo field)
{
    // Rows handed out earlier keep the field list they were made with.
    auto fields = std::make_shared<FieldList>(*m_fields);
    fields->append(std::move(field));
    const int before = fieldCount();
    m_fields = std::move(fields);
    QList<QVariant> values;
    values.reserve(qsizetype(m_rowCount) * fieldCount());
    for (int row = 0; row < m_rowCount; ++row) {
        for (int i = 0; i < before; ++i)
            values.append(m_values.at(qsizetype(row) * before + i));
        values.append(QVariant());
    }
    m_values = std::move(values);
}

const QVariant &RowSet::value(int row, const QString &field) const
{
    return value(row, m_fields->require(field));
}

Row RowSet::row(int row) const
{
    Q_ASSERT(row >= 0 && row < m_rowCount);
    return Row(m_fields, m_values.mid(qsizetype(row) * fieldCount(), fieldCount()));
}

QVariant RowSet::converted(int field, const QVariant &value) const
{
    const FieldInfo &info = m_fields->at(field);
    if (isFieldValue(value, info.type)) // no conversion, and no name for a message
        return value;
    return toFieldValue(value, info.type, QStringLiteral("field %1").arg(info.name));
}

int RowSet::appendRow(const QList<QVariant> &values)
{
    if (values.size() > fieldCount())
        throw DbError(QStringLiteral("%1 values for %2 fields").arg(values.size()).arg(fieldCount()));
    const qsizetype start = m_values.size();
    try {
        for (int i = 0; i < values.size(); ++i)
            m_values.append(converted(i, values[i]));
    } catch (...) {
        m_values.resize(start); // no half row
        throw;
    }
    m_values.resize(start + fieldCount());
    return m_rowCount++;
}

void RowSet::setValue(int row, int field, const QVariant &value)
{
    Q_ASSERT(row >= 0 && row < m_rowCount && field >= 0 && field < fieldCount());
    m_values[qsizetype(row) * fieldCount() + field] = converted(field, value);
}

void RowSet::setValue(int row, const QString &field, const QVariant &value)
{
    setValue(row, m_fields->require(field), value);
}

void RowSet::removeRow(int row)
{
    Q_ASSERT(row >= 0 && row < m_rowCount);
    m_values.remove(qsizetype(row) * fieldCount(), fieldCount());
    --m_rowCount;
}

void RowSet::clearRows()
{
    m_values.clear();
    m_rowCount = 0;
}

void RowSet::clear()
{
    clearRows();
    m_fields = std::make_shared<FieldList>();
}

int RowSet::locate(const QString &field, const QVariant &value, int from, Qt::CaseSensitivity textCase) const
{
    const int index = m_fields->require(field);
    const QVariant wanted = converted(index, value);
    const bool isText = wanted.metaType().id() == QMetaType::QString;
    for (int r = qMax(from, 0); r < rowCount(); ++r) {
        const QVariant &held = this->value(r, index);
        if (isText ? (held.isValid() && held.toString().compare(wanted.toString(), textCase) == 0) : held == wanted)
            return r;
    }
    return -1;
}

void RowSet::load(ResultSet &rows)
{
    m_fields = std::make_shared<FieldList>(rows.fields());
    clearRows();
    while (rows.next()) {
        const qsizetype start = m_values.size();
        try {
            rows.appendValues(m_values);
        } catch (...) {
            m_values.resize(start); // the rows read so far stay whole
            throw;
        }
        ++m_rowCount;
    }
}

void RowSet::loadMatching(ResultSet &rows)
{
    QList<int> source(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        source[i] = rows.fields().indexOf(m_fields->at(i).name);
    clearRows();
    while (rows.next()) {
        const qsizetype start = m_values.size();
        try {
            for (int i = 0; i < fieldCount(); ++i)
                m_values.append(source[i] >= 0 ? converted(i, rows.value(source[i])) : QVariant());
        } catch (...) {
            m_values.resize(start); // the rows read so far stay whole
            throw;
        }
        ++m_rowCount;
    }
}

} // namespace wx::db
