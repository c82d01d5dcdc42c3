// The canvas output of the tabular report.
#include "src/printing/TabularReport.h"

#include "src/printing/ReportCanvas.h"
#include "src/printing/ReportRows.h"

#include <algorithm>
#include <cmath>

namespace wx::core {

namespace {

// Centimetres to inches. For example, at 300 dpi, 2.54 cm gives lround(300 × 2.54 × 0.3937...) =
// 300 pixels.
constexpr double kInchesPerCm = 0.393700787;
// The vertical pixels left below each rule before the next content.
constexpr int kRuleGap = 10;

// Alignment 1 is right and 2 is centre; anything else is left. For example, with x 100, width 80
// and text 30, right gives 150 and centre gives 125.
int alignedX(int x, int width, int textWidth, int alignment)
{
    switch (alignment) {
    case 1:
        return x + width - textWidth;
    case 2:
        return x + (width - textWidth) / 2;
    default:
        return x;
    }
}

// Ends the document however the drawing ends.
class DocumentOpen {
public:
    DocumentOpen(ReportCanvas &canvas, const QString &title)
        : m_canvas(canvas)
    {
        m_canvas.beginDoc(title);
    }
    ~DocumentOpen() { m_canvas.endDoc(); }
    DocumentOpen(const DocumentOpen &) = delete;
    DocumentOpen &operator=(const DocumentOpen &) = delete;

private:
    ReportCanvas &m_canvas;
};

} // namespace

// The drawing state shared by the page methods. `y` is the current top in pixels and moves down as
// rows are drawn. `left`, `right` and `bottom` bound the printable area, and `gap` separates
// columns.
struct TTabularReport::PagePen {
    ReportCanvas &canvas;
    int lineHeight;
    int gap;
    int left;
    int right;
    int bottom;
    int y = 0;
};

int TTabularReport::PageNumber() const
{
    // Without a canvas, `%PAGENO%` in text output always shows 1.
    return Printer ? Printer->pageNumber() : 1;
}

int TTabularReport::PageWidth() const
{
    return Printer ? Printer->pageWidth() : 0;
}

int TTabularReport::PageHeight() const
{
    return Printer ? Printer->pageHeight() : 0;
}

int TTabularReport::CmToPixelsX(double cm) const
{
    return Printer ? int(std::lround(Printer->dpiX() * cm * kInchesPerCm)) : 0;
}

int TTabularReport::CmToPixelsY(double cm) const
{
    return Printer ? int(std::lround(Printer->dpiY() * cm * kInchesPerCm)) : 0;
}

void FitColumnsToPage(TTabularReport &report)
{
    // Only the right margin is taken off the page width here. `LineWidth` counts separators too,
    // so the columns' pixel widths add up to less than `usable`.
    const double usable = report.PageWidth() - report.CmToPixelsX(report.RightMargin);
    for (int i = 0; i < report.ColumnCount(); ++i) {
        TReportColumn *column = report.Column(i);
        // For example, with 2000 usable pixels, a line width of 40 and a column width of 10, the
        // column gets 500 pixels.
        column->PixelWidth = int(std::lround(usable / report.LineWidth() * column->Width));
    }
}

void TTabularReport::drawPageHeader(PagePen &pen)
{
    const int top = pen.y;
    for (int i = 0; i < HeaderLeft.size(); ++i)
        pen.canvas.drawText(pen.left, top + i * pen.lineHeight, ExpandReportMacros(HeaderLeft.at(i)));
    for (int i = 0; i < HeaderRight.size(); ++i) {
        const QString text = ExpandReportMacros(HeaderRight.at(i));
        pen.canvas.drawText(pen.right - pen.canvas.textWidth(text), top + i * pen.lineHeight, text);
    }
    // The row after the header starts below the longer of the left and right lists, since their
    // lines share rows.
    pen.y = top + int(std::max(HeaderLeft.size(), HeaderRight.size())) * pen.lineHeight;
    for (const QString &line : HeaderCenter) {
        const QString text = ExpandReportMacros(line);
        pen.canvas.drawText(alignedX(pen.left, pen.right - pen.left, pen.canvas.textWidth(text), 2), pen.y, text);
        pen.y += pen.lineHeight;
    }
}

void TTabularReport::drawPageHead(PagePen &pen)
{
    // Every page head starts again at the top margin, so this is also what `breakPageFor` uses
    // after a new page.
    pen.y = CmToPixelsY(TopMargin);
    drawPageHeader(pen);
    pen.canvas.drawRule(pen.left, pen.right, pen.y, 4, false);
    pen.y += kRuleGap;
    int x = pen.left;
    // Unlike the text output, every column gets captions here, whatever its `LineNo`. Each caption
    // line is trimmed and placed within the column's `PixelWidth` using `CaptionAlignment`.
    for (const auto &entry : m_columns) {
        const TReportColumn &column = *entry.second;
        for (int i = 1; i <= CaptionLines; ++i) {
            const QString text = column.GetCaptionLine(i).trimmed();
            if (!text.isEmpty())
                pen.canvas.drawText(alignedX(x, column.PixelWidth, pen.canvas.textWidth(text), column.CaptionAlignment),
                                    pen.y + (i - 1) * pen.lineHeight, text);
        }
        x += column.PixelWidth + pen.gap;
    }
    pen.y += pen.lineHeight * CaptionLines;
    pen.canvas.drawRule(pen.left, pen.right, pen.y, 4, false);
    pen.y += kRuleGap;
}

void TTabularReport::drawRow(PagePen &pen, const std::function<void(TReportColumn &, int &x)> &drawCell)
{
    int x = pen.left;
    for (auto &entry : m_columns) {
        // `drawCell` must move `x` past the cell itself, as `placeText` does by adding
        // `PixelWidth`. This loop adds only the gap.
        drawCell(*entry.second, x);
        x += pen.gap;
    }
    pen.y += pen.lineHeight;
}

void TTabularReport::breakPageFor(PagePen &pen, int height)
{
    // For example, with `y` at 3000, bottom at 3050 and a need of 60, the page breaks: the current
    // page is closed with a rule and the new page gets the header and captions again.
    if (pen.y + height <= pen.bottom)
        return;
    pen.canvas.drawRule(pen.left, pen.right, pen.y, 2, true);
    pen.canvas.newPage();
    drawPageHead(pen);
}

void TTabularReport::Print(const QString &title)
{
    if (!Printer)
        return;
    ReportCanvas &canvas = *Printer;
    // The line height is the height of "A" scaled by `LineSpacing`, for example 40 × 1.5 = 60
    // pixels.
    PagePen pen{canvas,
                int(std::lround(canvas.textHeight(QStringLiteral("A")) * LineSpacing)),
                CmToPixelsX(ColumnGap),
                CmToPixelsX(LeftMargin),
                PageWidth() - CmToPixelsX(RightMargin),
                PageHeight() - CmToPixelsY(BottomMargin)};
    // The document opens only after the pen's measurements are taken, and it is ended when `Print`
    // returns or throws.
    DocumentOpen document(canvas, title);
    drawPageHead(pen);

    auto placeText = [&pen](const TReportColumn &column, int &x, const QString &text) {
        if (!text.isEmpty())
            pen.canvas.drawText(alignedX(x, column.PixelWidth, pen.canvas.textWidth(text), column.Alignment), pen.y, text);
        x += column.PixelWidth;
    };
    if (DataSet) {
        DataSet->first();
        while (!DataSet->atEnd()) {
            // A row that would end closer than the rule gap to the bottom starts a page.
            breakPageFor(pen, pen.lineHeight + kRuleGap);
            // Unlike `build`, values are loaded for every row, before `OnBeforeRecord`.
            LoadFieldValues();
            if (OnBeforeRecord)
                OnBeforeRecord(*this);
            // Each record is one row on the canvas, whatever `LinesPerRecord` and the columns'
            // `LineNo` say.
            drawRow(pen, [&](TReportColumn &column, int &x) { placeText(column, x, column.GetCanvasText()); });
            if (OnAfterRecord)
                OnAfterRecord(*this);
            AccumulateSummaries();
            DataSet->next();
        }
    }
    if (HasSummaries()) {
        // Space is reserved for the rule gap, the summary row and the gap after it, so the summary
        // is never split from its rule.
        breakPageFor(pen, kRuleGap + pen.lineHeight + kRuleGap);
        canvas.drawRule(pen.left, pen.right, pen.y, 4, false);
        pen.y += kRuleGap;
        int index = 0;
        drawRow(pen, [&](TReportColumn &column, int &x) {
            // `index` counts columns from 0, matching the index `GetSummaryLine` passes in the
            // text output.
            placeText(column, x, column.SummaryKind == kSummaryNone ? QString() : column.GetCanvasSummaryText(index));
            ++index;
        });
        pen.y += kRuleGap;
    }
    // The closing rule is always drawn. When there is a footer, room for its first line is
    // reserved with the rule. Trailer lines appear only in the text output.
    breakPageFor(pen, 2 * kRuleGap + (Footer.isEmpty() ? 0 : pen.lineHeight));
    canvas.drawRule(pen.left, pen.right, pen.y, 8, false);
    pen.y += 2 * kRuleGap;
    for (const QString &line : Footer) {
        // Each footer line may start a new page on its own.
        breakPageFor(pen, pen.lineHeight);
        canvas.drawText(pen.left, pen.y, ExpandReportMacros(line));
        pen.y += pen.lineHeight;
    }
}

} // namespace wx::core
