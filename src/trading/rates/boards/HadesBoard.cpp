/*
 * Builds the Hades rate file from the board rows and the ini settings, writes it atomically into
 * the delivery program's folder, then starts that program with the file's path. HadesValue pads
 * each rate, HadesFileBytes lays out the lines, and WriteHadesRates ties the reading, writing and
 * starting together.
 */
#include "src/trading/rates/boards/HadesBoard.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/NumberFormat.h"
#include "src/trading/rates/boards/BoardNotice.h"
#include "src/trading/rates/boards/BoardScript.h"

#include <QFileInfo>

namespace wx::trading {

namespace {

const QString kPlainFormat = QStringLiteral("######.######");

} // namespace

QString HadesValue(double rate, const QString &format)
{
    QString text = formatNumber(format.isEmpty() ? kPlainFormat : format, rate, kDotSeparators).left(20);
    // A formatted "4.3125" has a point, so width 7 adds one "*" to give "*4.3125"; "12" has none,
    // so width 6 gives "****12".
    const int width = text.contains(QLatin1Char('.')) ? 7 : 6;
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('*')));
    return text;
}

QByteArray HadesFileBytes(const BoardRows &rows, const BoardIniSettings &settings)
{
    QString text = QStringLiteral("#013\r\n");
    for (int line = 0; line < settings.lines; ++line) {
        // Lines beyond the row count get the empty line text; rows beyond the line count are
        // dropped.
        if (line < rows.size()) {
            const BoardRow &row = rows.at(line);
            text += HadesValue(row.buy, settings.format) + QLatin1Char(' ') + HadesValue(row.sell, settings.format);
        } else {
            text += settings.emptyLine;
        }
        text += QStringLiteral("\r\n");
    }
    return toCp1250(text);
}

void WriteHadesRates(const BoardRows &rows, const QString &iniPath)
{
    QString problem;
    const std::optional<BoardIniSettings> settings = BoardIniFile(iniPath, BoardIniFile::kHadesSection).Read(&problem);
    if (!settings) {
        BoardWarning(problem);
        return;
    }
    // No program means there is no folder to write into, so the function stops without a warning.
    if (settings->script.isEmpty())
        return;
    const QString filePath = QFileInfo(settings->script).absolutePath() + QStringLiteral("/kursy.txt");
    try {
        writeFileAtomically(filePath, HadesFileBytes(rows, *settings));
    } catch (const std::exception &e) {
        BoardWarning(QStringLiteral("Nie mogę zapisać pliku tablicy %1.").arg(filePath), QString::fromUtf8(e.what()));
        return;
    }
    // Reached only after a successful write, so the program is not started when the file could not
    // be written.
    StartBoardScript(settings->script, filePath, ScriptWait::No);
}

} // namespace wx::trading
