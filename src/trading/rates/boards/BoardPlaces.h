#pragma once
// Where the board outputs find their files: the ini files beside the
// executable, the support folder of "nautica.txt", the text board file and
// the ELAND library.

#include <QString>

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

struct BoardPlaces {
    QString appFolder;     // "hades.ini", "nautica.ini"; ends with "/"
    QString supportFolder; // "nautica.txt"; ends with "/"
    QString textBoardFile;
    QString elandLibrary;

    // From the program's folders and registry.ini (`Tablica`, `ElandLibrary`
    // of section [RateBoards]); the defaults are "kursy.txt" in the program's
    // data folder and "libeland.so" beside the executable.
    static BoardPlaces Standard(const core::TAppParams &params);
};

} // namespace wx::trading
