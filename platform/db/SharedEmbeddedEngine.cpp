#include "platform/db/SharedEmbeddedEngine.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wx::db {

namespace {

bool fail(const QString &what)
{
    LogMsg(QStringLiteral("Silnik bazy danych: %1 - baza lokalna zostanie otwarta na wyłączność").arg(what));
    return false;
}

// Copies unless the copy is there already (the same size and no older).
bool copyReplacing(const QString &from, const QString &to)
{
    const QFileInfo source(from), copy(to);
    if (copy.exists() && copy.size() == source.size() && copy.lastModified() >= source.lastModified())
        return true;
    QFile::remove(to);
    // A copy cut off by a full disk is no copy.
    if (QFile::copy(from, to) && QFileInfo(to).size() == source.size())
        return true;
    QFile::remove(to);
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
        const QString link = root.filePath(name);
        if (QFileInfo(link).symLinkTarget() == entry.absoluteFilePath())
            continue;
        QFile::remove(link);
        if (!QFile::link(entry.absoluteFilePath(), link))
            return fail(QStringLiteral("nie można dowiązać %1").arg(link));
    }
    // The character sets are copied: loaded through a link, the engine finds none.
    const QDir intl(installed.filePath(QStringLiteral("intl")));
    for (const QFileInfo &entry : intl.entryInfoList(QDir::Files)) {
        if (!copyReplacing(entry.canonicalFilePath(), root.filePath(QStringLiteral("intl/") + entry.fileName())))
            return fail(QStringLiteral("nie można skopiować %1").arg(entry.fileName()));
    }
    if (!copyReplacing(installed.filePath(QStringLiteral("plugins.conf")), root.filePath(QStringLiteral("plugins.conf"))))
        return fail(QStringLiteral("nie można skopiować plugins.conf"));

    const QString conf = root.filePath(QStringLiteral("firebird.conf"));
    if (const QString reason = tryWriteFileAtomically(conf, "ServerMode = SuperClassic\n"); !reason.isEmpty())
        return fail(QStringLiteral("nie można zapisać %1: %2").arg(conf, reason));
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
