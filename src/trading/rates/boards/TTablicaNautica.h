#pragma once
// The Nautica board. The telegram: "DATA" and the day as "ddmmyyyy", CR; per
// board row "A" and the buy value, CR, "B" and the sell value, CR. It is
// always written to "nautica.txt" in the support folder, then delivered by
// "nautica.ini": to the serial port `Port` (9600 bits per second, 8 data bits,
// no parity, 2 stop bits, RTS/CTS) unless it is "nie", else by the program
// `Skrypt` started with the file's path and waited for, else only a log line.
//
// A value: the rate with six decimals, cut to 20 characters, trailing zeros
// and then a trailing "." dropped; ".00" added to a whole number and "0" to a
// single decimal; "*" after it up to 7 characters, a longer text cut to 7.
// The telegram grows with the rows.

#include "src/trading/rates/boards/BoardRow.h"

#include <QByteArray>
#include <QDate>

namespace wx::trading {

class TTablicaNautica {
public:
    TTablicaNautica(QString iniPath, QString supportFolder)
        : m_iniPath(std::move(iniPath)), m_supportFolder(std::move(supportFolder))
    {
    }

    static QString Value(double rate);
    static QByteArray Telegram(const BoardRows &rows, const QDate &day);
    QString FilePath() const { return m_supportFolder + QStringLiteral("nautica.txt"); }
    // A serial line that cannot be opened or does not take the telegram in
    // time, a damaged ini, a file that cannot be written: a warning and a log line.
    void Send(const BoardRows &rows, const QDate &day) const;
    // Test seam: how long the serial line may take the telegram.
    void SetWriteTimeout(int milliseconds) { m_writeTimeoutMs = milliseconds; }

private:
    QString m_iniPath;
    QString m_supportFolder;
    int m_writeTimeoutMs = 5000;
};

} // namespace wx::trading
