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
// one paid from or into the desk's cash dated on a day the office did not
// work, and one paid from or into the desk's cash on a day its number was
// another drawer's (DeskHandedOver), are refused before anything is written.
//
// A delete of an operation whose cash document is booked, or which has other
// operations in its link group (an exchange's deposit onto the PLN account, the
// withdrawal from the account that paid a deposit), takes the rest of the
// group with it in the same transaction: the two halves are never apart.
// Taking a KP out of its desk again is held to what the desk holds, as the KP's
// withdrawal is. The operations and documents of a settlement of an outflow go
// only with that settlement, so while it stands such an operation is refused;
// those a deleted settlement left go one by one. An operation alone in its
// group goes alone, and its member rows with it. A delete holds the desks it
// moves and is refused on the working day another desk has closed, as a save
// is; the accounts touched are recalculated and none may go below zero.

#include "lib/base/SharedTypes.h"
#include "src/core/sql/NumberClash.h"

#include <QString>
#include <QStringList>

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
// "%1" the settlement's number, "%2" the outflow's "desk-number", "%3" its day,
// "%4" the cash document.
inline const QString kOperationOfSettlement = QStringLiteral(
    "Operacja należy do rozliczenia nr %1 wypłaty dewiz %2 z dnia %3 razem z dokumentem %4 - popraw lub usuń "
    "najpierw to rozliczenie w historii zasileń i odprowadzeń.");
// The same for a settlement without a booked cash document: "%1" to "%3" as above.
inline const QString kOperationOfSettlementWithoutDocument = QStringLiteral(
    "Operacja należy do rozliczenia nr %1 wypłaty dewiz %2 z dnia %3 - popraw lub usuń najpierw to rozliczenie w "
    "historii zasileń i odprowadzeń.");
// Another operation deleted with the one chosen: "%1" its number, "%2" its account.
inline const QString kOperationLabel = QStringLiteral("operacja nr %1 na koncie %2");

// Paid from or into this desk's cash: a deposit paid "Gotówka z wexloru" or an
// exchange with a cash part. Dated only on a working day.
bool MovesDeskCash(const TOperacjaBankowa &operation);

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
    // Deletes the operation, with the rest of its group when it has a booked
    // cash document or another operation in it; refused when an account would
    // go below zero, when a desk does not hold a KP taken back, on a closed
    // working day, for one written by a currency supply or outflow (it goes
    // with that operation's cancel and delete) and for one of a settlement
    // that stands.
    OperationResult Delete(std::int64_t operationId);
    // What the delete takes with the operation: the booked cash documents and
    // the group's other operations, named for the cashier; empty when it goes
    // alone.
    QStringList DeletedWith(std::int64_t operationId);

private:
    // One try in a write transaction of its own; rolled back unless saved.
    OperationResult saveOnce(TOperacjaBankowa &operation);
    OperationResult deleteOnce(std::int64_t operationId);

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
};

} // namespace wx::bank
