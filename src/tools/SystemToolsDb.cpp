#include "src/tools/SystemToolsDb.h"

#include "src/core/sql/TransactionRoutines.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TTerminaleDb.h"

namespace wx::tools {

namespace {

// Every table that keeps a desk number; a desk found in one of them is in use.
const QString kDeskUsedSql = QStringLiteral(
    "exists(select 1 from TRANSAKCJE x where x.NRKASY = t.NRKASY or x.NRKASY2 = t.NRKASY)"
    " or exists(select 1 from TRANSAKCJA_KLIENT x where x.NRKASY = t.NRKASY)"
    " or exists(select 1 from KASA x where x.NRKASY = t.NRKASY)"
    " or exists(select 1 from TRANSFERY x where x.NRKASY1 = t.NRKASY or x.NRKASY2 = t.NRKASY)"
    " or exists(select 1 from DNI_KASY x where x.NRKASY = t.NRKASY)"
    " or exists(select 1 from STANY_KASY x where x.NRKASY = t.NRKASY)"
    " or exists(select 1 from FISCAL_LOG x where x.NRKASY = t.NRKASY)"
    " or exists(select 1 from DNI x where x.NRKASY = t.NRKASY)"
    " or exists(select 1 from OKRESY x where x.NRKASY = t.NRKASY)"
    " or exists(select 1 from KURSY x where x.NRKASY = t.NRKASY and x.NRKASY <> 0)");

// Counts the transactions, cash documents and transfers of a desk on a day.
const QString kDayOperationsSql = QStringLiteral(
    "select count(*) from RDB$DATABASE where"
    " exists(select 1 from TRANSAKCJE x where x.DATA = :DATA and (x.NRKASY = :NRKASY or x.NRKASY2 = :NRKASY))"
    " or exists(select 1 from KASA x where x.DATA = :DATA and x.NRKASY = :NRKASY)"
    " or exists(select 1 from TRANSFERY x where x.DATA = :DATA and (x.NRKASY1 = :NRKASY or x.NRKASY2 = :NRKASY))");
const QString kDeskRowsSql = QStringLiteral(
    "select count(*) from RDB$DATABASE where"
    " exists(select 1 from DNI_KASY x where x.DATA = :DATA and x.NRKASY = :NRKASY)"
    " or exists(select 1 from STANY_KASY x where x.DATA = :DATA and x.NRKASY = :NRKASY)");

const QString kDeskDaySql =
    QStringLiteral("select count(*) from DNI_KASY where DATA = :DATA and NRKASY = :NRKASY");
const QString kLatestChangeSql = QStringLiteral(
    "select max(DATA) from ZMIANY_KAS where NRKASY_STARY in (:STARA, :NOWA) or NRKASY_NOWY in (:STARA, :NOWA)");
const QString kDayAfterLastSql = QStringLiteral(
    "select coalesce(dateadd(1 day to (select max(DATA) from DNI)), current_date) from RDB$DATABASE");

const QString kOrphanSettlementSql =
    QStringLiteral("not exists(select 1 from TRANSAKCJE t where t.TRID = r.TRID)");

struct GeneratorKey {
    const char *field;
    const char *generator;
    const char *table;
};

constexpr GeneratorKey kGeneratorKeys[] = {
    {"TRID", "GEN_TRID", "TRANSAKCJE"},
    {"LINKID", "GEN_TRANS_LINK", "TRANSAKCJE"},
    {"ID", "GEN_KASA_ID", "KASA"},
    {"IDKLIENTA", "GEN_KLIENT", "KLIENCI"},
    {"IDTRANSFERU", "GEN_TRANSFERY_ID", "TRANSFERY"},
    {"ID", "GEN_GIIF_FIZYCZNA_ID", "GIIF_FIZYCZNA"},
    {"ID", "GEN_GIIF_PRAWNA_ID", "GIIF_PRAWNA"},
    {"ID", "GEN_GIIF_REJESTR_ID", "GIIF_REJESTR"},
    {"ID", "GEN_FISCAL_LOG_ID", "FISCAL_LOG"},
    {"ID", "GEN_POWIAZANE_ID", "POWIAZANE"},
    {"ID", "GEN_ROZLICZENIA_ID", "ROZLICZENIA"},
};

} // namespace

QDate SystemToolsDb::LastDay()
{
    return SelectValue(QStringLiteral("select max(DATA) from DNI")).toDate();
}

qint64 SystemToolsDb::DatabaseBytes()
{
    return SelectValue(QStringLiteral("select MON$PAGES * MON$PAGE_SIZE from MON$DATABASE")).toLongLong();
}

QList<int> SystemToolsDb::OtherDesksOpenOn(const QDate &date, int deskNo)
{
    QList<int> desks;
    for (const db::Row &row :
         SelectRows(QStringLiteral("select NRKASY from DNI_KASY where DATA = :DATA and STAN = 1 and NRKASY <> :NRKASY "
                                   "order by NRKASY"),
                    {{QStringLiteral("DATA"), date}, {QStringLiteral("NRKASY"), deskNo}}))
        desks.append(row.value(0).toInt());
    return desks;
}

void SystemToolsDb::RemoveLastDay()
{
    ExecProcInTransaction(QStringLiteral("REMOVE_LASTDAY"));
}

SystemToolsDb::DeskDay SystemToolsDb::DeskDayOn(int deskNo, const QDate &date)
{
    const core::SqlParams params{{QStringLiteral("NRKASY"), deskNo}, {QStringLiteral("DATA"), date}};
    DeskDay day;
    const QVariant state =
        SelectValue(QStringLiteral("select STAN from DNI_KASY where NRKASY = :NRKASY and DATA = :DATA"), params);
    day.exists = state.isValid() && !state.isNull();
    day.open = day.exists && state.toInt() == 1;
    day.hasOperations = SelectValue(kDayOperationsSql, params).toInt() > 0;
    return day;
}

bool SystemToolsDb::DeskHasRowsOn(int deskNo, const QDate &date)
{
    return SelectValue(kDeskRowsSql, {{QStringLiteral("NRKASY"), deskNo}, {QStringLiteral("DATA"), date}}).toInt() > 0;
}

SystemToolsDb::RenumberOutcome SystemToolsDb::RenumberDesk(const QString &terminalName, int oldDesk, int newDesk,
                                                           const QDate &workDate, bool moveDay)
{
    m_closedDay.reset();
    StartTransaction();
    try {
        db::Transaction &transaction = OwnTransaction();
        // Held as a save holds them: a working day another desk has closed
        // meanwhile is refused as any save on it, and another desk's transfer
        // to either desk stored since the caller looked is seen, so nothing of
        // another desk moves with the day.
        if (const auto closed = core::ClosedWorkDayGuard(Database(), workDate).Check(transaction, workDate,
                                                                                     {oldDesk, newDesk})) {
            Rollback();
            m_closedDay = *closed;
            return RenumberOutcome::WorkDayClosed;
        }
        const auto countOn = [&](const QString &sql, int desk) {
            return core::FirstValueIn(Database(), transaction, sql,
                                      {{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), workDate}})
                .toInt();
        };
        // The renumbering comes after every renumbering of either number
        // already recorded, even one dated after the working day (a day that
        // stayed under its old number): the drawers' days keep their order.
        const QDate latestChange = core::FirstValueIn(Database(), transaction, kLatestChangeSql,
                                                      {{QStringLiteral("STARA"), oldDesk},
                                                       {QStringLiteral("NOWA"), newDesk}})
                                       .toDate();
        if (latestChange.isValid() && workDate.isValid() && latestChange > workDate)
            moveDay = false;
        if (moveDay && countOn(kDayOperationsSql, oldDesk) > 0) {
            Rollback();
            return RenumberOutcome::OperationsStored;
        }
        // Rows of the new number on the working day are another drawer's day,
        // which this desk would book into.
        if (workDate.isValid() && countOn(kDeskRowsSql, newDesk) > 0) {
            Rollback();
            return RenumberOutcome::NewNumberHasDay;
        }
        ExecSQL(transaction, QStringLiteral("update TERMINALE set NRKASY = :NRKASY where NAZWA = :NAZWA"),
                {{QStringLiteral("NRKASY"), newDesk}, {QStringLiteral("NAZWA"), terminalName}});
        if (moveDay) {
            // The day goes on as the same drawer's day under the new number,
            // carried mark and openings as they were: the renumbering recorded
            // below keeps it the successor of the drawer's previous day.
            const core::SqlParams moved{{QStringLiteral("NOWA"), newDesk},
                                        {QStringLiteral("STARA"), oldDesk},
                                        {QStringLiteral("DATA"), workDate}};
            ExecSQL(transaction,
                    QStringLiteral("update DNI_KASY set NRKASY = :NOWA where NRKASY = :STARA and DATA = :DATA"), moved);
            ExecSQL(transaction,
                    QStringLiteral("update STANY_KASY set NRKASY = :NOWA where NRKASY = :STARA and DATA = :DATA"),
                    moved);
        }
        // The drawer goes on under the new number from the working day on; a
        // desk day of the old number that stays on the working day is still
        // the old number's, so the change then takes effect the day after.
        // Without a working day, the day after the last one.
        QDate changeDay;
        if (workDate.isValid())
            changeDay = countOn(kDeskDaySql, oldDesk) > 0 ? workDate.addDays(1) : workDate;
        else
            changeDay = core::FirstValueIn(Database(), transaction, kDayAfterLastSql, {}).toDate();
        if (latestChange.isValid() && latestChange > changeDay)
            changeDay = latestChange;
        ExecSQL(transaction,
                QStringLiteral("insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY, NAZWA) "
                               "values (gen_id(GEN_ZMIANY_KAS_ID, 1), :DATA, :STARY, :NOWY, :NAZWA)"),
                {{QStringLiteral("DATA"), changeDay},
                 {QStringLiteral("STARY"), oldDesk},
                 {QStringLiteral("NOWY"), newDesk},
                 {QStringLiteral("NAZWA"), terminalName}});
    } catch (...) {
        Rollback();
        throw;
    }
    Commit();
    return RenumberOutcome::Renumbered;
}

