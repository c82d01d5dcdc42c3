#pragma once
// A query's rows straight from its open cursor, read once in order: a long
// text report walks them as they come instead of keeping them all. The first
// row is read here; first() stays on it until the rows move on, and going back
// after that is a std::logic_error. The cursor reads in its query's
// transaction, which must stay open until the walk is done.

#include "platform/db/ResultSet.h"
#include "src/printing/ReportFieldLookup.h"
#include "src/printing/ReportRows.h"

#include <QList>

namespace wx::core {

class ResultSetRows : public ReportRows {
public:
    explicit ResultSetRows(db::ResultSet rows, QString name = {});

    QString name() const override { return m_name; }
    bool isOpen() const override { return true; }
    void first() override;
    bool canRewind() const override { return !m_moved; }
    void next() override;
    bool atEnd() const override { return m_atEnd; }
    bool hasField(const QString &field) const override { return indexOf(field) >= 0; }
    // Null past the last row and for an unknown field.
    QVariant value(const QString &field) const override;
    const QVariant &valueRef(const QString &field) const override;
    ReportFieldLayout layout(const QString &field) const override;

private:
    int indexOf(const QString &field) const;
    void readRow();

    db::ResultSet m_rows;
    QString m_name;
    QList<QVariant> m_current; // the current row's values in field order
    bool m_moved = false;
    bool m_atEnd = false;
    ReportFieldLookup m_lookup;
};

} // namespace wx::core
