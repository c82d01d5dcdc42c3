#pragma once
// One element of a band: a label, a data field, a memo, rich text, system data
// or a line. Each is laid out every time its band prints.

#include "src/printing/forms/FormContext.h"
#include "src/printing/forms/LaidOutForm.h"

#include <QPointF>

namespace wx::printing {

class FormElement {
public:
    virtual ~FormElement() = default;

    FormBox box; // millimetres inside the band

    // Appends the element's drawings, the band's top-left corner being at
    // `origin` (pixels); returns the lowest pixel the element reaches, so that
    // a band grows with a memo or rich text longer than its box.
    virtual qreal layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const = 0;

protected:
    QRectF boxRect(const FormContext &context, QPointF origin) const;
};

} // namespace wx::printing
