#include "src/core/OfficeNip.h"

#include "src/core/TOfficeIdentification.h"

namespace wx::core {

QString ExtractNipDigits(const QString &text)
{
    const QString upper = text.toUpper();
    const qsizetype nip = upper.indexOf(QStringLiteral("NIP"));
    if (nip < 0)
        return {};
    QString digits;
    for (const QChar c : QStringView(upper).mid(nip + 3)) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('-'))
            continue;
        else if (digits.isEmpty() && (c == QLatin1Char(' ') || c == QLatin1Char(':')))
            continue;
        else
            break;
    }
    return digits;
}

QString GetOfficeNip()
{
    return OfficeIdentification().Nip();
}

} // namespace wx::core
