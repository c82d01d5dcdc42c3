#pragma once
// The GIIF person of a transaction as the save needs it: a natural or a legal
// person kept by the person window, stored through the GIIF data classes in the
// save's own write transaction.

#include "src/trading/retail/IGiifPersonStore.h"

namespace wx::core {
class IDatabase;
}

namespace wx::giif {
class TGiifFizyczna;
class TGiifPrawna;
} // namespace wx::giif

namespace wx::trading {

class GiifPersonStore : public IGiifPersonStore {
public:
    // The person must outlive the store.
    GiifPersonStore(core::IDatabase &database, giif::TGiifFizyczna &naturalPerson);
    GiifPersonStore(core::IDatabase &database, giif::TGiifPrawna &legalPerson);

    QString CustomerName() const override;
    QString CustomerTaxId() const override;
    qint64 PersonId() const override;
    qint64 SavePerson(db::Transaction &transaction) override;
    void RestorePersonId(qint64 id) override;
    void InsertRegisterRow(db::Transaction &transaction, qint64 linkId, const QDateTime &exportDate) override;

private:
    qint64 &id() const;

    core::IDatabase &m_database;
    giif::TGiifFizyczna *m_natural = nullptr;
    giif::TGiifPrawna *m_legal = nullptr;
};

} // namespace wx::trading
