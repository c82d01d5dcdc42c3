#pragma once
// Sends the PeZeT telegram of each board row over the serial line of setting 39
// (1200 bits per second, 8 data bits, no parity, one stop bit, no flow
// control), the line opened and closed around each telegram. The first line
// that fails ends the sending: the board would refuse the next rows alike.

#include "platform/boards/TSerialPort.h"
#include "src/trading/rates/boards/BoardRow.h"
#include "src/trading/rates/boards/PezetTelegram.h"

namespace wx::trading {

class PezetBoard {
public:
    PezetBoard(QString portName, PezetOptions options);

    // Formats buy and sell with "##0.####" and sends the row's telegram.
    bool SendRateToSerialBoard(const BoardRow &row);
    void Send(const BoardRows &rows);
    // Test seam: how long the line may take a telegram.
    void SetWriteTimeout(int milliseconds) { m_port.SetWriteTimeout(milliseconds); }

private:
    QString m_portName;
    PezetOptions m_options;
    boardio::TSerialPort m_port;
};

} // namespace wx::trading
