// The deposit and withdrawal history's work: cancelling and deleting reach the
// bank side, an outflow with settlements is kept until they go, the price and
// currency corrections carry their payments and recompute the books in their
// own transaction, and a seeded random sequence of all of it leaves every
// figure equal to a full recomputation.
#include "bank/SupplyTest.h"

#include "src/bank/BankOperationStore.h"
#include "src/bank/TRozliczeniaDb.h"
#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

#include <random>

namespace wx::test {
namespace {

using Outcome = bank::SupplySaved::Outcome;

// Drives the deposit and withdrawal history against the fixture's starting stock: each test saves
// supplies or outflows through the store, then cancels, deletes or corrects them through the
// history and reads the tables back by SQL. Most tests end with booksAsRecomputed, so any step
// that leaves a stock, desk or account figure apart from a full recomputation fails there. The
// settle helper adds a cash settlement against an outflow's line so that the history's refusals
// can be shown while it exists. The desk number and cashier settlement are set on params and the
// fixture before the saves and corrections they should govern.
class SupplyHistoryTest : public SupplyTest {
protected:
    // Writes a cash settlement of quantity units against the outflow's line through the
    // settlements store; while it exists the history refuses to cancel the outflow or change its
    // currency.
    void settle(qint64 outflowTrid, const char *quantity)
    {
        TRozliczenieTransData data = cashSettlement(outflowTrid, quantity);
        ASSERT_TRUE(bank::TRozliczeniaDb(service, params).Insert(data).saved());
    }
};

TEST(PriceCorrection, AsksAboveFivePercentExactly)
{
    struct Case {
        double oldPrice, newPrice;
        bool asks;
    };
    // The limit is strictly above five percent either way: 4.00 to 4.30 is 7.5% and asks, 4.20 and
    // 3.80 are exactly 5% and do not, while 4.200001 and 3.799999 lie just beyond it and do.
    for (const Case &c : {Case{4.00, 4.30, true}, Case{4.00, 4.10, false}, Case{4.00, 4.20, false},
                          Case{4.00, 3.80, false}, Case{4.00, 3.799999, true}, Case{4.00, 4.200001, true}}) {
        SCOPED_TRACE(testing::Message() << c.oldPrice << " -> " << c.newPrice);
        EXPECT_EQ(bank::PriceChangeAsks(c.oldPrice, c.newPrice), c.asks);
    }
}

TEST_F(SupplyHistoryTest, TheDayListsSuppliesAndOutflowsOnly)
{
    store.SaveSupply(supply("10", 4.1));
    store.SaveOutflow(outflow("5"));
    // The supply is saved first and the outflow second, so the rows come in that order and their
    // RODZAJ values are 5 and then 6.
    const db::RowSet day = history.LoadDay(kCashDay2);
    ASSERT_EQ(day.rowCount(), 2);
    EXPECT_EQ(day.value(0, QStringLiteral("RODZAJ")).toInt(), 5);
    EXPECT_EQ(day.value(1, QStringLiteral("RODZAJ")).toInt(), 6);
    EXPECT_EQ(day.value(1, QStringLiteral("KLIENT")).toString(), QStringLiteral("Odprowadzenie do banku"));
    // The first cash day holds only the fixture's purchase, which the history leaves out.
    EXPECT_EQ(history.LoadDay(kCashDay1).rowCount(), 0) << "the purchase is not listed";
}

TEST_F(SupplyHistoryTest, CancelSwitchesOffTheBankSideAndDeleteRemovesIt)
{
    const int usd = addAccount("USD", "300", 3.9);
    const int pln = addAccount("PLN", "2000", 1);
    // Takes 100 USD from the USD account at 3.9 and pays in PLN from the PLN account, so the USD
    // balance drops from 300 to 200.
    TWplataDewiz input = supplyThroughAccounts("100", 3.9, 1, usd, pln);
    const bank::SupplySaved saved = store.SaveSupply(input);
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    ASSERT_EQ(balance(usd), money("200"));

    // Cancelling puts both accounts back and switches every bank operation off while the rows
    // remain; the stock returns to the fixture's 1000.
    ASSERT_TRUE(history.Cancel(saved.linkId).done);
    EXPECT_EQ(balance(usd), money("300"));
    EXPECT_EQ(balance(pln), money("2000"));
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE where STATUS = 1"), 0);
    EXPECT_EQ(stock(), money("1000"));
    EXPECT_TRUE(booksAsRecomputed());

    // Deleting, allowed only after the cancel here, removes the bank operations and the supply
    // line itself.
    ASSERT_TRUE(history.Delete(saved.linkId).done);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), 0);
    EXPECT_EQ(balance(usd), money("300"));
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyHistoryTest, TheOperationsListLeavesASuppliesAccountOperationToTheHistory)
{
    const int usd = addAccount("USD", "300", 3.9);
    TWplataDewiz input = supply("100", 3.9);
    input.currencySource = 1;
    input.accountId = usd;
    const bank::SupplySaved saved = store.SaveSupply(input);
    // The supply's only account operation is the one it wrote.
    const qint64 operation = queryValue(attachment, QStringLiteral("select IDOPERACJI from KONTO_OPERACJE")).toLongLong();
    // The bank operations store refuses to delete an operation owned by a supply, naming the
    // supply, so the balance and the row stay until the history cancels it.
    const bank::OperationResult refused = bank::BankOperationStore(service, params).Delete(operation);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.message, bank::kBelongsToSupply.arg(QStringLiteral("1-1")));
    EXPECT_EQ(balance(usd), money("200"));
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 1);
    EXPECT_TRUE(history.Cancel(saved.linkId).done);
}

