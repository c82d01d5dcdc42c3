#pragma once
// A field of a data source, printed with an optional number or date format
// (see FieldText.h).

#include "src/printing/forms/FormTextElement.h"

namespace wx::core {
class ReportRows;
}

namespace wx::printing {

class FormDataField : public FormTextElement {
public:
    QString field;
    QString format;
    core::ReportRows *rows = nullptr; // not owned; none: the form's data

protected:
    QString text(const FormContext &context) const override;
};

} // namespace wx::printing
