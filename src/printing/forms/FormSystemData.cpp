/*
 * Builds the system text after the prefix: the page number from the layout context, or the print
 * time's date and time through the shared short-date and long-time formats.
 */
#include "src/printing/forms/FormSystemData.h"

#include "lib/base/DateTimeFormat.h"

namespace wx::printing {

QString FormSystemData::text(const FormContext &context) const
{
    switch (data) {
    case Data::PageNumber:
        return prefix + QString::number(context.page);
    case Data::Date:
        return prefix + formatShortDate(context.printTime.date());
    case Data::Time:
        return prefix + formatLongTime(context.printTime.time());
    case Data::DateTime:
        // The date and the time are joined by a single space.
        return prefix + formatShortDate(context.printTime.date()) + u' ' + formatLongTime(context.printTime.time());
    }
    // Reached only for a value outside the four listed ones.
    return prefix;
}

} // namespace wx::printing
