/*
 * Supplies the hint text for the automatic new day option, with Windows line breaks between its
 * lines.
 */
#include "src/core/options/ui/SettingsHints.h"

namespace wx::core {

QString AutoCreateDayHint()
{
    return QStringLiteral(
        "Automatycznie otwiera nowy dzień gdy data systemowa\r\njest większa od ostatniego dnia roboczego.\r\n\r\n"
        "Uwaga:\r\nDni nie będą tworzone automatycznie w niedziele oraz\r\ngdy wexlor miał dłuższą przerwę niż jeden "
        "dzień.");
}

} // namespace wx::core
