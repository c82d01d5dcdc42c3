/*
 * Gathers the report's printer, title, lines, mode and feed settings into a TextPrintJob and hands
 * it to textPrintOutput, which prints or previews it.
 */
#include "src/printing/TTextLinesReport.h"

#include "lib/base/PolishLetters.h"
#include "src/printing/RequirePrinter.h"

#include <stdexcept>

namespace wx::core {

void TTextLinesReport::SetPrinterName(const QString &name)
{
    // Checked with RequirePrinter whatever the text mode.
    m_printerName = RequirePrinter(name);
}

void TTextLinesReport::SetParams(const QVariant &params)
{
    Q_UNUSED(params);
    throw std::invalid_argument("TTextLinesReport - niepoprawne parametry");
}

void TTextLinesReport::Print()
{
    textPrintOutput().Print(Job());
}

void TTextLinesReport::Preview()
{
    textPrintOutput().Preview(Job());
}

TextPrintJob TTextLinesReport::Job() const
{
    TextPrintJob job;
    job.printerName = m_printerName;
    job.title = m_title;
    job.lines = m_lines;
    job.textMode = m_textMode;
    job.noFeed = m_noFeed;
    job.feedLines = m_feedLines;
    job.reverseFeed = m_reverseFeed;
    // The code page is read at each Print or Preview, not when the report is set up.
    job.codePage = currentPrinterCodePage();
    return job;
}

} // namespace wx::core
