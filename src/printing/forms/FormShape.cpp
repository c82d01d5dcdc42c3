/*
 * Turns a shape element into line drawings along its pixel box, with the pen width converted from
 * millimetres.
 */
#include "src/printing/forms/FormShape.h"

namespace wx::printing {

FormDrawing lineDrawing(QLineF line, qreal penWidth)
{
    FormDrawing drawing;
    drawing.kind = FormDrawing::Kind::Line;
    drawing.line = line;
    drawing.penWidth = penWidth;
    return drawing;
}

qreal FormShape::layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const
{
    const QRectF box = boxRect(context, origin);
    // For example, 0.2 mm at 300 dpi gives about 2.36 px.
    const qreal pen = context.pixels(penWidth);
    switch (shape) {
    case Shape::HorizontalLine:
        // Only the top edge is drawn; the box height still sets the returned bottom.
        out.append(lineDrawing(QLineF(box.topLeft(), box.topRight()), pen));
        break;
    case Shape::VerticalLine:
        out.append(lineDrawing(QLineF(box.topLeft(), box.bottomLeft()), pen));
        break;
    // Four separate lines, clockwise from the top-left corner.
    case Shape::Frame:
        out.append(lineDrawing(QLineF(box.topLeft(), box.topRight()), pen));
        out.append(lineDrawing(QLineF(box.topRight(), box.bottomRight()), pen));
        out.append(lineDrawing(QLineF(box.bottomRight(), box.bottomLeft()), pen));
        out.append(lineDrawing(QLineF(box.bottomLeft(), box.topLeft()), pen));
        break;
    }
    // A shape never makes its band grow past the box's bottom.
    return box.bottom();
}

} // namespace wx::printing
