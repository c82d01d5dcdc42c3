// A drawer belongs to its workstation. "Numer kasy" of "Ustawienia lokalne"
// renumbers the desk and its drawer goes on under the new number: a fix of any
// earlier day of the drawer reaches its days under the new number and is held
// against them, a number put back is the same drawer again, and a number's
// days before it changed hands are not its new holder's money. A renumbering
// on a working day another desk has closed is refused like any save on it. A
// desk day made on a day worked without cashier settlement holds what the
// drawer holds.
//
// Each test checks the desks' rows against its own account of what each
// drawer holds, and against the engine's recomputation. The fixture's second
// day: KASA-1 (desk 1) holds 4170 zł, 100 USD and 100 EUR, KASA-2 (desk 2)
// 800 zł and 50 USD.
#include "cash/roads/DeskRoadsTest.h"

#include "bank/BankTest.h"
#include "src/bank/BankOperationStore.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/UncarriedDeskOpening.h"
#include "src/tools/SystemToolsDb.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay3(2024, 3, 6);
const QDate kDay4(2024, 3, 7);

class RenumberedDrawerTest : public DeskRoadsTest {
protected:
    // The desk's day as the start of work opens it with setting 70.
    void openCarried(int desk, const QDate &day)
    {
        runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, :K, 3, 1, 0)"),
                     {{"D", day}, {"K", desk}});
    }
    // The openings of a desk's day: "PLN/USD/EUR".
    QString openings(int desk, const QDate &day)
    {
        return QStringLiteral("%1/%2/%3")
            .arg(deskMoney("BO", desk, day).toString(2), deskMoney("BO", desk, day, "USD").toString(2),
                 deskMoney("BO", desk, day, "EUR").toString(2));
    }
    QString closings(int desk, const QDate &day)
    {
        return QStringLiteral("%1/%2/%3")
            .arg(deskMoney("BZ", desk, day).toString(2), deskMoney("BZ", desk, day, "USD").toString(2),
                 deskMoney("BZ", desk, day, "EUR").toString(2));
    }
    // What all desks' days of the date open with in a currency.
    Money openingsOfAllDesks(const QDate &day, const char *currency = "PLN")
    {
        return queryValue(attachment,
                          QStringLiteral("select coalesce(sum(BO), 0) from STANY_KASY where DATA = :D and WALUTA = :W"),
                          {{"D", day}, {"W", QString::fromLatin1(currency)}})
            .value<Money>();
    }
    qint64 rowCount(const QString &sql) { return queryValue(attachment, sql, {}).toLongLong(); }
    int terminalDesk(const char *computer)
    {
        return queryValue(attachment, QStringLiteral("select NRKASY from TERMINALE where NAZWA = :N"),
                          {{"N", QString::fromLatin1(computer)}})
            .toInt();
    }
};

