/*
 * Prints one field of the current row, from the element's own rows or else the form's, through the
 * field's format.
 */
#include "src/printing/forms/FormDataField.h"

#include "src/printing/ReportRows.h"
#include "src/printing/forms/FieldText.h"

namespace wx::printing {

QString FormDataField::text(const FormContext &context) const
{
    core::ReportRows *source = rows ? rows : context.rows;
    // No rows, rows past their end, or a field the rows lack all print an empty text.
    if (!source || source->atEnd() || !source->hasField(field))
        return {};
    return fieldText(source->value(field), format);
}

} // namespace wx::printing
