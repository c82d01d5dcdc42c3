#include "platform/db/SharedEmbeddedEngine.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace wx::db {

namespace {

// The engine's settings in the shared mode.
const QByteArray kSharedModeConf = QByteArrayLiteral("ServerMode = SuperClassic\n");

bool fail(const QString &what)
{
    LogMsg(QStringLiteral("Silnik bazy danych: %1 - baza lokalna zostanie otwarta na wyłączność").arg(what));
    return false;
}

// Every program on the computer prepares the same folder, and the engine of
// another one may be reading it meanwhile: a file is replaced only when it
// differs, by writing it aside and renaming it over the old one, so a reader
// finds either the old file or the new one, whole.
bool writeReplacing(const QString &path, const QByteArray &content)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    // Written whole or not at all: a full disk leaves the old file.
    const QString reason = tryWriteFileAtomically(path, content);
    if (!reason.isEmpty())
        LogMsg(QStringLiteral("Silnik bazy danych: nie można zapisać %1: %2").arg(path, reason));
    return reason.isEmpty();
}

// Copies unless the copy is there already (the same size and no older).
bool copyReplacing(const QString &from, const QString &to)
{
    const QFileInfo source(from), copy(to);
    if (copy.exists() && copy.size() == source.size() && copy.lastModified() >= source.lastModified())
        return true;
    QFile input(from);
    return input.open(QIODevice::ReadOnly) && writeReplacing(to, input.readAll());
}

// Points `link` at `target`, the new link made aside and renamed over the old.
bool linkReplacing(const QString &target, const QString &link)
{
    if (QFileInfo(link).symLinkTarget() == target)
        return true;
    const QString aside = QStringLiteral("%1.%2.new").arg(link).arg(::getpid());
    QFile::remove(aside);
    if (!QFile::link(target, aside))
        return false;
    if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(link).constData()) == 0)
        return true;
    QFile::remove(aside);
    return false;
}

} // namespace

QString InstalledEngineRoot()
{
    for (const QString &libFolder : {QStringLiteral("/usr/lib/x86_64-linux-gnu"), QStringLiteral("/usr/lib/aarch64-linux-gnu"),
                                     QStringLiteral("/usr/lib/i386-linux-gnu"), QStringLiteral("/usr/lib")}) {
        const QString root = libFolder + QStringLiteral("/firebird/3.0");
        if (QFileInfo::exists(root + QStringLiteral("/firebird.msg")))
            return root;
    }
    return {};
}

bool PrepareSharedEngineRoot(const QString &folder, const QString &installedRoot)
{
    if (installedRoot.isEmpty())
        return fail(QStringLiteral("nie znaleziono zainstalowanego Firebirda 3"));
    QDir root(folder);
    if (!root.mkpath(QStringLiteral("intl")) || !root.mkpath(QStringLiteral("lock")))
        return fail(QStringLiteral("nie można utworzyć folderu %1").arg(folder));

    const QDir installed(installedRoot);
    for (const QFileInfo &entry : installed.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        if (name.endsWith(QStringLiteral(".conf")) || name == QStringLiteral("intl"))
            continue;
        if (!linkReplacing(entry.absoluteFilePath(), root.filePath(name)))
            return fail(QStringLiteral("nie można dowiązać %1").arg(root.filePath(name)));
    }
    // The character sets are copied: loaded through a link, the engine finds none.
    const QDir intl(installed.filePath(QStringLiteral("intl")));
    for (const QFileInfo &entry : intl.entryInfoList(QDir::Files)) {
        if (!copyReplacing(entry.canonicalFilePath(), root.filePath(QStringLiteral("intl/") + entry.fileName())))
            return fail(QStringLiteral("nie można skopiować %1").arg(entry.fileName()));
    }
    if (!copyReplacing(installed.filePath(QStringLiteral("plugins.conf")), root.filePath(QStringLiteral("plugins.conf"))))
        return fail(QStringLiteral("nie można skopiować plugins.conf"));
    if (!writeReplacing(root.filePath(QStringLiteral("firebird.conf")), kSharedModeConf))
        return fail(QStringLiteral("nie można zapisać %1").arg(root.filePath(QStringLiteral("firebird.conf"))));
    return true;
}

void UseSharedEmbeddedEngine(const QString &folder)
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    if (!PrepareSharedEngineRoot(folder, InstalledEngineRoot()))
        return;
    qputenv("FIREBIRD", QFile::encodeName(folder));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(QDir(folder).filePath(QStringLiteral("lock"))));
}

} // namespace wx::db
