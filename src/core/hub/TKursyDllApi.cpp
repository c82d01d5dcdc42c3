#include "src/core/hub/TKursyDllApi.h"

#include "lib/base/AppLog.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/helpers/WaitForProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace wx::core {

namespace {

const QString kLogPrefix = QStringLiteral("TKursyDllApi: ");

void logOutput(QProcess &process)
{
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty())
            LogMsg(kLogPrefix + text);
    }
}

// The program was stopped before it ended by itself: whether the rates reached
// the server is unknown, and the user must hear it.
void tellStopped(const QString &why)
{
    LogMsg(kLogPrefix + why);
    MsgDlg(why + QStringLiteral("\r\nKursy mogły nie zostać wysłane na serwer."), MsgDlgType::Warning,
           MsgDlgBtn::OK, 0);
}

} // namespace

TKursyDllApi::TKursyDllApi(QString fileName, bool clientFlag, int limitMs)
    : m_fileName(std::move(fileName)), m_exists(QFileInfo::exists(m_fileName)), m_clientFlag(clientFlag),
      m_limitMs(limitMs)
{
    LogMsg(m_fileName + (m_exists ? QStringLiteral(" exists") : QStringLiteral(" not found")));
}

int TKursyDllApi::SendRatesToServer()
{
    if (!m_exists) {
        LogMsg(kLogPrefix + m_fileName + QStringLiteral(" not found"));
        return -1;
    }
    QProcess process;
    process.setProgram(m_fileName);
    process.setWorkingDirectory(QFileInfo(m_fileName).absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    const ProcessEnd end = RunAndWait(process, {QStringLiteral("Wysyłanie kursów na serwer ..."), m_limitMs});
    if (end == ProcessEnd::FailedToStart) {
        LogMsg(kLogPrefix + process.errorString());
        return -1;
    }
    logOutput(process);
    if (end == ProcessEnd::TimedOut) {
        tellStopped(QStringLiteral("Program wysyłający kursy (%1) nie zakończył pracy w czasie %2 s "
                                   "i został zatrzymany.")
                        .arg(QDir::toNativeSeparators(m_fileName))
                        .arg(m_limitMs / 1000.0));
        return -1;
    }
    if (end == ProcessEnd::Cancelled) {
        tellStopped(QStringLiteral("Wysyłanie kursów na serwer przerwane przez użytkownika (%1).")
                        .arg(QDir::toNativeSeparators(m_fileName)));
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        LogMsg(kLogPrefix + m_fileName + QStringLiteral(" crashed"));
        return -1;
    }
    return process.exitCode();
}

} // namespace wx::core
