#pragma once
// What the rate window's F8 sends the rates to, after the edit in progress is
// posted: the output of the rate board kind named by setting 30, the change flag
// (setting 149 on: setting 150 names where), "kursy.json" with the rates the
// window shows, and the rates server (setting 110).
//
// Board kinds, by the exact text of setting 30: "Monitor (HTML)" writes the
// rate page; "Tablica Hades", "Tablica PeZeT", "Tablica ELAND" and "Tablica
// Nautica" their boards; any other text (also "brak tablicy" and an empty
// setting) the text board file. The board outputs always send the working day's
// rates; "kursy.json" carries the shown day's.
//
// The board files and devices, and the rates server's client, are not part of
// the program yet: those steps are logged and skipped. An error of the board
// output ends the run before the flag, the JSON and the server; the information
// window is hidden all the same.

#include <QString>

#include <functional>

namespace wx::db {
class RowSet;
}

namespace wx::core {
class IDatabase;
class IExportHandler;
class TAppParams;
}

namespace wx::trading {

class RatesDistribution {
public:
    enum class BoardOutput { Html, Hades, PeZeT, Eland, Nautica, TextFile };

    // The information window shown while the rates go out.
    struct InfoWindow {
        std::function<void(const QString &text)> show;
        std::function<void()> hide;
    };

    RatesDistribution(core::IDatabase &database, const core::TAppParams &params,
                      core::IExportHandler &exportHandler);

    void SetInfoWindow(InfoWindow window) { m_info = std::move(window); }

    // The output of a board kind (the text of setting 30).
    static BoardOutput OutputOf(const QString &boardKind);

    // Sends the rates out; `shownRates` are the rates the window shows.
    // Errors pass to the caller after the information window is hidden.
    void Run(const db::RowSet &shownRates);

private:
    void sendToBoard(BoardOutput output, const QString &boardKind);

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    core::IExportHandler &m_exportHandler;
    InfoWindow m_info;
};

} // namespace wx::trading
