/*
 * Adapts the ReportCanvas calls to a QPainter on a paged device. beginDoc names the document,
 * opens the painter and resets the page count; drawing lands on the current page; newPage moves
 * on; endDoc closes the painter. Sizes, resolutions and text metrics are in the device's own
 * units, measured with the font bound to that device.
 */
#include "PainterReportCanvas.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

namespace wx::core {

// Binding the font to the device makes its metrics match the device's resolution, not the
// screen's.
PainterReportCanvas::PainterReportCanvas(QPagedPaintDevice *device, const QFont &font)
    : m_device(device), m_font(font, device)
{
}

void PainterReportCanvas::beginDoc(const QString &title)
{
    if (auto *printer = dynamic_cast<QPrinter *>(m_device))
        printer->setDocName(title);
    else if (auto *writer = dynamic_cast<QPdfWriter *>(m_device))
        writer->setTitle(title);
    m_painter.begin(m_device);
    m_painter.setFont(m_font);
    m_page = 1;
}

void PainterReportCanvas::newPage()
{
    m_device->newPage();
    ++m_page;
}

void PainterReportCanvas::endDoc()
{
    m_painter.end();
}

int PainterReportCanvas::pageWidth() const
{
    return m_device->width();
}

int PainterReportCanvas::pageHeight() const
{
    return m_device->height();
}

int PainterReportCanvas::dpiX() const
{
    return m_device->logicalDpiX();
}

int PainterReportCanvas::dpiY() const
{
    return m_device->logicalDpiY();
}

int PainterReportCanvas::textWidth(const QString &text) const
{
    return QFontMetrics(m_font, m_device).horizontalAdvance(text);
}

int PainterReportCanvas::textHeight(const QString &) const
{
    return QFontMetrics(m_font, m_device).height();
}

void PainterReportCanvas::drawText(int x, int y, const QString &text)
{
    // Callers give the top of the text line, but QPainter draws at the baseline, so the font's
    // ascent is added. With ascent 40 and y 100, the text sits on baseline 140.
    m_painter.drawText(x, y + QFontMetrics(m_font, m_device).ascent(), text);
}

void PainterReportCanvas::drawRule(int x1, int x2, int y, int penWidth, bool dashed)
{
    m_painter.setPen(QPen(Qt::black, penWidth, dashed ? Qt::DashLine : Qt::SolidLine));
    m_painter.drawLine(x1, y, x2, y);
}

} // namespace wx::core
