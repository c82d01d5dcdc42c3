#include "src/data/TKasaDb.h"

#include "platform/db/DbError.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/SharedDayRows.h"
#include "src/core/sql/TransactionRoutines.h"

#include <algorithm>

namespace wx::data {

namespace {

const QString kNextNumberSql =
    QStringLiteral("select max(NRTRANS) from KASA where DATA = :DATA and NRKASY = :NRKASY and RODZAJ = :RODZAJ");
const QString kInsertSql = QStringLiteral(
    "insert into KASA (DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, NRKASJERA, DEPOZYT, NRTRANSR, TRID, "
    "IDOPERACJI, ID) values (:DATA, :NRKASY, :NRTRANS, :RODZAJ, :KWOTA, :OPIS, :STATUS, :NRKASJERA, :DEPOZYT, "
    ":NRTRANSR, :TRID, :IDOPERACJI, :ID)");
const QString kDayOfDocumentSql = QStringLiteral("select data from kasa where ID = :ID");
const QString kDeleteSql = QStringLiteral("delete from kasa where ID = :ID");
const QString kUpdateDescriptionSql = QStringLiteral("UPDATE KASA SET OPIS = :OPIS WHERE ID = :ID");
const QString kUpdateDocumentSql = QStringLiteral("update KASA set OPIS = :OPIS, KWOTA = :KWOTA where ID = :ID");
const QString kSetStatusSql = QStringLiteral("update KASA set STATUS = :STATUS where ID = :ID");

QVariant optionalValue(const std::optional<std::int64_t> &value)
{
    return value ? QVariant(qint64(*value)) : QVariant();
}

} // namespace

TKasaDb::TKasaDb(core::IDatabase &database) : TSqlDataHelper(database) {}

int TKasaDb::nextNumberIn(db::Transaction &transaction, int desk, std::int16_t kind, const QDate &date)
{
    const QVariant maximum = core::FirstValueIn(Database(), transaction, kNextNumberSql,
                                     {{QStringLiteral("DATA"), date}, {QStringLiteral("NRKASY"), desk},
                                      {QStringLiteral("RODZAJ"), kind}});
    return maximum.isNull() ? 1 : maximum.toInt() + 1;
}

int TKasaDb::NextNumber(int desk, std::int16_t kind, const QDate &date)
{
    TransactionLease lease = GetTransaction(true);
    const int number = nextNumberIn(lease.get(), desk, kind, date);
    lease.finish();
    return number;
}

void TKasaDb::Insert(db::Transaction &transaction, TOperacjaKasowa &operation)
{
    operation.Id = Database().GetConnection().genId(transaction, QStringLiteral("GEN_KASA_ID"), 1);
    operation.NrTrans = nextNumberIn(transaction, operation.NrKasy, operation.Rodzaj, operation.Data);
    ExecSQL(transaction, kInsertSql,
            {{QStringLiteral("DATA"), operation.Data},
             {QStringLiteral("NRKASY"), operation.NrKasy},
             {QStringLiteral("NRTRANS"), operation.NrTrans},
             {QStringLiteral("RODZAJ"), operation.Rodzaj},
             {QStringLiteral("KWOTA"), QVariant::fromValue(operation.Kwota)},
             {QStringLiteral("OPIS"), operation.Opis},
             {QStringLiteral("STATUS"), operation.Status},
             {QStringLiteral("NRKASJERA"), operation.NrKasjera},
             {QStringLiteral("DEPOZYT"), operation.Depozyt},
             {QStringLiteral("NRTRANSR"), optionalValue(operation.NrTransR)},
             {QStringLiteral("TRID"), optionalValue(operation.TrId)},
             {QStringLiteral("IDOPERACJI"), optionalValue(operation.IdOperacji)},
             {QStringLiteral("ID"), qint64(operation.Id)}});
    // The funds take the amount from the document's day on, in a save at its commit.
    ExecProc(transaction, operation.Rodzaj == kKpKind ? QStringLiteral("N_PRZYCHOD") : QStringLiteral("N_ROZCHOD"),
             {{QStringLiteral("OK"), 1},
              {QStringLiteral("DATA"), operation.Data},
              {QStringLiteral("KWOTA"), QVariant::fromValue(operation.Kwota)},
              {QStringLiteral("ODLOZ"), core::SharedDayRowsLater(transaction)}});
}

void TKasaDb::Delete(std::int64_t id)
{
    TransactionLease lease(Database().NewTransaction(false));
    DeleteInTransaction(lease.get(), id);
    lease.finish();
}

void TKasaDb::DeleteInTransaction(db::Transaction &transaction, std::int64_t id)
{
    const QVariant day = core::FirstValueIn(Database(), transaction, kDayOfDocumentSql, {{QStringLiteral("ID"), qint64(id)}});
    if (day.isNull())
        return;
    ExecSQL(transaction, kDeleteSql, {{QStringLiteral("ID"), qint64(id)}});
    recalculate(transaction, day.toDate());
}

void TKasaDb::recalculate(db::Transaction &transaction, const QDate &from)
{
    // Up to today's calendar date, or to the document's own day should that lie
    // ahead of this workstation's clock, so that the day itself is never left out.
    const QDate to = std::max(QDate::currentDate(), from);
    // In a save the desks' rows now, the funds at its commit.
    ExecProc(transaction, QStringLiteral("N_AKTUALIZUJ_KASE_OKRES"),
             {{QStringLiteral("DATA1"), from},
              {QStringLiteral("DATA2"), to},
              {QStringLiteral("LOKALNA"), core::TAppParams::GetLocalCurrency()},
              {QStringLiteral("ODLOZ"), core::SharedDayRowsLater(transaction)}});
}

void TKasaDb::RecalculateFrom(const QDate &date)
{
    TransactionLease lease = GetTransaction(false);
    recalculate(lease.get(), date);
    lease.finish();
}

void TKasaDb::UpdateDescription(std::int64_t id, const QString &text)
{
    TransactionLease lease = GetTransaction(false);
    ExecSQL(lease.get(), kUpdateDescriptionSql, {{QStringLiteral("OPIS"), text}, {QStringLiteral("ID"), qint64(id)}});
    lease.finish();
}

QDate TKasaDb::documentDay(db::Transaction &transaction, std::int64_t id)
{
    const QVariant day = core::FirstValueIn(Database(), transaction, kDayOfDocumentSql, {{QStringLiteral("ID"), qint64(id)}});
    if (day.isNull())
        throw db::DbError(QStringLiteral("Brak rekordu w tabeli KASA o ID = %1").arg(id));
    return day.toDate();
}

void TKasaDb::UpdateDocument(const QString &text, Money amount, std::int64_t id)
{
    // The change and the recomputation it causes go in one transaction, so the
    // funds never disagree with the documents.
    TransactionLease lease = GetTransaction(false);
    const QDate day = documentDay(lease.get(), id);
    ExecSQL(lease.get(), kUpdateDocumentSql,
            {{QStringLiteral("OPIS"), text}, {QStringLiteral("KWOTA"), QVariant::fromValue(amount)},
             {QStringLiteral("ID"), qint64(id)}});
    recalculate(lease.get(), day);
    lease.finish();
}

void TKasaDb::SetStatus(std::int16_t status, std::int64_t id)
{
    TransactionLease lease = GetTransaction(false);
    const QDate day = documentDay(lease.get(), id);
    ExecSQL(lease.get(), kSetStatusSql, {{QStringLiteral("STATUS"), status}, {QStringLiteral("ID"), qint64(id)}});
    recalculate(lease.get(), day);
    lease.finish();
}

} // namespace wx::data
