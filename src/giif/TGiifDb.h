#pragma once
// Reads and stores the GIIF persons: natural persons in GIIF_FIZYCZNA, legal
// persons in GIIF_PRAWNA. Bound to the caller's transaction (WriteScope.h;
// the transaction save binds its write transaction), it runs there; the caller then
// commits or rolls back. Without one, each save runs in a transaction of its
// own that is committed at the end. Database errors propagate.
//
// Second given name, PESEL and remarks are stored as Null when empty, and an
// unknown date of birth as Null; every other text is stored as it is.

#include "src/core/sql/TSqlDataHelper.h"

#include <memory>

namespace wx::giif {

class TGiifFizyczna;
class TGiifPrawna;

class TGiifDb : public core::TSqlDataHelper {
public:
    explicit TGiifDb(core::IDatabase &database);

    // The stored person; nullptr when there is no row with that id.
    std::unique_ptr<TGiifFizyczna> GetFizyczna(qint64 id);
    std::unique_ptr<TGiifPrawna> GetPrawna(qint64 id);

    // Inserts a person whose Id is 0 (leaving the new id in it), else updates
    // the row of its Id. A save that fails leaves the Id as it was; a caller
    // whose own transaction is rolled back afterwards puts the earlier Id back.
    void SaveFizyczna(TGiifFizyczna &subject);
    void SavePrawna(TGiifPrawna &subject);

    // Takes the next id of the table's generator into the subject and inserts it.
    void InsertFizyczna(TGiifFizyczna &subject, db::Transaction &transaction);
    void InsertPrawna(TGiifPrawna &subject, db::Transaction &transaction);
    // Rewrites the row of the subject's Id; throws GiifError
    // ("Brak pozycji o GIIF_PRAWNA.ID = " and the id) when there is none.
    void UpdateFizyczna(const TGiifFizyczna &subject, db::Transaction &transaction);
    void UpdatePrawna(const TGiifPrawna &subject, db::Transaction &transaction);

private:
    qint64 nextId(const QString &generator, db::Transaction &transaction);
};

} // namespace wx::giif
