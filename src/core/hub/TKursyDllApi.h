#pragma once
// The rates client: the outside program that publishes the office's rates, named
// by its path. The hub makes one on first use (TAppCenter::GetRateLink); how it is
// started lives with the rate table's publishing.

#include <QFileInfo>
#include <QString>

namespace wx::core {

class TKursyDllApi {
public:
    TKursyDllApi(QString fileName, bool clientFlag)
        : m_fileName(std::move(fileName)), m_exists(QFileInfo::exists(m_fileName)), m_clientFlag(clientFlag)
    {
    }

    const QString &FileName() const { return m_fileName; }
    // The program was there when this was made.
    bool Exists() const { return m_exists; }
    bool ClientFlag() const { return m_clientFlag; }

private:
    QString m_fileName;
    bool m_exists;
    bool m_clientFlag;
};

} // namespace wx::core
