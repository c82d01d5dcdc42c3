#pragma once
// Small pieces the text layouts of the reports share: columns over fields,
// the summary lines of the footers and the finished text as lines.

#include "lib/base/Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace wx::core {
class ReportRows;
class TReportColumn;
class TTabularReport;
} // namespace wx::core

namespace wx::reports {

// A text column over a field; `alignment` 0 left, 1 right, 2 centre (the
// caption too).
core::TReportColumn *AddTextColumn(core::TTabularReport &report, core::ReportRows *rows, const QString &field,
                                   const QString &caption, int width, int alignment);
// A date column "yyyy/mm/dd" of width 10 with the cell aligned as asked.
core::TReportColumn *AddDateColumn(core::TTabularReport &report, core::ReportRows *rows, const QString &field,
                                   const QString &caption, int alignment);

// A column over a rate (a floating field), "." and "," whatever the regional
// settings, right-aligned with its caption.
core::TReportColumn *AddRateColumn(core::TTabularReport &report, core::ReportRows *rows, const QString &field,
                                   const QString &caption, int width, const QString &format);

// The label padded on the right to 20 and the figure "###,###,##0.00" (with
// "." and ",") padded on the left to 20.
QString SummaryLine(const QString &label, Money figure);

// A customer's lines joined by ", " (Null: empty).
QString CustomerOneLine(const QVariant &name);

// The report's text as lines, without the empty one after the last CR LF.
QStringList TabularLines(core::TTabularReport &report);

} // namespace wx::reports
