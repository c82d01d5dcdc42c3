#include "src/tools/GbakTool.h"

#include "src/core/helpers/WaitForProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <QRegularExpression>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace wx::tools {

namespace {

const QString kWaitText = QStringLiteral("Archiwizacja bazy ...");

QStringList userArguments(const db::ConnectionParams &params)
{
    if (params.user.isEmpty())
        return {};
    return {QStringLiteral("-user"), params.user};
}

} // namespace

GbakTool::GbakTool(QString program) : m_program(std::move(program)) {}

bool GbakTool::IsInstalled() const
{
    const QFileInfo file(m_program);
    return file.isFile() && file.isExecutable();
}

QStringList GbakTool::BackupArguments(const db::ConnectionParams &source, const QString &backupFile)
{
    return QStringList{QStringLiteral("-b")} + userArguments(source) + QStringList{source.database, backupFile};
}

QStringList GbakTool::RestoreArguments(const QString &backupFile, const db::ConnectionParams &target)
{
    // -c creates the database and stops when one is there already.
    return QStringList{QStringLiteral("-c")} + userArguments(target) + QStringList{backupFile, target.database};
}

QString GbakTool::PartialName(const QString &backupFile)
{
    return backupFile + QStringLiteral(".tmp");
}

QString GbakTool::Reason(const QString &output)
{
    // The question for another volume, which nobody answers.
    static const QRegularExpression question(QStringLiteral(
        "\\s*Press return to reopen that file, or type a new\\s+name followed by return to open a different file\\.\\s*Name:\\s*"));
    QStringList errors;
    QStringList lines;
    for (const QString &raw : QString(output).replace(question, QStringLiteral("\n")).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        lines << line;
        if (line.startsWith(QLatin1String("gbak:")) || line.startsWith(QLatin1String("ERROR:")))
            errors << line;
    }
    return (errors.isEmpty() ? lines : errors).join(QLatin1Char('\n'));
}

bool GbakTool::AskedForAnotherVolume(const QString &output)
{
    return output.contains(QLatin1String("Done with volume"));
}

GbakTool::Result GbakTool::Backup(const db::ConnectionParams &source, const QString &backupFile) const
{
    const QString partial = PartialName(backupFile);
    QFile::remove(partial); // what an earlier run cut off
    Result result = run(BackupArguments(source, partial), source.password);
    // One rename, replacing a file of the same name: the name holds the old
    // file or the whole new one, never a part.
    if (result.succeeded
        && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(backupFile).constData()) != 0) {
        result.succeeded = false;
        result.errors = QStringLiteral("Nie można nadać kopii nazwy ") + backupFile;
        result.reason = result.errors;
    }
    if (!result.succeeded) {
        QFile::remove(partial);
        return result;
    }
    QFile::setPermissions(backupFile, QFile::ReadOwner | QFile::WriteOwner);
    return result;
}

GbakTool::Result GbakTool::Restore(const QString &backupFile, const db::ConnectionParams &target) const
{
    return run(RestoreArguments(backupFile, target), target.password);
}

GbakTool::Result GbakTool::run(const QStringList &arguments, const QString &password) const
{
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ISC_PASSWORD"));
    if (!password.isEmpty())
        environment.insert(QStringLiteral("ISC_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // What the tool creates (the backup: every customer, every password hash) is
    // its owner's only, whatever the program's umask. In a session of its own it
    // has no terminal to ask on either: on a full disk it asks for another volume
    // on its closed input and gives up.
    process.setChildProcessModifier([] {
        ::umask(077);
        ::setsid();
    });
    Result result;
    const core::ProcessEnd end = core::RunAndWait(process, {kWaitText, -1});
    result.started = end != core::ProcessEnd::FailedToStart;
    result.cancelled = end == core::ProcessEnd::Cancelled;
    if (!result.started) {
        result.errors = process.errorString();
        return result;
    }
    result.errors = QString::fromLocal8Bit(process.readAll()).trimmed();
    result.succeeded = end == core::ProcessEnd::Finished && process.exitStatus() == QProcess::NormalExit
                       && process.exitCode() == 0;
    if (!result.succeeded && !result.cancelled) {
        result.reason = Reason(result.errors);
        result.writeFailed = AskedForAnotherVolume(result.errors);
    }
    return result;
}

} // namespace wx::tools
