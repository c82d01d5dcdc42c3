#pragma once
// What was written together with a bank operation, as its link group (and a
// document's IDOPERACJI) tie them: the PLN cash documents (the KP of an
// exchange's cash part, the KW that paid a deposit in cash, the KP or KW of
// the cash window drawn from or paid onto an account), the group's other
// operations (an exchange's deposit onto the PLN account, the withdrawal from
// the account that paid a deposit) and the settlement of an outflow the group
// belongs to while that settlement stands. The two halves of such a pair go
// together: deleting the operation takes the rest, whichever half it is.
// What a settlement paid for an outflow is no such pair: its documents go with
// the settlement while it stands, and once it is deleted what it left booked
// is removed piece by piece.

#include "lib/base/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
}

namespace wx::bank {

struct WrittenCashDocument {
    std::int64_t id = 0;
    int desk = 0;
    QDate date;
    std::int16_t kind = 0;
    int number = 0;
    Money amount;
    bool booked = false; // STATUS 1: it counts in the books

    // "KP nr 1 kasy nr 3 z dnia 2026-12-14, 430,00 zł".
    QString Label() const;
};

struct WrittenOperation {
    std::int64_t id = 0;
    int account = 0;
    QString accountName;
};

struct OwningSettlement {
    std::int64_t id = 0;
    QString outflow; // "desk-number" of the settled outflow
    QDate outflowDate;
};

struct WrittenWith {
    std::optional<QDate> date; // the operation's; nothing when it is gone
    int account = 0;
    QList<WrittenCashDocument> documents;
    QList<WrittenOperation> operations; // besides the operation itself
    QList<std::int64_t> groups;
    std::optional<OwningSettlement> settlement;
    // Written for an outflow: by a settlement, standing or deleted.
    bool forOutflow = false;

    bool HasBookedDocument() const;
    // The operation's documents and the group's other operations go with it:
    // it has a booked document or another operation beside it, and was not
    // written for an outflow.
    bool TakesTheRest() const { return (HasBookedDocument() || !operations.isEmpty()) && !forOutflow; }
};

WrittenWith ReadWrittenWith(core::IDatabase &database, db::Transaction &transaction, std::int64_t operationId);

} // namespace wx::bank
