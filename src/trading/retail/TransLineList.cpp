/*
 * Keeps the entered lines in a vector. Each appended line gets an id from a counter that only
 * grows, and every row access goes through At's range check.
 */
#include "src/trading/retail/TransLineList.h"

#include "lib/base/Exceptions.h"

namespace wx::trading {

const TransLine &TransLineList::At(int row) const
{
    if (row < 0 || row >= Count())
        throw AssertionFailed(QStringLiteral("TransLineList: brak pozycji %1").arg(row));
    return m_lines[static_cast<size_t>(row)];
}

TransLine &TransLineList::at(int row)
{
    // Reuses the const At, so the mutable access has the same range check and the same exception.
    return const_cast<TransLine &>(std::as_const(*this).At(row));
}

int TransLineList::Append(LineKind kind, const QString &currency, double price, Money quantity, bool gold)
{
    // The counter keeps counting after removals, so a removed line's id is never handed out again.
    m_lines.push_back({m_nextLineId++, kind, currency, price, quantity, gold});
    return Count() - 1;
}

void TransLineList::SetQuantity(int row, Money quantity)
{
    at(row).quantity = quantity;
}

void TransLineList::Remove(int row)
{
    // The range check comes first, since erasing at an iterator past the end would be undefined.
    At(row);
    m_lines.erase(m_lines.begin() + row);
}

int TransLineList::RowOfLine(qint64 lineId) const
{
    for (int row = 0; row < Count(); ++row)
        if (m_lines[static_cast<size_t>(row)].lineId == lineId)
            return row;
    return -1;
}

Money TransLineList::Balance() const
{
    Money balance;
    for (const TransLine &line : m_lines)
        balance += line.PlnBalance();
    return balance;
}

} // namespace wx::trading
