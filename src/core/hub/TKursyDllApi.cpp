#include "src/core/hub/TKursyDllApi.h"

#include "lib/base/AppLog.h"
#include "src/core/helpers/WaitForProcess.h"

#include <QFileInfo>
#include <QProcess>

namespace wx::core {

TKursyDllApi::TKursyDllApi(QString fileName, bool clientFlag)
    : m_fileName(std::move(fileName)), m_exists(QFileInfo::exists(m_fileName)), m_clientFlag(clientFlag)
{
    LogMsg(m_fileName + (m_exists ? QStringLiteral(" exists") : QStringLiteral(" not found")));
}

int TKursyDllApi::SendRatesToServer()
{
    if (!m_exists) {
        LogMsg(QStringLiteral("TKursyDllApi: ") + m_fileName + QStringLiteral(" not found"));
        return -1;
    }
    QProcess process;
    process.setProgram(m_fileName);
    process.setWorkingDirectory(QFileInfo(m_fileName).absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!StartAndWait(process)) {
        LogMsg(QStringLiteral("TKursyDllApi: ") + process.errorString());
        return -1;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty())
            LogMsg(QStringLiteral("TKursyDllApi: ") + text);
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        LogMsg(QStringLiteral("TKursyDllApi: ") + m_fileName + QStringLiteral(" crashed"));
        return -1;
    }
    return process.exitCode();
}

} // namespace wx::core
