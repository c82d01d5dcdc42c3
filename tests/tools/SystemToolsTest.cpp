#include "SystemToolsFixture.h"

#include "lib/base/Exceptions.h"
#include "lib/base/MessageTypes.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TTerminaleDb.h"
#include "src/tools/SystemToolsDb.h"
#include "src/tools/TerminalStateText.h"
#include "support/PinnedRegionalSettings.h"

using namespace wx;
using namespace wx::tools;

namespace {

const QString kDay = QStringLiteral("2024-03-11");

} // namespace

class RemoveLastDayTest : public test::SystemToolsFixture {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-08', 1, 2)"));
        exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('%1', 1, 1)").arg(kDay));
        exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN) values ('%1', 1, 1)").arg(kDay));
    }
    QDate lastDay() { return SystemToolsDb(service).LastDay(); }
};

TEST_F(RemoveLastDayTest, AnEmptyDayGoesAndTheProgramEnds)
{
    tools().RemoveLastDay();
    EXPECT_EQ(lastDay(), QDate(2024, 3, 8));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Operacja została wykonana proprawnie.\r\nProgram zostanie zamknięty.\r\nUruchom go ponownie."));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from DNI_KASY where DATA = '%1'").arg(kDay)).toInt(), 0);
}

TEST_F(RemoveLastDayTest, ADayWithOperationsOrOpenElsewhereStays)
{
    struct Case {
        const char *name;
        const char *sql;
        const char *message;
    };
    const Case cases[] = {
        {"another desk works on it", "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-11', 2, 1)",
         "Dzień 2024-03-11 jest otwarty na innych stanowiskach (kasy: 2) - nie można go usunąć."},
        {"a transaction", "insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, RODZAJ, WALUTA, ILOSC, WARTOSC, TRID) "
                          "values ('2024-03-11', 1, 1, 1, 'EUR', 100, 430, 1)",
         "Ostatni dzień roboczy zawiera transakcje, dokumenty kasowe lub transfery - nie można go usunąć."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromUtf8(c.sql));
        const int told = messages.count();
        tools().RemoveLastDay();
        EXPECT_EQ(lastDay(), QDate(2024, 3, 11));
        ASSERT_EQ(messages.count(), told + 1);
        EXPECT_EQ(messages.last().type, MsgDlgType::Error);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(quits, 0);
        exec(QStringLiteral("delete from DNI_KASY where NRKASY = 2"));
    }
}

class DeskNumberTest : public test::SystemToolsFixture {
protected:
    void SetUp() override { addWorkstations(); }
};

TEST_F(DeskNumberTest, TheDeskTakesAFreeNumberBetweenItsDays)
{
    EXPECT_TRUE(tools().SetTerminalNumber(1));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(tools().SetTerminalNumber(5));
    EXPECT_EQ(storedDesk(), 5);
    EXPECT_EQ(params.Login().DeskNo(), 5);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DeskNumberTest, ANumberInUseIsRefused)
{
    EXPECT_FALSE(tools().SetTerminalNumber(3));
    EXPECT_EQ(messages.last().text, QStringLiteral("Numer kasy 3 ma już stanowisko ZAPLECZE."));
    EXPECT_EQ(storedDesk(), 1);
}

