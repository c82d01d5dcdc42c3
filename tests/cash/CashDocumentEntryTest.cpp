// The KP/KW entry: its checks in the cashier's order, the amount rounded before
// them, the save with the desk's row under cashier settlement, and the funds
// check inside the save that a back-dated or concurrent KW cannot slip past.
#include "CashTest.h"

#include "src/cash/CashDocumentEntry.h"
#include "src/core/sql/LockRetry.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace wx;
using namespace wx::test;
using cash::CashDocumentEntry;
using cash::CashDocumentFailure;
using cash::CashDocumentInput;
using cash::CashDocumentSaved;
using Field = CashDocumentFailure::Field;

namespace {

class CashDocumentEntryTest : public CashTest {
protected:
    CashDocumentInput document(std::int16_t kind, const char *amount, const QDate &date = kCashDay2,
                               const QString &description = QStringLiteral("Zasilenie kasy"))
    {
        CashDocumentInput input;
        input.kind = kind;
        input.date = date;
        input.description = description;
        if (amount)
            input.amount = money(amount);
        return input;
    }

    CashDocumentEntry entry{service, params, workDays()};
};

struct CheckCase {
    const char *name;
    std::int16_t kind;
    const char *amount;
    QDate date;
    QString description;
    std::optional<QString> message;
    Field field;
};

TEST_F(CashDocumentEntryTest, ChecksInTheCashiersOrderWithTheAmountRoundedFirst)
{
    // The office holds 1000.00 PLN on both days.
    addDocument(kCashDay1, data::kKpKind, money("1000"));
    const QString amountMessage = QStringLiteral("Popraw kwotę operacji !");
    const std::vector<CheckCase> cases = {
        {"no date", 1, "10", QDate(), QStringLiteral("x"), QStringLiteral("Musisz podać datę operacji."), Field::Date},
        {"not a working day", 1, "10", QDate(2024, 3, 3), QStringLiteral("x"),
         QStringLiteral("W wybranym dniu wexlor nie pracował !"), Field::Date},
        {"blank description", 1, "10", kCashDay2, QStringLiteral("   "), QStringLiteral("Musisz podać opis operacji."),
         Field::Description},
        {"no amount", 1, nullptr, kCashDay2, QStringLiteral("x"), amountMessage, Field::Amount},
        {"zero", 1, "0", kCashDay2, QStringLiteral("x"), amountMessage, Field::Amount},
        {"rounds to zero", 1, "0.004", kCashDay2, QStringLiteral("x"), amountMessage, Field::Amount},
        {"rounds to a grosz", 1, "0.005", kCashDay2, QStringLiteral("x"), std::nullopt, Field::Amount},
        {"negative", 1, "-5", kCashDay2, QStringLiteral("x"), amountMessage, Field::Amount},
        {"KW of all the funds", 2, "1000", kCashDay2, QStringLiteral("x"), std::nullopt, Field::Amount},
        {"KW rounding down to the funds", 2, "1000.004", kCashDay2, QStringLiteral("x"), std::nullopt, Field::Amount},
        {"KW a grosz over", 2, "1000.01", kCashDay2, QStringLiteral("x"), cash::kNotEnoughCash, Field::Amount},
        {"KP above the funds", 1, "5000", kCashDay2, QStringLiteral("x"), std::nullopt, Field::Amount},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        CashDocumentInput input = document(c.kind, c.amount, c.date, c.description);
        const std::optional<CashDocumentFailure> failure = entry.Check(input);
        ASSERT_EQ(failure.has_value(), c.message.has_value());
        if (failure) {
            EXPECT_EQ(failure->message, *c.message);
            EXPECT_EQ(failure->field, c.field);
        }
    }
}

TEST_F(CashDocumentEntryTest, AKpIsStoredRoundedAndMovesTheFunds)
{
    settlement(false);
    ASSERT_EQ(entry.Save(document(data::kKpKind, "12.345")), CashDocumentSaved::Saved);
    const data::TOperacjaKasowa &saved = entry.Document();
    EXPECT_EQ(kasaColumn("KWOTA", saved.Id).value<Money>(), money("12.35"));
    EXPECT_EQ(kasaColumn("OPIS", saved.Id).toString(), QStringLiteral("Zasilenie kasy"));
    EXPECT_EQ(kasaColumn("NRKASJERA", saved.Id).toInt(), 3);
    EXPECT_EQ(kasaColumn("DEPOZYT", saved.Id).toInt(), 0);
    EXPECT_EQ(saved.NrTrans, 1);
    EXPECT_EQ(funds(kCashDay2), money("12.35"));
}

// Settlement off: a desk row the day has (a desk day opened, a booking made
// it) counts the document all the same, as the engine's recomputation of the
// row does, and follows the drawer; a desk without a row of the day gets none.
TEST_F(CashDocumentEntryTest, WithSettlementOffAKpOrKwKeepsTheDesksExistingRowAsTheEngineRecomputesIt)
{
    // Desk 1 brought 1 000 zł on the first day, carried into the second.
    office.saveCashDocument(kCashDay1, 1, data::kKpKind, money("1000"), kCashDay2);
    ASSERT_EQ(deskMoney("BO", 1, kCashDay2), money("1000"));
    settlement(false);
    ASSERT_EQ(entry.Save(document(data::kKpKind, "500")), CashDocumentSaved::Saved);
    ASSERT_EQ(entry.Save(document(data::kKwKind, "200")), CashDocumentSaved::Saved);

    // What the drawer holds: 1 000 + 500 − 200.
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("500"));
    EXPECT_EQ(deskMoney("KW", 1, kCashDay2), money("200"));
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("1300"));
    EXPECT_EQ(funds(kCashDay2), money("1300"));
    // The engine's recomputation of every day changes none of it.
    const auto row = [this] {
        QStringList figures;
        for (const char *column : {"BO", "KP", "KW", "BZ"})
            figures << deskMoney(column, 1, kCashDay2).toString(2);
        return figures.join(QLatin1Char(' '));
    };
    const QString stored = row();
    db::Transaction recomputation = attachment.startTransaction();
    db::ProcedureCall recompute = attachment.procedure(QStringLiteral("N_AKTUALIZUJ_OKRES"));
    recompute.set("DATA1", kCashDay1).set("DATA2", kCashDay2).set("LOKALNA", QStringLiteral("PLN"));
    recompute.execute(recomputation);
    recomputation.commit();
    EXPECT_EQ(row(), stored);

    // A desk without a row of the day: the document makes none.
    params.Login().SetDeskNo(3);
    ASSERT_EQ(entry.Save(document(data::kKpKind, "70")), CashDocumentSaved::Saved);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from STANY_KASY where NRKASY = 3")).toInt(), 0);
}

