#pragma once
// The page a tabular report draws on: a printer, a preview or a recording in
// tests. Sizes and positions are in the device's pixels.

#include <QString>

namespace wx::core {

class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;
    virtual void beginDoc(const QString &title) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    // 1-based number of the page being drawn.
    virtual int pageNumber() const = 0;
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight(const QString &text) const = 0;
    // `y` is the top of the text.
    virtual void drawText(int x, int y, const QString &text) = 0;
    virtual void drawRule(int x1, int x2, int y, int penWidth, bool dashed) = 0;
    // After endDoc: hands the drawn document to its printer, which may refuse
    // it (RawPrintError). A canvas that draws straight onto its device has
    // nothing left to do.
    virtual void finishPrint() {}
};

} // namespace wx::core