TEST_F(SupplyHistoryTest, CancellingASupplyPaidFromTheDeskTakesItsKwBack)
{
    // Puts 500 zł into desk 1's till so that the supply of 100 at 4.0 can pay 400 from it, leaving
    // 100.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("500"), kCashDay2);
    TWplataDewiz input = supply("100", 4.0);
    input.payment = 1;
    const bank::SupplySaved saved = store.SaveSupply(input);
    ASSERT_EQ(funds(kCashDay2), money("100"));
    // Cancelling withdraws the supply's KW, so the full 500 is available again.
    ASSERT_TRUE(history.Cancel(saved.linkId).done);
    EXPECT_EQ(funds(kCashDay2), money("500"));
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyHistoryTest, AnOutflowWithSettlementsIsKeptUntilTheyGo)
{
    const bank::SupplySaved saved = store.SaveOutflow(outflow("100"));
    // Settles 40 of the 100 units sent out.
    settle(trid(saved.linkId), "40");
    const bank::HistoryOutcome refused = history.Cancel(saved.linkId);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.message, bank::kHasSettlements);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6 and STATUS = 1"), 1);
    // A currency correction is held back by the same settlement.
    EXPECT_FALSE(history.CorrectCurrency(trid(saved.linkId), QStringLiteral("EUR")).done);

    const qint64 id = queryValue(attachment, QStringLiteral("select ID from ROZLICZENIA")).toLongLong();
    // Once the settlement goes, the cancel succeeds; the settlement's cash document is not removed
    // with it.
    ASSERT_TRUE(bank::TRozliczeniaDb(service, params).Delete(id).deleted);
    EXPECT_EQ(count("select count(*) from KASA where RODZAJ = 1 and STATUS = 1"), 2) << "the settlement's KP stays";
    EXPECT_TRUE(history.Cancel(saved.linkId).done);
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyHistoryTest, APriceCorrectionCarriesTheKwAndThePlnAccountPayment)
{
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    TWplataDewiz input = supply("100", 4.0);
    input.payment = 1;
    const bank::SupplySaved byCash = store.SaveSupply(input);
    // The KW follows the new price: 100 at 4.3 is 430, leaving 1000 - 430 = 570 in the till.
    ASSERT_TRUE(history.CorrectPrice(trid(byCash.linkId), 4.3).done);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select KWOTA from KASA where TRID = :T"), {{"T", trid(byCash.linkId)}})
                  .value<Money>(),
              money("430"));
    EXPECT_EQ(funds(kCashDay2), money("570"));

    const int pln = addAccount("PLN", "1000", 1);
    input.payment = 2;
    input.plnAccountId = pln;
    const bank::SupplySaved byAccount = store.SaveSupply(input);
    ASSERT_TRUE(history.CorrectPrice(trid(byAccount.linkId), 4.1).done);
    // The PLN account's payment follows too: 100 at 4.1 is 410, so 1000 becomes 590 and the line's
    // value reads 410.
    EXPECT_EQ(balance(pln), money("590"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select WARTOSC from TRANSAKCJE where TRID = :T"),
                         {{"T", trid(byAccount.linkId)}})
                  .value<Money>(),
              money("410"));
    EXPECT_TRUE(booksAsRecomputed());

    const bank::SupplySaved out = store.SaveOutflow(outflow("10"));
    // An outflow is priced at the office's average rate, so its price cannot be corrected.
    EXPECT_FALSE(history.CorrectPrice(trid(out.linkId), 4.5).done) << "an outflow's price is the average";
}

