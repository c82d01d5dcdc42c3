#pragma once
// An element printing one line of text in its box: the base of labels, data
// fields and system data.

#include "src/printing/forms/FormElement.h"

namespace wx::printing {

class FormTextElement : public FormElement {
public:
    FormFont font;
    FormAlign align = FormAlign::Left;

    qreal layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const override;

protected:
    virtual QString text(const FormContext &context) const = 0;
};

} // namespace wx::printing
