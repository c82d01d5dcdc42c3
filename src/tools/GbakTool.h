#pragma once
// Firebird's own backup tool (gbak of firebird3.0-utils): backs a database up
// through the engine, which reads it consistently even while it is in use, and
// restores a backup as a new database, never over an existing one. It runs by
// argument list; the user name goes on the command line, the password only in
// the tool's environment (ISC_PASSWORD), where other users cannot read it.

#include "platform/db/ConnectionParams.h"

#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

namespace wx::tools {

class GbakTool {
public:
    static constexpr auto kDefaultProgram = "/usr/bin/gbak";

    // Starts the set-up process and returns once it has ended; false when it
    // could not be started. By default the windows keep painting meanwhile.
    using Runner = std::function<bool(QProcess &)>;

    struct Result {
        bool started = false;
        bool succeeded = false;
        QString errors; // what the tool wrote, for the log
    };

    explicit GbakTool(QString program = QString::fromLatin1(kDefaultProgram), Runner runner = {});

    const QString &Program() const { return m_program; }
    bool IsInstalled() const;

    Result Backup(const db::ConnectionParams &source, const QString &backupFile) const;
    // Creates `target.database` from the backup; refused when it exists.
    Result Restore(const QString &backupFile, const db::ConnectionParams &target) const;

    // The arguments of a run, for the tests: never the password.
    static QStringList BackupArguments(const db::ConnectionParams &source, const QString &backupFile);
    static QStringList RestoreArguments(const QString &backupFile, const db::ConnectionParams &target);

private:
    Result run(const QStringList &arguments, const QString &password) const;

    QString m_program;
    Runner m_runner;
};

} // namespace wx::tools
