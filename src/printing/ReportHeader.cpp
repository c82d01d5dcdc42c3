/*
 * Fills a tabular report's header: the office's report header lines go to HeaderLeft, and the
 * print time and the printing cashier's name go to HeaderRight, each only while its setting is on.
 */
#include "src/printing/ReportHeader.h"

#include "lib/base/DateTimeFormat.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TabularReport.h"

namespace wx::core {

void AddOfficeHeaderLines(QStringList &list)
{
    for (const QString &line : OfficeIdentification().ReportHeaderLines())
        list << line;
}

void AddReportHeader(TTabularReport &report, const TAppParams &params, const QDateTime &now)
{
    AddOfficeHeaderLines(report.HeaderLeft);
    // With both settings on, HeaderRight gets two lines in this order, the print time first and
    // the cashier second.
    if (params.Param(param::kShowReportPrintTime).GetAsBoolean())
        report.HeaderRight << QStringLiteral("Czas wydruku: ") + formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), now);
    if (params.Param(param::kShowReportPrintedBy).GetAsBoolean())
        report.HeaderRight << QStringLiteral("Wydrukował: ") + params.Login().CashierName();
}

} // namespace wx::core