TEST_F(SupplyHistoryTest, APriceCorrectionMeetingALockChangesNothing)
{
    const bank::SupplySaved saved = store.SaveSupply(supply("100", 4.0));
    // A second transaction takes a lock on the stock row of that day and currency with a no-op
    // update, so the correction, running in its own transaction, meets it.
    db::Transaction other = attachment.startTransaction();
    attachment.prepare(other, QStringLiteral("update STANY set ZAK = ZAK where DATA = '2024-03-05' and WALUTA = 'USD'"))
        .execute(other);
    const bank::HistoryOutcome outcome = history.CorrectPrice(trid(saved.linkId), 4.3);
    // Rolled back only after the correction has returned, so the lock is held for the whole
    // attempt.
    other.rollback();
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, bank::kHistoryLockConflict);
    // The refusal leaves the price at 4.0 and the books as they were.
    EXPECT_DOUBLE_EQ(queryValue(attachment, QStringLiteral("select CENA1 from TRANSAKCJE where TRID = :T"),
                                {{"T", trid(saved.linkId)}})
                         .toDouble(),
                     4.0);
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyHistoryTest, ACurrencyCorrectionMovesOnlyThatLineAndRecomputes)
{
    const bank::SupplySaved first = store.SaveSupply(supply("100", 4.5, "EUR"));
    const bank::SupplySaved second = store.SaveSupply(supply("50", 4.5, "EUR"));
    // Only the first line moves: EUR falls from 150 to 50 and USD rises from the fixture's 1000 to
    // 1100, while the second line stays EUR.
    ASSERT_TRUE(history.CorrectCurrency(trid(first.linkId), QStringLiteral("USD")).done);
    EXPECT_EQ(stock("EUR"), money("50"));
    EXPECT_EQ(stock("USD"), money("1100"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select WALUTA from TRANSAKCJE where TRID = :T"),
                         {{"T", trid(second.linkId)}})
                  .toString(),
              QStringLiteral("EUR"));
    EXPECT_TRUE(booksAsRecomputed());
    // After the move, EUR is the only currency listed besides USD.
    EXPECT_EQ(history.OtherCurrencies(QStringLiteral("USD")), QStringList{QStringLiteral("EUR")});
}

