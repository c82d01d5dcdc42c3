#pragma once
// A small board table (rates per 1 and per 100 units, with 2, 4 and 6
// decimals) and the golden files of what each board gets from it.

#include "src/trading/rates/boards/BoardRow.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace wx::test {

inline trading::BoardRows SampleBoardRows()
{
    return {
        {QStringLiteral("EUR"), 1, 1, 4.3125, 4.3525, 4},
        {QStringLiteral("USD"), 2, 1, 3.95, 4.05, 2},
        {QStringLiteral("HUF"), 3, 100, 1.087512, 1.123456, 6},
        {QStringLiteral("JPY"), 4, 100, 2.654321, 2.7, 6},
        {QStringLiteral("GBP"), 5, 1, 5, 5.1, 2},
    };
}

inline QByteArray BoardGolden(const QString &name)
{
    QFile file(QStringLiteral(WX_SOURCE_DIR "/tests/trading/rates/boards/golden/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing golden file ") + name.toUtf8();
    return file.readAll();
}

// Waits, generously, for a file that a program started apart writes.
inline bool WaitForFile(const QString &path)
{
    QDeadlineTimer limit(60000);
    while (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        if (limit.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace wx::test
