#include "src/trading/history/TransHistoryRows.h"

#include "src/trading/receipts/RowValues.h"

#include <cstdlib>

namespace wx::trading {

TransHistoryRow TransHistoryRow::From(const db::RowSet &list, int row)
{
    const auto value = [&](const char *field) { return list.value(row, QString::fromLatin1(field)); };
    TransHistoryRow result;
    result.date = value("DATA").toDate();
    result.desk = value("NRKASY").toInt();
    result.number = value("NRTRANS").toInt();
    result.lp = value("LP").toInt();
    result.kind = value("RODZAJ").toInt();
    result.shownDesk = value("NRKASY2").isNull() ? result.desk : value("NRKASY2").toInt();
    result.linkId = value("LINKID").toLongLong();
    result.status = value("STATUS").isNull() ? kTransActive : value("STATUS").toInt();
    result.giifKind = value("GIIF").toInt();
    result.quantity = moneyValue(value("ILOSC"));
    result.value = moneyValue(value("WARTOSC"));
    result.storedName = value("KLIENT").toString();
    result.customerKind = value("BANK").toInt();
    result.inFiscalLog = !value("FISCALID").isNull();
    return result;
}

QString TransHistoryRow::TrNum() const
{
    QString text = QStringLiteral("%1-%2").arg(shownDesk).arg(number);
    if (lp != 0)
        text += QStringLiteral("/%1").arg(lp);
    return text;
}

HistoryTotals SumActive(const db::RowSet &list)
{
    HistoryTotals totals;
    for (int row = 0; row < list.rowCount(); ++row) {
        const TransHistoryRow line = TransHistoryRow::From(list, row);
        totals.purchases += line.CountedPurchase();
        totals.sales += line.CountedSale();
    }
    return totals;
}

bool CanCancel(const TransHistoryRow &row, const QDate &workDate, bool readOnly)
{
    return !readOnly && row.status == kTransActive && row.date.isValid() && workDate.isValid()
           && std::abs(row.date.daysTo(workDate)) <= kCancelDaysBack;
}

bool CanDelete(const TransHistoryRow &row, bool readOnly, bool hasDeleteRight)
{
    return !readOnly && row.status == kTransCancelled && hasDeleteRight;
}

} // namespace wx::trading
