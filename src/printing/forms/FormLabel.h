#pragma once
// Static text, or text a handler computes each time the label prints (the
// print time, the user, running sums).

#include "src/printing/forms/FormTextElement.h"

#include <functional>

namespace wx::printing {

class FormLabel : public FormTextElement {
public:
    QString caption;
    std::function<QString()> onText; // when set, replaces the caption

protected:
    QString text(const FormContext &context) const override;
};

} // namespace wx::printing
