/*
 * Checks the typed PZ-KAN list code by code and builds the form that is stored.
 */
#include "src/core/options/PzkanCurrencyList.h"

#include <QRegularExpression>

namespace wx::core {

PzkanListCheck CheckPzkanCurrencyList(const QString &chosen, const QStringList &officeCurrencies)
{
    static const QRegularExpression kCode(QStringLiteral("^[A-Z]{3}$"));
    QStringList codes;
    // Empty parts are skipped, and the first bad code refuses the whole list. Repeats are kept
    // once, in first order, so "EUR; USD;;EUR" is stored as "EUR;USD", and an empty entry stores
    // an empty list.
    for (const QString &part : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString code = part.trimmed();
        if (!kCode.match(code).hasMatch() || code == QStringLiteral("PLN") || !officeCurrencies.contains(code))
            return {{}, QStringLiteral("Waluta \"%1\" nie może być na liście PZKAN: podaj trzyliterowe kody walut "
                                       "kantoru innych niż PLN.")
                            .arg(code)};
        if (!codes.contains(code))
            codes << code;
    }
    return {codes.join(QLatin1Char(';')), {}};
}

} // namespace wx::core
