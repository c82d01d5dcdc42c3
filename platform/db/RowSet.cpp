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
    m_fields = std::move(fields);
    for (QList<QVariant> &row : m_rows)
        row.append(QVariant());
}

const QVariant &RowSet::value(int row, const QString &field) const
{
    return m_rows.at(row).at(m_fields->require(field));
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
    QList<QVariant> row(fieldCount());
    for (int i = 0; i < values.size(); ++i)
        row[i] = converted(i, values[i]);
    m_rows.append(std::move(row));
    return rowCount() - 1;
}

void RowSet::setValue(int row, int field, const QVariant &value)
{
    m_rows[row][field] = converted(field, value);
}

void RowSet::setValue(int row, const QString &field, const QVariant &value)
{
    setValue(row, m_fields->require(field), value);
}

void RowSet::removeRow(int row)
{
    m_rows.removeAt(row);
}

void RowSet::clear()
{
    m_rows.clear();
    m_fields = std::make_shared<FieldList>();
}

int RowSet::locate(const QString &field, const QVariant &value, int from, Qt::CaseSensitivity textCase) const
{
    const int index = m_fields->require(field);
    const QVariant wanted = converted(index, value);
    const bool isText = wanted.metaType().id() == QMetaType::QString;
    for (int r = qMax(from, 0); r < rowCount(); ++r) {
        const QVariant &held = m_rows[r][index];
        if (isText ? (held.isValid() && held.toString().compare(wanted.toString(), textCase) == 0) : held == wanted)
            return r;
    }
    return -1;
}

void RowSet::load(ResultSet &rows)
{
    m_fields = std::make_shared<FieldList>(rows.fields());
    m_rows.clear();
    while (rows.next())
        m_rows.append(rows.row().values());
}

void RowSet::loadMatching(ResultSet &rows)
{
    QList<int> source(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        source[i] = rows.fields().indexOf(m_fields->at(i).name);
    m_rows.clear();
    while (rows.next()) {
        QList<QVariant> row(fieldCount());
        for (int i = 0; i < fieldCount(); ++i) {
            if (source[i] >= 0)
                row[i] = converted(i, rows.value(source[i]));
        }
        m_rows.append(std::move(row));
    }
}

} // namespace wx::db
