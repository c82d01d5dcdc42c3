/*
 * Packs one file into a new 7z archive through libarchive. packFileTo7z refuses a path that
 * already exists, opens the source and hands it to writeArchive. writeArchive sets up the 7z
 * writer, writes one regular-file entry header, streams the content in 64 KiB chunks and closes
 * the writer. Any exception from writeArchive makes packFileTo7z delete the archive path before
 * rethrowing. libarchive failures become InOutError, with libarchive's own message appended when
 * it has one.
 */
#include "lib/base/SevenZipArchive.h"

#include "lib/base/Exceptions.h"

#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace wx {

namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_write_free)>;
using EntryPtr = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

// Builds the InOutError text from `what` plus the handle's last libarchive error message. A null
// handle, or a handle without a message, leaves `what` alone.
[[noreturn]] void fail(archive *a, const QString &what)
{
    const char *detail = a ? archive_error_string(a) : nullptr;
    throw InOutError(detail ? what + QStringLiteral(": ") + QString::fromLocal8Bit(detail) : what);
}

void writeArchive(QFile &source, const QString &archivePath, const QString &entryName)
{
    // The unique_ptr frees the writer handle on every exit, including each throw below.
    ArchivePtr out(archive_write_new(), &archive_write_free);
    if (!out)
        throw InOutError(QStringLiteral("Cannot start the 7z writer"));
    if (archive_write_set_format_7zip(out.get()) != ARCHIVE_OK)
        fail(out.get(), QStringLiteral("No 7z format"));
    if (archive_write_open_filename(out.get(), QFile::encodeName(archivePath).constData()) != ARCHIVE_OK)
        fail(out.get(), QStringLiteral("Cannot create %1").arg(archivePath));

    const QFileInfo info(source.fileName());
    EntryPtr entry(archive_entry_new(), &archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), entryName.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    // The header size is the source's size when this line runs, while the loop below writes
    // whatever read returns.
    archive_entry_set_size(entry.get(), source.size());
    archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
    if (archive_write_header(out.get(), entry.get()) != ARCHIVE_OK)
        fail(out.get(), QStringLiteral("Cannot add %1").arg(entryName));

    QByteArray chunk;
    // Reads up to 64 KiB at a time. An empty chunk ends the loop both at end of file and on a read
    // error, and the check after the loop tells these apart.
    while (!(chunk = source.read(64 * 1024)).isEmpty())
        if (archive_write_data(out.get(), chunk.constData(), static_cast<size_t>(chunk.size())) != chunk.size())
            fail(out.get(), QStringLiteral("Cannot compress %1").arg(entryName));
    if (source.error() != QFileDevice::NoError)
        throw InOutError(QStringLiteral("Cannot read %1: %2").arg(source.fileName(), source.errorString()));

    // The 7z writer puts the compressed streams and the header on disk when closing.
    if (archive_write_close(out.get()) != ARCHIVE_OK)
        fail(out.get(), QStringLiteral("Cannot complete %1").arg(archivePath));
}

} // namespace

void packFileTo7z(const QString &sourcePath, const QString &archivePath, const QString &entryName)
{
    // Never replaces an archive: a failure below removes what this call created.
    if (QFileInfo::exists(archivePath))
        throw InOutError(QStringLiteral("The archive %1 exists already").arg(archivePath));
    QFile source(sourcePath);
    // The source is opened before the archive is created, so a missing or unreadable source leaves
    // no file to remove.
    if (!source.open(QIODevice::ReadOnly))
        throw InOutError(QStringLiteral("Cannot open %1: %2").arg(sourcePath, source.errorString()));
    try {
        writeArchive(source, archivePath, entryName);
    } catch (...) {
        QFile::remove(archivePath);
        // The caught exception, InOutError or any other type, reaches the caller unchanged.
        throw;
    }
}

} // namespace wx
