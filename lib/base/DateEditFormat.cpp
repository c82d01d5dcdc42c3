/*
 * Rewrites the regional short date format letter by letter: m in either case becomes M, d and y
 * become lower case, "/" becomes the date separator, and other characters pass unchanged.
 */
#include "lib/base/DateEditFormat.h"

namespace wx {

QString dateEditFormat(const RegionalSettings &settings)
{
    QString format;
    for (const QChar c : settings.shortDateFormat) {
        switch (c.toLower().unicode()) {
        case 'm':
            format += QLatin1Char('M');
            break;
        case 'd':
            format += QLatin1Char('d');
            break;
        case 'y':
            format += QLatin1Char('y');
            break;
        case '/':
            format += settings.dateSeparator;
            break;
        default:
            format += c;
        }
    }
    return format;
}

} // namespace wx
