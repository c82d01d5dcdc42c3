/*
 * Holds one serial port, configured once in the constructor, and sends a PeZeT telegram through it
 * for each row with a board position. Sending stops at the first failed send.
 */
#include "src/trading/rates/boards/PezetBoard.h"

#include "src/trading/rates/boards/BoardSerialLine.h"

namespace wx::trading {

PezetBoard::PezetBoard(QString portName, PezetOptions options)
    : m_portName(std::move(portName)), m_options(options)
{
    // These line settings stay on m_port, so every telegram sent later opens the port with the
    // same parameters.
    m_port.SetBaud(3);
    m_port.SetByteSize(4);
    m_port.SetFlowControl(0);
    m_port.SetParity(0);
    m_port.SetStopBits(0);
}

bool PezetBoard::SendRateToSerialBoard(const BoardRow &row)
{
    const QByteArray telegram =
        PezetTelegram(row.position, PezetRateText(row.buy), PezetRateText(row.sell), m_options);
    return SendBoardTelegram(m_port, m_portName, telegram);
}

void PezetBoard::Send(const BoardRows &rows)
{
    for (const BoardRow &row : rows) {
        // Rows below position 1 are skipped and do not count as failures.
        if (row.position >= 1 && !SendRateToSerialBoard(row))
            return;
    }
}

} // namespace wx::trading
