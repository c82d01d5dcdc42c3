// Two processes on one local database: the program and a helper program it
// starts (the NBP downloader) both attach while the other is attached.
#include "platform/db/SharedEmbeddedEngine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment engineEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), root);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    return environment;
}

void startIsql(QProcess &isql, const QProcessEnvironment &environment, const QStringList &database)
{
    isql.setProcessEnvironment(environment);
    isql.start(QStringLiteral("isql-fb"), QStringList{QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")} + database);
    ASSERT_TRUE(isql.waitForStarted());
}

QString runIsql(const QProcessEnvironment &environment, const QStringList &database, const QByteArray &script)
{
    QProcess isql;
    startIsql(isql, environment, database);
    isql.write(script);
    isql.closeWriteChannel();
    EXPECT_TRUE(isql.waitForFinished(120000));
    return QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
}

} // namespace

TEST(SharedEmbeddedEngine, ASecondProcessAttachesWhileTheFirstHoldsTheDatabase)
{
    if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString root = folder.filePath(QStringLiteral("engine"));
    ASSERT_TRUE(wx::db::PrepareSharedEngineRoot(root, wx::db::InstalledEngineRoot()));
    // A second preparation (the next start of the program) keeps the root usable.
    ASSERT_TRUE(wx::db::PrepareSharedEngineRoot(root, wx::db::InstalledEngineRoot()));
    const QProcessEnvironment environment = engineEnvironment(root);
    const QString database = folder.filePath(QStringLiteral("kantor.fdb"));

    runIsql(environment, {}, QStringLiteral("create database '%1'; create table T (A integer); commit;").arg(database).toUtf8());

    QProcess holder; // attached and waiting for more input
    startIsql(holder, environment, {database});
    holder.write("insert into T values (1); commit; select count(*) from T;\n");
    QByteArray held;
    while (!held.contains("COUNT") && holder.waitForReadyRead(120000))
        held += holder.readAllStandardOutput();
    ASSERT_TRUE(held.contains("COUNT")) << held.constData() << holder.readAllStandardError().constData();

    const QString second = runIsql(environment, {database}, "insert into T values (2); commit; select count(*) from T;\n");
    EXPECT_FALSE(second.contains(QStringLiteral("lock"))) << qPrintable(second);
    EXPECT_TRUE(second.simplified().endsWith(QStringLiteral("COUNT ===================== 2"))) << qPrintable(second);

    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(120000));
}

TEST(SharedEmbeddedEngine, NoInstalledEngineIsRefused)
{
    QTemporaryDir folder;
    EXPECT_FALSE(wx::db::PrepareSharedEngineRoot(folder.filePath(QStringLiteral("engine")), QString()));
}
