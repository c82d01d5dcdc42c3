/*
 * Adds columns over fields of the report rows to a TTabularReport. Each add function sets the
 * caption, width, format and alignment on the column the report creates, then returns that column.
 * The file also formats summary lines and customer names and renders a whole report as lines.
 */
#include "src/reports/CashReportText.h"

#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/printing/ReportColumn.h"
#include "src/printing/TabularReport.h"

#include <QRegularExpression>

#include <algorithm>

namespace wx::reports {

core::TReportColumn *AddTextColumn(core::TTabularReport &report, core::ReportRows *rows, const QString &field,
                                   const QString &caption, int width, int alignment)
{
    auto *column = report.AddFieldColumn(core::kReportString, rows, field);
    column->Caption = caption;
    column->Width = width;
    // The single alignment value sets both the cell and the caption, narrowed to uint8.
    column->Alignment = column->CaptionAlignment = std::uint8_t(alignment);
    return column;
}

core::TReportColumn *AddDateColumn(core::TTabularReport &report, core::ReportRows *rows, const QString &field,
                                   const QString &caption, int alignment)
{
    auto *column = report.AddFieldColumn(core::kReportDate, rows, field);
    column->Caption = caption;
    column->Width = 10;
    column->DisplayFormat = QStringLiteral("yyyy/mm/dd");
    column->Alignment = column->CaptionAlignment = std::uint8_t(alignment);
    return column;
}

core::TReportColumn *AddRateColumn(core::TTabularReport &report, core::ReportRows *rows, const QString &field,
                                   const QString &caption, int width, const QString &format)
{
    auto *column = report.AddFieldColumn(core::kReportFloat, rows, field);
    column->Caption = caption;
    column->Width = width;
    column->DisplayFormat = format;
    // Rates are always right-aligned, caption included, whatever the caller wants.
    column->Alignment = column->CaptionAlignment = 1;
    return column;
}

QString SummaryLine(const QString &label, Money figure)
{
    // When both parts fit, the line is 40 characters: the label fills the left 20 and the figure
    // ends at the right edge.
    return StrPadRight(label, 20, u' ') + StrPadLeft(FormatFloatDot(QStringLiteral("###,###,##0.00"), figure), 20, u' ');
}

QString CustomerOneLine(const QVariant &name)
{
    if (name.isNull())
        return {};
    QString text = name.toString();
    // Text with no line break is returned as is, skipping the regex split.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; }))
        return text;
    // CR LF comes first in the alternation, so it splits once and not into an empty piece between
    // CR and LF; e.g. "A\r\nB" gives "A, B".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak).join(QStringLiteral(", "));
}

QStringList TabularLines(core::TTabularReport &report)
{
    // Reset is called before every build, so repeated calls each start from a reset report.
    report.Reset();
    return report.BuildLines();
}

} // namespace wx::reports
