#include "lib/base/AtomicFileWrite.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/FileErrorText.h"

#include <QSaveFile>

namespace wx {

void writeFileAtomically(const QString &path, const QByteArray &bytes, FileReaders readers)
{
    QSaveFile file(path);
    // Writing in place would let a reader see half a file.
    file.setDirectWriteFallback(false);
    // Narrowed after the opening, which gives the new file a replaced file's
    // rights, and before a byte is written.
    const auto narrowed = [&] {
        return readers == FileReaders::Anyone || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    if (!file.open(QIODevice::WriteOnly) || !narrowed() || file.write(bytes) != bytes.size() || !file.commit()) {
        // The system's words go to the log, the reason in Polish to whoever tells the user.
        LogMsg(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, file.errorString()));
        throw InOutError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, polishFileError(file.errorString())));
    }
}

} // namespace wx
