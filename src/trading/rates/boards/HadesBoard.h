#pragma once
// The Hades board: "kursy.txt" in the folder of the delivery program named by
// "hades.ini", then the program started with that file's path.
//
// The file: "#013", then one line per board line: "<buy> <sell>" of the board
// row at that line, or the empty line's text; rows beyond the line count are
// not written. Lines end with CR LF. A value is the rate in the ini's format
// ("######.######" when none) with ".", cut to 20 characters, "*" in front to
// 7 characters when it has a "." and to 6 when not.

#include "src/trading/rates/boards/BoardIniFile.h"
#include "src/trading/rates/boards/BoardRow.h"

#include <QByteArray>

namespace wx::trading {

QString HadesValue(double rate, const QString &format);
QByteArray HadesFileBytes(const BoardRows &rows, const BoardIniSettings &settings);

// Reads the ini, writes the file and starts the program (not waited for). No
// program in the ini: nothing happens. A damaged ini or a file that cannot be
// written: a warning and a log line; a program that cannot start: "Wysłanie
// danych nie zakończyło się sukcesem." (the file stays).
void WriteHadesRates(const BoardRows &rows, const QString &iniPath);

} // namespace wx::trading
