// Desk 1 stays on its working day while desk 2, on a connection of its own,
// starts the next day (closing desk 1's day and carrying its closing state).
// Every save desk 1 then makes on its working day is refused before anything
// is stored and tells the cashier both days and the button that changes the
// day; documents dated on an earlier day on purpose still save, and a save
// meeting the day being closed at that moment stores nothing.
#include "bank/SupplyTest.h"
#include "core/AnotherDeskOpensDay.h"

#include "src/bank/BankOperationStore.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/cash/CashDocumentEntry.h"
#include "src/cash/DeskSettlementData.h"
#include "src/cash/TransferStore.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TDniDb.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

#include <functional>

namespace wx::test {
namespace {

using cash::CashDocumentSaved;

// The day the other desk opens. It comes after kCashDay2, the working day that is closed.
const QDate kCashDay3(2024, 3, 6);
// What a press showed the cashier when it stored.
const QString kStored = QStringLiteral("zapisano");

class ClosedWorkDayTest : public SupplyTest {
protected:
    // Two terminals are registered so that desk 2 can open the next day and a transfer from desk 1
    // to desk 2 has a destination.
    void SetUp() override
    {
        SupplyTest::SetUp();
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('KASA1', 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('KASA2', 2)"));
        // Cash for the KW, the supply's payment and a deposit paid in cash.
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("3000"), kCashDay2);
        outflowId = trid(store.SaveOutflow(outflow("300")).linkId);
        // A stored settlement gives the correction case an existing row to update.
        storedSettlement = settlementOf("100");
        ASSERT_TRUE(settlements.Insert(storedSettlement).saved());
        plnAccount = addAccount("PLN");
    }

    TRozliczenieTransData settlementOf(const char *quantity, const QDate &date = kCashDay2)
    {
        return cashSettlement(outflowId, quantity, date);
    }
    // Every document is for 50, and each test passes the day it wants.
    cash::CashDocumentInput cashDocument(std::int16_t kind, const QDate &date = kCashDay2)
    {
        return {kind, date, QStringLiteral("Dokument"), money("50"), {}};
    }
    // What the cashier was told after pressing the KP/KW window's save.
    QString pressCashDocument(const cash::CashDocumentInput &input)
    {
        cash::CashDocumentEntry entry(service, params, workDays());
        const CashDocumentSaved saved = entry.Save(input);
        // When the day is closed, the entry's own refusal text is returned, so the test compares
        // exactly what the cashier would see.
        if (saved == CashDocumentSaved::WorkDayClosed)
            return entry.WorkDayClosedText();
        // Other outcomes become "odmowa" with the enum's number, so a mismatch shows which outcome
        // occurred.
        return saved == CashDocumentSaved::Saved ? kStored : QStringLiteral("odmowa %1").arg(int(saved));
    }

