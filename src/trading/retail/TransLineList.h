#pragma once
// The lines of the transaction being entered, in the order the grid shows
// them. Values and the balance are derived from each line's price and
// quantity, so they can never fall behind a change.

#include "src/trading/retail/TransLine.h"

#include <vector>

namespace wx::trading {

class TransLineList {
public:
    int Count() const { return static_cast<int>(m_lines.size()); }
    bool IsEmpty() const { return m_lines.empty(); }
    // Throws AssertionFailed for a row outside the list.
    const TransLine &At(int row) const;
    auto begin() const { return m_lines.begin(); }
    auto end() const { return m_lines.end(); }

    // A new line with the next line id; returns its row.
    int Append(LineKind kind, const QString &currency, double price, Money quantity, bool gold = false);
    void SetQuantity(int row, Money quantity);
    void Remove(int row);
    // The row of the line with that id; -1 when there is none.
    int RowOfLine(qint64 lineId) const;
    // The sum of the lines' PLN balances.
    Money Balance() const;

private:
    TransLine &at(int row);

    std::vector<TransLine> m_lines;
    qint64 m_nextLineId = 1;
};

} // namespace wx::trading
