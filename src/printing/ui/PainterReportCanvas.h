#pragma once
// A tabular report drawn with a QPainter on a paged device: a printer (a CUPS
// queue or a PDF file) or a PDF writer.

#include "src/printing/ReportCanvas.h"
#include "src/printing/forms/ReportFont.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

namespace wx::core {

class PainterReportCanvas : public ReportCanvas {
public:
    // The device outlives the canvas; painting runs from beginDoc to endDoc.
    PainterReportCanvas(QPagedPaintDevice *device, const QFont &font);

    void beginDoc(const QString &title) override;
    void newPage() override;
    void endDoc() override;
    int pageNumber() const override { return m_page; }
    int pageWidth() const override;
    int pageHeight() const override;
    int dpiX() const override;
    int dpiY() const override;
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;
    void drawText(int x, int y, const QString &text) override;
    void drawRule(int x1, int x2, int y, int penWidth, bool dashed) override;

private:
    QPagedPaintDevice *m_device;
    QFont m_font;
    QPainter m_painter;
    int m_page = 0;
};

} // namespace wx::core
