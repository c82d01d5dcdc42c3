#pragma once
// The real program, copied into a folder of the test's own so that its folders,
// its temporary folder (where the lock lies) and its per-user files are the test's.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        exe = dir.filePath(QStringLiteral("bin/wexlor10"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(WX_APP_EXE), exe));
        for (const char *sub : {"tmp", "home", "config", "data"})
            QDir().mkpath(dir.filePath(QLatin1String(sub)));
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override
    {
        // The embedded engine catches SIGTERM: end every instance with SIGKILL.
        for (auto &process : processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    QProcess &start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(exe, arguments);
        processes.push_back(std::move(process));
        return *processes.back();
    }

    QTemporaryDir dir;
    QString exe;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> processes;
};
