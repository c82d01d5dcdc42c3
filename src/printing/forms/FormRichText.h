#pragma once
// Qt rich text (HTML) in the box's width; the band grows with its height.

#include "src/printing/forms/FormElement.h"

#include <functional>

namespace wx::printing {

class FormRichText : public FormElement {
public:
    QString html;
    std::function<QString()> onHtml; // when set, replaces the text
    FormFont font;                   // for text the markup sets no font for

    qreal layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const override;
};

} // namespace wx::printing
