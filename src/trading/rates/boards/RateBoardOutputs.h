#pragma once
// The outputs of the board kinds that get the board rows: each reads its
// settings (the program's, or its ini file) and sends the rows.
//
//     RateBoardOutputs(params, BoardPlaces::Standard(params)).SendToPeZeT(rows);

#include "src/trading/rates/boards/BoardPlaces.h"
#include "src/trading/rates/boards/BoardRow.h"

#include <QDate>

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class RateBoardOutputs {
public:
    RateBoardOutputs(const core::TAppParams &params, BoardPlaces places) : m_params(params), m_places(std::move(places)) {}

    // False when the file could not be written (the cashier was warned).
    bool SendToTextFile(const BoardRows &rows) const;
    const QString &TextBoardFile() const { return m_places.textBoardFile; }
    void SendToHades(const BoardRows &rows) const;
    void SendToNautica(const BoardRows &rows, const QDate &today) const;
    void SendToPeZeT(const BoardRows &rows) const;
    void SendToEland(const BoardRows &rows) const;

    // Test seam: how long a serial line may take a telegram.
    void SetWriteTimeout(int milliseconds) { m_writeTimeoutMs = milliseconds; }

private:
    const core::TAppParams &m_params;
    BoardPlaces m_places;
    int m_writeTimeoutMs = 5000;
};

} // namespace wx::trading
