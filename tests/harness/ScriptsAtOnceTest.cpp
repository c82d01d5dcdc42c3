// scripts/create-db.sh and scripts/run.sh run twice at the same moment, as on
// a new machine where two programs are started together: the database is
// created once, appears at its path only when whole, and both runs start the
// program on it.

#include "support/HangLimit.h"
#include "support/QtPrinters.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

const QString kScripts = QStringLiteral(WX_SOURCE_DIR "/scripts/");

// The schema's objects in the database: tables and views, procedures,
// triggers; -1 when it cannot be read.
int schemaObjects(const QString &database)
{
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           database});
    isql.write("select 'OBJECTS=' || ((select count(*) from rdb$relations where rdb$system_flag = 0) + "
               "(select count(*) from rdb$procedures) + "
               "(select count(*) from rdb$triggers where rdb$system_flag = 0)) from rdb$database;\n");
    isql.closeWriteChannel();
    if (!isql.waitForFinished(wx::test::kHangLimitMs))
        return -1;
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("OBJECTS=(\\d+)")).match(QString::fromUtf8(isql.readAll()));
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

void writeScript(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write("#!/bin/bash\n" + text);
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Two creations of one path at once: one makes the database, the other
// stops without touching it. Whenever the path is there, the database at it
// is whole.
TEST(ScriptsAtOnce, TwoCreationsOfOneDatabaseLeaveItWholeAndOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("db/wexlor2019.fdb"));
    std::array<QProcess, 2> creations;
    for (QProcess &creation : creations)
        creation.start(kScripts + QStringLiteral("create-db.sh"), {database});

    int objectsAtFirstSight = 0;
    const QDeadlineTimer patience(wx::test::kHangLimitMs);
    while (std::any_of(creations.begin(), creations.end(),
                       [](const QProcess &creation) { return creation.state() != QProcess::NotRunning; })
           && !patience.hasExpired()) {
        if (objectsAtFirstSight == 0 && QFile::exists(database))
            objectsAtFirstSight = schemaObjects(database);
        for (QProcess &creation : creations)
            creation.waitForFinished(2);
    }
    for (QProcess &creation : creations)
        ASSERT_TRUE(creation.state() == QProcess::NotRunning || creation.waitForFinished(wx::test::kHangLimitMs));

    std::array<int, 2> codes{creations[0].exitCode(), creations[1].exitCode()};
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::array<int, 2>{0, 1}));
    const QProcess &later = creations[0].exitCode() == 1 ? creations[0] : creations[1];
    EXPECT_EQ(const_cast<QProcess &>(later).readAllStandardError().toStdString(),
              "create-db: " + database.toStdString() + " already exists\n");
    const int objects = schemaObjects(database);
    EXPECT_GT(objects, 0);
    if (objectsAtFirstSight != 0) {
        EXPECT_EQ(objectsAtFirstSight, objects) << "the database was seen before it was whole";
    }
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("db"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("wexlor2019.fdb")});
}

// Two runs of scripts/run.sh on a machine without the database, the second
// started while the first prepares: the second says in Polish that it waits,
// installing, building and creating never overlap, the database is created
// once, and both start the program on it, which holds no lock of theirs.
TEST(ScriptsAtOnce, TwoRunsCreateTheDatabaseOnceAndBothStartTheProgramOnIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("scripts"))));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("build/bin"))));
    ASSERT_TRUE(QFile::copy(kScripts + QStringLiteral("run.sh"), root.filePath(QStringLiteral("scripts/run.sh"))));
    const QString steps = root.filePath(QStringLiteral("steps.log"));
    // Stand-ins that note when they begin and end; the database is made by
    // the real script.
    const QByteArray note = "echo \"begin $(basename \"$0\")\" >>'" + steps.toUtf8() + "'\n";
    const QByteArray noteEnd = "echo \"end $(basename \"$0\")\" >>'" + steps.toUtf8() + "'\n";
    writeScript(root.filePath(QStringLiteral("scripts/install-deps.sh")), note + "sleep 0.3\n" + noteEnd);
    writeScript(root.filePath(QStringLiteral("scripts/build.sh")), note + "sleep 0.3\n" + noteEnd);
    writeScript(root.filePath(QStringLiteral("scripts/create-db.sh")),
                note + "'" + kScripts.toUtf8() + "create-db.sh' \"$@\"\nstatus=$?\n" + noteEnd
                    + "exit $status\n");
    const QString database = root.filePath(QStringLiteral("build/bin/db/wexlor2019.fdb"));
    writeScript(root.filePath(QStringLiteral("build/bin/wexlor10")),
                "held=$(for fd in /proc/$$/fd/*; do readlink \"$fd\"; done | grep -c run.lock)\n"
                "echo \"program $* database=$([ -e '"
                    + database.toUtf8() + "' ] && echo yes || echo no) locks=$held\" >>'" + steps.toUtf8() + "'\n");

    std::array<QProcess, 2> runs;
    const auto run = [&](QProcess &process) {
        process.start(QStringLiteral("/bin/bash"), {root.filePath(QStringLiteral("scripts/run.sh")), QStringLiteral("-m")});
    };
    run(runs[0]);
    const QDeadlineTimer patience(wx::test::kHangLimitMs);
    while (!readAll(steps).contains(QStringLiteral("begin install-deps.sh")) && !patience.hasExpired())
        QThread::msleep(5);
    run(runs[1]);
    for (QProcess &process : runs) {
        ASSERT_TRUE(process.waitForFinished(wx::test::kHangLimitMs));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    const QStringList lines = readAll(steps).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int preparing = 0;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("begin ")))
            EXPECT_EQ(++preparing, 1) << "two runs prepared at once:\n" << qPrintable(lines.join('\n'));
        else if (line.startsWith(QStringLiteral("end ")))
            --preparing;
    }
    EXPECT_EQ(lines.filter(QStringLiteral("begin create-db.sh")).size(), 1) << qPrintable(lines.join('\n'));
    EXPECT_EQ(lines.filter(QStringLiteral("program")),
              QStringList(2, QStringLiteral("program -m database=yes locks=0")));
    EXPECT_TRUE(QString::fromUtf8(runs[1].readAllStandardError())
                    .contains(QStringLiteral("Inne uruchomienie scripts/run.sh instaluje pakiety, buduje program lub "
                                             "tworzy bazę danych.\nCzekam, aż skończy; potem program uruchomi się na "
                                             "tej samej bazie.\n")));
    EXPECT_GT(schemaObjects(database), 0);
    EXPECT_EQ(QDir(root.filePath(QStringLiteral("build/bin/db")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("wexlor2019.fdb")});
}

} // namespace
