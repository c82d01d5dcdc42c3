#pragma once
// Sends one telegram over a board's serial line: opened, written, closed. A
// line that does not open gives "Nie mogę otworzyć portu <port>", one that
// fails or does not take the bytes "Błąd podczas ustawiania kursu <port>
// <error text>", each a warning and a log line.

#include "platform/boards/TSerialPort.h"

namespace wx::trading {

bool SendBoardTelegram(boardio::TSerialPort &port, const QString &portName, const QByteArray &telegram);

} // namespace wx::trading
