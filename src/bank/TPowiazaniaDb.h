#pragma once
// Link groups (POWIAZANE, POWIAZANE_POZYCJE): the cash documents, bank
// operations and settlements written together. The group tells what belongs
// together: a settlement's correction rewrites its group's documents and
// operations, and a cash document of a group is not withdrawn on its own
// while the operation or settlement it belongs to stands. Deleting an
// operation with a booked cash document or another operation in its group
// takes the group's documents and operations and their member rows with it;
// one alone in its group goes with its member rows (BankOperationStore),
// which would otherwise tie the next operation given its number; deleting a
// settlement takes its member row with it, and the group is tied instead to
// the outflow the settlement settled (a TRANSAKCJE member), so that settling
// that outflow again can name what stays booked. The group's other members stay.

#include <QList>
#include <QString>

#include <cstdint>
#include <set>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
}

namespace wx::bank {

inline const QString kCashTable = QStringLiteral("KASA");
inline const QString kOperationTable = QStringLiteral("KONTO_OPERACJE");
inline const QString kSettlementTable = QStringLiteral("ROZLICZENIA");
// The outflow a deleted settlement had settled.
inline const QString kSettledOutflowTable = QStringLiteral("TRANSAKCJE");

struct TPowiazaniePozycja {
    std::int64_t groupId = 0; // WIAZANIE_ID
    QString table; // TABELA
    std::int64_t itemId = 0; // ITEM_ID
};

class TPowiazaniaDb {
public:
    explicit TPowiazaniaDb(core::IDatabase &database) : m_database(database) {}

    // A new group from GEN_POWIAZANE_ID, dated now.
    std::int64_t NewGroup(db::Transaction &transaction);
    void AddItem(db::Transaction &transaction, std::int64_t groupId, const QString &table, std::int64_t itemId);
    // The group a member belongs to; -1 when none.
    std::int64_t GroupOf(db::Transaction &transaction, const QString &table, std::int64_t itemId);
    QList<TPowiazaniePozycja> Members(db::Transaction &transaction, std::int64_t groupId);
    // Deletes one member row (of a document or operation that is gone).
    void RemoveItem(db::Transaction &transaction, std::int64_t groupId, const QString &table, std::int64_t itemId);
    // Deletes the group's own row once it has no members left.
    void DeleteIfEmpty(db::Transaction &transaction, std::int64_t groupId);
    // Deletes the group's bank operations and their member rows only; returns
    // the accounts whose operations went, for the caller to recalculate.
    std::set<int> DeleteGroupOperations(db::Transaction &transaction, std::int64_t groupId);

private:
    int deleteOperation(db::Transaction &transaction, std::int64_t operationId);

    core::IDatabase &m_database;
};

} // namespace wx::bank
