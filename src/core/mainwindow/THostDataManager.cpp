/*
 * Reads the host settings once, at construction, and on Upload runs the export program through
 * RunAndWait, then tells the user the outcome in one message box. runExportCommand writes each
 * failed ending to the log with its details. Upload turns the same ProcessEnd into the user's
 * message, so a failed, timed-out or cancelled run is both logged and shown.
 */
#include "src/core/mainwindow/THostDataManager.h"

#include "lib/base/AppLog.h"
#include "lib/base/IniFile.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/helpers/WaitForProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace wx::core {

THostDataManager::THostDataManager(const QString &exeFolder)
{
    const QString path = QDir(exeFolder).filePath(QString::fromLatin1(kHostIniName));
    // Without the file every field stays empty and the upload stays disabled, since
    // m_uploadEnabled keeps its false default.
    if (!QFileInfo::exists(path))
        return;
    const IniFile ini(path);
    m_hostId = ini.readString(QStringLiteral("default"), QStringLiteral("id"));
    m_importFolder = ini.readString(QStringLiteral("import"), QStringLiteral("folder"));
    m_exportCommand = ini.readString(QStringLiteral("export"), QStringLiteral("cmd"));
    // Enabled only when the command is non-empty and names an existing regular file; a folder or a
    // missing path leaves it off.
    m_uploadEnabled = !m_exportCommand.isEmpty() && QFileInfo(m_exportCommand).isFile();
}

ProcessEnd THostDataManager::runExportCommand() const
{
    QProcess process;
    process.setProgram(m_exportCommand);
    process.setArguments({QString::fromLatin1(kUploadArgument)});
    // The program runs in its own folder, so relative paths it opens resolve beside it.
    process.setWorkingDirectory(QFileInfo(m_exportCommand).absolutePath());
    const ProcessEnd end = RunAndWait(process, {QStringLiteral("Wysyłanie danych na serwer ..."), kHostUploadLimitMs});
    switch (end) {
    case ProcessEnd::FailedToStart:
        LogMsg(QStringLiteral("Nie można uruchomić ") + m_exportCommand + QStringLiteral(": ") + process.errorString());
        break;
    case ProcessEnd::TimedOut:
        // The limit is shown in seconds: 600000 ms divided by 1000.0 gives 600.
        LogMsg(m_exportCommand + QStringLiteral(" nie zakończył pracy w czasie %1 s i został zatrzymany")
                                     .arg(kHostUploadLimitMs / 1000.0));
        break;
    case ProcessEnd::Cancelled:
        LogMsg(m_exportCommand + QStringLiteral(" zatrzymany przez użytkownika"));
        break;
    case ProcessEnd::Finished:
        break;
    }
    return end;
}

void THostDataManager::Upload()
{
    if (!m_uploadEnabled)
        return;
    // A program stopped halfway may have sent part of the data, or all of it.
    const QString maybeNotSent = QStringLiteral("\r\nDane mogły nie zostać wysłane.");
    QString text;
    // The text is chosen from the same ending that was just logged, so log and message always
    // agree.
    switch (runExportCommand()) {
    case ProcessEnd::Finished:
        text = QStringLiteral("Dane zostały wysłane.");
        break;
    case ProcessEnd::FailedToStart:
        text = QStringLiteral("Wystąpił błąd podczas przesyłania danych.");
        break;
    case ProcessEnd::TimedOut:
        text = QStringLiteral("Program wysyłający dane (%1) nie zakończył pracy w czasie %2 s i został zatrzymany.")
                   .arg(QDir::toNativeSeparators(m_exportCommand))
                   .arg(kHostUploadLimitMs / 1000.0)
               + maybeNotSent;
        break;
    case ProcessEnd::Cancelled:
        text = QStringLiteral("Wysyłanie danych na serwer przerwane przez użytkownika.") + maybeNotSent;
        break;
    }
    // Every outcome, success included, is shown as a warning with one OK button.
    MsgDlg(text, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
}

} // namespace wx::core
