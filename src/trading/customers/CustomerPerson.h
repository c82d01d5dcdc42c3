#pragma once
// The GIIF person a register customer stands for: the person of its GF_ID
// (natural) or GP_ID (legal), or one entered in the customer dialog. The
// customer's name and tax id come from it: a natural person's description
// (several lines) or a legal person's plain name (its description carries
// markup), and the person's NIP. The dialog keeps what is entered in the
// person form and stores it together with the customer, so an edit of the
// person is never dropped and the link to a new person is written.

#include "src/trading/retail/TdmTrans.h"

#include <memory>

namespace wx::core {
class IDatabase;
}

namespace wx::db {
class Transaction;
}

namespace wx::giif {
class TGiifFizyczna;
class TGiifPrawna;
} // namespace wx::giif

namespace wx::trading {

struct KlientRecord;

class CustomerPerson {
public:
    CustomerPerson();
    ~CustomerPerson();
    CustomerPerson(CustomerPerson &&) noexcept;
    CustomerPerson &operator=(CustomerPerson &&) noexcept;

    // An empty person of the kind (kGiifNatural or kGiifLegal); none for any other.
    static CustomerPerson Empty(int giifKind);
    // The stored person the customer links to; none without a link or when its row is gone.
    static CustomerPerson Linked(core::IDatabase &database, const KlientRecord &customer);

    // kGiifNone while no person is held.
    int Kind() const;
    bool IsHeld() const { return Kind() != kGiifNone; }
    giif::TGiifFizyczna *Natural() const { return m_natural.get(); }
    giif::TGiifPrawna *Legal() const { return m_legal.get(); }

    QString CustomerName() const;
    QString CustomerTaxId() const;

    // The stored person's id; 0 for a new one or none.
    qint64 Id() const;
    // Puts back the id the person had before a rolled-back store.
    void RestoreId(qint64 id);

    // Inserts the person (a new one gets its id) or updates it in the
    // transaction, and links the customer to it (GF_ID or GP_ID, the other one
    // cleared).
    void StoreFor(KlientRecord &customer, core::IDatabase &database, db::Transaction &transaction);

private:
    std::unique_ptr<giif::TGiifFizyczna> m_natural;
    std::unique_ptr<giif::TGiifPrawna> m_legal;
};

} // namespace wx::trading