TEST_F(CashDocumentEntryTest, WithCashierSettlementTheDesksPlnRowTakesTheDocument)
{
    settlement(true);
    exec(QStringLiteral("update STANY_KASY set STAN_FAKT = 100 where NRKASY = 1 and WALUTA = 'PLN'"));
    ASSERT_EQ(entry.Save(document(data::kKpKind, "250")), CashDocumentSaved::Saved);
    ASSERT_EQ(entry.Save(document(data::kKwKind, "40")), CashDocumentSaved::Saved);
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("250"));
    EXPECT_EQ(deskMoney("KW", 1, kCashDay2), money("40"));
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("310"));
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("210"));
    EXPECT_EQ(deskMoney("KP", 2, kCashDay2), Money());
}

TEST_F(CashDocumentEntryTest, ABackDatedKwThatWouldEmptyALaterDayIsRefusedAndLeavesNothing)
{
    settlement(false);
    addDocument(kCashDay1, data::kKpKind, money("1000"));
    addDocument(kCashDay2, data::kKwKind, money("900"));
    const qint64 before = documentCount();
    // The document's own day has the money; the day after does not.
    const CashDocumentInput input = document(data::kKwKind, "200", kCashDay1);
    ASSERT_FALSE(entry.Check(input).has_value());
    EXPECT_EQ(entry.Save(input), CashDocumentSaved::NotEnoughFunds);
    EXPECT_EQ(documentCount(), before);
    EXPECT_EQ(funds(kCashDay1), money("1000"));
    EXPECT_EQ(funds(kCashDay2), money("100"));

    ASSERT_EQ(entry.Save(document(data::kKwKind, "100", kCashDay1)), CashDocumentSaved::Saved);
    EXPECT_EQ(funds(kCashDay2), Money());
}

