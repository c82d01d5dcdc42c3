// Files written onto a disk that cannot take them whole: shown on real file
// systems, a file-size limit in a child process of the test (any machine) and
// a small file system of the child's own filled to its last block (where the
// machine lets a process mount one).

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"
#include "lib/base/FileAppend.h"

#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace wx;
using wx::test::limitFileSizes;
using wx::test::runInChild;

namespace {

// Two lines of a day export, as the older file of the same name holds them.
const QByteArray kOlderExport = "[1]\r\nDATA=20240304\r\nNRKASY=1\r\nNRTRANS=7\r\nLP=1\r\nRODZAJ=1\r\nWALUTA=EUR\r\n";

QByteArray newerExport()
{
    QByteArray bytes;
    for (int line = 1; line <= 16; ++line)
        bytes += "[" + QByteArray::number(line) + "]\r\nDATA=20240305\r\nNRKASY=1\r\nNRTRANS=" + QByteArray::number(line)
                 + "\r\nLP=1\r\nRODZAJ=2\r\nWALUTA=USD\r\nCENA1=4.050000\r\nILOSC=50.00\r\nWARTOSC=202.50\r\n";
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What the writer says in the child: "written", or the error the caller gets.
QByteArray writeOutcome(const QString &path, const QByteArray &bytes, FileReaders readers)
{
    try {
        writeFileAtomically(path, bytes, readers);
        return "written";
    } catch (const InOutError &e) {
        return e.what();
    }
}

TEST(FullDiskWrite, AFileTheDiskTakesOnlyInPartIsAFailureAndAnOlderFileStaysAsItWas)
{
    const struct Case {
        const char *name;
        unsigned long long limit;
        bool older;
        FileReaders readers;
    } cases[] = {
        {"not a byte fits", 0, true, FileReaders::Anyone},
        {"cut off midway", 1024, true, FileReaders::Anyone},
        {"cut off midway, no older file", 1024, false, FileReaders::OwnerOnly},
    };
    const QByteArray newer = newerExport();
    ASSERT_GT(newer.size(), 1024);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TRANS_20240305.exp"));
        if (c.older)
            writeFileAtomically(path, kOlderExport);

        const QByteArray told = runInChild([&] {
            limitFileSizes(c.limit);
            return writeOutcome(path, newer, c.readers);
        });

        EXPECT_EQ(QString::fromUtf8(told), QStringLiteral("Nie można zapisać pliku %1: plik jest za duży").arg(path));
        EXPECT_EQ(entries(dir.path()), c.older ? QStringList{QStringLiteral("TRANS_20240305.exp")} : QStringList{});
        if (c.older)
            EXPECT_EQ(readAll(path), kOlderExport);
    }
}

// Within the limit the same child writes the file: the limit, not the child,
// refused it above.
TEST(FullDiskWrite, AFileWithinTheLimitIsWrittenWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TRANS_20240305.exp"));
    const QByteArray newer = newerExport();
    const QByteArray told = runInChild([&] {
        limitFileSizes(newer.size());
        return writeOutcome(path, newer, FileReaders::Anyone);
    });
    EXPECT_EQ(told, "written");
    EXPECT_EQ(readAll(path), newer);
}

// Mounts a file system of 64 KB on the folder, seen by this process only: a
// mount namespace of its own, and a user namespace where the process is not
// allowed to mount otherwise. Empty when mounted; else why not.
QString mountSmallFileSystem(const QString &folder)
{
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
        const auto writeTo = [](const char *file, const QByteArray &text) {
            const int descriptor = ::open(file, O_WRONLY | O_CLOEXEC);
            const bool written = descriptor >= 0 && ::write(descriptor, text.constData(), size_t(text.size())) == text.size();
            if (descriptor >= 0)
                ::close(descriptor);
            return written;
        };
        if (!writeTo("/proc/self/setgroups", "deny")
            || !writeTo("/proc/self/uid_map", "0 " + QByteArray::number(user) + " 1")
            || !writeTo("/proc/self/gid_map", "0 " + QByteArray::number(group) + " 1"))
            return QStringLiteral("the user namespace's map: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    // Nothing mounted here reaches the rest of the machine.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("private mounts: ") + QString::fromLocal8Bit(std::strerror(errno));
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0)
        return QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// Takes every block left on the file system.
void fillUp(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray block(4096, 'x');
    while (descriptor >= 0 && ::write(descriptor, block.constData(), size_t(block.size())) > 0) {
    }
    if (descriptor >= 0)
        ::close(descriptor);
}

// The disk's own refusal: the cashier reads "brak miejsca na dysku", and what
// was there before is there still.
TEST(FullDiskWrite, OnAFullDiskTheReasonIsTheLackOfSpace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TRANS_20240305.exp"));
    const QByteArray seen = runInChild([&]() -> QByteArray {
        const QString failure = mountSmallFileSystem(dir.path());
        if (!failure.isEmpty())
            return "unavailable: " + failure.toUtf8();
        writeFileAtomically(path, kOlderExport);
        fillUp(dir.filePath(QStringLiteral("zapelnienie")));
        const QByteArray told = writeOutcome(path, newerExport(), FileReaders::Anyone);
        const QByteArray kept = readAll(path) == kOlderExport ? "older file kept" : "older file changed";
        return told + '\n' + kept + '\n' + entries(dir.path()).join(u',').toUtf8();
    });
    if (seen.startsWith("unavailable: "))
        GTEST_SKIP() << "this machine lets no test process mount a file system (" << seen.mid(13).toStdString()
                     << "); the file-size limit shows the same refusal";
    EXPECT_EQ(QString::fromUtf8(seen), QStringLiteral("Nie można zapisać pliku %1: brak miejsca na dysku\n"
                                                      "older file kept\n"
                                                      "TRANS_20240305.exp,zapelnienie")
                                          .arg(path));
}

// A disk mounted read-only (a locked USB stick, a share mounted so): the
// day export and the GIIF file say so alike, whether a file of the name is
// there already (which Qt words as a read-only file) or not.
TEST(FullDiskWrite, ADiskMountedReadOnlyIsToldAsSoWhetherTheFileIsThereOrNot)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("TRANS_20240305.exp"));
    const QString fresh = dir.filePath(QStringLiteral("GIIF_20240305_7.xml"));
    const QByteArray seen = runInChild([&]() -> QByteArray {
        const QString failure = mountSmallFileSystem(dir.path());
        if (!failure.isEmpty())
            return "unavailable: " + failure.toUtf8();
        writeFileAtomically(existing, kOlderExport);
        if (::mount(nullptr, QFile::encodeName(dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return "unavailable: remount: " + QByteArray(std::strerror(errno));
        return writeOutcome(existing, newerExport(), FileReaders::Anyone) + '\n'
               + writeOutcome(fresh, newerExport(), FileReaders::OwnerOnly);
    });
    if (seen.startsWith("unavailable: "))
        GTEST_SKIP() << "this machine lets no test process mount a file system (" << seen.mid(13).toStdString() << ")";
    EXPECT_EQ(QString::fromUtf8(seen), QStringLiteral("Nie można zapisać pliku %1: dysk jest tylko do odczytu\n"
                                                      "Nie można zapisać pliku %2: dysk jest tylko do odczytu")
                                          .arg(existing, fresh));
}

// The log and a simulated printer's roll grow block by block: a block the
// disk took only in part is cut off again, and the next one starts clean.
TEST(FullDiskWrite, AnAppendedBlockIsAddedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Wexlor.log"));
    ASSERT_EQ(appendToFile(path, "24-03-05 10:15:30 000   1 > Start\r\n"), QString());
    const QByteArray before = readAll(path);

    const QByteArray told = runInChild([&] {
        limitFileSizes(quint64(before.size()) + 10);
        return appendToFile(path, "24-03-05 10:15:31 000   1 > Zapisano dokument KP\r\n").toUtf8();
    });
    EXPECT_EQ(QString::fromUtf8(told), qt_error_string(EFBIG));
    EXPECT_EQ(readAll(path), before);

    ASSERT_EQ(appendToFile(path, "24-03-05 10:15:32 000   1 > Koniec\r\n"), QString());
    EXPECT_EQ(readAll(path), before + "24-03-05 10:15:32 000   1 > Koniec\r\n");
}

} // namespace
