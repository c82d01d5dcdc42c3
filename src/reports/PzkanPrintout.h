#pragma once
// The PZ-KAN printout: the purchases and sales (part II) and the cash held
// (part III) of the PZKAN table as fixed-width text lines, amounts with the
// regional separators.

#include "platform/db/RowSet.h"
#include "src/reports/PzkanReportData.h"

#include <QStringList>

namespace wx::reports {

// The printout's title: the period with both days.
QString PzkanPrintoutTitle(const PzkanPeriod &period);

// Numbers the rows by their place in `printOrder` (codes separated by ";",
// setting 142) and orders the table by that number; a row not named keeps its
// number.
void PzkanOrderRows(db::RowSet &table, const QString &printOrder);

struct PzkanPrintoutInput {
    PzkanPeriod period;
    QDate printedOn;
    QString currencyList; // setting 10, as the totals line names it
    PzkanTotals totals;
};

// The lines, for a table already ordered.
QStringList PzkanPrintoutLines(const db::RowSet &table, const PzkanPrintoutInput &input);

} // namespace wx::reports
