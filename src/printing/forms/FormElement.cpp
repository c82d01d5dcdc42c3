/*
 * Turns the element's box from millimetres inside the band into a pixel rectangle offset by the
 * band's origin.
 */
#include "src/printing/forms/FormElement.h"

namespace wx::printing {

QRectF FormElement::boxRect(const FormContext &context, QPointF origin) const
{
    return QRectF(origin.x() + context.pixels(box.left), origin.y() + context.pixels(box.top), context.pixels(box.width),
                  context.pixels(box.height));
}

} // namespace wx::printing
