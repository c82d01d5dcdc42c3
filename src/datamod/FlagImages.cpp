#include "src/datamod/FlagImages.h"

#include "lib/base/AppLog.h"
#include "lib/base/BareFileName.h"
#include "lib/base/InputFile.h"
#include "lib/base/TextFileReading.h"

#include <QDir>
#include <QFileInfo>

namespace wx::datamod {

namespace {

// A picture file far larger than any flag is refused unread (and logged).
bool loadPicture(const QString &path, QImage &image)
{
    const InputFile file = readInputFile(path);
    return file.isRead() && image.loadFromData(file.bytes);
}

} // namespace

void LoadFlagImages(const QString &fileName, QList<QImage> &images, QStringList &map)
{
    const InputFile file = readInputFile(fileName);
    if (file.outcome == InputFile::Missing || file.outcome == InputFile::Unreadable) {
        LogMsg(QStringLiteral("Brak pliku flag ") + fileName);
        return;
    }
    if (!file.isRead())
        return; // the refusal is logged
    const QDir pictures(QFileInfo(fileName).absolutePath() + QStringLiteral("/flags"));
    for (const QString &line : splitTextLines(decodeTextFile(file.bytes))) {
        const qsizetype separator = line.indexOf(u'=');
        if (separator < 0)
            continue;
        const QString key = line.left(separator).trimmed();
        const QString picture = line.mid(separator + 1).trimmed();
        // The name comes from a file anyone may edit: it may only name a file in the folder.
        QImage image;
        if (!isBareFileName(picture) || !loadPicture(pictures.filePath(picture), image)) {
            LogMsg(QStringLiteral("Nie można wczytać flagi ") + key + QStringLiteral(": ") + picture);
            continue;
        }
        images.append(image);
        map.append(key + u'=' + QString::number(images.size() - 1));
    }
}

int GetFlagIndex(const QStringList &map, const QString &currency, const QString &goldFlag)
{
    const QString key = goldFlag == QStringLiteral("T") ? QString::fromLatin1(kGoldFlagKey) : currency;
    const QString prefix = key + u'=';
    for (const QString &line : map) {
        if (!line.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int index = line.mid(prefix.size()).toInt(&ok);
        return ok ? index : -1;
    }
    return -1;
}

} // namespace wx::datamod
