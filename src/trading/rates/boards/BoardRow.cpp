/*
 * Copies one database row into a BoardRow by field name.
 */
#include "src/trading/rates/boards/BoardRow.h"

#include "platform/db/Row.h"

namespace wx::trading {

BoardRow BoardRow::FromRow(const db::Row &row)
{
    BoardRow board;
    board.currency = row.value(QStringLiteral("WALUTA")).toString();
    board.position = row.value(QStringLiteral("TABLICA")).toInt();
    const int units = row.value(QStringLiteral("MNOZNIK")).toInt();
    // Any MNOZNIK of 0 or below becomes 1; 100 stays 100.
    board.units = units > 0 ? units : 1;
    board.buy = row.value(QStringLiteral("KURSZ")).toDouble();
    board.sell = row.value(QStringLiteral("KURSS")).toDouble();
    board.decimals = row.value(QStringLiteral("DPT")).toInt();
    return board;
}

} // namespace wx::trading