TEST_F(CashDocumentEntryTest, WithCashierSettlementAKwMayNotEmptyTheDesksCash)
{
    settlement(true);
    // The office has money, but desk 2 took most of it in; desk 1 holds 30.
    addDocument(kCashDay2, data::kKpKind, money("500"), 2);
    exec(QStringLiteral("update STANY_KASY set KP = 500 where NRKASY = 2 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
    ASSERT_EQ(entry.Save(document(data::kKpKind, "30")), CashDocumentSaved::Saved);
    // "Do dyspozycji" is the desk's cash, the office's funds without the settlement.
    EXPECT_EQ(entry.AvailableForKw(kCashDay2), money("30"));
    settlement(false);
    EXPECT_EQ(entry.AvailableForKw(kCashDay2), money("530"));
    settlement(true);
    const CashDocumentInput input = document(data::kKwKind, "30.01");
    ASSERT_FALSE(entry.Check(input).has_value());
    EXPECT_EQ(entry.Save(input), CashDocumentSaved::NotEnoughDeskCash);
    EXPECT_EQ(entry.DeskAvailable(), money("30"));
    EXPECT_EQ(deskMoney("KW", 1, kCashDay2), Money());
    const PinnedRegionalSettings polish;
    const QString refusal =
        QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w kasie nr 1: 30,00 PLN.");
    EXPECT_EQ(entry.NotEnoughDeskCashText(), refusal);

    // The same refusal on a desk day that started from 0 although the desk's
    // previous day ended holding money says why and what to do.
    exec(QStringLiteral("update or insert into DNI_KASY (DATA, NRKASY, IDKASJERA, STAN) values ('2024-03-04', 1, 1, 1) "
                        "matching (DATA, NRKASY)"));
    exec(QStringLiteral("update or insert into DNI_KASY (DATA, NRKASY, IDKASJERA, STAN, BO_PRZENIESIONY) values "
                        "('2024-03-05', 1, 1, 1, 0) matching (DATA, NRKASY)"));
    exec(QStringLiteral("update or insert into STANY_KASY (NRKASY, DATA, WALUTA, BO, STAN_FAKT) values (1, '2024-03-04', "
                        "'PLN', 700, 700) matching (NRKASY, DATA, WALUTA)"));
    EXPECT_TRUE(entry.NotEnoughDeskCashText()
                    .startsWith(refusal + QStringLiteral("\nStan początkowy kasy nr 1 nie został przeniesiony z dnia ")))
        << qPrintable(entry.NotEnoughDeskCashText());

    // All of the desk's cash may go.
    EXPECT_EQ(entry.Save(document(data::kKwKind, "30")), CashDocumentSaved::Saved);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), Money());
}

