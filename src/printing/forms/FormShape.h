#pragma once
// A line along the top or the left edge of the box, or a frame around it.

#include "src/printing/forms/FormElement.h"

namespace wx::printing {

class FormShape : public FormElement {
public:
    enum class Shape { HorizontalLine, VerticalLine, Frame };
    Shape shape = Shape::HorizontalLine;
    qreal penWidth = 0.2; // millimetres

    qreal layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const override;
};

// A line of `penWidth` pixels.
FormDrawing lineDrawing(QLineF line, qreal penWidth);

} // namespace wx::printing
