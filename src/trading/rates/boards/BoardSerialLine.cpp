/*
 * Opens the named serial line for each telegram, writes it and closes it again, so no port stays
 * open between telegrams; failures are reported through BoardWarning and returned as false.
 */
#include "src/trading/rates/boards/BoardSerialLine.h"

#include "src/trading/rates/boards/BoardNotice.h"

namespace wx::trading {

bool SendBoardTelegram(boardio::TSerialPort &port, const QString &portName, const QByteArray &telegram)
{
    port.SetPort(portName);
    if (!port.Open()) {
        BoardWarning(QStringLiteral("Nie mogę otworzyć portu ") + portName, port.LastErrorText());
        return false;
    }
    port.ClearError();
    const bool written = port.Write(telegram);
    port.Close();
    if (!written) {
        BoardWarning(QStringLiteral("Błąd podczas ustawiania kursu ") + portName + QLatin1Char(' ')
                     + port.LastErrorText());
    }
    return written;
}

} // namespace wx::trading