QString SystemToolsDb::OtherHolderOfDesk(int deskNo, const QString &computerName)
{
    return SelectValue(QStringLiteral("select NAZWA from TERMINALE where NRKASY = :NRKASY and upper(NAZWA) <> upper(:NAZWA)"),
                       {{QStringLiteral("NRKASY"), deskNo},
                        {QStringLiteral("NAZWA"), core::TTerminaleDb::StoredName(computerName)}})
        .toString();
}

int SystemToolsDb::RemoveUnusedTerminals(const QString &thisComputer)
{
    StartTransaction();
    try {
        ExecSQL(OwnTransaction(),
                QStringLiteral("delete from TERMINALE t where coalesce(t.STAN, 0) <> 1 and upper(t.NAZWA) <> upper(:NAZWA) "
                               "and not (")
                    + kDeskUsedSql + QLatin1Char(')'),
                {{QStringLiteral("NAZWA"), core::TTerminaleDb::StoredName(thisComputer)}});
    } catch (...) {
        Rollback();
        throw;
    }
    const int removed = int(RowsAffected());
    Commit();
    return removed;
}

int SystemToolsDb::ClearOrphanedSettlements()
{
    int removed = 0;
    StartTransaction();
    try {
        db::Transaction &transaction = OwnTransaction();
        ExecSQL(transaction, QStringLiteral("delete from POWIAZANE_POZYCJE p where p.TABELA = 'ROZLICZENIA' and p.ITEM_ID in "
                                            "(select r.ID from ROZLICZENIA r where ")
                                 + kOrphanSettlementSql + QLatin1Char(')'));
        ExecSQL(transaction, QStringLiteral("delete from ROZLICZENIA r where ") + kOrphanSettlementSql);
        removed = int(RowsAffected());
        ExecSQL(transaction, QStringLiteral("update KONTO_OPERACJE r set r.TRID = null where r.TRID is not null and ")
                                 + kOrphanSettlementSql);
    } catch (...) {
        Rollback();
        throw;
    }
    Commit();
    return removed;
}

QStringList SystemToolsDb::Currencies()
{
    QStringList codes;
    for (const db::Row &row : SelectRows(QStringLiteral("select WALUTA from WALUTY order by WALUTA")))
        codes << row.value(0).toString().trimmed();
    return codes;
}

void SystemToolsDb::RepairGenerators()
{
    for (const GeneratorKey &key : kGeneratorKeys)
        RepairGenerator(QString::fromLatin1(key.field), QString::fromLatin1(key.generator),
                        QString::fromLatin1(key.table));
}

} // namespace wx::tools
