// Two processes on one local database: the program and a helper program it
// starts (the NBP downloader) both attach while the other is attached; and
// several programs started at the same moment, each preparing the engine's
// shared folder before it opens the database, all open it.
#include "platform/db/SharedEmbeddedEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// One program's start, run in a process of its own by the test below: the
// engine's folder prepared as the program's start prepares it, then the
// engine's own attach, so that only the engine's refusal fails it.
TEST(SharedEmbeddedEngine, DISABLED_StartOfOneProgram)
{
    const QString root = qEnvironmentVariable("WX_TEST_ENGINE_ROOT");
    const QByteArray database = qgetenv("WX_TEST_ENGINE_DATABASE");
    if (root.isEmpty() || database.isEmpty())
        GTEST_SKIP() << "run by ProgramsStartedTogetherAllOpenTheDatabase";
    wx::db::UseSharedEmbeddedEngine(root);
    ASSERT_EQ(qEnvironmentVariable("FIREBIRD"), root);
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::ThrowStatusWrapper status(master->getStatus());
    try {
        Firebird::IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        Firebird::IProvider *provider = master->getDispatcher();
        Firebird::IAttachment *attachment = provider->attachDatabase(&status, database.constData(),
                                                                      dpb->getBufferLength(&status), dpb->getBuffer(&status));
        dpb->dispose();
        provider->release();
        attachment->detach(&status);
    } catch (const Firebird::FbException &e) {
        char text[1024];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        ADD_FAILURE() << text;
    }
    status.dispose();
}

// Each start writes nothing into the engine's folder that is already there and
// replaces what differs whole, so an engine starting meanwhile never reads a
// half-written file (an empty settings file runs it in its exclusive mode,
// where the other programs' opens fail). The first round starts on an empty
// folder, the next ones on the folder made, one with settings of another
// content.
TEST(SharedEmbeddedEngine, ProgramsStartedTogetherAllOpenTheDatabase)
{
    if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    constexpr int kPrograms = 4;
    constexpr int kRounds = 5;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString root = folder.filePath(QStringLiteral("engine"));
    const QString database = folder.filePath(QStringLiteral("kantor.fdb"));
    {
        QTemporaryDir maker;
        const QString makerRoot = maker.filePath(QStringLiteral("engine"));
        ASSERT_TRUE(wx::db::PrepareSharedEngineRoot(makerRoot, wx::db::InstalledEngineRoot()));
        runIsql(engineEnvironment(makerRoot), {},
                QStringLiteral("create database '%1'; commit;")
                    .arg(database)
                    .toUtf8());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("FIREBIRD"));
    environment.remove(QStringLiteral("FIREBIRD_LOCK"));
    environment.insert(QStringLiteral("WX_TEST_ENGINE_ROOT"), root);
    environment.insert(QStringLiteral("WX_TEST_ENGINE_DATABASE"), database);

    QStringList failures;
    int opens = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round == kRounds / 2) {
            QFile conf(QDir(root).filePath(QStringLiteral("firebird.conf")));
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
            conf.write("# an earlier version's settings\nServerMode = SuperClassic\n");
        }
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int i = 0; i < kPrograms; ++i) {
            auto program = std::make_unique<QProcess>();
            program->setProcessEnvironment(environment);
            program->setProcessChannelMode(QProcess::MergedChannels);
            program->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--gtest_filter=SharedEmbeddedEngine.DISABLED_StartOfOneProgram"),
                            QStringLiteral("--gtest_also_run_disabled_tests")});
            programs.push_back(std::move(program));
        }
        for (const auto &program : programs) {
            ++opens;
            const bool ended = program->waitForFinished(120000);
            const QString output = QString::fromUtf8(program->readAll());
            if (!ended || program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0
                || !output.contains(QStringLiteral("[  PASSED  ] 1 test")))
                failures << QStringLiteral("round %1: %2").arg(round).arg(output);
        }
    }
    EXPECT_EQ(opens, kPrograms * kRounds);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << opens << " starts failed:\n"
                                    << qPrintable(failures.join(QStringLiteral("\n")));
    QFile conf(QDir(root).filePath(QStringLiteral("firebird.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_EQ(conf.readAll(), QByteArray("ServerMode = SuperClassic\n"));
}

TEST(SharedEmbeddedEngine, NoInstalledEngineIsRefused)
{
    QTemporaryDir folder;
    EXPECT_FALSE(wx::db::PrepareSharedEngineRoot(folder.filePath(QStringLiteral("engine")), QString()));
}
