#pragma once
// A small table of rows addressed by field name, read one current row at a
// time. Field names are kept and compared in lower case.

#include <QList>
#include <QStringList>
#include <QVariant>

namespace wx::trading {

class TDataContainer {
public:
    using Row = QList<QVariant>;

    explicit TDataContainer(QList<Row> rows);
    virtual ~TDataContainer() = default;

    void AddField(const QString &name);
    // The value of the current row; Null for an unknown name or no row.
    QVariant GetValue(const QString &name) const;
    int Count() const { return int(m_rows.size()); }
    // False when the index is not below the count; otherwise makes it current.
    bool SetRow(int index);

protected:
    // Declares the fields, in the order of the values in a row.
    virtual void InitFields() {}
    // Descendants call it from their constructor, once their fields are known.
    void Init() { InitFields(); }

private:
    QList<Row> m_rows;
    QStringList m_fields;
    int m_current = 0;
};

// The last transaction's lines as the view reads them.
class TLastTransContainer : public TDataContainer {
public:
    explicit TLastTransContainer(QList<Row> rows);

protected:
    void InitFields() override;
};

} // namespace wx::trading