// Desk days as the login opens them with cashier settlement on: every day open,
// none ever closed.
class OpenDeskDayTest : public DeskNumberTest {
protected:
    void SetUp() override
    {
        DeskNumberTest::SetUp();
        for (const char *day : {"2024-03-08", "2024-03-11"}) {
            exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN) values ('%1', 1, 1)").arg(QLatin1String(day)));
            exec(QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, BO) values (1, '%1', 'PLN', 500)")
                     .arg(QLatin1String(day)));
        }
        // Yesterday's sale stays under the old number.
        exec(QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRKASY2, NRTRANS, RODZAJ, WALUTA, ILOSC, WARTOSC, TRID) "
                            "values ('2024-03-08', 1, 1, 1, 2, 'EUR', 10, 43, 1)"));
        params.Login().SetWorkDate(QDate(2024, 3, 11));
    }
    // The recorded renumberings in their order: "date old>new workstation".
    QString changes()
    {
        return value(QStringLiteral("select list(Z, ', ') from (select DATA || ' ' || NRKASY_STARY || '>' || "
                                    "NRKASY_NOWY || ' ' || NAZWA as Z from ZMIANY_KAS order by ID)"))
            .toString();
    }
    // The engine's source of a desk day: "desk date", or where the number's
    // earlier days went, or "none".
    QString source(int desk, const QString &day)
    {
        const db::Row row = service.GetSqlHelper()
                                .SelectRows(QStringLiteral("select ZR_NRKASY, ZR_DATA, ODDANA_NRKASY, ODDANA_NA, "
                                                           "ODDANA_DNIA from N_KASA_ZRODLO(%1, '%2')")
                                                .arg(desk)
                                                .arg(day))
                                .first();
        if (!row.value(1).isNull())
            return QStringLiteral("%1 %2").arg(row.value(0).toInt()).arg(row.value(1).toDate().toString(Qt::ISODate));
        if (!row.value(2).isNull())
            return QStringLiteral("went to %1 from %2 on %3")
                .arg(row.value(3).toInt())
                .arg(row.value(2).toInt())
                .arg(row.value(4).toDate().toString(Qt::ISODate));
        return QStringLiteral("none");
    }
    int rows(const char *table, int desk, const QString &day)
    {
        return value(QStringLiteral("select count(*) from %1 where NRKASY = %2 and DATA = '%3'")
                         .arg(QLatin1String(table))
                         .arg(desk)
                         .arg(day))
            .toInt();
    }
};

TEST_F(OpenDeskDayTest, TheWorkingDayWithoutOperationsMovesToTheNewNumber)
{
    EXPECT_TRUE(tools().SetTerminalNumber(5));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(storedDesk(), 5);
    EXPECT_EQ(params.Login().DeskNo(), 5);
    // The working day's rows, with the opening state, follow the desk; the earlier day stays.
    EXPECT_EQ(rows("DNI_KASY", 5, kDay), 1);
    EXPECT_EQ(value(QStringLiteral("select cast(BO as integer) from STANY_KASY where NRKASY = 5 and DATA = '%1'").arg(kDay)).toInt(), 500);
    EXPECT_EQ(rows("DNI_KASY", 1, kDay) + rows("STANY_KASY", 1, kDay), 0);
    EXPECT_EQ(rows("DNI_KASY", 1, QStringLiteral("2024-03-08")), 1);
    // The renumbering is recorded on the working day: the drawer's days go on
    // under 5, and the number 1's earlier days are no source of a later day of 1.
    EXPECT_EQ(changes(), QStringLiteral("2024-03-11 1>5 KASA-1"));
    EXPECT_EQ(source(5, kDay), QStringLiteral("1 2024-03-08"));
    EXPECT_EQ(source(5, QStringLiteral("2024-03-12")), QStringLiteral("5 2024-03-11"));
    EXPECT_EQ(source(1, QStringLiteral("2024-03-12")), QStringLiteral("went to 5 from 1 on 2024-03-11"));
}

