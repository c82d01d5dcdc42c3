#pragma once
// The ELAND board, driven through its library (ElandBoardApi.h): ELANDInit
// with the port text of setting 39 (at most 255 bytes), settings 76 and 79 and
// the switches 62, 78 and 80 as 0 or 1; then ELANDWysylanieKursow once per
// board row. A library that is missing or lacks an entry: the error
// "Nie załadowano ELAND.DLL !" and a log line.

#include "src/trading/rates/boards/BoardRow.h"

namespace wx::trading {

struct ElandSettings {
    QString port;
    int argument2 = 0; // setting 76
    int argument3 = 0; // setting 79
    bool argument4 = false; // setting 62
    bool argument5 = false; // setting 78
    bool argument6 = false; // setting 80
};

bool SendToEland(const BoardRows &rows, const ElandSettings &settings, const QString &libraryPath);

} // namespace wx::trading
