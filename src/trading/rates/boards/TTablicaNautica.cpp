/*
 * Builds the Nautica telegram from the board rows and the day, always writes it to the support
 * folder file first, then delivers it through the ini's serial port or its program. Value fixes
 * each rate to seven characters and Telegram joins the lines. Send reads the ini on every call, so
 * changes to it apply to the next send.
 */
#include "src/trading/rates/boards/TTablicaNautica.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"
#include "src/trading/rates/boards/BoardIniFile.h"
#include "src/trading/rates/boards/BoardNotice.h"
#include "src/trading/rates/boards/BoardScript.h"
#include "src/trading/rates/boards/BoardSerialLine.h"

#include <QDir>
#include <QFileInfo>

namespace wx::trading {

QString TTablicaNautica::Value(double rate)
{
    QString text = QString::number(rate, 'f', 6).left(20);
    if (text.contains(QLatin1Char('.'))) {
        // Only a text with a point is trimmed, so the zeros of a whole part are never dropped.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Example: 4.3 becomes "4.300000", is trimmed to "4.3", gets "0" to make "4.30" and then
    // "4.30***"; 12 becomes "12.", then "12", then "12.00**".
    if (point < 0)
        text += QStringLiteral(".00");
    else if (text.size() - point - 1 == 1)
        text += QLatin1Char('0');
    if (text.size() < 7)
        text += QString(7 - text.size(), QLatin1Char('*'));
    return text.left(7);
}

QByteArray TTablicaNautica::Telegram(const BoardRows &rows, const QDate &day)
{
    QByteArray telegram = "DATA" + day.toString(QStringLiteral("ddMMyyyy")).toLatin1() + '\r';
    for (const BoardRow &row : rows) {
        telegram += 'A' + Value(row.buy).toLatin1() + '\r';
        telegram += 'B' + Value(row.sell).toLatin1() + '\r';
    }
    return telegram;
}

void TTablicaNautica::Send(const BoardRows &rows, const QDate &day) const
{
    QString problem;
    const std::optional<BoardIniSettings> settings =
        BoardIniFile(m_iniPath, BoardIniFile::kNauticaSection).Read(&problem);
    if (!settings) {
        BoardWarning(problem);
        return;
    }
    const QByteArray telegram = Telegram(rows, day);
    try {
        // The folder is created first because the file is written before any port or program
        // delivery.
        QDir().mkpath(m_supportFolder);
        writeFileAtomically(FilePath(), telegram);
    } catch (const std::exception &e) {
        BoardWarning(QStringLiteral("Nie mogę zapisać pliku tablicy %1.").arg(FilePath()), QString::fromUtf8(e.what()));
        return;
    }
    // A port in the ini takes precedence; the program runs only when no port is set and its path
    // names an existing file.
    if (settings->port != BoardIniSettings::kNoPort) {
        boardio::TSerialPort port;
        port.SetBaud(6);
        port.SetByteSize(4);
        port.SetParity(0);
        port.SetStopBits(2);
        port.SetFlowControl(1);
        port.SetWriteTimeout(m_writeTimeoutMs);
        // The send result is not checked here; SendBoardTelegram reports its own failures.
        SendBoardTelegram(port, settings->port, telegram);
    } else if (!settings->script.isEmpty() && QFileInfo(settings->script).isFile()) {
        StartBoardScript(settings->script, FilePath(), ScriptWait::UntilFinished);
    } else {
        LogMsg(QStringLiteral("Nie wiem jak wysłać dane do tablicy Nautica (brak skryptu i portu)"));
    }
}

} // namespace wx::trading
