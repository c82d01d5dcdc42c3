#pragma once
// The PZ-KAN figures of a period: per reported currency the quantities and PLN
// values bought and sold with customers and with banks, and one more entry,
// "PLN", that gathers every currency outside the list.

#include "lib/base/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wx::reports {

struct TPzkanCurrencyData {
    QString Waluta;
    bool Listed = false;
    Money Zak, ZakW;   // bought from customers: quantity, PLN value
    Money Spr, SprW;   // sold to customers
    Money ZakB, ZakWB; // bought from banks
    Money SprB, SprWB; // sold to banks
};

class TPzkanData {
public:
    // One entry per code of the list in its order, then "PLN".
    explicit TPzkanData(const QStringList &currencies);

    const QStringList &Currencies() const { return m_currencies; }
    // The entry of the code; a code outside the list is "PLN"'s. With "PLN" in
    // the list itself the first entry of that code answers.
    TPzkanCurrencyData &FindCurrency(const QString &code);
    int Count() const { return int(m_items.size()); }
    const TPzkanCurrencyData &Items(int index) const { return m_items.at(index); }

private:
    QStringList m_currencies;
    QList<TPzkanCurrencyData> m_items;
};

} // namespace wx::reports