// With cashier settlement on, a cancel or correction is held to the till of
// the desk whose line it changes, as a new outflow is, and refused with the
// same text naming that desk and what it holds; a refusal changes nothing.
TEST_F(SupplyHistoryTest, WithCashierSettlementCorrectionsAndCancelsTakeNoMoreThanTheDeskHolds)
{
    // Fixes the number format so that the refusals read 40,00 and 0,00.
    const PinnedRegionalSettings polish;
    const auto refused = [&](const bank::HistoryOutcome &outcome, const QString &message) {
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, message);
        EXPECT_TRUE(booksAsRecomputed());
    };

    // Desk 2 took in 100 EUR and sent 60 of them out: cancelling the supply would leave it -60.
    params.Login().SetDeskNo(2);
    const qint64 eurSupply = store.SaveSupply(supply("100", 4.5, "EUR")).linkId;
    const qint64 eurOutflow = store.SaveOutflow(outflow("60", "EUR")).linkId;
    refused(history.Cancel(eurSupply),
            QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 2: 40,00 EUR."));
    EXPECT_EQ(deskMoney("BZ", 2, kCashDay2, "EUR"), money("40"));
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5 and STATUS = 1"), 1);
    // Nor may the supply's currency change under the outflow.
    refused(history.CorrectCurrency(trid(eurSupply), QStringLiteral("USD")),
            QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 2: 40,00 EUR."));
    // Cancelling the outflow first gives the 60 back, after which the supply's cancel takes the
    // whole 100 and leaves desk 2 with none.
    ASSERT_TRUE(history.Cancel(eurOutflow).done);
    ASSERT_TRUE(history.Cancel(eurSupply).done);
    EXPECT_EQ(deskMoney("BZ", 2, kCashDay2, "EUR"), Money());

    // Desk 1's outflow of 900 USD turned into EUR, which desk 1 never held,
    // corrected from desk 2's workstation: the refusal names desk 1.
    params.Login().SetDeskNo(1);
    // Desk 1 sends out 900 of the 1000 USD it holds, keeping 100, which the refused correction
    // below leaves untouched.
    const qint64 usdOutflow = store.SaveOutflow(outflow("900")).linkId;
    params.Login().SetDeskNo(2);
    // The refusal names desk 1, whose line it is, not desk 2 that asks.
    refused(history.CorrectCurrency(trid(usdOutflow), QStringLiteral("EUR")),
            QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 1: 0,00 EUR."));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select WALUTA from TRANSAKCJE where TRID = :T"),
                         {{"T", trid(usdOutflow)}})
                  .toString(),
              QStringLiteral("USD"));
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2, "USD"), money("100"));

    // A supply paid from desk 1's 500 zł: dearer than the till can pay is refused with the KW's text.
    params.Login().SetDeskNo(1);
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("500"), kCashDay2);
    TWplataDewiz paidFromTill = supply("100", 4.0);
    paidFromTill.payment = 1;
    // The KW of 100 at 4.0 takes 400 of the 500 zł, leaving 100 in the till.
    const qint64 paid = store.SaveSupply(paidFromTill).linkId;
    // At 5.01 the KW would be 501 and need 101 more than was paid, one zł beyond the 100 held; at
    // 5.0 it needs exactly 100 and empties the till.
    refused(history.CorrectPrice(trid(paid), 5.01),
            QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w kasie nr 1: 100,00 PLN."));
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("100"));
    EXPECT_TRUE(history.CorrectPrice(trid(paid), 5.0).done);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), Money());

    // Without cashier settlement no desk's till holds a correction back: only the office's own checks apply.
    settlement(false);
    // The same change refused above goes through once cashier settlement is off.
    EXPECT_TRUE(history.CorrectCurrency(trid(usdOutflow), QStringLiteral("EUR")).done);
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyHistoryTest, ANewCustomerTypedInIsAddedAndTheHeaderAndLinesTakeItsKind)
{
    const bank::SupplySaved saved = store.SaveOutflow(outflow("5"));
    // An id of -1 with a typed name and tax number adds a new customer; the last argument sets the
    // kind, which reaches both the customer and the transaction lines.
    ASSERT_TRUE(history.SetCustomerData(saved.linkId, -1, QStringLiteral("Bank Polski\nul. Długa 1"),
                                        QStringLiteral("5260001246"), 1)
                    .done);
    const qint64 customer =
        queryValue(attachment, QStringLiteral("select IDKLIENTA from TRANSAKCJA_KLIENT where LINKID = :L"),
                   {{"L", saved.linkId}})
            .toLongLong();
    EXPECT_GT(customer, 0);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select BANK from KLIENCI where IDKLIENTA = :K"), {{"K", customer}})
                  .toInt(),
              1);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select BANK from TRANSAKCJE where LINKID = :L"), {{"L", saved.linkId}})
                  .toInt(),
              1);
    // A 513-character name is refused.
    EXPECT_FALSE(history.SetCustomerData(saved.linkId, -1, QString(513, QLatin1Char('x')), {}, 0).done);

    // Turning the outflow back to a bearer clears the customer link to 0 and the kind on the lines
    // to 0.
    ASSERT_TRUE(history.SetBearer(saved.linkId).done);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select IDKLIENTA from TRANSAKCJA_KLIENT where LINKID = :L"),
                         {{"L", saved.linkId}})
                  .toLongLong(),
              0);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select BANK from TRANSAKCJE where LINKID = :L"), {{"L", saved.linkId}})
                  .toInt(),
              0);
}

