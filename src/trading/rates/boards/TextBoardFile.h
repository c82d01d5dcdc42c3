#pragma once
// The text board file that board kinds without an output of their own get
// ("brak tablicy", "Tablica NESTEC", any other text): one line per board row,
// "EUR,4.312500,4.352500" and CR LF, rates with six decimals and ".".

#include "src/trading/rates/boards/BoardRow.h"

#include <QByteArray>

namespace wx::trading {

QByteArray TextBoardBytes(const BoardRows &rows);

// The file named by registry.ini's `Tablica`, else "kursy.txt" in the
// program's data folder (`dataFolder` ends with "/").
QString TextBoardFilePath(const QString &machineSetting, const QString &dataFolder);

// Creates the file anew; a file that cannot be written is a warning and a log line.
bool SendToTextFile(const BoardRows &rows, const QString &path);

} // namespace wx::trading
