#pragma once
// One entry of a check list: its caption, its key and whether it is ticked.

#include <QString>
#include <QVariant>

#include <utility>

namespace wx::core {

class TChecklistBoxItem {
public:
    TChecklistBoxItem(QString caption, QVariant key) : m_caption(std::move(caption)), m_key(std::move(key)) {}

    const QString &Caption() const { return m_caption; }
    const QVariant &Key() const { return m_key; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

private:
    QString m_caption;
    QVariant m_key;
    bool m_checked = false;
};

} // namespace wx::core