// Any order of supplies, outflows, settlements, corrections, cancels and
// deletes keeps the books and accounts equal to their recomputation.
TEST_F(SupplyHistoryTest, ARandomSequenceKeepsEveryFigureEqualToTheRecomputation)
{
    const int usdAccount = addAccount("USD", "500", 3.95);
    const int plnAccount = addAccount("PLN", "100000", 1);
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("50000"), kCashDay2);
    // WX_SUPPLY_SEED replaces the fixed seed, and the trace below prints the seed used, so a
    // failing sequence can be replayed.
    const unsigned seed = qEnvironmentVariableIsSet("WX_SUPPLY_SEED") ? qEnvironmentVariableIntValue("WX_SUPPLY_SEED")
                                                                      : 20240305u;
    std::mt19937 random(seed);
    // Returns a value from 0 to n - 1 by taking the generator's output modulo n.
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    std::vector<qint64> links;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
        // Each step runs from desk 1 or 2 with cashier settlement drawn on or off, so desk limits
        // come and go between steps.
        params.Login().SetDeskNo(1 + pick(2));
        settlement(pick(2) == 0);
        // Quantities run from 1 to 60 units.
        const QByteArray amount = QByteArray::number(1 + pick(60));
        // Six draws give supplies twice the weight of each other action: 0 and 1 save a supply, 2
        // an outflow, 3 cancels, 4 deletes and 5 corrects a price.
        switch (pick(6)) {
        case 0:
        case 1: {
            // Prices run from 3.90 to 4.19, in whole hundredths.
            TWplataDewiz input = supply(amount.constData(), 3.9 + pick(30) / 100.0, pick(2) ? "USD" : "EUR");
            // Only USD may come from the USD account; EUR supplies always take source 0.
            input.currencySource = input.currency == QStringLiteral("USD") ? std::uint8_t(pick(3)) : 0;
            input.accountId = usdAccount;
            input.payment = std::uint8_t(pick(3));
            input.plnAccountId = plnAccount;
            const bank::SupplySaved saved = store.SaveSupply(input);
            // Refusals are allowed, but nothing else holds a lock, so a lock conflict would be
            // wrong.
            ASSERT_NE(saved.outcome, Outcome::LockConflict);
            // A refused supply, or one whose currency stays on the account, comes back with no
            // line to track.
            if (saved.linkId > 0)
                links.push_back(saved.linkId);
            break;
        }
        case 2: {
            TWyplataDewiz input = outflow(amount.constData());
            input.toAccount = pick(2) == 0;
            input.accountId = usdAccount;
            const bank::SupplySaved saved = store.SaveOutflow(input);
            if (saved.linkId > 0) {
                links.push_back(saved.linkId);
                // Half the saved outflows get a one-unit settlement, which later cancels and price
                // corrections on them must respect.
                if (pick(2) == 0)
                    settle(trid(saved.linkId), "1");
            }
            break;
        }
        case 3:
            if (!links.empty())
                history.Cancel(links[size_t(pick(int(links.size())))]);
            break;
        case 4:
            if (!links.empty()) {
                const qint64 link = links[size_t(pick(int(links.size())))];
                // A link is dropped only when the delete is done, since a refused delete leaves
                // the line in place.
                if (history.Delete(link).done)
                    std::erase(links, link);
            }
            break;
        default:
            if (!links.empty())
                history.CorrectPrice(trid(links[size_t(pick(int(links.size())))]), 3.8 + pick(40) / 100.0);
        }
        // Checked after every step, so the first step that breaks the books is the one reported.
        ASSERT_TRUE(booksAsRecomputed());
    }
}

} // namespace
} // namespace wx::test
