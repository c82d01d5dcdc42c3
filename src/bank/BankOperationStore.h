#pragma once
// Saving an operation entered in the operations list and deleting one, each in
// one write transaction. A save writes the operation with what pays for it (the
// KW of office cash, the withdrawal from the paying account, or an exchange's
// KP and PLN deposit) in one link group and refuses what would overdraw: an
// account below zero after a withdrawal or exchange, a paying account below
// zero, the office's cash below zero on any day from the operation's day, and
// with cashier settlement on this desk's cash below zero on the operation's
// day or a later day carried on from it (DeskHoldingGuard). An
// operation dated on the working day that another desk has closed meanwhile,
// or one paid from or into the desk's cash on a day its number was another
// drawer's (DeskHandedOver), is refused before anything is written. A delete removes the operation alone
// and recalculates its account: the cash documents and operations written
// with it, and its links, stay.

#include "lib/base/SharedTypes.h"
#include "src/core/sql/NumberClash.h"

#include <QString>

#include <optional>

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::bank {

inline const QString kAccountOverdrawn = QStringLiteral("Brak wystarczających środków na koncie.");
inline const QString kPayingAccountOverdrawn = QStringLiteral("Brak wystarczających środków na koncie rozliczenia.");
inline const QString kNotEnoughOfficeCash = QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie.");
inline const QString kNegativeCashPart = QStringLiteral("Wpłata gotówki nie może być ujemna ani większa od wartości wymiany.");
// An operation written by a currency supply or outflow goes with it, through
// the history's cancel and delete; "%1" is the operation's number.
inline const QString kBelongsToSupply = QStringLiteral(
    "Ta operacja należy do zasilenia lub odprowadzenia dewiz nr %1: anuluj i usuń ją w historii zasileń i odprowadzeń.");
inline const QString kOperationLockConflict = core::kSaveMetAnotherDesk;

struct OperationResult {
    bool saved = false;
    QString message; // why not, when not saved
};

class BankOperationStore {
public:
    BankOperationStore(core::IDatabase &database, const core::TAppParams &params)
        : m_database(database), m_params(params)
    {
    }

    // The operation's id is written back on success.
    OperationResult Save(TOperacjaBankowa &operation);
    // Deletes the operation alone; refused when its account would go below
    // zero, and for one written by a currency supply or outflow (it goes with
    // that operation's cancel and delete).
    OperationResult Delete(std::int64_t operationId);

private:
    // One try in a write transaction of its own; rolled back unless saved.
    OperationResult saveOnce(TOperacjaBankowa &operation);

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
};

} // namespace wx::bank