// The moved day keeps its carried mark: its opening follows the drawer's
// previous day under the old number, however the engine recomputes it, also
// where the new number has an earlier day of a workstation that once had it.
TEST_F(OpenDeskDayTest, AMovedCarriedDayFollowsTheDrawersPreviousDay)
{
    exec(QStringLiteral("update DNI_KASY set BO_PRZENIESIONY = 1 where NRKASY = 1 and DATA = '%1'").arg(kDay));
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-07', 5, 1)"));
    exec(QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, BO) values (5, '2024-03-07', 'PLN', 900)"));
    EXPECT_TRUE(tools().SetTerminalNumber(5));
    EXPECT_EQ(value(QStringLiteral("select BO_PRZENIESIONY from DNI_KASY where NRKASY = 5 and DATA = '%1'").arg(kDay)).toInt(), 1);
    const auto opening = [&] {
        return value(QStringLiteral("select cast(BO as integer) from STANY_KASY where NRKASY = 5 and DATA = '%1'").arg(kDay))
            .toInt();
    };
    // The drawer's earlier day under its old number: 500 zł and yesterday's sale.
    exec(QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES('2024-03-01', null, 'PLN')"));
    EXPECT_EQ(opening(), 543);
    // A fix of that day reaches the moved day.
    exec(QStringLiteral("update STANY_KASY set BO = 650 where NRKASY = 1 and DATA = '2024-03-08'"));
    EXPECT_EQ(opening(), 693);
    exec(QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES('2024-03-01', null, 'PLN')"));
    EXPECT_EQ(opening(), 693);
    EXPECT_EQ(source(1, QStringLiteral("2024-03-12")), QStringLiteral("went to 5 from 1 on 2024-03-11"));
    EXPECT_EQ(source(5, QStringLiteral("2024-03-12")), QStringLiteral("5 2024-03-11"));

    // The moved day removed with its working day: the renumbering stays in
    // force for the workstation's next working day, which its drawer's
    // earlier day still opens.
    exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('%1', 1, 1)").arg(kDay));
    tools().RemoveLastDay();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(changes(), QStringLiteral("2024-03-11 1>5 KASA-1"));
    EXPECT_EQ(source(5, QStringLiteral("2024-03-12")), QStringLiteral("1 2024-03-08"));
    EXPECT_EQ(source(1, QStringLiteral("2024-03-12")), QStringLiteral("went to 5 from 1 on 2024-03-11"));
}

// A renumbering on a working day that another desk has closed (by opening a
// later day, which carried this desk's day on) is refused as any save on the
// closed day, before the tools look and inside their transaction, and nothing
// moves.
TEST_F(OpenDeskDayTest, AClosedWorkingDayIsRefusedAsAnySaveAndNothingMoves)
{
    const PinnedRegionalSettings polish;
    exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('%1', 1, 2)").arg(kDay));
    exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-12', 2, 1)"));
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN, BO_PRZENIESIONY) values ('2024-03-12', 1, 1, 1)"));
    const QString refusal = core::ClosedWorkDayRefusal({QDate(2024, 3, 11), QDate(2024, 3, 12)});
    EXPECT_FALSE(tools().SetTerminalNumber(5));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().text, refusal);

    SystemToolsDb tools(service);
    EXPECT_EQ(tools.RenumberDesk(QString::fromLatin1(kComputer), 1, 5, QDate(2024, 3, 11), true),
              SystemToolsDb::RenumberOutcome::WorkDayClosed);
    ASSERT_TRUE(tools.ClosedDay().has_value());
    EXPECT_EQ(core::ClosedWorkDayRefusal(*tools.ClosedDay()), refusal);
    EXPECT_EQ(tools.RenumberDesk(QString::fromLatin1(kComputer), 1, 5, QDate(2024, 3, 11), false),
              SystemToolsDb::RenumberOutcome::WorkDayClosed);

    EXPECT_EQ(storedDesk(), 1);
    EXPECT_EQ(params.Login().DeskNo(), 1);
    EXPECT_EQ(rows("DNI_KASY", 1, kDay), 1);
    EXPECT_EQ(rows("STANY_KASY", 1, kDay), 1);
    EXPECT_EQ(changes(), QString());
}

// Put back the same day (1 > 5 > 1): two renumberings, and the drawer's days
// are one line again.
TEST_F(OpenDeskDayTest, ANumberPutBackTheSameDayRestoresTheLink)
{
    EXPECT_TRUE(tools().SetTerminalNumber(5));
    EXPECT_TRUE(tools().SetTerminalNumber(1));
    EXPECT_EQ(changes(), QStringLiteral("2024-03-11 1>5 KASA-1, 2024-03-11 5>1 KASA-1"));
    EXPECT_EQ(rows("DNI_KASY", 1, kDay), 1);
    EXPECT_EQ(source(1, kDay), QStringLiteral("1 2024-03-08"));
    EXPECT_EQ(source(1, QStringLiteral("2024-03-12")), QStringLiteral("1 2024-03-11"));
}

