/*
 * Tests writeFileAtomically, which must create or replace a file whole and leave no temporary file
 * beside it. It must also keep owner-only permissions even over a file readable by others. A
 * reader running alongside must only ever see the old content or the new, never a part. A write
 * that cannot happen must throw InOutError naming the path, and leave no stray file in the folder.
 */
#include "lib/base/AtomicFileWrite.h"

#include "lib/base/Exceptions.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using wx::writeFileAtomically;

namespace {

// A marker stands in for failed reads, so a moment when the file cannot be opened matches neither
// version and counts as torn.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(AtomicFileWrite, CreatesAndReplacesTheFileLeavingNothingElseBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kursy.json");
    // The first content is longer than the second, so a write that only overwrote in place would
    // leave its tail behind.
    writeFileAtomically(path, "first version, longer than the second");
    EXPECT_EQ(readAll(path), "first version, longer than the second");
    writeFileAtomically(path, "second");
    EXPECT_EQ(readAll(path), "second");
    // Hidden files are listed too, so a dot-named temporary file left behind would also show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kursy.json"});
}

TEST(AtomicFileWrite, AFileForItsOwnerOnlyStaysSoAlsoWhereAFileReadableByOthersStood)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QFile::Permissions readable = ownerOnly | QFile::ReadGroup | QFile::ReadOther;
    QTemporaryDir dir;
    const QString path = dir.filePath("kpkw.json");
    wx::writeFileAtomically(path, "new", wx::FileReaders::OwnerOnly);
    EXPECT_EQ(QFile::permissions(path), ownerOnly);

    ASSERT_TRUE(QFile::setPermissions(path, readable));
    // Writing owner-only over a file readable by group and others must drop those bits rather than
    // take them over.
    wx::writeFileAtomically(path, "replaced", wx::FileReaders::OwnerOnly);
    EXPECT_EQ(QFile::permissions(path), ownerOnly);
    EXPECT_EQ(readAll(path), "replaced");

    // A file for anyone keeps the rights of the one it replaces.
    ASSERT_TRUE(QFile::setPermissions(path, readable));
    // Without a readers argument, the new file takes the permissions of the file it replaces.
    writeFileAtomically(path, "shared");
    EXPECT_EQ(QFile::permissions(path), readable);
}

TEST(AtomicFileWrite, AReaderSeesTheOldFileOrTheNewNeverAPart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kursy.html");
    // The two versions differ in size and in byte, so a truncated or half-written file equals
    // neither.
    const QByteArray versions[] = {QByteArray(512 * 1024, 'a'), QByteArray(256 * 1024, 'b')};
    writeFileAtomically(path, versions[0]);

    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (writing) {
            const QByteArray seen = readAll(path);
            ++reads;
            if (seen != versions[0] && seen != versions[1])
                ++torn;
        }
    });
    // The loop alternates from versions[1], so each of the 100 writes changes the content the
    // reader sees.
    for (int i = 0; i < 100; ++i)
        writeFileAtomically(path, versions[(i + 1) % 2]);
    writing = false;
    reader.join();

    // At least one read must have happened during the writes, or the torn count proves nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
}

TEST(AtomicFileWrite, AFileThatCannotBeWrittenRaisesInOutErrorNamingIt)
{
    QTemporaryDir dir;
    // A folder stands where the file should go.
    ASSERT_TRUE(QDir(dir.path()).mkdir("kursy.json"));
    // Both a folder standing in the way and a missing parent folder must throw, with the path in
    // the message.
    const QString paths[] = {dir.filePath("kursy.json"), dir.filePath("missing/kursy.json")};
    for (const QString &path : paths) {
        try {
            writeFileAtomically(path, "x");
            // Reached only if no exception was thrown.
            ADD_FAILURE() << path.toStdString();
        } catch (const wx::InOutError &e) {
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(path), -1) << e.what();
        }
    }
    // The directory named kursy.json is not listed among files, so an empty list means neither
    // failed write left a temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
