#pragma once
// An element printing text in its box: the base of labels, data fields and
// system data. A text of several lines (a customer's name and address) prints
// them one under the other, and the band grows with them, so that the next
// row never prints over them; with `wordWrap` a line wider than the box also
// breaks at its words.

#include "src/printing/forms/FormElement.h"

namespace wx::printing {

class FormTextElement : public FormElement {
public:
    FormFont font;
    FormAlign align = FormAlign::Left;
    // Lines wider than the box break at word boundaries (a free text column:
    // a customer, a description); off, a line may run past its box.
    bool wordWrap = false;

    qreal layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const override;

protected:
    virtual QString text(const FormContext &context) const = 0;
};

} // namespace wx::printing
