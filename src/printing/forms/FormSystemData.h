#pragma once
// What the print itself knows: the page number, the date and time of the
// print, after an optional fixed text.

#include "src/printing/forms/FormTextElement.h"

namespace wx::printing {

class FormSystemData : public FormTextElement {
public:
    enum class Data { PageNumber, Date, Time, DateTime };
    Data data = Data::PageNumber;
    QString prefix;

protected:
    QString text(const FormContext &context) const override;
};

} // namespace wx::printing
