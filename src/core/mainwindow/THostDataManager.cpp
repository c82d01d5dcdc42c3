#include "src/core/mainwindow/THostDataManager.h"

#include "lib/base/AppLog.h"
#include "lib/base/IniFile.h"
#include "lib/base/OvMsgBox.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace wx::core {

THostDataManager::THostDataManager(const QString &exeFolder)
{
    const QString path = QDir(exeFolder).filePath(QString::fromLatin1(kHostIniName));
    if (!QFileInfo::exists(path))
        return;
    const IniFile ini(path);
    m_hostId = ini.readString(QStringLiteral("default"), QStringLiteral("id"));
    m_importFolder = ini.readString(QStringLiteral("import"), QStringLiteral("folder"));
    m_exportCommand = ini.readString(QStringLiteral("export"), QStringLiteral("cmd"));
    m_uploadEnabled = !m_exportCommand.isEmpty() && QFileInfo(m_exportCommand).isFile();
}

bool THostDataManager::runExportCommand() const
{
    QProcess process;
    process.setProgram(m_exportCommand);
    process.setArguments({QString::fromLatin1(kUploadArgument)});
    process.setWorkingDirectory(QFileInfo(m_exportCommand).absolutePath());

    // The windows go on being served while the host program runs.
    QEventLoop loop;
    bool started = false;
    QObject::connect(&process, &QProcess::started, &loop, [&] { started = true; });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start();
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (!started)
        LogMsg(QStringLiteral("Nie można uruchomić ") + m_exportCommand + QStringLiteral(": ") + process.errorString());
    return started;
}

void THostDataManager::Upload()
{
    if (!m_uploadEnabled)
        return;
    const bool sent = runExportCommand();
    MsgDlg(sent ? QStringLiteral("Dane zostały wysłane.") : QStringLiteral("Wystąpił błąd podczas przesyłania danych."),
           MsgDlgType::Warning, MsgDlgBtn::OK, 0);
}

} // namespace wx::core
