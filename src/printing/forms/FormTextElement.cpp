#include "src/printing/forms/FormTextElement.h"

#include <QFontMetricsF>

namespace wx::printing {

qreal FormTextElement::layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const
{
    FormDrawing drawing;
    drawing.font = context.font(font);
    drawing.text = text(context);
    drawing.align = align;
    drawing.rect = boxRect(context, origin);
    // A box lower than its font still shows the whole line.
    drawing.rect.setHeight(std::max(drawing.rect.height(), QFontMetricsF(drawing.font, context.device).height()));
    if (!drawing.text.isEmpty())
        out.append(drawing);
    return drawing.rect.bottom();
}

} // namespace wx::printing
