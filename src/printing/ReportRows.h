#pragma once
// The rows a tabular report prints: a cursor over named fields. The report moves
// it; the caller owns it.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace wx::core {

struct ReportFieldLayout {
    QString displayLabel;
    int alignment = 0; // 0 left, 1 right, 2 centre
    int displayWidth = 10;
};

class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual QString name() const = 0;
    virtual bool isOpen() const = 0;
    virtual void first() = 0;
    // Whether first() can go back over rows already passed; rows read once
    // from an open cursor cannot.
    virtual bool canRewind() const { return true; }
    virtual void next() = 0;
    virtual bool atEnd() const = 0;
    virtual bool hasField(const QString &field) const = 0;
    // An invalid variant for a null field.
    virtual QVariant value(const QString &field) const = 0;
    // The same value without a copy where the rows hold it; the reference
    // holds until the next read or move.
    virtual const QVariant &valueRef(const QString &field) const
    {
        m_read = value(field);
        return m_read;
    }
    // The place of a field among the rows' fields, -1 for none: valueAt(place)
    // reads what valueRef(field) reads, without looking the name up again. A
    // place holds as long as the object (its fields never change).
    virtual int fieldIndex(const QString &field) const;
    // Null for place -1; the reference holds as valueRef's does.
    virtual const QVariant &valueAt(int index) const;
    virtual ReportFieldLayout layout(const QString &field) const = 0;
    // Bound views stop repainting while the report walks the rows.
    virtual void disableControls() {}
    virtual void enableControls() {}

private:
    mutable QVariant m_read;
    mutable QStringList m_placedFields; // the fields of the default places
};

} // namespace wx::core
