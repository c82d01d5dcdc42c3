#pragma once
// What the rate window's F8 sends the rates to, after the edit in progress is
// posted: the output of the rate board kind named by setting 30, the change flag
// (setting 149 on: setting 150 names where), "kursy.json" with the rates the
// window shows, and the rates server (setting 110).
//
// Board kinds, by the exact text of setting 30: "Monitor (HTML)" writes the
// rate page; "Tablica Hades", "Tablica PeZeT", "Tablica ELAND" and "Tablica
// Nautica" their boards (RateBoardOutputs); any other text (also "brak
// tablicy", "Tablica NESTEC" and an empty setting) the text board file. The
// board outputs always send the working day's rates; "kursy.json" carries the
// shown day's.
//
// A board that cannot be reached is a warning and a log line; the run goes on.
// The text board file leaves no trace a cashier could see: the run returns what
// to tell, the file and the currencies written.
// The rates server's client is not part of the program yet: that step is logged
// and skipped. An error of the board output (the database's, the page's) ends
// the run before the flag, the JSON and the server; the information window is
// hidden all the same.

#include "src/trading/rates/boards/BoardPlaces.h"

#include <QString>

#include <functional>
#include <optional>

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
    // Where the board outputs write; BoardPlaces::Standard unless set.
    void SetBoardPlaces(BoardPlaces places) { m_places = std::move(places); }

    // Publishes the rates to the office's server (the hub's rates client) and
    // returns its result; used when setting 110 is on.
    void SetRateLink(std::function<int()> sendRatesToServer) { m_sendRatesToServer = std::move(sendRatesToServer); }

    // The output of a board kind (the text of setting 30).
    static BoardOutput OutputOf(const QString &boardKind);

    // Sends the rates out; `shownRates` are the rates the window shows.
    // Errors pass to the caller after the information window is hidden.
    // Returns what the cashier is to be told at the end; empty for nothing.
    QString Run(const db::RowSet &shownRates);

private:
    QString sendToBoard(BoardOutput output);

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    core::IExportHandler &m_exportHandler;
    InfoWindow m_info;
    std::function<int()> m_sendRatesToServer;
    std::optional<BoardPlaces> m_places;
};

} // namespace wx::trading
