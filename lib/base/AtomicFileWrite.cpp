#include "lib/base/AtomicFileWrite.h"

#include "lib/base/Exceptions.h"

#include <QSaveFile>

namespace wx {

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Writing in place would let a reader see half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw InOutError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, file.errorString()));
}

} // namespace wx