// A desk day that stays under the old number (it holds operations and is no
// longer open) keeps the working day the old number's: the renumbering takes
// effect the next day. Without a desk day on the working day it takes effect
// on it, though never before a renumbering of either number already recorded.
TEST_F(OpenDeskDayTest, TheRenumberingTakesEffectAfterADayThatStaysUnderTheOldNumber)
{
    exec(QStringLiteral("update DNI_KASY set STAN = 2 where NRKASY = 1 and DATA = '%1'").arg(kDay));
    exec(QStringLiteral("insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, STATUS) "
                        "values (1, '2024-03-11', 1, 1, 1, 100, 1)"));
    EXPECT_TRUE(tools().SetTerminalNumber(5));
    EXPECT_EQ(rows("DNI_KASY", 1, kDay), 1);
    EXPECT_EQ(changes(), QStringLiteral("2024-03-12 1>5 KASA-1"));
    EXPECT_EQ(source(5, QStringLiteral("2024-03-12")), QStringLiteral("1 2024-03-11"));

    EXPECT_TRUE(tools().SetTerminalNumber(6));
    EXPECT_EQ(changes(), QStringLiteral("2024-03-12 1>5 KASA-1, 2024-03-12 5>6 KASA-1"));
    EXPECT_EQ(source(6, QStringLiteral("2024-03-12")), QStringLiteral("1 2024-03-11"));

    exec(QStringLiteral("delete from ZMIANY_KAS"));
    exec(QStringLiteral("delete from KASA"));
    exec(QStringLiteral("delete from DNI_KASY where DATA = '%1'").arg(kDay));
    EXPECT_TRUE(tools().SetTerminalNumber(7));
    EXPECT_EQ(changes(), QStringLiteral("2024-03-11 6>7 KASA-1"));
}

TEST_F(OpenDeskDayTest, AnOperationOnTheOpenWorkingDayOrRowsOfTheNewNumberKeepTheOldNumber)
{
    const struct {
        const char *name;
        const char *sql;
        const char *message;
    } cases[] = {
        {"a cash document", "insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, STATUS) "
                            "values (1, '2024-03-11', 1, 1, 1, 100, 1)",
         "Kasa 1 ma już operacje w otwartym dniu 2024-03-11 - numer kasy można zmienić w następnym dniu roboczym, "
         "przed pierwszą operacją."},
        {"a transfer to the desk", "insert into TRANSFERY (IDTRANSFERU, DATA, NRKASY1, NRKASY2, WALUTA, KWOTA) "
                                   "values (1, '2024-03-11', 3, 1, 'PLN', 50)",
         "Kasa 1 ma już operacje w otwartym dniu 2024-03-11 - numer kasy można zmienić w następnym dniu roboczym, "
         "przed pierwszą operacją."},
        {"the new number's day", "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-11', 5, 1)",
         "Kasa 5 ma już zapisany dzień 2024-03-11."},
    };
    const PinnedRegionalSettings polish;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromUtf8(c.sql));
        EXPECT_FALSE(tools().SetTerminalNumber(5));
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(storedDesk(), 1);
        EXPECT_EQ(params.Login().DeskNo(), 1);
        EXPECT_EQ(rows("DNI_KASY", 1, kDay), 1);
        EXPECT_EQ(changes(), QString());
        for (const char *undo : {"delete from KASA", "delete from TRANSFERY", "delete from DNI_KASY where NRKASY = 5"})
            exec(QString::fromLatin1(undo));
    }
}

// A day the new number has on the working day belongs to the drawer that
// worked it; a desk without a day of its own there would book into it.
TEST_F(OpenDeskDayTest, ANewNumbersDayIsRefusedAlsoToADeskWithoutADayOfItsOwn)
{
    const PinnedRegionalSettings polish;
    exec(QStringLiteral("delete from STANY_KASY where NRKASY = 1 and DATA = '%1'").arg(kDay));
    exec(QStringLiteral("delete from DNI_KASY where NRKASY = 1 and DATA = '%1'").arg(kDay));
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN) values ('%1', 5, 1)").arg(kDay));
    EXPECT_FALSE(tools().SetTerminalNumber(5));
    EXPECT_EQ(messages.last().text, QStringLiteral("Kasa 5 ma już zapisany dzień 2024-03-11."));
    EXPECT_EQ(storedDesk(), 1);
    EXPECT_EQ(changes(), QString());
    EXPECT_EQ(SystemToolsDb(service).RenumberDesk(QString::fromLatin1(kComputer), 1, 5, QDate(2024, 3, 11), false),
              SystemToolsDb::RenumberOutcome::NewNumberHasDay);
    EXPECT_EQ(storedDesk(), 1);
    EXPECT_EQ(changes(), QString());
}

