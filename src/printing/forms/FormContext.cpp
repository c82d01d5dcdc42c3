/*
 * Resolves an element's font against the form's default and binds it to the device, so its metrics
 * match where it prints.
 */
#include "src/printing/forms/FormContext.h"

#include "src/printing/forms/ReportFont.h"

namespace wx::printing {

QFont FormContext::font(const FormFont &font) const
{
    QFont resolved = defaultFont;
    if (!font.family.isEmpty())
        resolved = core::reportFont(font.family, defaultFont.pointSizeF());
    // A size of 0 or below keeps the size the default or the family lookup gave.
    if (font.pointSize > 0)
        resolved.setPointSizeF(font.pointSize);
    resolved.setBold(font.bold);
    resolved.setItalic(font.italic);
    return QFont(resolved, device);
}

} // namespace wx::printing
