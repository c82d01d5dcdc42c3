/*
 * Stands in for a printer page in report tests. Each override appends one line of text to drawn,
 * so a test can compare the whole drawing as a list of strings. The page number, the page height
 * and the text bottoms are public so that tests can set or read them.
 */
#pragma once
// A page of 254 dpi (100 pixels to the centimetre) in a font of 10 × 10 pixels a
// character; it writes down what is drawn, one line each.

#include "src/printing/ReportCanvas.h"

#include <QList>
#include <QStringList>

class RecordingCanvas : public wx::core::ReportCanvas {
public:
    // Default page height in pixels (1.6 cm at 254 dpi). Tests may change height, which is what
    // pageHeight() returns.
    static constexpr int kHeight = 160;
    QStringList drawn;
    int page = 0;
    int height = kHeight;
    QList<int> textBottoms;

    // Starting a document resets the page count to 1, and each newPage() adds one.
    void beginDoc(const QString &title) override { drawn << QStringLiteral("begin \"%1\"").arg(title), page = 1; }
    void newPage() override { drawn << QStringLiteral("new page"), ++page; }
    void endDoc() override { drawn << QStringLiteral("end"); }
    int pageNumber() const override { return page; }
    int pageWidth() const override { return 1000; }
    int pageHeight() const override { return height; }
    int dpiX() const override { return 254; }
    int dpiY() const override { return 254; }
    int textWidth(const QString &text) const override { return 10 * int(text.size()); }
    int textHeight(const QString &) const override { return 10; }
    void drawText(int x, int y, const QString &text) override
    {
        drawn << QStringLiteral("text %1,%2 %3").arg(x).arg(y).arg(text);
        // Records where each drawn line ends, 15 pixels below its y: text at y 40 ends at 55, a
        // little past the 10-pixel text height.
        textBottoms << y + 15;
    }
    void drawRule(int x1, int x2, int y, int penWidth, bool dashed) override
    {
        drawn << QStringLiteral("rule %1-%2,%3 width %4%5").arg(x1).arg(x2).arg(y).arg(penWidth).arg(dashed ? " dashed" : "");
    }
};
