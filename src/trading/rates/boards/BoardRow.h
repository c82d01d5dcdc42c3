#pragma once
// One row a rate board shows: a currency of the working day with its board
// position, in board order. Rates are per `units` units, as stored (six decimals).

#include <QList>
#include <QString>

namespace wx::db {
class Row;
}

namespace wx::trading {

struct BoardRow {
    QString currency;
    int position = 0;
    int units = 1;
    double buy = 0;
    double sell = 0;
    int decimals = 0;

    // From a row of TKursySource::ForEachBoardRow (WALUTA, TABLICA, MNOZNIK,
    // KURSZ, KURSS, DPT); a units count of 0 or none counts as 1.
    static BoardRow FromRow(const db::Row &row);
};

using BoardRows = QList<BoardRow>;

} // namespace wx::trading
