#pragma once
// A fixed-width table of a report's rows as plain text: header lines with
// macros, column captions, record lines, a summary line and footer lines.

#include "src/printing/ReportColumn.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wx::core {

class ReportCanvas;
class ReportRows;

class TTabularReport {
public:
    // Without a canvas the report gives text only.
    explicit TTabularReport(ReportRows *dataSet, ReportCanvas *printer = nullptr);
    virtual ~TTabularReport();
    TTabularReport(const TTabularReport &) = delete;
    TTabularReport &operator=(const TTabularReport &) = delete;

    ReportCanvas *Printer;
    int CaptionLines = 1;
    ReportRows *DataSet;
    QString Separator = QStringLiteral(" ");
    double TopMargin = 0, RightMargin = 0, BottomMargin = 0, LeftMargin = 0;
    double LineSpacing = 1.5;
    double ColumnGap = 0.01;
    QStringList HeaderLeft, HeaderRight, Footer, HeaderCenter, Trailer;
    std::function<void(TTabularReport &)> OnAfterRecord, OnBeforeRecord;
    std::function<void(const QString &name, QString &value)> OnMacro;
    std::function<void()> OnReset;
    int LinesPerRecord = 1;
    // Field columns' Values are loaded before each record for hooks that read
    // them; a report whose hooks read only the rows turns this off. Then a
    // field column stores only the Value its own summary or hooks read, and
    // with no OnBeforeRecord it stores that Value as it prints.
    bool HooksReadColumnValues = true;

    TReportColumn *AddColumn(std::int16_t valueType);
    TDataFieldColumn *AddFieldColumn(std::int16_t valueType, ReportRows *dataSet, const QString &fieldName);
    TReportColumn *AddCustomColumn(std::unique_ptr<TReportColumn> column);
    int ColumnCount() const { return int(m_columns.size()); }
    TReportColumn *Column(int index) const { return m_columns.at(std::size_t(index)).second.get(); }
    QString ColumnKey(int index) const { return m_columns.at(std::size_t(index)).first; }

    // Back to the first row with every running value (sums, counts, running
    // numbers) at its start, so a second output prints like the first.
    virtual void Reset();
    void BuildText(QString &text);
    // The lines of BuildText's text, as that text split at each CR LF would give
    // them (without the empty piece after the last one).
    QStringList BuildLines();

    QString ExpandReportMacros(const QString &text) const;
    QString FormatMacro(const QString &name, const QString &macroFormat, const QString &value) const;

    QString GetRecordLine(int n);
    QString GetCaptionLines() const;
    QString GetSummaryLine();
    int LineWidth() const;
    bool HasSummaries() const;
    void LoadFieldValues();
    void ResetNumericSummaries();
    void AccumulateSummaries();
    int PageNumber() const;
    // A number of its own for each text being built, 0 outside a build: what a
    // record hook works out from the columns holds until the number changes.
    std::uint64_t PassNumber() const { return m_passNumber; }

    // The same table drawn on the canvas, page by page; nothing without one. The
    // summary and every footer line go to a new page when they do not fit.
    void Print(const QString &title);
    int PageWidth() const;
    int PageHeight() const;
    int CmToPixelsX(double cm) const;
    int CmToPixelsY(double cm) const;

    class LineOutput;

private:
    void build(LineOutput &output);
    // Whether the record lines would overwrite every value LoadFieldValues loads
    // before anything can read it.
    bool fieldValuesLoadedByPrinting() const;
    std::vector<TDataFieldColumn *> fieldColumns() const;
    struct PagePen;
    void appendRecordLine(QString &line, int n);
    void drawPageHeader(PagePen &pen);
    void drawPageHead(PagePen &pen);
    void drawRow(PagePen &pen, const std::function<void(TReportColumn &, int &x)> &drawCell);
    void breakPageFor(PagePen &pen, int height);

    std::vector<std::pair<QString, std::unique_ptr<TReportColumn>>> m_columns;
    std::uint64_t m_passNumber = 0;
};

// Every column's PixelWidth: its share of the page width inside the right margin.
void FitColumnsToPage(TTabularReport &report);

} // namespace wx::core
