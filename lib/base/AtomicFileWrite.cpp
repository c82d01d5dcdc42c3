#include "lib/base/AtomicFileWrite.h"

#include "lib/base/AppLog.h"
#include "lib/base/DescriptorWrite.h"
#include "lib/base/Exceptions.h"
#include "lib/base/FileErrorText.h"

#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace wx {

namespace {

// Writes the bytes straight to the temporary file and makes the system put
// them on the disk; 0, or the error number of the step that failed. Through
// QSaveFile's own buffer a full disk shows only while committing, and there
// Qt 6.4 renames the cut-off file over the target and reports success.
int writeToDisk(int descriptor, const QByteArray &bytes)
{
    if (const int error = writeAllBytes(descriptor, bytes))
        return error;
    // A network share or a file system that places its blocks late reports the
    // lack of space only here. A file system without the call keeps the bytes.
    if (::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

} // namespace

QString tryWriteFileAtomically(const QString &path, const QByteArray &bytes, FileReaders readers)
{
    QSaveFile file(path);
    // Writing in place would let a reader see half a file.
    file.setDirectWriteFallback(false);
    // Narrowed after the opening, which gives the new file a replaced file's
    // rights, and before a byte is written.
    const auto narrowed = [&] {
        return readers == FileReaders::Anyone || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    int systemError = 0;
    const bool opened = file.open(QIODevice::WriteOnly);
    if (opened && narrowed() && (systemError = writeToDisk(int(file.handle()), bytes)) == 0 && file.commit())
        return {};
    // Not committed: the temporary file goes with `file`, the target stays as it was.
    const QString systemText = systemError != 0 ? qt_error_string(systemError) : file.errorString();
    // The system's words go to the log, the reason in Polish to whoever tells the user.
    LogMsg(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, systemText));
    QString reason = systemError != 0 ? polishSystemError(systemError) : QString();
    // Refused at the opening: the system says best whether the disk, the file
    // or the folder is read-only, which Qt's words for an existing file do not.
    if (reason.isEmpty() && !opened)
        reason = polishWriteRefusal(path);
    return reason.isEmpty() ? polishFileError(systemText) : reason;
}

void writeFileAtomically(const QString &path, const QByteArray &bytes, FileReaders readers)
{
    const QString reason = tryWriteFileAtomically(path, bytes, readers);
    if (!reason.isEmpty())
        throw InOutError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, reason));
}

} // namespace wx
