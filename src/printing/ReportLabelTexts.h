#pragma once
// The texts of the standard header and footer labels of report forms, computed
// each time a label prints: the office's two report header lines, the print
// time, the cashier who printed and the program version.

#include <QDateTime>
#include <QString>

namespace wx::core {
class TAppParams;
}

namespace wx::printing {

// The office's first (0) or second (1) report header line.
QString OfficeLineText(int line);
// "Czas wydruku: " and the short date and long time of `now` while setting 25
// (ShowReportPrintTime) is on; empty otherwise.
QString PrintTimeText(const core::TAppParams &params, const QDateTime &now = QDateTime::currentDateTime());
// "Wydrukował: " and the logged-in cashier's name while setting 26
// (ShowReportPrintedBy) is on; empty otherwise.
QString PrintedByText(const core::TAppParams &params);
// "Wexlor ver " and the program's version.
QString VersionText();

} // namespace wx::printing
