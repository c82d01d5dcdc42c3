#pragma once
// The rows a tabular report prints: a cursor over named fields. The report moves
// it; the caller owns it.

#include <QString>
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
    virtual ReportFieldLayout layout(const QString &field) const = 0;
    // Bound views stop repainting while the report walks the rows.
    virtual void disableControls() {}
    virtual void enableControls() {}

private:
    mutable QVariant m_read;
};

} // namespace wx::core
