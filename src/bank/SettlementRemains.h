#pragma once
// What a deleted settlement leaves booked: the settlement's row goes alone, so
// the KP of its cash part and its bank operations stay until the user removes
// them. The notice names each and where it is removed.

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>

namespace wx::bank {

struct SettlementRemains {
    struct CashDocument {
        int number = 0; // NRTRANS
        QDate date;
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

} // namespace wx::bank
