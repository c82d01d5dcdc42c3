#pragma once
// Firebird's own backup tool (gbak of firebird3.0-utils): backs a database up
// through the engine, which reads it consistently even while it is in use, and
// restores a backup as a new database, never over an existing one. It runs by
// argument list; the user name goes on the command line, the password only in
// the tool's environment (ISC_PASSWORD), where other users cannot read it.
//
// The tool runs in the waiting window (RunAndWait), whose "Anuluj" stops it.
// A backup is written under a temporary name beside the target and renamed to
// it only when the tool succeeded, so a backup cut off by a crash, a kill or a
// cancel never stands under a backup's name; it is readable by its owner only,
// as it holds the whole database. The tool's input is closed and it has no
// terminal: a backup onto a full disk ends as a failed run with the tool's
// reason.

#include "platform/db/ConnectionParams.h"

#include <QString>
#include <QStringList>

namespace wx::tools {

class GbakTool {
public:
    static constexpr auto kDefaultProgram = "/usr/bin/gbak";

    struct Result {
        bool started = false;
        bool succeeded = false;
        bool cancelled = false; // the user stopped the tool
        QString errors;         // what the tool wrote, for the log
        QString reason;         // why it failed, in the tool's words, for the user
        // The tool could not write the backup file (it asked for another volume):
        // a full disk, or a file larger than the disk takes.
        bool writeFailed = false;
    };

    explicit GbakTool(QString program = QString::fromLatin1(kDefaultProgram));

    const QString &Program() const { return m_program; }
    bool IsInstalled() const;

    Result Backup(const db::ConnectionParams &source, const QString &backupFile) const;
    // Creates `target.database` from the backup; refused when it exists.
    Result Restore(const QString &backupFile, const db::ConnectionParams &target) const;

    // The arguments of a run, for the tests: never the password.
    static QStringList BackupArguments(const db::ConnectionParams &source, const QString &backupFile);
    static QStringList RestoreArguments(const QString &backupFile, const db::ConnectionParams &target);
    // The lines of the tool's output that say why it failed (its errors, without
    // the question for another volume it asks when the disk is full).
    static QString Reason(const QString &output);
    // The output holds that question: the backup file could not be written.
    static bool AskedForAnotherVolume(const QString &output);
    // The name a backup is written under until it is whole.
    static QString PartialName(const QString &backupFile);

private:
    Result run(const QStringList &arguments, const QString &password) const;

    QString m_program;
};

} // namespace wx::tools
