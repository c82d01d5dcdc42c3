#include "src/printing/forms/FormTextElement.h"

#include "lib/base/StrUtils.h"
#include "src/printing/forms/FormMemo.h"

#include <QFontMetricsF>

namespace wx::printing {

qreal FormTextElement::layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const
{
    FormDrawing drawing;
    drawing.font = context.font(font);
    drawing.align = align;
    const QRectF box = boxRect(context, origin);
    const QFontMetricsF metrics(drawing.font, context.device);
    QStringList lines;
    for (const QString &line : SplitAtLineBreaks(text(context)))
        lines << (wordWrap ? wrapText(line, drawing.font, box.width(), context.device) : QStringList{line});
    // A box lower than its font still shows the whole line; each further line
    // comes a line lower and takes the band down with it.
    qreal bottom = box.top() + std::max(box.height(), metrics.height());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal top = box.top() + qreal(i) * metrics.lineSpacing();
        drawing.text = lines.at(i);
        drawing.rect = QRectF(box.left(), top, box.width(), i == 0 ? bottom - box.top() : metrics.height());
        if (!drawing.text.isEmpty())
            out.append(drawing);
        bottom = std::max(bottom, drawing.rect.bottom());
    }
    return bottom;
}

} // namespace wx::printing
