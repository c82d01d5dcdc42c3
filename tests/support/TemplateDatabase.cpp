#include "support/TemplateDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>

#include <stdexcept>

namespace wx::test {

namespace {

const QString kSourceDir = QStringLiteral(WX_SOURCE_DIR);

QString createScript()
{
    return kSourceDir + QStringLiteral("/scripts/create-db.sh");
}

void addFile(QCryptographicHash &hash, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    hash.addData(QFileInfo(path).fileName().toUtf8());
    hash.addData(file.readAll());
}

// Changes whenever the schema scripts or the way they are run change.
QString schemaKey()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    addFile(hash, createScript());
    const QDir sqlDir(kSourceDir + QStringLiteral("/resources/sql"));
    for (const QString &name : sqlDir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        addFile(hash, sqlDir.filePath(name));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

void build(const QString &target)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/bin/bash"), {createScript(), target});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("create-db.sh failed: " + process.readAll().toStdString());
}

QString buildOrReuse()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("wx-db-templates"));
    QDir().mkpath(dir);
    const QString key = schemaKey();
    const QString target = dir + QLatin1Char('/') + key + QStringLiteral(".fdb");
    if (QFile::exists(target))
        return target;

    QLockFile lock(dir + QLatin1Char('/') + key + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    if (!lock.lock())
        throw std::runtime_error("cannot lock the template folder " + dir.toStdString());
    if (QFile::exists(target))
        return target; // another process built it while this one waited

    // Built under a private name and renamed, so the target is either absent or complete.
    const QString building = QStringLiteral("%1/%2.%3.fdb").arg(dir, key).arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    build(building);
    if (!QFile::rename(building, target)) {
        QFile::remove(building);
        throw std::runtime_error("cannot move the template to " + target.toStdString());
    }
    return target;
}

} // namespace

QString TemplateDatabase::path()
{
    static const QString built = buildOrReuse();
    return built;
}

} // namespace wx::test