// Desk 1 stayed on its third day while another desk opened the fourth, which
// carried desk 1's day on. The number is refused as any save on the closed
// day, nothing moves, and after "Zmień dzień" the drawer's money is in the
// books once.
TEST_F(RenumberedDrawerTest, ARenumberingOnAClosedWorkingDayIsRefusedAndNothingMoves)
{
    addWorkstations();
    office.openDay(kDay3);
    openCarried(1, kDay3);
    params.Login().SetWorkDate(kDay3);
    office.openDay(kDay4);
    openCarried(1, kDay4);

    const int told = scripted.count();
    EXPECT_FALSE(renumber(3));
    ASSERT_EQ(scripted.count(), told + 1);
    EXPECT_EQ(scripted.last().text, core::ClosedWorkDayRefusal({kDay3, kDay4}));
    EXPECT_EQ(params.Login().DeskNo(), 1);
    EXPECT_EQ(terminalDesk("KASA-1"), 1);
    EXPECT_EQ(rowCount(QStringLiteral("select count(*) from DNI_KASY where NRKASY = 3")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("select count(*) from ZMIANY_KAS")), 0);

    // "Zmień dzień": the fourth day holds KASA-1's drawer, once.
    params.Login().SetWorkDate(kDay4);
    EXPECT_EQ(openings(1, kDay4), QStringLiteral("4170.00/100.00/100.00"));
    EXPECT_EQ(openingsOfAllDesks(kDay4), money("4170"));
    EXPECT_EQ(openingsOfAllDesks(kDay4, "USD"), money("100"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// Renumbered 1 > 3 on a carried third day, desk 3 sold 150 of its 200 USD.
// Cancelling the second day's purchase of 100 USD would take desk 3's dollars
// below nothing: refused, naming desk 3 and its day, and nothing changes.
TEST_F(RenumberedDrawerTest, ACancelOfAnEarlierDayIsHeldAgainstTheRenumberedDesksDays)
{
    const PinnedRegionalSettings polish;
    addWorkstations();
    const qint64 purchase = retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    office.openDay(kDay3);
    openCarried(1, kDay3);
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(renumber(3));
    retail(trading::LineKind::Sale, "USD", 4.6, "150");
    ASSERT_EQ(closings(3, kDay3), QStringLiteral("4460.00/50.00/100.00"));

    trading::TdmTransView view(service, params);
    view.SetLinkId(purchase);
    bool conflict = true;
    view.Cancel(conflict);
    EXPECT_FALSE(conflict);
    ASSERT_TRUE(view.Refusal().has_value());
    EXPECT_EQ(*view.Refusal(),
              QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 3 w dniu 2024-03-06: "
                             "50,00 USD."));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select STATUS from TRANSAKCJE where LINKID = :L"), {{"L", purchase}})
                  .toInt(),
              1);
    EXPECT_EQ(closings(1, kCashDay2), QStringLiteral("3770.00/200.00/100.00"));
    EXPECT_EQ(openings(3, kDay3), QStringLiteral("3770.00/200.00/100.00"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// A number typed by mistake and put back the same day (1 > 3 > 1): the drawer
// is desk 1's again, a fix of its earlier day reaches it, and F4 takes the
// openings from desk 1's own earlier day, saying nothing of a transfer.
TEST_F(RenumberedDrawerTest, ANumberPutBackTheSameDayIsTheSameDrawer)
{
    addWorkstations();
    const qint64 purchase = retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    office.openDay(kDay3);
    openCarried(1, kDay3);
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(renumber(3));
    ASSERT_TRUE(renumber(1));
    ASSERT_EQ(params.Login().DeskNo(), 1);
    ASSERT_EQ(openings(1, kDay3), QStringLiteral("3770.00/200.00/100.00"));

    cancelRetail(purchase);
    EXPECT_EQ(openings(1, kDay3), QStringLiteral("4170.00/100.00/100.00"));
    const cash::OpeningSource source = cash::DeskSettlementData(service, kDay3).OpeningSourceOf(1, kDay3);
    EXPECT_EQ(source.day, kCashDay2);
    EXPECT_EQ(source.desk, 1);
    EXPECT_EQ(source.movedToDesk, 0);
    exec(QStringLiteral("update STANY_KASY set BO = 1 where NRKASY = 1 and DATA = '2024-03-06'"));
    stanPoczatkowy(kDay3, 1);
    EXPECT_EQ(openings(1, kDay3), QStringLiteral("4170.00/100.00/100.00"));
    EXPECT_TRUE(deskRowsAsRecomputed());

    office.openDay(kDay4);
    openCarried(1, kDay4);
    EXPECT_EQ(openings(1, kDay4), QStringLiteral("4170.00/100.00/100.00"));
    EXPECT_EQ(openingsOfAllDesks(kDay4), money("4170"));
}

// F4 on a day before the renumbering, then F4 on the moved day: the moved day
// holds what the drawer handed on, its count of the second day included.
TEST_F(RenumberedDrawerTest, StanPoczatkowyBeforeTheRenumberingAndOnTheMovedDayKeepsTheDrawersMoney)
{
    addWorkstations();
    office.openDay(kDay3);
    openCarried(1, kDay3);
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(renumber(3));
    // The cashier counts 4100 zł in the drawer's second day after all.
    count(kCashDay2, "PLN", money("4100"), 1);
    EXPECT_EQ(openings(3, kDay3), QStringLiteral("4100.00/100.00/100.00"));

    stanPoczatkowy(kCashDay2, 1);
    stanPoczatkowy(kDay3, 3);
    EXPECT_EQ(openings(1, kCashDay2), QStringLiteral("0.00/0.00/0.00"));
    EXPECT_EQ(openings(3, kDay3), QStringLiteral("4100.00/100.00/100.00"));
    // A KP of the second day booked afterwards moves the drawer's count and its day under 3.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("100"), kDay3);
    EXPECT_EQ(openings(3, kDay3), QStringLiteral("4200.00/100.00/100.00"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// KASA-2 took number 1 after KASA-1 was renumbered to 3. A document of KASA-2
// dated on number 1's day before the hand-over would spend KASA-1's money:
// refused before anything is stored, "Do dyspozycji" 0,00; on its own day
// KASA-2 pays from its own drawer.
TEST_F(RenumberedDrawerTest, TheNewHoldersDocumentDatedBeforeTheHandOverIsRefused)
{
    const PinnedRegionalSettings polish;
    addWorkstations();
    const int account = SaveAccount(service, "USD");
    office.openDay(kDay3);
    openCarried(1, kDay3);
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(renumber(3));
    ASSERT_TRUE(renumber(1, "KASA-2"));
    ASSERT_EQ(params.Login().DeskNo(), 1);
    // KASA-2's day as desk 1 goes on from its own drawer.
    openCarried(1, kDay3);
    ASSERT_EQ(openings(1, kDay3), QStringLiteral("800.00/50.00/0.00"));
    const DeskRows rowsBefore = [&] {
        db::Transaction transaction = attachment.startTransaction();
        DeskRows rows = readDeskRows(transaction);
        transaction.rollback();
        return rows;
    }();
    const qint64 documents = rowCount(QStringLiteral("select count(*) from KASA"));

    const QString handedOver =
        QStringLiteral("nie zapisano: w dniu 2024-03-05 kasa nr 1 nie była kasą tego stanowiska (numer kasy "
                       "zmieniono w dniu 2024-03-06). Pieniądze kasy z tego dnia należą do stanowiska, które miało "
                       "wtedy ten numer.");
    cash::CashDocumentEntry entry(service, params, workDays());
    EXPECT_EQ(entry.AvailableShown(kCashDay2), Money());
    for (const std::int16_t kind : {data::kKwKind, data::kKpKind}) {
        cash::CashDocumentInput input;
        input.kind = kind;
        input.date = kCashDay2;
        input.description = QStringLiteral("Wypłata z kasy");
        input.amount = money("4000");
        ASSERT_FALSE(entry.Check(input).has_value());
        EXPECT_EQ(entry.Save(input), cash::CashDocumentSaved::DeskHandedOver);
        EXPECT_EQ(entry.DeskHandedOverText(), QStringLiteral("Dokumentu ") + handedOver);
    }
    TOperacjaBankowa deposit;
    deposit.accountId = account;
    deposit.kind = bank::kDeposit;
    deposit.amount = money("100");
    deposit.price = 4.0;
    deposit.date = kCashDay2;
    deposit.description = QStringLiteral("Wpłata na konto");
    deposit.paymentSource = 1;
    const bank::OperationResult result = bank::BankOperationStore(service, params).Save(deposit);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, QStringLiteral("Operacji ") + handedOver);

    EXPECT_EQ(rowCount(QStringLiteral("select count(*) from KASA")), documents);
    EXPECT_EQ(rowCount(QStringLiteral("select count(*) from KONTO_OPERACJE")), 0);
    {
        db::Transaction transaction = attachment.startTransaction();
        EXPECT_EQ(readDeskRows(transaction), rowsBefore);
        transaction.rollback();
    }

    // On its own day the new holder pays from its own drawer.
    EXPECT_EQ(entry.AvailableShown(kDay3), money("800"));
    cashDocument(data::kKwKind, "500");
    EXPECT_EQ(closings(1, kDay3), QStringLiteral("300.00/50.00/0.00"));
    EXPECT_EQ(openings(3, kDay3), QStringLiteral("4170.00/100.00/100.00"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// Renumbered on a working day without a desk day of its own: the renumbering
// is in force from that day, so the drawer's next day under the new number
// goes on from its last day under the old one, while a workstation given the
// old number afterwards starts from nothing.
TEST_F(RenumberedDrawerTest, ARenumberingWithoutADeskDayTakesTheDrawerToTheNextDay)
{
    addWorkstations();
    office.openDay(kDay3);
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(renumber(3));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select DATA from ZMIANY_KAS"), {}).toDate(), kDay3);

    office.openDay(kDay4);
    params.Login().SetWorkDate(kDay4);
    openCarried(3, kDay4);
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-5', 1, 1)"));
    openCarried(1, kDay4);
    openCarried(2, kDay4);
    EXPECT_EQ(openings(3, kDay4), QStringLiteral("4170.00/100.00/100.00"));
    EXPECT_EQ(openings(1, kDay4), QStringLiteral("0.00/0.00/0.00"));
    EXPECT_FALSE(core::UncarriedDeskOpeningNotice(service, 1, kDay4).has_value());
    EXPECT_EQ(openings(2, kDay4), QStringLiteral("800.00/50.00/0.00"));
    EXPECT_EQ(openingsOfAllDesks(kDay4), money("4970"));
    EXPECT_EQ(openingsOfAllDesks(kDay4, "USD"), money("150"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// A working day opened by mistake is removed after the desk was renumbered on
// it: the renumbering stays in force for the workstation's next working day,
// whatever its date.
TEST_F(RenumberedDrawerTest, RemovingTheLastDayKeepsTheRenumberingForTheNextWorkingDay)
{
    addWorkstations();
    const QDate mistaken(2024, 3, 8);
    office.openDay(mistaken);
    openCarried(1, mistaken);
    params.Login().SetWorkDate(mistaken);
    ASSERT_TRUE(renumber(3));
    tools::SystemToolsDb(service).RemoveLastDay();
    EXPECT_EQ(rowCount(QStringLiteral("select count(*) from DNI_KASY where DATA = '2024-03-08'")), 0);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select DATA from ZMIANY_KAS"), {}).toDate(), kDay3);

    office.openDay(kDay3);
    params.Login().SetWorkDate(kDay3);
    openCarried(3, kDay3);
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-5', 1, 1)"));
    openCarried(1, kDay3);
    EXPECT_EQ(openings(3, kDay3), QStringLiteral("4170.00/100.00/100.00"));
    EXPECT_EQ(openings(1, kDay3), QStringLiteral("0.00/0.00/0.00"));
    EXPECT_EQ(openingsOfAllDesks(kDay3), money("4170"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// ---- a day worked without cashier settlement ----------------------------------

// The third day worked with setting 68 off: a purchase of 50 USD for 200 zł
// and a KP of 1000 zł, which keeps the row the purchase made right. The
// fourth day was carried from the second. F4 on the third makes it a desk day that holds
// what the drawer holds, and hands it on to the fourth; the desk's and the
// office's recomputations agree.
TEST_F(RenumberedDrawerTest, ADayWorkedWithoutSettlementHoldsTheDrawerOnceF4MakesItADeskDay)
{
    office.openDay(kDay3);
    params.Login().SetWorkDate(kDay3);
    settlement(false);
    retail(trading::LineKind::Purchase, "USD", 4.0, "50");
    cashDocument(data::kKpKind, "1000");
    settlement(true);
    ASSERT_EQ(deskMoney("KP", 1, kDay3), money("1000"));
    office.openDay(kDay4);
    openCarried(1, kDay4);
    params.Login().SetWorkDate(kDay4);
    ASSERT_EQ(openings(1, kDay4), QStringLiteral("4170.00/100.00/100.00"));

    stanPoczatkowy(kDay3, 1);
    // The drawer: 4170 + 1000 - 200 zł, 100 + 50 USD, 100 EUR.
    const QString drawer = QStringLiteral("4970.00/150.00/100.00");
    EXPECT_EQ(closings(1, kDay3), drawer);
    EXPECT_EQ(openings(1, kDay4), drawer);
    EXPECT_TRUE(deskRowsAsRecomputed());

    przelicz(1, kDay3);
    EXPECT_EQ(closings(1, kDay3), drawer);
    cash::CreateCashierReconsilationTools(service)->RecalculatePln(1, kDay3);
    cash::CreateCashierReconsilationTools(service)->RecalculateCurrency(1, QStringLiteral("USD"), kDay3);
    EXPECT_EQ(closings(1, kDay3), drawer);
    officeRecomputation(kCashDay1);
    EXPECT_EQ(closings(1, kDay3), drawer);
    EXPECT_EQ(openings(1, kDay4), drawer);
    EXPECT_TRUE(deskRowsAsRecomputed());
}

} // namespace