TEST_F(CashDocumentEntryTest, WithCashierSettlementTheOfficesFundsStillHoldForALaterDay)
{
    settlement(true);
    addDocument(kCashDay1, data::kKpKind, money("1000"));
    exec(QStringLiteral("update STANY_KASY set KP = 1000 where NRKASY = 1 and DATA = '2024-03-04' and WALUTA = 'PLN'"));
    addDocument(kCashDay2, data::kKwKind, money("900"), 2);
    // Desk 1 holds the 1000 on its day; the office keeps only 100 the day after.
    EXPECT_EQ(entry.AvailableForKw(kCashDay1), money("1000"));
    const CashDocumentInput input = document(data::kKwKind, "200", kCashDay1);
    ASSERT_FALSE(entry.Check(input).has_value());
    EXPECT_EQ(entry.Save(input), CashDocumentSaved::NotEnoughFunds);
    EXPECT_EQ(funds(kCashDay2), money("100"));
}

TEST_F(CashDocumentEntryTest, ABackDatedDocumentHasTheDesksRowsRecomputedFromItsDay)
{
    settlement(false);
    params.Login().SetWorkDate(kCashDay2);
    ASSERT_EQ(entry.Save(document(data::kKpKind, "75", kCashDay1)), CashDocumentSaved::Saved);
    // The recomputation counts the desk's documents into its PLN row.
    EXPECT_EQ(deskMoney("KP", 1, kCashDay1), money("75"));
    EXPECT_EQ(funds(kCashDay2), money("75"));
}

TEST_F(CashDocumentEntryTest, ALockConflictWaitsOnceAndStoresNothingUntilTheRowIsFree)
{
    settlement(true);
    db::Transaction other = attachment.startTransaction();
    attachment.prepare(other, QStringLiteral("update SRODKI set PRZ = PRZ where DATA = '2024-03-05'")).execute(other);
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    EXPECT_EQ(entry.Save(document(data::kKpKind, "10")), CashDocumentSaved::LockConflict);
    core::SetDeadlockWaitHandler(previous);
    EXPECT_EQ(waits, 1);
    other.rollback();
    EXPECT_EQ(documentCount(), 0);
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), Money());

    EXPECT_EQ(entry.Save(document(data::kKpKind, "10")), CashDocumentSaved::Saved);
    EXPECT_EQ(documentCount(), 1);
}

TEST_F(CashDocumentEntryTest, FundsAnotherDeskHoldsForAMomentAreWaitedOutAndTheDocumentStoredOnce)
{
    settlement(true);
    // Another desk's save has the day's funds and this desk's PLN row and commits a moment later.
    db::Transaction other = attachment.startTransaction();
    attachment.prepare(other, QStringLiteral("update SRODKI set PRZ = PRZ where DATA = '2024-03-05'")).execute(other);
    attachment.prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1")).execute(other);
    std::thread commitLater([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.commit();
    });
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    const CashDocumentSaved saved = entry.Save(document(data::kKpKind, "10"));
    core::SetDeadlockWaitHandler(previous);
    commitLater.join();
    ASSERT_EQ(saved, CashDocumentSaved::Saved);
    EXPECT_EQ(waits, 0) << "the waiting window is for a desk that holds the rows longer";
    EXPECT_EQ(documentCount(), 1);
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("10"));
    EXPECT_EQ(funds(kCashDay2), money("10"));
}

TEST_F(CashDocumentEntryTest, ANumberAnotherProgramOfTheDeskIsStoringIsTakenAnewOnceItCommits)
{
    settlement(true);
    // Another program set to desk 1 has numbered its KP 1 and not yet committed.
    db::Transaction other = attachment.startTransaction();
    attachment
        .prepare(other, QStringLiteral("insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, "
                                       "NRKASJERA, DEPOZYT) values (1000, :D, 1, 1, 1, 5, 'Inny program', 1, 1, 0)"))
        .set(QStringLiteral("D"), kCashDay2)
        .execute(other);
    std::thread commitLater([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.commit();
    });
    const CashDocumentSaved saved = entry.Save(document(data::kKpKind, "10"));
    commitLater.join();
    ASSERT_EQ(saved, CashDocumentSaved::Saved);
    EXPECT_EQ(entry.Document().NrTrans, 2);
    EXPECT_EQ(documentCount(), 2);
}

} // namespace
