/*
 * Builds a TransHistoryRow from one line of the loaded row set, then derives what the history
 * shows and allows from such rows: the shown number, the day's active sums, and whether a line may
 * be cancelled or deleted. From and SumActive both treat a null STATUS as active.
 */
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
    // Without a second desk number the line shows its own desk.
    result.shownDesk = value("NRKASY2").isNull() ? result.desk : value("NRKASY2").toInt();
    result.linkId = value("LINKID").toLongLong();
    // A null status (no status on either the link or the line) counts as active, the same rule
    // SumActive applies.
    result.status = value("STATUS").isNull() ? kTransActive : value("STATUS").toInt();
    result.giifKind = value("GIIF").toInt();
    result.quantity = moneyValue(value("ILOSC"));
    result.value = moneyValue(value("WARTOSC"));
    result.storedName = value("KLIENT").toString();
    result.customerKind = value("BANK").toInt();
    result.headerCustomerKind = value("KLIENT_BANK").toInt();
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
    // Fields looked up once: the sums run over every row at each refresh.
    const int kind = list.fieldIndex(QStringLiteral("RODZAJ"));
    const int status = list.fieldIndex(QStringLiteral("STATUS"));
    const int value = list.fieldIndex(QStringLiteral("WARTOSC"));
    HistoryTotals totals;
    for (int row = 0; row < list.rowCount(); ++row) {
        const QVariant &rowStatus = list.value(row, status);
        // A null status counts as active. Any other status except kTransActive, such as cancelled,
        // is left out of both sums.
        if (!rowStatus.isNull() && rowStatus.toInt() != kTransActive)
            continue;
        // Kinds other than 1 and 2 add to neither sum.
        const int rowKind = list.value(row, kind).toInt();
        if (rowKind == 1)
            totals.purchases += moneyValue(list.value(row, value));
        else if (rowKind == 2)
            totals.sales += moneyValue(list.value(row, value));
    }
    return totals;
}

bool CanCancel(const TransHistoryRow &row, const QDate &workDate, bool readOnly)
{
    // Both dates must be valid. The distance counts either way, so a line four days before or
    // after the working date passes. With a working date of the 10th, the 6th gives 4 and is
    // allowed, while the 5th gives 5 and is refused.
    return !readOnly && row.status == kTransActive && row.date.isValid() && workDate.isValid()
           && std::abs(row.date.daysTo(workDate)) <= kCancelDaysBack;
}

bool CanDelete(const TransHistoryRow &row, bool readOnly, bool hasDeleteRight)
{
    return !readOnly && row.status == kTransCancelled && hasDeleteRight;
}

} // namespace wx::trading
