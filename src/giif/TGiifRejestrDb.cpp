#include "src/giif/TGiifRejestrDb.h"

namespace wx::giif {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO GIIF_REJESTR (ID, LINKID, EXPORT_DATE, STATUS) VALUES (:ID,:LINKID,:EXPORT_DATE,:STATUS)");

} // namespace

TGiifRejestrDb::TGiifRejestrDb(core::IDatabase &database) : TSqlDataHelper(database) {}

void TGiifRejestrDb::Insert(db::Transaction &transaction, GiifRejestrEntry &entry)
{
    entry.Id = Database().GetConnection().genId(transaction, QStringLiteral("GEN_GIIF_REJESTR_ID"), 1);
    ExecSQL(transaction, kInsert,
            {{QStringLiteral("ID"), entry.Id},
             {QStringLiteral("LINKID"), entry.LinkId},
             {QStringLiteral("EXPORT_DATE"), entry.ExportDate},
             {QStringLiteral("STATUS"), entry.Status}});
}

} // namespace wx::giif
