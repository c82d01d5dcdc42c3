#include "src/cash/TStanKasyDb.h"

#include "src/core/settings/TAppParams.h"

namespace wx::cash {

namespace {

// The count (STAN_FAKT) follows in the engine: the document was stored first,
// with its moment, so a counted row takes it in when the row changes here.
const QString kKpSql = QStringLiteral(
    "UPDATE STANY_KASY a SET a.KP = a.KP + :KWOTA WHERE a.NRKASY = :NRKASY AND a.DATA = :DATA AND a.WALUTA = :WALUTA");
const QString kKwSql = QStringLiteral(
    "UPDATE STANY_KASY a SET a.KW = a.KW + :KWOTA WHERE a.NRKASY = :NRKASY AND a.DATA = :DATA AND a.WALUTA = :WALUTA");

} // namespace

void TStanKasyDb::Update(const data::TOperacjaKasowa &document)
{
    TransactionLease lease = GetTransaction(false);
    const QString local = core::TAppParams::GetLocalCurrency();
    // A row the desk's day does not have yet is made from the stored rows,
    // which already hold the document: it is not added again.
    const db::Row made = ExecProc(lease.get(), QStringLiteral("N_KASA_ZAPEWNIJ"),
                                  {{QStringLiteral("NRKASY"), document.NrKasy},
                                   {QStringLiteral("DZIEN"), document.Data},
                                   {QStringLiteral("WALUTA"), local},
                                   {QStringLiteral("LOKALNA"), local}});
    if (made.value(QStringLiteral("UTWORZONY")).toInt() != 1)
        ExecSQL(lease.get(), document.Rodzaj == data::kKpKind ? kKpSql : kKwSql,
                {{QStringLiteral("KWOTA"), QVariant::fromValue(document.Kwota)},
                 {QStringLiteral("NRKASY"), document.NrKasy},
                 {QStringLiteral("DATA"), document.Data},
                 {QStringLiteral("WALUTA"), local}});
    lease.finish();
}

} // namespace wx::cash
