#include "src/tools/GbakTool.h"

#include "src/core/helpers/WaitForProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace wx::tools {

namespace {
QStringList userArguments(const db::ConnectionParams &params)
{
    if (params.user.isEmpty())
        return {};
    return {QStringLiteral("-user"), params.user};
}
} // namespace

GbakTool::GbakTool(QString program, Runner runner) : m_program(std::move(program)), m_runner(std::move(runner))
{
    if (!m_runner)
        m_runner = [](QProcess &process) { return core::StartAndWait(process); };
}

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

GbakTool::Result GbakTool::Backup(const db::ConnectionParams &source, const QString &backupFile) const
{
    return run(BackupArguments(source, backupFile), source.password);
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
    Result result;
    result.started = m_runner(process);
    if (!result.started) {
        result.errors = process.errorString();
        return result;
    }
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    result.errors = QString::fromLocal8Bit(process.readAll()).trimmed();
    result.succeeded = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

} // namespace wx::tools
