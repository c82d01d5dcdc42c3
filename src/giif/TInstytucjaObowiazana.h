#pragma once
// The obligated institution as the authority knows it: its identifier there
// (setting 155) and its tax number (setting 160).

#include <QString>

namespace wx::giif {

class TInstytucjaObowiazana {
public:
    const QString &Id() const { return m_id; }
    const QString &Nip() const { return m_nip; }
    void SetId(const QString &id) { m_id = id; }
    void SetNip(const QString &nip) { m_nip = nip; }

private:
    QString m_id;
    QString m_nip;
};

} // namespace wx::giif
