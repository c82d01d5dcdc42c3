/*
 * A label prints its handler's result when one is set, otherwise its fixed caption.
 */
#include "src/printing/forms/FormLabel.h"

namespace wx::printing {

QString FormLabel::text(const FormContext &) const
{
    return onText ? onText() : caption;
}

} // namespace wx::printing
