#pragma once
// The standard head of a text report: the office's report header lines on the
// left; the time of printing and who printed on the right, as the settings say.

#include <QDateTime>
#include <QStringList>

namespace wx::core {

class TAppParams;
class TTabularReport;

// Appends the office's two report header lines.
void AddOfficeHeaderLines(QStringList &list);
// Office lines to HeaderLeft; "Czas wydruku: " with `now` and "Wydrukował: " with
// the logged-in cashier to HeaderRight when settings 25 and 26 are on.
void AddReportHeader(TTabularReport &report, const TAppParams &params,
                     const QDateTime &now = QDateTime::currentDateTime());

} // namespace wx::core
