/*
 * Formats the board rows as comma-separated currency, buy and sell lines and writes them
 * atomically to the text board file. The file's path falls back to the data folder when no machine
 * setting is given.
 */
#include "src/trading/rates/boards/TextBoardFile.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"
#include "src/trading/rates/boards/BoardNotice.h"

#include <QDir>
#include <QFileInfo>

namespace wx::trading {

QByteArray TextBoardBytes(const BoardRows &rows)
{
    QByteArray bytes;
    for (const BoardRow &row : rows) {
        bytes += row.currency.toLatin1() + ',' + QByteArray::number(row.buy, 'f', 6) + ','
                 + QByteArray::number(row.sell, 'f', 6) + "\r\n";
    }
    return bytes;
}

QString TextBoardFilePath(const QString &machineSetting, const QString &dataFolder)
{
    // An empty machine setting means none is set; dataFolder must end with a separator, since the
    // file name is appended to it directly.
    return machineSetting.isEmpty() ? dataFolder + QStringLiteral("kursy.txt") : machineSetting;
}

bool SendToTextFile(const BoardRows &rows, const QString &path)
{
    try {
        // Missing folders are created first; an error thrown by the write becomes a warning and a
        // false result.
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFileAtomically(path, TextBoardBytes(rows));
        return true;
    } catch (const std::exception &e) {
        BoardWarning(QStringLiteral("Nie mogę zapisać pliku tablicy %1.").arg(path), QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace wx::trading
