#pragma once
// What the supply, outflow and history windows take from the program besides
// the cash windows' context: the report launchers they print through, the
// customer chooser and, with a fiscal printer, its confirmation print.

#include "src/trading/customers/CustomerChoice.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>

namespace wx::core {
class IDatabase;
}

namespace wx::bank {

struct SupplyWindowHooks {
    // The currency movement document of a link number (PrintCurrencyMovement).
    std::function<void(bool preview, qint64 linkId)> printMovement;
    // The supply register of one day (PrintSupplyRegister).
    std::function<void(const QDate &day)> printRegister;
    // The customer chooser, limited to banks when asked; nothing when cancelled.
    std::function<std::optional<trading::CustomerChoice>(bool banksOnly)> chooseCustomer;
    // A non-fiscal confirmation of the link on the fiscal printer, recorded in
    // the fiscal log unless it is a copy; empty without a fiscal printer. True
    // when it printed or the cashier has been told already why it may not have;
    // false: the window tells the failure.
    std::function<bool(qint64 linkId, bool copy)> printFiscalConfirmation;
    // The foreign currencies valid on a date (the storage's list); the
    // currency register's foreign codes when empty.
    std::function<QStringList(const QDate &date)> listCurrencies;
    // HidePriceOn56: the outflow window shows no average rate nor value.
    bool hidePrices = false;
    // The developer switch: the movement document is previewed.
    bool developerMode = false;
};

// Where a supply or outflow whose document did not print is printed again.
inline QString ReprintMovementText()
{
    return QStringLiteral("Wydrukuj je ponownie przyciskiem \"Duplikat\" w historii zasileń i odprowadzeń.");
}

// The combo's choices: an empty line, then the foreign currencies valid on the date.
QStringList SupplyCurrencies(const SupplyWindowHooks &hooks, core::IDatabase &database, const QDate &date);

} // namespace wx::bank
