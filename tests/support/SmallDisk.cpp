#include "support/SmallDisk.h"

#include "support/HangLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace wx::test {

namespace {

const char *const kFolderVariable = "WX_SMALL_DISK";
// The child's shell ends so when the file system cannot be mounted.
constexpr int kNotMounted = 77;
const QString kUnshare = QStringLiteral("unshare");

} // namespace

bool SmallDisk::inChild()
{
    return qEnvironmentVariableIsSet(kFolderVariable);
}

QString SmallDisk::folder()
{
    return qEnvironmentVariable(kFolderVariable);
}

SmallDisk::Run SmallDisk::runThisTest(int kilobytes)
{
    Run run;
    if (::geteuid() != 0) {
        run.skipped = QStringLiteral("a file system of its own is mounted only by root");
        return run;
    }
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(kUnshare, {QStringLiteral("--mount"), QStringLiteral("true")});
    if (!probe.waitForFinished(kHangLimitMs) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        run.skipped = QStringLiteral("no mount namespace of its own can be made here: ")
                      + QString::fromLocal8Bit(probe.readAll()) + probe.errorString();
        return run;
    }

    QTemporaryDir disk;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), disk.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(kUnshare,
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                 QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs -o size=%1k wx-small-disk \"$0\" || exit %2; exec \"$@\"")
                     .arg(kilobytes)
                     .arg(kNotMounted),
                 disk.path(), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    if (!child.waitForFinished(2 * kHangLimitMs)) {
        child.kill();
        child.waitForFinished();
    }
    run.output = QString::fromLocal8Bit(child.readAll());
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == kNotMounted) {
        run.skipped = QStringLiteral("no file system of its own can be mounted here: ") + run.output;
        return run;
    }
    run.passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                 && run.output.contains(QStringLiteral("[  PASSED  ] 1 test."));
    return run;
}

bool SmallDisk::fillUp()
{
    QFile filler(folder() + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, '\0');
    // Far more than any small disk takes.
    for (int written = 0; written < 1 << 20; ++written) {
        if (filler.write(block) != block.size())
            return true;
    }
    return false;
}

} // namespace wx::test
