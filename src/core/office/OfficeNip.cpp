#include "src/core/office/OfficeNip.h"

#include "src/core/office/OfficeHeaderLines.h"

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
        // Whatever stands before the number ("PL", blanks, a colon) is passed over;
        // once a digit was taken only "-" may stand between digits.
        else if (c == QLatin1Char('-') || digits.isEmpty())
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
