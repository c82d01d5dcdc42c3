/*
 * The report only carries given lines and settings. The setters store values, and Job copies them
 * into a TextPrintJob stamped with the printer code page current at that moment. Print and Preview
 * pass that job to whichever text print output is installed when they are called.
 */
#include "src/printing/TextLinesReport.h"

#include "lib/base/PolishLetters.h"
#include "src/printing/RequirePrinter.h"

#include <stdexcept>

namespace wx::core {

void TextLinesReport::SetPrinterName(const QString &name)
{
    m_printerName = RequirePrinter(name);
}

void TextLinesReport::SetParams(const QVariant &params)
{
    Q_UNUSED(params);
    throw std::invalid_argument("TTextLinesReport - niepoprawne parametry");
}

void TextLinesReport::Print()
{
    textPrintOutput().Print(Job());
}

void TextLinesReport::Preview()
{
    textPrintOutput().Preview(Job());
}

TextPrintJob TextLinesReport::Job() const
{
    TextPrintJob job;
    job.printerName = m_printerName;
    job.title = m_title;
    job.lines = m_lines;
    job.textMode = m_textMode;
    job.noFeed = m_noFeed;
    job.feedLines = m_feedLines;
    job.reverseFeed = m_reverseFeed;
    job.codePage = currentPrinterCodePage();
    return job;
}

} // namespace wx::core
