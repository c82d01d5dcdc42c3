/*
 * Prints the shared tabular report onto a RecordingCanvas after adding two rows, one with a large
 * amount. The drawn text is compared against a golden file, and no text may end below the page
 * height. SetUp runs the base fixture first, then changes the printer and margins, fits the
 * columns and prints. Each test only reads what was recorded.
 */
#include "src/printing/ReportCanvas.h"

#include "RecordingCanvas.h"
#include "TabularReportFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

class TabularReportCanvas : public TabularReportText {
protected:
    RecordingCanvas canvas;

    void SetUp() override
    {
        TabularReportText::SetUp();
        // These two rows are appended to the three from the base SetUp, giving five records.
        rows.rows << QMap<QString, QVariant>{{"WALUTA", QStringLiteral("GBP")}, {"KWOTA", 5.0}}
                  << QMap<QString, QVariant>{{"WALUTA", QStringLiteral("NOK")}, {"KWOTA", 12345678.9}};
        report.Printer = &canvas;
        report.LeftMargin = 0.5;
        report.RightMargin = 0.5;
        // The columns are fitted after the margins change and before Print.
        FitColumnsToPage(report);
        report.Print(QStringLiteral("Obroty"));
    }
};

TEST_F(TabularReportCanvas, BreaksPagesBeforeRowsTheSummaryAndTheFooterAsTheGoldenFile)
{
    // The drawn lines are joined by newlines plus one trailing newline to match the golden file's
    // bytes.
    EXPECT_EQ((canvas.drawn.join(u'\n') + u'\n').toUtf8(), golden("tabular-report-canvas.txt"));
}

TEST_F(TabularReportCanvas, NothingIsDrawnBelowThePage)
{
    // textBottoms holds the bottom of each drawn text, and none may pass kHeight.
    for (int bottom : canvas.textBottoms)
        EXPECT_LE(bottom, RecordingCanvas::kHeight);
}

} // namespace
