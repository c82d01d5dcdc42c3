#include "lib/base/InputFile.h"

#include "lib/base/AppLog.h"
#include "lib/base/FileErrorText.h"

#include <QDir>
#include <QFile>

namespace wx {

namespace {

InputFile notRead(InputFile::Outcome outcome, const QString &path, const QString &reason)
{
    InputFile result;
    result.outcome = outcome;
    result.reason = reason;
    result.problem = QStringLiteral("Nie można odczytać pliku %1: %2").arg(QDir::toNativeSeparators(path), reason);
    return result;
}

// The system's words to the log, the reason in Polish to the reader.
QString systemReason(const QString &path, const QFile &file)
{
    LogMsg(QStringLiteral("Nie można odczytać pliku %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return polishFileError(file.errorString());
}

} // namespace

InputFile readInputFile(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.exists())
        return notRead(InputFile::Missing, path, QStringLiteral("brak pliku"));
    if (!file.open(QIODevice::ReadOnly))
        return notRead(InputFile::Unreadable, path, systemReason(path, file));
    // The size a file reports may be wrong (a device, a file still growing): read
    // one byte past the limit to know.
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        const InputFile refused = notRead(
            InputFile::TooLarge, path,
            QStringLiteral("plik jest za duży (ponad %1 KB), to nie może być poprawny plik").arg(limit / 1024));
        LogMsg(refused.problem);
        return refused;
    }
    if (file.error() != QFileDevice::NoError)
        return notRead(InputFile::Unreadable, path, systemReason(path, file));
    InputFile result;
    result.outcome = InputFile::Read;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace wx
