/*
 * Wraps each memo line to the box width and adds one text drawing per wrapped line, going below
 * the box when the lines need more room.
 */
#include "src/printing/forms/FormMemo.h"

#include "lib/base/StrUtils.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace wx::printing {

QStringList wrapText(const QString &text, const QFont &font, qreal width, QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    // A word is broken only when it alone is wider than the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList wrapped;
    layout.beginLayout();
    // Each created line takes text from where the previous one ended; setLineWidth decides how
    // much it holds.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // trimmed() drops the spaces left at a break.
        wrapped << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // An empty text still takes one line, so empty memo lines keep their place.
    if (wrapped.isEmpty())
        wrapped << QString();
    return wrapped;
}

qreal FormMemo::layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const
{
    const QRectF box = boxRect(context, origin);
    FormDrawing drawing;
    drawing.font = context.font(font);
    drawing.align = align;
    const qreal lineHeight = QFontMetricsF(drawing.font, context.device).lineSpacing();
    qreal y = box.top();
    QStringList broken;
    for (const QString &text : onLines ? onLines() : lines)
        broken << SplitAtLineBreaks(text);
    for (const QString &text : broken) {
        for (const QString &line : wrapText(text, drawing.font, box.width(), context.device)) {
            drawing.text = line;
            drawing.rect = QRectF(box.left(), y, box.width(), lineHeight);
            // Empty lines add no drawing but still move y down one line.
            if (!line.isEmpty())
                out.append(drawing);
            y += lineHeight;
        }
    }
    // For example, a 20 px box at y 100 holding three 15 px lines returns 145, not 120.
    return std::max(box.bottom(), y);
}

} // namespace wx::printing
