#include "src/trading/TdmTransLines.h"

#include "src/trading/TPozTransLine.h"
#include "src/trading/TdmTrans.h"

namespace wx::trading {

Money TdmTransLines::sum(int kind, const QString &column, const QString &currency,
                         const QString &newLineCurrency) const
{
    const db::RowSet &lines = m_trans.mtTrans;
    Money total;
    for (int row = 0; row < lines.rowCount(); ++row) {
        if (lines.value(row, QStringLiteral("RODZAJ")).toInt() != kind)
            continue;
        const QString rowCurrency = lines.value(row, QStringLiteral("WALUTA")).toString();
        if (!currency.isEmpty() && rowCurrency != currency)
            continue;
        if (row == m_replacedRow && rowCurrency == newLineCurrency)
            continue;
        total += lines.value(row, column).value<Money>();
    }
    return total;
}

Money TdmTransLines::PlnOutflowTotal(const QString &currency) const
{
    const QString value = QStringLiteral("WARTOSC");
    return sum(kPurchaseKind, value, QString(), currency) - sum(kSaleKind, value, QString(), currency);
}

Money TdmTransLines::SaleQuantityTotal(const QString &currency) const
{
    return sum(kSaleKind, QStringLiteral("ILOSC"), currency, currency);
}

void TdmTransLines::AppendLine(const TPozTransLine &line)
{
    m_trans.AppendLine(line.kind, line.currency, line.unitPrice, line.quantity, line.gold);
}

void TdmTransLines::SetGiifRequired()
{
    m_trans.SetGiifRequired(true);
}

} // namespace wx::trading