    // Every row of the tables a save writes, as text, ordered by all columns.
    QStringList storedRows()
    {
        QStringList rows;
        for (const char *table : {"DNI", "DNI_KASY", "KASA", "TRANSAKCJE", "TRANSAKCJA_KLIENT", "TRANSFERY",
                                  "ROZLICZENIA", "KONTO", "KONTO_OPERACJE", "POWIAZANE", "POWIAZANE_POZYCJE", "STANY",
                                  "SRODKI", "STANY_KASY"}) {
            // Each table is read in its own read-only transaction.
            db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
            db::Statement select =
                attachment.prepare(transaction, QStringLiteral("select * from %1").arg(QLatin1StringView(table)));
            db::ResultSet result = select.open(transaction);
            QStringList tableRows;
            while (result.next()) {
                QStringList values;
                const db::Row row = result.row();
                for (const QVariant &value : row.values())
                    values << value.toString();
                tableRows << QLatin1StringView(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
            // Rows are sorted within each table, so the comparison does not depend on the order
            // the server returns them in.
            tableRows.sort();
            rows << tableRows;
        }
        return rows;
    }

    // log and scripted are held for the whole test; nothing here reads them.
    TemporaryAppLog log;
    ScriptedMessages scripted;
    bank::TRozliczeniaDb settlements{service, params};
    qint64 outflowId = 0;
    TRozliczenieTransData storedSettlement;
    int plnAccount = 0;
};

struct SaveCase {
    const char *name;
    std::function<QString()> press;
};

TEST_F(ClosedWorkDayTest, EverySaveOnTheDayAnotherDeskClosedIsRefusedAndStoresNothing)
{
    // Desk 2, on a separate attachment, closes kCashDay2 and opens kCashDay3 while desk 1 is still
    // working on kCashDay2.
    AnotherDeskOpensDay(database.attach(), 2, kCashDay3);
    // Names both days in the message, so each case must show this exact text.
    const QString refusal = core::ClosedWorkDayRefusal({kCashDay2, kCashDay3});
    // A failure that is set means a refusal and shows its message. No failure counts as stored.
    const auto shown = [](const auto &failure) { return failure ? failure->message : kStored; };
    const std::vector<SaveCase> cases = {
        {"KP", [&] { return pressCashDocument(cashDocument(data::kKpKind)); }},
        {"KW", [&] { return pressCashDocument(cashDocument(data::kKwKind)); }},
        {"supply paid in cash", [&] {
             TWplataDewiz input = supply("100", 4.0);
             input.payment = 1;
             return shown(store.SaveSupply(input).failure);
         }},
        {"outflow", [&] { return shown(store.SaveOutflow(outflow("10")).failure); }},
        {"transfer", [&] {
             cash::TransferInput transfer;
             transfer.date = kCashDay2;
             transfer.sourceDesk = 1;
             transfer.destinationDesk = 2;
             transfer.currency = QStringLiteral("USD");
             transfer.amount = money("10");
             cash::TransferStore transfers(service);
             // The transfer store reports the closed day through its own result, and its text is
             // taken from the store.
             return transfers.Store(transfer) == cash::TransferStored::WorkDayClosed ? transfers.WorkDayClosedText()
                                                                                    : kStored;
         }},
        {"settlement", [&] {
             TRozliczenieTransData data = settlementOf("50");
             return shown(settlements.Insert(data).failure);
         }},
        {"settlement corrected", [&] {
             TRozliczenieTransData data = settlementOf("120");
             data.settlementId = storedSettlement.settlementId;
             return shown(settlements.Update(data).failure);
         }},
        {"count of the desk's row", [&] {
             cash::DeskRowEdit count;
             count.countEdited = true;
             count.counted = money("890");
             // A missing result means the row was saved.
             return cash::DeskSettlementData(service, kCashDay2).SaveRow(1, kCashDay2, QStringLiteral("USD"), count)
                 .value_or(kStored);
         }},
        {"bank deposit paid in cash", [&] {
             TOperacjaBankowa deposit;
             deposit.accountId = plnAccount;
             deposit.amount = money("100");
             deposit.price = 1;
             deposit.date = kCashDay2;
             deposit.description = QStringLiteral("Wpłata");
             deposit.paymentSource = 1;
             const bank::OperationResult result = bank::BankOperationStore(service, params).Save(deposit);
             return result.saved ? kStored : result.message;
         }},
    };
    // Taken after desk 2 has opened its day, so only rows written by the cases would change it.
    const QStringList before = storedRows();
    int refused = 0;
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString told = c.press();
        EXPECT_EQ(told, refusal);
        // The bool counts as 1 for each case that showed the refusal.
        refused += told == refusal;
    }
    // Every case has to be refused, not just most of them.
    EXPECT_EQ(refused, int(cases.size()));
    // Refused saves may not leave any row behind in the tables they write.
    EXPECT_EQ(storedRows(), before);
}

TEST_F(ClosedWorkDayTest, DocumentsDatedOnPurposeOnAnEarlierDayStillSave)
{
    AnotherDeskOpensDay(database.attach(), 2, kCashDay3);
    // A KP dated kCashDay1 is on purpose before the closed day, so it saves.
    EXPECT_EQ(pressCashDocument(cashDocument(data::kKpKind, kCashDay1)), kStored);
    TRozliczenieTransData data = settlementOf("50", kCashDay1);
    EXPECT_TRUE(settlements.Insert(data).saved());

    // Once the desk has changed its day, the closed day is an earlier day too.
    params.Login().SetWorkDate(kCashDay3);
    EXPECT_EQ(pressCashDocument(cashDocument(data::kKpKind, kCashDay2)), kStored);
    EXPECT_EQ(pressCashDocument(cashDocument(data::kKpKind, kCashDay3)), kStored);
    // The three documents saved in this test: day 1, day 2 and day 3.
    EXPECT_EQ(count("select count(*) from KASA where OPIS = 'Dokument'"), 3);
}

TEST_F(ClosedWorkDayTest, ASaveMeetingTheDayBeingClosedStoresNothingAndIsThenRefused)
{
    core::AttachedDatabase desk2(database.attach());
    core::TDniDb days(desk2);
    // Desk 2 closes the day and opens the next inside an uncommitted write scope, so its rows stay
    // locked while desk 1 saves.
    core::WriteScope opening(desk2, {&days});
    days.CloseDay(kCashDay2, 2, QDateTime(kCashDay3, QTime(8, 0)));
    days.InsertDay(kCashDay3, 2, 2, QDateTime(kCashDay3, QTime(8, 0)));

    int waits = 0;
    // Counts each wait on a lock while keeping the previous handler, which is put back right after
    // the save.
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    const qint64 documents = count("select count(*) from KASA");
    cash::CashDocumentEntry entry(service, params, workDays());
    // Desk 1 meets the locked day rows and gives up with a lock conflict after one wait, instead
    // of storing.
    EXPECT_EQ(entry.Save(cashDocument(data::kKpKind)), CashDocumentSaved::LockConflict);
    core::SetDeadlockWaitHandler(previous);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(count("select count(*) from KASA"), documents);

    opening.Commit();
    // Once desk 2 commits, the same press is refused as a closed day and still stores nothing.
    EXPECT_EQ(pressCashDocument(cashDocument(data::kKpKind)), core::ClosedWorkDayRefusal({kCashDay2, kCashDay3}));
    EXPECT_EQ(count("select count(*) from KASA"), documents);
}

} // namespace
} // namespace wx::test