// What another desk stored after the window looked (its transfer to this
// desk, the new number's day): the renumbering looks again with both desks'
// rows held, and leaves everything as it was.
TEST_F(OpenDeskDayTest, WhatAnotherDeskStoredSinceTheLookKeepsTheOldNumber)
{
    using Outcome = SystemToolsDb::RenumberOutcome;
    const struct {
        const char *name;
        const char *sql;
        Outcome outcome;
    } cases[] = {
        {"a transfer to the desk", "insert into TRANSFERY (IDTRANSFERU, DATA, NRKASY1, NRKASY2, WALUTA, KWOTA) "
                                   "values (1, '2024-03-11', 3, 1, 'PLN', 50)",
         Outcome::OperationsStored},
        {"the new number's day", "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-11', 5, 1)",
         Outcome::NewNumberHasDay},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromUtf8(c.sql));
        EXPECT_EQ(SystemToolsDb(service).RenumberDesk(QString::fromLatin1(kComputer), 1, 5, QDate(2024, 3, 11), true),
                  c.outcome);
        EXPECT_EQ(storedDesk(), 1);
        EXPECT_EQ(rows("DNI_KASY", 1, kDay), 1);
        EXPECT_EQ(rows("STANY_KASY", 1, kDay), 1);
        EXPECT_EQ(changes(), QString());
        for (const char *undo : {"delete from TRANSFERY", "delete from DNI_KASY where NRKASY = 5"})
            exec(QString::fromLatin1(undo));
    }
}

// A save of another desk still holding this desk's rows is waited for as any
// save waits; the cashier is told when it still holds them, and nothing moved.
TEST_F(OpenDeskDayTest, ADeskStillSavingIntoThisDeskIsWaitedForThenTold)
{
    exec(QStringLiteral("insert into BLOKADY_KAS (NRKASY) values (1)"));
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    db::Attachment otherDesk = database.attach();
    db::Transaction saving = otherDesk.startTransaction();
    otherDesk.prepare(saving, QStringLiteral("update BLOKADY_KAS set NRKASY = NRKASY where NRKASY = 1")).execute(saving);
    EXPECT_FALSE(tools().SetTerminalNumber(5));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().text, QStringLiteral("Numeru kasy nie zmieniono: dane kasy zmienia w tej chwili inne "
                                                   "stanowisko. Spróbuj ponownie."));
    EXPECT_EQ(storedDesk(), 1);
    EXPECT_EQ(params.Login().DeskNo(), 1);
    EXPECT_EQ(rows("DNI_KASY", 1, kDay), 1);
    saving.rollback();
    core::SetDeadlockWaitHandler(previous);

    EXPECT_TRUE(tools().SetTerminalNumber(5));
    EXPECT_EQ(rows("DNI_KASY", 5, kDay), 1);
}

class BankSettlementsTest : public test::SystemToolsFixture {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, RODZAJ, WALUTA, ILOSC, WARTOSC, TRID) "
                            "values ('%1', 1, 1, 2, 'EUR', 100, 430, 10)")
                 .arg(kDay));
        // Settlement 1 belongs to a transaction that exists, 2 to one that is gone.
        for (const auto &[id, trid] : {std::pair{1, 10}, std::pair{2, 99}}) {
            exec(QStringLiteral("insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC) "
                                "values (%1, %2, '%3', 'EUR', 100, 4.3, 430)")
                     .arg(id)
                     .arg(trid)
                     .arg(kDay));
            exec(QStringLiteral("insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, RODZAJ, KWOTA, DATA, TRID) "
                                "values (1, %1, 1, 430, '%2', %3)")
                     .arg(id)
                     .arg(kDay)
                     .arg(trid));
            exec(QStringLiteral("insert into POWIAZANE_POZYCJE (WIAZANIE_ID, TABELA, ITEM_ID) values (%1, 'ROZLICZENIA', %1)")
                     .arg(id));
        }
    }
    QString state()
    {
        return QStringLiteral("%1/%2/%3")
            .arg(value(QStringLiteral("select list(ID) from ROZLICZENIA")).toString(),
                 value(QStringLiteral("select list(IDOPERACJI) from KONTO_OPERACJE where TRID is not null")).toString(),
                 value(QStringLiteral("select list(ITEM_ID) from POWIAZANE_POZYCJE")).toString());
    }
};

