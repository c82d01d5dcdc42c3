/*
 * Holds one TPzkanCurrencyData per listed code, plus a trailing PLN entry, and maps any code to
 * its entry.
 */
#include "src/reports/PZKANTypes.h"

namespace wx::reports {

TPzkanData::TPzkanData(const QStringList &currencies) : m_currencies(currencies)
{
    const auto entry = [](const QString &code, bool listed) {
        TPzkanCurrencyData item;
        item.Waluta = code;
        item.Listed = listed;
        return item;
    };
    for (const QString &code : currencies)
        m_items.append(entry(code, true));
    // PLN is always appended with Listed false, even when the list already holds it.
    m_items.append(entry(QStringLiteral("PLN"), false));
}

TPzkanCurrencyData &TPzkanData::FindCurrency(const QString &code)
{
    // Both possible keys have an entry, so the loop always finds a match.
    const QString key = m_currencies.contains(code) ? code : QStringLiteral("PLN");
    for (TPzkanCurrencyData &item : m_items)
        if (item.Waluta == key)
            return item;
    // This line is never reached, because the constructor always appends PLN.
    return m_items.last();
}

} // namespace wx::reports
