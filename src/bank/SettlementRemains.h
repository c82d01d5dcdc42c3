#pragma once
// What a deleted settlement leaves booked: the settlement's row goes alone, so
// the KP of its cash part and its bank operations stay until the user removes
// them. The notice after the delete names each and where it is removed; the
// settlement window names them again when the same outflow is settled anew,
// before a second KP or operation is booked beside them.

#include "lib/base/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>

namespace wx::bank {

struct SettlementRemains {
    struct CashDocument {
        int number = 0; // NRTRANS
        int desk = 0;   // NRKASY: numbers start again at every desk
        QDate date;
        Money amount;
    };
    struct Operation {
        std::int64_t id = 0; // IDOPERACJI
        QString account;     // the account's name
    };
    QList<CashDocument> documents;
    QList<Operation> operations;

    bool empty() const { return documents.isEmpty() && operations.isEmpty(); }
};

// The notice after the delete; empty when nothing stays.
QString SettlementRemainsMessage(const SettlementRemains &remains);
// What the settlement window shows of an outflow whose earlier settlements
// were deleted with their documents left booked; empty when none are.
QString DeletedSettlementsMessage(const SettlementRemains &remains);
// The question before such an outflow is settled with a new payment.
QString SettleAgainQuestion(const SettlementRemains &remains);

} // namespace wx::bank
