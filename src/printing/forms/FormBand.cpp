/*
 * layOut lets each element lay itself out from `origin`, grows the band to the lowest element
 * bottom, then draws this print's frame lines around the resulting rectangle.
 */
#include "src/printing/forms/FormBand.h"

#include "src/printing/forms/FormShape.h"

namespace wx::printing {

FormBand::FormBand(BandKind kind, qreal height, QString groupField)
    : height(height), m_kind(kind), m_groupField(std::move(groupField))
{
}

qreal FormBand::layOut(const FormContext &context, const BandPrint &print, QPointF origin, qreal width,
                       QList<FormDrawing> &out) const
{
    // The band is at least its own height: a band of 40 px with an element ending 55 px below the
    // origin comes out 55 px tall.
    qreal bottom = origin.y() + context.pixels(height);
    for (const auto &element : m_elements)
        bottom = std::max(bottom, element->layOut(context, origin, out));
    const QRectF band(origin, QPointF(origin.x() + width, bottom));
    // Frame flags are read from `print`, not the band's own frame, so a before-print handler's
    // change applies to this print.
    const qreal pen = context.pixels(print.frame.penWidth);
    if (print.frame.top)
        out.append(lineDrawing(QLineF(band.topLeft(), band.topRight()), pen));
    if (print.frame.bottom)
        out.append(lineDrawing(QLineF(band.bottomLeft(), band.bottomRight()), pen));
    if (print.frame.left)
        out.append(lineDrawing(QLineF(band.topLeft(), band.bottomLeft()), pen));
    if (print.frame.right)
        out.append(lineDrawing(QLineF(band.topRight(), band.bottomRight()), pen));
    return band.height();
}

} // namespace wx::printing
