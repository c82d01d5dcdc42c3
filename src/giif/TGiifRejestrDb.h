#pragma once
// The register of reported transactions (GIIF_REJESTR): one row per saved
// transaction with a GIIF person, written by the transaction save in its own
// write transaction.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDateTime>

namespace wx::giif {

struct GiifRejestrEntry {
    qint64 Id = 0;
    qint64 LinkId = 0; // the transaction's link number
    QDateTime ExportDate;
    int Status = 0;
};

class TGiifRejestrDb : public core::TSqlDataHelper {
public:
    explicit TGiifRejestrDb(core::IDatabase &database);

    // Takes the next id of GEN_GIIF_REJESTR_ID into the entry and inserts it in
    // the given transaction, which the caller commits.
    void Insert(db::Transaction &transaction, GiifRejestrEntry &entry);
};

} // namespace wx::giif
