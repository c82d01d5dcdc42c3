#pragma once
// A table held in memory: named, typed fields and rows of values. Loaded from a
// query or filled by hand, then edited, searched and shown in grids through
// RowSetModel. Values are converted to their field's type when they are stored
// (see ValueConversion.h), so a Money field holds Money whatever was given.

#include "platform/db/FieldList.h"
#include "platform/db/Row.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace wx::db {

class ResultSet;

class RowSet {
public:
    RowSet() = default;
    explicit RowSet(FieldList fields);

    const FieldList &fields() const { return *m_fields; }
    int fieldCount() const { return m_fields->count(); }
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const { return m_fields->indexOf(name); }
    // Adds a field at the end; existing rows get Null in it.
    void addField(FieldInfo field);

    int rowCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    const QVariant &value(int row, int field) const
    {
        Q_ASSERT(field >= 0 && field < fieldCount());
        return m_values.at(qsizetype(row) * fieldCount() + field);
    }
    // DbError for an unknown field name.
    const QVariant &value(int row, const QString &field) const;
    Row row(int row) const;

    // Appends a row of the given values in field order (missing ones Null) and
    // returns its index.
    int appendRow(const QList<QVariant> &values = {});
    void setValue(int row, int field, const QVariant &value);
    void setValue(int row, const QString &field, const QVariant &value);
    void removeRow(int row);
    // Removes the rows, keeps the fields.
    void clearRows();
    // Removes rows and fields.
    void clear();

    // The first row from `from` on whose field holds the value (converted to the
    // field's type first; text compared as given), -1 when none does.
    int locate(const QString &field, const QVariant &value, int from = 0,
               Qt::CaseSensitivity textCase = Qt::CaseSensitive) const;

    // Takes the query's fields and all its remaining rows.
    void load(ResultSet &rows);
    // Keeps its own fields and fills them with the remaining rows of the query,
    // matching fields by name; fields the query lacks stay Null.
    void loadMatching(ResultSet &rows);

private:
    QVariant converted(int field, const QVariant &value) const;

    std::shared_ptr<FieldList> m_fields = std::make_shared<FieldList>();
    // The rows one after another, fieldCount() values each: a year of rows
    // without an allocation per row.
    QList<QVariant> m_values;
    int m_rowCount = 0;
};

} // namespace wx::db
