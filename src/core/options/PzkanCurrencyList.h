#pragma once
// The PZ-KAN report's currency list (setting 10): codes separated by ";". The
// codes become element names of the report's XML, so only three letters A-Z
// that name a currency of the office other than PLN are taken.

#include <QString>
#include <QStringList>

namespace wx::core {

struct PzkanListCheck {
    // The list as stored ("EUR;USD"); empty when refused.
    QString list;
    // Why the list is refused; empty when it is taken.
    QString problem;
};

// `officeCurrencies` are the codes of the currency register.
PzkanListCheck CheckPzkanCurrencyList(const QString &chosen, const QStringList &officeCurrencies);

} // namespace wx::core
