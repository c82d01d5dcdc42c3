/*
 * Builds the texts of the standard report labels when asked: an office header line chosen by its
 * place, the print time and the printing cashier (each shown only while its setting is on), and
 * the program version.
 */
#include "src/printing/ReportLabelTexts.h"

#include "lib/base/AppDefaults.h"
#include "lib/base/DateTimeFormat.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/TAppParams.h"

namespace wx::printing {

QString OfficeLineText(int line)
{
    const auto &lines = core::OfficeIdentification().ReportHeaderLines();
    // A place outside the office's lines, such as -1 or 2 when there are two lines, gives an empty
    // text instead of failing.
    return line >= 0 && line < int(lines.size()) ? lines.at(std::size_t(line)) : QString();
}

QString PrintTimeText(const core::TAppParams &params, const QDateTime &now)
{
    if (!params.Param(core::param::kShowReportPrintTime).GetAsBoolean())
        return {};
    return QStringLiteral("Czas wydruku: ") + formatShortDate(now.date()) + QLatin1Char(' ')
        + formatLongTime(now.time());
}

QString PrintedByText(const core::TAppParams &params)
{
    if (!params.Param(core::param::kShowReportPrintedBy).GetAsBoolean())
        return {};
    return QStringLiteral("Wydrukował: ") + params.Login().CashierName();
}

QString VersionText()
{
    return QStringLiteral("Wexlor ver ") + GetAppFileVersion();
}

} // namespace wx::printing
