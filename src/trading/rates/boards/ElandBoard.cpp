/*
 * Loads the ELAND library entry points and initialises the board once with the port text and
 * settings. It then sends each row with a board position as one rate record through the library.
 */
#include "src/trading/rates/boards/ElandBoard.h"

#include "platform/boards/ElandLibrary.h"
#include "src/trading/rates/boards/BoardNotice.h"

namespace wx::trading {

bool SendToEland(const BoardRows &rows, const ElandSettings &settings, const QString &libraryPath)
{
    QString problem;
    const boardio::ElandEntries eland = boardio::LoadElandLibrary(libraryPath, &problem);
    if (!eland.isComplete()) {
        BoardError(QStringLiteral("Nie załadowano ELAND.DLL !"), problem);
        return false;
    }
    // The byte array must outlive init, since only its data pointer is passed; left(255) caps the
    // port text.
    const QByteArray port = settings.port.toLocal8Bit().left(255);
    eland.init(port.constData(), settings.argument2, settings.argument3, settings.argument4 ? 1 : 0,
               settings.argument5 ? 1 : 0, settings.argument6 ? 1 : 0);
    for (const BoardRow &row : rows) {
        // Rows at position zero or below are skipped.
        if (row.position <= 0)
            continue;
        // Each text is kept in a named local so the pointers inside rate stay valid through
        // sendRates.
        const QByteArray currency = row.currency.toLatin1();
        const QByteArray buy = QByteArray::number(row.buy, 'f', 6);
        const QByteArray sell = QByteArray::number(row.sell, 'f', 6);
        const ElandRateRow rate{currency.constData(), row.position, row.units, buy.constData(), sell.constData(),
                                row.decimals};
        eland.sendRates(&rate);
    }
    return true;
}

} // namespace wx::trading
