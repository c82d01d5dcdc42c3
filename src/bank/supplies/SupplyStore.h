#pragma once
// Saving a currency supply (kind 5) or outflow (kind 6), each in one write
// transaction: the TRANSAKCJA_KLIENT header, the TRANSAKCJE line booked into
// the office's stock (N_WPLATA_DEWIZ / N_WYPLATA_DEWIZ) and into the desk's
// row (TRANSAKCJA_KASJERA, whatever setting 68 says: the engine's desk
// recalculation counts every active kind 5 and 6 line), the bank operation
// and the PLN payment. The balances are checked again inside the transaction,
// so two desks cannot both spend the same stock or account. A save on the
// working day that another desk has closed meanwhile (by opening a later day),
// one that moves the desk's stock or cash dated on a day the office did not
// work, and one that moves it on a day the desk's number was another drawer's
// (DeskHandedOver), are refused before anything is written.
//
// With cashier settlement on, an outflow leaves this desk's till and a supply
// paid "Gotówką z kasy" is paid from it: besides the office's stock or funds,
// neither may take the desk's row of the currency (PLN for the payment) below
// 0 on its day or on any later day the desk carried on from it
// (DeskHoldingGuard); a day the desk has no row of is a day it held nothing.
// Inside the save the desk's rows are read after the booking has locked them,
// so a second save from the same till conflicts and is told to try again, or
// sees the first one's booking.
//
// A supply whose currency stays on the bank account ("Pozostaw dewizy na
// koncie") never reaches the till: it is stored as a deposit onto the
// currency account with its payment, in one link group, and moves no stock.

#include "lib/base/SharedTypes.h"
#include "src/bank/supplies/SupplyChecks.h"

#include <optional>

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::bank {

struct SupplySaved {
    enum class Outcome { Saved, Refused, LockConflict };
    Outcome outcome = Outcome::Saved;
    std::optional<SupplyFailure> failure; // with Refused
    qint64 linkId = 0;                    // LINKID of the stored operation; 0 when none was written
};

struct OutflowQuote {
    Money balance; // the office's stock
    double averageRate = 0;
    std::optional<core::DeskHolding> desk; // with cashier settlement on

    // "Aktualny stan": what this outflow may take.
    Money shownBalance() const { return desk ? desk->held : balance; }
};

class SupplyStore {
public:
    SupplyStore(core::IDatabase &database, const core::TAppParams &params) : m_database(database), m_params(params) {}

    // The office's stock and average rate of the currency on the working date,
    // and with cashier settlement on what this desk may give of it from then on.
    OutflowQuote Quote(const QString &currency);
    // What the supply's checks need, read now: with cashier settlement on also
    // the PLN this desk may pay out from the supply's day on.
    SupplyBalances Balances(const TWplataDewiz &input);

    SupplySaved SaveOutflow(const TWyplataDewiz &input);
    SupplySaved SaveSupply(const TWplataDewiz &input);

private:
    bool deskSettlement() const;

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
};

} // namespace wx::bank
