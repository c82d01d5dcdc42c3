/*
 * Answers the line dialog's total queries from the transaction's current lines, and passes an
 * accepted line and the GIIF flag on to the transaction. Both totals go through one private sum.
 * That sum filters by kind and, optionally, by currency, and skips the row that a new line of its
 * currency replaces.
 */
#include "src/trading/retail/TdmTransLines.h"

#include "src/trading/retail/PozTransLine.h"
#include "src/trading/retail/TdmTrans.h"

namespace wx::trading {

namespace {

Money valueOf(const TransLine &line) { return line.Value(); }
Money quantityOf(const TransLine &line) { return line.quantity; }

} // namespace

Money TdmTransLines::sum(LineKind kind, Money (*amount)(const TransLine &), const QString &currency,
                         const QString &newLineCurrency) const
{
    const TransLineList &lines = m_trans.Lines();
    Money total;
    for (int row = 0; row < lines.Count(); ++row) {
        const TransLine &line = lines.At(row);
        if (line.kind != kind)
            continue;
        if (!currency.isEmpty() && line.currency != currency)
            continue;
        // The replaced row is skipped only while its currency matches the new line's. A focused
        // row of another currency still counts.
        if (row == m_replacedRow && line.currency == newLineCurrency)
            continue;
        total += amount(line);
    }
    return total;
}

Money TdmTransLines::PlnOutflowTotal(const QString &currency) const
{
    // Purchase values less sale values, over every currency. With rows purchase USD 1000, purchase
    // EUR 300 (the replaced row) and sale GBP 200, a new EUR line sees 1000 − 200 = 800, and a new
    // GBP line sees 1300 − 200 = 1100.
    return sum(LineKind::Purchase, valueOf, QString(), currency) - sum(LineKind::Sale, valueOf, QString(), currency);
}

Money TdmTransLines::SaleQuantityTotal(const QString &currency) const
{
    return sum(LineKind::Sale, quantityOf, currency, currency);
}

void TdmTransLines::AppendLine(const PozTransLine &line)
{
    m_trans.AppendLine(line.kind, line.currency, line.unitPrice, line.quantity, line.gold);
}

void TdmTransLines::SetGiifRequired()
{
    m_trans.SetGiifRequired(true);
}

} // namespace wx::trading