TEST_F(BankSettlementsTest, OnlyTheSettlementsOfVanishedTransactionsGo)
{
    messages.answer(kMrYes);
    tools().ClearBankSettlements();
    EXPECT_EQ(state(), QStringLiteral("1/1/1"));
}

TEST_F(BankSettlementsTest, NothingGoesWithoutTheRightOrTheSecondYes)
{
    messages.answer(kMrNo);
    tools().ClearBankSettlements();
    EXPECT_EQ(state(), QStringLiteral("1,2/1,2/1,2"));
    rights.clear();
    EXPECT_THROW(toolsWith(setup(), hooks()).ClearBankSettlements(), SilentAbort);
    EXPECT_EQ(state(), QStringLiteral("1,2/1,2/1,2"));
}

TEST_F(BankSettlementsTest, TheGeneratorsCatchUpWithTheirTables)
{
    exec(QStringLiteral("alter sequence GEN_ROZLICZENIA_ID restart with 0"));
    exec(QStringLiteral("alter sequence GEN_TRID restart with 0"));
    SystemToolsDb(service).RepairGenerators();
    EXPECT_EQ(value(QStringLiteral("select gen_id(GEN_ROZLICZENIA_ID, 0) from RDB$DATABASE")).toLongLong(), 2);
    EXPECT_EQ(value(QStringLiteral("select gen_id(GEN_TRID, 0) from RDB$DATABASE")).toLongLong(), 10);
}

class TerminalListTest : public test::SystemToolsFixture {};

TEST_F(TerminalListTest, OnlyDesksWithoutAnyRowsAndNotRunningGo)
{
    const char *rows[] = {
        "insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 0)",   // this computer
        "insert into TERMINALE (NAZWA, NRKASY, STAN) values ('PRACUJE', 2, 1)",  // running
        "insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASOWA', 3, 0)",   // cash book
        "insert into TERMINALE (NAZWA, NRKASY, STAN) values ('DZIENNA', 4, 0)",  // desk day
        "insert into TERMINALE (NAZWA, NRKASY, STAN) values ('ODBIOR', 5, 0)",   // second desk of a line
        "insert into TERMINALE (NAZWA, NRKASY, STAN) values ('TRANSFER', 6, 0)", // transfer
        "insert into TERMINALE (NAZWA, NRKASY, STAN) values ('PUSTA', 7, 0)",
        "insert into TERMINALE (NAZWA, NRKASY) values ('NIEZNANA', 8)",
        "insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA) values (1, '2024-03-11', 3, 1, 1, 10)",
        "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-11', 4, 2)",
        "insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, RODZAJ, WALUTA, ILOSC, WARTOSC, TRID, NRKASY2) "
        "values ('2024-03-11', 99, 1, 1, 'EUR', 1, 4, 1, 5)",
        "insert into TRANSFERY (IDTRANSFERU, DATA, NRKASY1, NRKASY2, WALUTA, KWOTA) values (1, '2024-03-11', 1, 6, 'PLN', 1)",
    };
    for (const char *sql : rows)
        exec(QString::fromUtf8(sql));
    EXPECT_EQ(SystemToolsDb(service).RemoveUnusedTerminals(QStringLiteral("kasa-1")), 2);
    EXPECT_EQ(value(QStringLiteral("select list(NRKASY) from (select NRKASY from TERMINALE order by NRKASY)")).toString(),
              QStringLiteral("1,2,3,4,5,6"));
    EXPECT_EQ(TerminalStateText(1), QStringLiteral("otwarty"));
    EXPECT_EQ(TerminalStateText(0), QStringLiteral("zamknięty"));
}
