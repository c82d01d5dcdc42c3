// scripts/install-deps.sh on a machine that has everything: it installs nothing
// and does not reach for the network.

#include "support/HangLimit.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(InstallDeps, ASecondRunCallsNoApt)
{
    // apt-get and sudo stand-ins that only note that they were called.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString calls = bin.filePath(QStringLiteral("calls"));
    for (const char *tool : {"apt-get", "sudo"}) {
        QFile script(bin.filePath(QString::fromLatin1(tool)));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\necho \"") + tool + " $*\" >>'" + calls.toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    // The suite runs only where the first run has installed everything.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(WX_SOURCE_DIR "/scripts/install-deps.sh"), {});
    ASSERT_TRUE(run.waitForFinished(wx::test::kHangLimitMs));
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(run.readAll().toStdString(), "");
    EXPECT_FALSE(QFile::exists(calls)) << "apt was called";
}

} // namespace
