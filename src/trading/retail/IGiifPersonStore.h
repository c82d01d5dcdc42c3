#pragma once
// What saving a transaction needs of the GIIF person attached to it: the name
// and tax id that go into the customer row, storing the person and the
// register row inside the save's write transaction, and putting the person's
// id back when that transaction is rolled back (a person inserted by a failed
// attempt must be inserted again, not updated).

#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QString>

namespace wx::trading {

class IGiifPersonStore {
public:
    virtual ~IGiifPersonStore() = default;

    // NAZWA of the transaction's customer row: a natural person's surname and
    // names joined by single blanks, a legal person's name.
    virtual QString CustomerName() const = 0;
    // VATID of the customer row: empty for a natural person, the NIP otherwise.
    virtual QString CustomerTaxId() const = 0;
    // The stored person's id; 0 while it has never been stored.
    virtual qint64 PersonId() const = 0;
    // Inserts the person with a new id (id 0) or updates it, in the transaction;
    // the person keeps the id, which is returned.
    virtual qint64 SavePerson(db::Transaction &transaction) = 0;
    // Puts back the id the person had before a rolled-back attempt.
    virtual void RestorePersonId(qint64 id) = 0;
    // Writes the GIIF_REJESTR row of the transaction (STATUS 0) in the transaction.
    virtual void InsertRegisterRow(db::Transaction &transaction, qint64 linkId, const QDateTime &exportDate) = 0;
};

} // namespace wx::trading
