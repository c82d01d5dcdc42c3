/*
 * Lists one day's purchase and sale lines with their customer, cashier and fiscal-log mark, and
 * rewrites a saved transaction's customer link in TRANSAKCJA_KLIENT by LINKID. SetCustomer points
 * the link at a register customer. AttachGiifPerson stores the person if asked, points the link at
 * the person and adds the register row, all in one write scope. The GIIF and GIIF_ID values
 * written here decide which table the day listing takes the customer's name from.
 */
#include "src/trading/history/TransHistoryDb.h"

#include "src/core/sql/WriteScope.h"
#include "src/trading/retail/IGiifPersonStore.h"

#include <QDateTime>

namespace wx::trading {

namespace {

// The customer's name follows the transaction's GIIF kind: the register's
// customer, the natural person, the legal person, else the stored name.
const QString kDaySql = QStringLiteral(
    "select t.DATA, t.NRKASY, t.NRTRANS, t.LP, t.RODZAJ, t.WALUTA, t.CENA1, t.ILOSC, t.WARTOSC,"
    " t.NRKASJERA, t.TRID, t.BANK, t.KSR, t.KOSZT2, t.NRKASY2, t.LINKID,"
    " k.GIIF, k.GIIF_ID, k.NAZWA as KLIENT, k.BANK as KLIENT_BANK, k.PRZELEW, coalesce(k.STATUS, t.STATUS) as STATUS,"
    " c.NAZWA as KASJER,"
    " (select first 1 f.ID from FISCAL_LOG f"
    "   where f.DATA = t.DATA and f.NRKASY = t.NRKASY and f.NRTRANS = t.NRTRANS) as FISCALID,"
    " case coalesce(k.GIIF, 0)"
    "   when 0 then (select kl.NAZWA from KLIENCI kl where kl.IDKLIENTA = k.IDKLIENTA)"
    "   when 1 then (select gf.NAZWISKO || ' ' || gf.IMIE from GIIF_FIZYCZNA gf where gf.ID = k.GIIF_ID)"
    "   when 2 then (select gp.NAZWAPODMIOTU from GIIF_PRAWNA gp where gp.ID = k.GIIF_ID)"
    "   else k.NAZWA end as KLIENT_NAZWA"
    " from TRANSAKCJE t"
    " left join TRANSAKCJA_KLIENT k on k.DATA = t.DATA and k.NRKASY = t.NRKASY and k.NRTRANS = t.NRTRANS"
    " left join KASJERZY c on c.IDKASJERA = t.NRKASJERA"
    " where t.RODZAJ between 1 and 2 and t.DATA = :DATA"
    " order by t.DATA, t.NRKASY, t.NRTRANS, t.LP");

// GIIF and GIIF_ID stay as they were, so the listing still picks the name by the old GIIF kind.
// Only under kind 0 or null does the new IDKLIENTA supply the name from KLIENCI.
const QString kSetCustomer = QStringLiteral(
    "update TRANSAKCJA_KLIENT set IDKLIENTA = :IDKLIENTA, NAZWA = :NAZWA, VATID = :VATID where LINKID = :LINKID");

// Clearing IDKLIENTA and setting GIIF and GIIF_ID makes the listing's name case read the person's
// table: kind 1 gives surname and first name, kind 2 the entity's name.
const QString kAttachPerson = QStringLiteral(
    "update TRANSAKCJA_KLIENT set IDKLIENTA = null, NAZWA = :NAZWA, VATID = :VATID, GIIF = :GIIF,"
    " GIIF_ID = :GIIF_ID where LINKID = :LINKID");

const QString kRegisterRows = QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :LINKID");

// An empty tax id is bound as SQL null, not as an empty text.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

TransHistoryDb::TransHistoryDb(core::IDatabase &database) : TSqlDataHelper(database) {}

const QString &TransHistoryDb::DaySql()
{
    return kDaySql;
}

void TransHistoryDb::LoadDay(const QDate &date, db::RowSet &list)
{
    SelectToMemData(kDaySql, {{QStringLiteral("DATA"), date}}, list);
}

void TransHistoryDb::SetCustomer(qint64 linkId, const CustomerChoice &customer)
{
    Execute(kSetCustomer, {{QStringLiteral("IDKLIENTA"), customer.id},
                           {QStringLiteral("NAZWA"), customer.name},
                           {QStringLiteral("VATID"), textOrNull(customer.vatId)},
                           {QStringLiteral("LINKID"), linkId}});
}

void TransHistoryDb::AttachGiifPerson(qint64 linkId, int giifKind, IGiifPersonStore &person, bool storePerson)
{
    // This is read before SavePerson, which may give a new person an id, so that any failure below
    // can restore the old one.
    const qint64 idBefore = person.PersonId();
    try {
        core::WriteScope scope(Database(), {this});
        if (storePerson)
            person.SavePerson(scope.Transaction());
        ExecSQL(scope.Transaction(), kAttachPerson,
                {{QStringLiteral("NAZWA"), person.CustomerName()},
                 {QStringLiteral("VATID"), textOrNull(person.CustomerTaxId())},
                 {QStringLiteral("GIIF"), giifKind},
                 {QStringLiteral("GIIF_ID"), person.PersonId()},
                 {QStringLiteral("LINKID"), linkId}});
        // The register row is added only when the link has none. A count of 1 or more skips the
        // insert, so attaching again does not duplicate it.
        if (SelectValue(kRegisterRows, {{QStringLiteral("LINKID"), linkId}}).toLongLong() == 0)
            person.InsertRegisterRow(scope.Transaction(), linkId, QDateTime::currentDateTime());
        scope.Commit();
    } catch (...) {
        // Every exception, whether from the save, the update, the count or the commit, restores
        // the id and is rethrown.
        person.RestorePersonId(idBefore);
        throw;
    }
}

} // namespace wx::trading
