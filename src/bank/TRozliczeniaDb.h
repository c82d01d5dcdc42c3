#pragma once
// Settlements of outflows (ROZLICZENIA): one part of the PLN that a bank pays
// for currency sent out to it, with the KP of its cash part and the bank
// operations of its to-account part and of currency taken from a currency
// account, tied in one link group. An update brings the group's documents
// and operations to the new amounts in the same transaction, so nothing counts
// twice.
//
// With cashier settlement on, a correction that lowers the settlement's KP,
// or switches it off ("Tylko rozliczenie"), takes that cash out of the desk's
// till again: refused when it would take the desk's PLN row of the KP's day,
// or of a later day carried on from it, below 0 (DeskHoldingGuard).
//
// A save locks the outflow's row and reads what is settled of it again in its
// own transaction, so two desks settling one outflow at once never settle more
// than it holds: the later one waits for nothing, meets the lock and is told
// to try again, and then sees the first one's settlement. A settlement dated
// on the working day that another desk has closed meanwhile is refused. A
// refusal or another desk's work leaves everything as it was; other failures
// are raised.

#include "lib/base/SharedTypes.h"
#include "src/bank/SettlementChecks.h"
#include "src/bank/SettlementRemains.h"
#include "platform/db/RowSet.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class DeskHoldingGuard;
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::bank {

// "Wymiana 1,000.00 USD x 4.0123 = 4,012.30": always dot decimals, comma thousands.
QString FormatExchangeText(const RozliczenieSettlement &settlement);

struct SettlementDeleted {
    bool deleted = false;           // false: refused, or another desk's lock kept it
    std::optional<QString> refusal; // why it was refused, nothing deleted
    SettlementRemains remains;      // what stays booked of it
};

struct SettlementSaved {
    enum class Outcome { Saved, Refused, AnotherDesk };
    Outcome outcome = Outcome::Saved;
    std::optional<SettlementFailure> failure; // with Refused

    bool saved() const { return outcome == Outcome::Saved; }
};

class TRozliczeniaDb {
public:
    TRozliczeniaDb(core::IDatabase &database, const core::TAppParams &params) : m_database(database), m_params(params)
    {
    }

    Money GetSettledQuantity(std::int64_t transactionId);
    // The settlement's link group; -1 when none.
    std::int64_t GetLinkGroupId(std::int64_t settlementId);
    // The settlement with the outflow it settles and the split its link group
    // stores: the valid cash documents' amount, the deposit onto the PLN
    // account, the currency account it took from; only-settlement when it
    // moves no money.
    bool LoadSettlement(std::int64_t id, TRozliczenieTransData &data);
    // The group's cash documents: SOURCE, ID, RODZAJ, DATA, OPIS, WALUTA, ILOSC, CENA1, WARTOSC.
    db::RowSet LoadLinkedCash(std::int64_t groupId);

    // Writes a new settlement (its id written back into the record).
    [[nodiscard]] SettlementSaved Insert(TRozliczenieTransData &data);
    // Rewrites a stored settlement and its linked documents and operations.
    [[nodiscard]] SettlementSaved Update(const TRozliczenieTransData &data);
    // Deletes the settlement's row and its own link row: its cash document,
    // bank operations and the links between them stay, and are told; the
    // group stays tied to the outflow. A settlement dated on the working day
    // another desk has closed is refused, as its save would be; another desk
    // holding the rows for a moment makes it run again at once.
    [[nodiscard]] SettlementDeleted Delete(std::int64_t settlementId);
    // The KPs and bank operations that deleted settlements of the outflow left
    // booked (also of settlements deleted before the group was tied to the
    // outflow, found by their operations' TRID).
    SettlementRemains LeftByDeletedSettlements(std::int64_t transactionId);

private:
    void loadSplit(db::Transaction &transaction, TRozliczenieTransData &data);
    void addRemainsOf(db::Transaction &transaction, std::int64_t group, SettlementRemains &remains);
    // One try of each, in a write transaction of its own.
    SettlementSaved insertOnce(TRozliczenieTransData &data);
    SettlementSaved updateOnce(const TRozliczenieTransData &data, core::DeskHoldingGuard &till);
    template <typename Save>
    SettlementSaved save(const QString &context, const RozliczenieSettlement &part, Save once);
    // Holds the desks the save moves: this desk and those of the KPs of the
    // stored settlement `settlementId` (0 for a new one). Refuses a settlement
    // or a KP of it dated on the working day once another desk has closed that
    // day by opening a later one.
    std::optional<SettlementFailure> refuseOnClosedWorkDay(db::Transaction &transaction,
                                                           const RozliczenieSettlement &part,
                                                           std::int64_t settlementId);
    SettlementDeleted deleteOnce(std::int64_t settlementId);
    // Locks the outflow's row and refuses a quantity beyond what is left of it
    // besides the settlement `settlementId` (0 for a new one).
    std::optional<SettlementFailure> lockOutflow(db::Transaction &transaction, const RozliczenieSettlement &part,
                                                 std::int64_t settlementId);
    void writeMoney(db::Transaction &transaction, std::int64_t group, const TRozliczenieTransData &data);
    void writeBankOperations(db::Transaction &transaction, std::int64_t group, const TRozliczenieTransData &data);
    // Rebuilds the accounts; refuses a currency account left below zero.
    std::optional<SettlementFailure> recalculate(db::Transaction &transaction, const std::set<int> &accounts,
                                                 const RozliczenieSettlement &part);

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
};

} // namespace wx::bank
