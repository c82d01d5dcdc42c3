// Saving currency supplies and outflows: the rows written, their numbers, the
// checks against the stock and the accounts made inside the transaction, the
// bank operations and PLN payments, and the books left as the engine's
// recomputation makes them with cashier settlement on and off.
#include "bank/SupplyTest.h"

#include "src/cash/CashStateData.h"
#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

using bank::SupplySaved;
using Outcome = SupplySaved::Outcome;

// Saves currency supplies and outflows through the fixture's store and checks the rows, numbers,
// cash documents and account operations left behind, starting from the fixture's stock. The pure
// check functions are tested first without a database, in the order their messages are returned.
// The store tests then show the same refusals coming from inside the save, where a refused save
// writes nothing. With cashier settlement on, an outflow is held to what its desk holds; most
// tests end by comparing the books with booksAsRecomputed.
class SupplyStoreTest : public SupplyTest {};

TEST(SupplyChecks, ValueIsRoundedAndATypedValueMayDifferByOneHundredth)
{
    // 100 units at 4.13579 is 413.579, which rounds to 413.58.
    EXPECT_EQ(bank::SupplyValue(money("100"), 4.13579), money("413.58"));
    // A typed value may differ from the computed one by 0.01 either way; 413.60 is 0.02 off and is
    // refused.
    EXPECT_TRUE(bank::ValueWithinRounding(money("413.59"), money("413.58")));
    EXPECT_TRUE(bank::ValueWithinRounding(money("413.57"), money("413.58")));
    EXPECT_FALSE(bank::ValueWithinRounding(money("413.60"), money("413.58")));
    TWplataDewiz input;
    input.currency = QStringLiteral("USD");
    input.amount = money("100");
    input.averageRate = 4.13579;
    input.manualValue = true;
    // The typed value is taken as it stands, so the 0.02 difference fails the check with its own
    // message.
    input.value = money("413.60");
    const auto failure = bank::CheckSupply(input, {});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, bank::kValueDiffers);
}

TEST(SupplyChecks, TheChecksComeInTheWindowsOrder)
{
    TWyplataDewiz out;
    // An empty outflow fails on its currency first; with the currency set, its empty amount fails
    // next.
    EXPECT_EQ(bank::CheckOutflow(out, money("10"))->message, bank::kNoCurrency);
    out.currency = QStringLiteral("USD");
    EXPECT_EQ(bank::CheckOutflow(out, money("10"))->message, QStringLiteral("Podana kwota jest nieprawidłowa."));
    out.amount = money("10.0001");
    // One ten-thousandth over the stock of 10 is enough to refuse.
    EXPECT_EQ(bank::CheckOutflow(out, money("10"))->message, bank::kNotEnoughStock);
    out.amount = money("10");
    // With cashier settlement on, what the desk holds comes next.
    const PinnedRegionalSettings polish;
    // A desk holding 9.9999 is short of the 10 asked, yet the message shows it rounded to 10,00; a
    // holding of exactly 10 passes on to the description check.
    EXPECT_EQ(bank::CheckOutflow(out, money("10"), core::DeskHolding{2, QStringLiteral("USD"), money("9.9999"), {}})->message,
              QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 2: 10,00 USD."));
    EXPECT_EQ(bank::CheckOutflow(out, money("10"), core::DeskHolding{2, QStringLiteral("USD"), money("10"), {}})->message,
              QStringLiteral("Nie podano opisu wypłaty."));
    // Without a desk holding the same order applies, minus the desk check.
    EXPECT_EQ(bank::CheckOutflow(out, money("10"))->message, QStringLiteral("Nie podano opisu wypłaty."));
    out.description = QString(513, QLatin1Char('x'));
    EXPECT_EQ(bank::CheckOutflow(out, money("10"))->message, bank::kDescriptionTooLong);
    out.description = QStringLiteral("opis");
    out.toBank = true;
    // Sending to a bank needs a customer, and paying into an account needs an account.
    EXPECT_EQ(bank::CheckOutflow(out, money("10"))->message, QStringLiteral("Nie wybrano banku."));
    out.customerId = 5;
    out.toAccount = true;
    EXPECT_EQ(bank::CheckOutflow(out, money("10"))->message, bank::kNoAccount);
    out.accountId = 1;
    EXPECT_FALSE(bank::CheckOutflow(out, money("10")));

    TWplataDewiz in;
    in.currency = QStringLiteral("USD");
    in.amount = money("100");
    // The second argument gives, in order, the currency account's balance, the PLN account's
    // balance and the desk's cash, as the checks below read them.
    EXPECT_EQ(bank::CheckSupply(in, {})->message, QStringLiteral("Nie podano prawidłowej ceny."));
    in.averageRate = 4;
    in.value = money("400");
    in.currencySource = 1;
    EXPECT_EQ(bank::CheckSupply(in, {})->message, bank::kNoAccount);
    in.accountId = 2;
    // 99.9999 on the account is short of the 100 units taken.
    EXPECT_EQ(bank::CheckSupply(in, {money("99.9999"), {}, {}})->message, bank::kSupplyAccountShort);
    in.payment = 2;
    EXPECT_EQ(bank::CheckSupply(in, {money("100"), {}, {}})->message, bank::kNoPlnAccount);
    in.plnAccountId = 1;
    // 399.99 zł is short of the 400 value, exactly 400 passes, and paying from the desk with
    // 399.99 in cash is refused.
    EXPECT_EQ(bank::CheckSupply(in, {money("100"), money("399.99"), {}})->message, bank::kPlnAccountShort);
    EXPECT_FALSE(bank::CheckSupply(in, {money("100"), money("400"), {}}));
    in.payment = 1;
    EXPECT_EQ(bank::CheckSupply(in, {money("100"), {}, money("399.99")})->message, bank::kNoCashInDesk);
}

TEST_F(SupplyStoreTest, AnOutflowOfTheWholeStockIsTakenAndOneUnitMoreRefused)
{
    // The fixture's stock is 1000, so 1000.0001 is refused and writes no outflow line.
    SupplySaved refused = store.SaveOutflow(outflow("1000.0001"));
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.failure->message, bank::kNotEnoughStock);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), 0);

    const SupplySaved saved = store.SaveOutflow(outflow("1000"));
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    EXPECT_EQ(stock(), Money());
    const QString line = QStringLiteral("select %1 from TRANSAKCJE where LINKID = :L");
    const auto column = [&](const char *name) {
        return queryValue(attachment, line.arg(QLatin1StringView(name)), {{"L", saved.linkId}});
    };
    EXPECT_EQ(column("RODZAJ").toInt(), 6);
    // An outflow takes the office's average rate, and 1000 at 4.0 gives a value of 4000.
    EXPECT_DOUBLE_EQ(column("CENA1").toDouble(), 4.0) << "the office's average rate";
    EXPECT_EQ(column("WARTOSC").value<Money>(), money("4000"));
    EXPECT_EQ(column("NRKASY2").toInt(), column("NRKASY").toInt());
    EXPECT_EQ(column("NRKASJERA").toInt(), 3);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select NAZWA from TRANSAKCJA_KLIENT where LINKID = :L"),
                         {{"L", saved.linkId}})
                  .toString(),
              QStringLiteral("Odprowadzenie do banku"));
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyStoreTest, WithCashierSettlementAnOutflowTakesNoMoreThanTheDeskHolds)
{
    const PinnedRegionalSettings polish;
    // The office holds 1000 USD: desk 1 keeps 10, desk 2 was handed 990, desks 3 and 4 have none.
    office.transfer(kCashDay2, 1, 2, QStringLiteral("USD"), money("990"));
    struct Case {
        bool settlement;
        int desk;
        const char *amount;
        const char *holding; // what the refusal names, in the KW's number form; nullptr: stored
    };
    const Case cases[] = {
        // Without the settlement only the office's stock counts.
        {false, 3, "0.5", nullptr},
        {true, 4, "1", "0,00"},
        {true, 1, "10.01", "10,00"},
        {true, 2, "990.01", "990,00"},
        {true, 1, "10", nullptr},
        {true, 2, "989.5", nullptr},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(QStringLiteral("desk %1, %2, settlement %3").arg(each.desk).arg(each.amount).arg(each.settlement).toStdString());
        settlement(each.settlement);
        params.Login().SetDeskNo(each.desk);
        const Money before = deskMoney("BZ", each.desk, kCashDay2, "USD");
        const bank::OutflowQuote quote = store.Quote(QStringLiteral("USD"));
        // The quote shows the desk's holding with settlement on and the office's stock with it
        // off.
        EXPECT_EQ(quote.shownBalance(), each.settlement ? before : stock());
        const qint64 lines = count("select count(*) from TRANSAKCJE where RODZAJ = 6");
        const SupplySaved saved = store.SaveOutflow(outflow(each.amount));
        if (each.holding) {
            ASSERT_EQ(saved.outcome, Outcome::Refused);
            EXPECT_EQ(saved.failure->message,
                      QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr %1: %2 USD.")
                          .arg(each.desk)
                          .arg(QString::fromLatin1(each.holding)));
            EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 6"), lines);
            EXPECT_EQ(deskMoney("BZ", each.desk, kCashDay2, "USD"), before);
        } else {
            ASSERT_EQ(saved.outcome, Outcome::Saved);
            EXPECT_EQ(deskMoney("BZ", each.desk, kCashDay2, "USD"), before - money(each.amount));
        }
    }
    // 1000 - 0.5 - 10 - 989.5 leaves no stock, yet desk 2 still holds 0.5, because the first
    // outflow came from desk 3 and did not touch desk 2's holding.
    EXPECT_EQ(stock(), Money());
    EXPECT_EQ(deskMoney("BZ", 2, kCashDay2, "USD"), money("0.5"));
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyStoreTest, NumbersFollowTheDaysAndDesksLastWhateverTheKind)
{
    const SupplySaved first = store.SaveSupply(supply("10", 4.1));
    const SupplySaved second = store.SaveOutflow(outflow("5"));
    const auto number = [&](qint64 link) {
        return queryValue(attachment, QStringLiteral("select NRTRANS from TRANSAKCJE where LINKID = :L"), {{"L", link}})
            .toInt();
    };
    // A supply and an outflow share one numbering, so the outflow saved after the supply takes 2.
    EXPECT_EQ(number(first.linkId), 1);
    EXPECT_EQ(number(second.linkId), 2);
}

TEST_F(SupplyStoreTest, AnOutflowPaidIntoTheAccountDepositsThereAtTheAverageRate)
{
    const int usd = addAccount("USD");
    const int eur = addAccount("EUR");
    TWyplataDewiz input = outflow("200");
    input.toAccount = true;
    input.accountId = eur;
    // An EUR account cannot take a USD outflow.
    SupplySaved wrong = store.SaveOutflow(input);
    EXPECT_EQ(wrong.outcome, Outcome::Refused) << "an account of another currency";
    input.accountId = usd;
    const SupplySaved saved = store.SaveOutflow(input);
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    EXPECT_EQ(balance(usd), money("200"));
    // The account receives the 200 units at the office's average rate of 4.0.
    EXPECT_DOUBLE_EQ(price(usd), 4.0);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE o join TRANSAKCJE t on (t.TRID = o.TRID) where o.RODZAJ = 0"),
              1);
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyStoreTest, ASupplyOutsideTheDeskWritesOnlyItsTwoRows)
{
    // Without a desk payment or account source, only the transaction and its customer rows are
    // written: no KW and no account operation.
    const SupplySaved saved = store.SaveSupply(supply("100", 4.13579));
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select WARTOSC from TRANSAKCJE where LINKID = :L"),
                         {{"L", saved.linkId}})
                  .value<Money>(),
              money("413.58"));
    EXPECT_EQ(count("select count(*) from KASA where RODZAJ = 2"), 0);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
    // The 100 units raise the fixture's 1000 to 1100.
    EXPECT_EQ(stock(), money("1100"));
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyStoreTest, DeskRowsEqualTheRecomputationWithCashierSettlementOnAndOff)
{
    // The second pass adds its KP and supply to the first pass's rows, so the books are compared
    // again with both passes' documents in them.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "settlement on" : "settlement off");
        settlement(on);
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
        TWplataDewiz paid = supply("100", 4.0);
        paid.payment = 1;
        ASSERT_EQ(store.SaveSupply(paid).outcome, Outcome::Saved);
        ASSERT_EQ(store.SaveOutflow(outflow("30")).outcome, Outcome::Saved);
        EXPECT_TRUE(booksAsRecomputed());
    }
}

TEST_F(SupplyStoreTest, ASupplyPaidFromTheDeskWritesItsKwWithTheLinesId)
{
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("400"), kCashDay2);
    TWplataDewiz input = supply("100", 4.0);
    input.payment = 1;
    const SupplySaved saved = store.SaveSupply(input);
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    // The KW's description names the supply.
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select OPIS from KASA where TRID = :T and RODZAJ = 2"),
                         {{"T", trid(saved.linkId)}})
                  .toString(),
              QStringLiteral("ZAPŁATA ZA: Zakup w banku"));
    // The 400 zł KP is spent exactly on 100 at 4.0.
    EXPECT_EQ(funds(kCashDay2), Money());

    // The same supply again needs another 400, which the till no longer has.
    const SupplySaved refused = store.SaveSupply(input);
    EXPECT_EQ(refused.outcome, Outcome::Refused) << "the office's cash is spent";
    EXPECT_EQ(refused.failure->message, bank::kNoCashInDesk);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), 1);
    EXPECT_TRUE(booksAsRecomputed());
}

// "Wycofaj operację" in "Stan kasy" on the KW a supply paid from the desk:
// the refusal names the supply as its history does and the window that takes
// it back (cancelling it withdraws the KW), then, once cancelled, deletes it.
TEST_F(SupplyStoreTest, ASupplysKwIsNotWithdrawnAloneAndTheRefusalNamesTheSupplyAndItsWindow)
{
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("400"), kCashDay2);
    TWplataDewiz input = supply("100", 4.0);
    input.payment = 1;
    const SupplySaved saved = store.SaveSupply(input);
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    const qint64 number = queryValue(attachment, QStringLiteral("select NRTRANS from TRANSAKCJE where LINKID = :L"),
                                     {{"L", saved.linkId}})
                              .toLongLong();
    const cash::CashStateData cashState(service);
    const auto refusal = [&]() -> std::optional<QString> {
        // Returns the refusal for the first cash row that carries a TRID, the supply's KW, and
        // fails the test if no such row exists.
        const db::RowSet book = cashState.Kasa(kCashDay2);
        for (int row = 0; row < book.rowCount(); ++row)
            if (!book.value(row, QStringLiteral("TRID")).isNull())
                return cashState.DeleteRefusal(book.row(row));
        ADD_FAILURE() << "no document of the supply";
        return std::nullopt;
    };
    // While the supply is active, the refusal tells the user to cancel it in the history window.
    EXPECT_EQ(refusal(), QStringLiteral("Dokument należy do operacji: zasilenie 1-%1/1 kasy nr 1 z dnia 2024-03-05 - "
                                        "anuluj ją w oknie „Historia zasileń i odprowadzeń”, a dokument zostanie "
                                        "wycofany razem z nią.")
                             .arg(number));

    ASSERT_TRUE(bank::SupplyHistory(service, params).Cancel(saved.linkId).done);
    // Once the supply is cancelled, the refusal tells the user to delete it there instead.
    EXPECT_EQ(refusal(), QStringLiteral("Dokument należy do anulowanej operacji: zasilenie 1-%1/1 kasy nr 1 z dnia "
                                        "2024-03-05 - usuń ją w oknie „Historia zasileń i odprowadzeń”, a dokument "
                                        "zostanie usunięty razem z nią.")
                             .arg(number));
}

TEST_F(SupplyStoreTest, CurrencyTakenFromTheAccountIsCheckedAgainstItsBalance)
{
    const int usd = addAccount("USD", "150", 3.9);
    const int pln = addAccount("PLN", "1000", 1);
    // Takes all 150 USD from the account at 3.9, so it ends empty, and pays 585 zł from the PLN
    // account, leaving 415.
    TWplataDewiz input = supplyThroughAccounts("150", 3.9, 1, usd, pln);
    const SupplySaved saved = store.SaveSupply(input);
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    EXPECT_EQ(balance(usd), Money());
    EXPECT_EQ(balance(pln), money("415"));
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE where TRID is not null"), 2);

    input.amount = money("1");
    // The value is recomputed for one unit so that only the account's balance can fail.
    input.value = bank::SupplyValue(input.amount, 3.9);
    const SupplySaved refused = store.SaveSupply(input);
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.failure->message, bank::kSupplyAccountShort);
    EXPECT_EQ(balance(usd), Money());
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(SupplyStoreTest, APaymentBeyondThePlnAccountIsRefused)
{
    // The PLN account's 100 zł cannot pay 100 units at 4.0.
    const int pln = addAccount("PLN", "100", 1);
    TWplataDewiz input = supply("100", 4.0);
    input.payment = 2;
    input.plnAccountId = pln;
    const SupplySaved refused = store.SaveSupply(input);
    ASSERT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.failure->message, bank::kPlnAccountShort);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), 0);
    // The refusal leaves no supply line and the balance untouched.
    EXPECT_EQ(balance(pln), money("100"));
}

TEST_F(SupplyStoreTest, CurrencyLeftOnTheAccountIsTheAccountsAndNeverTheTills)
{
    const int usd = addAccount("USD");
    const int pln = addAccount("PLN", "1000", 1);
    // Source 2 leaves the currency on the USD account: no stock line is written, so linkId is 0.
    TWplataDewiz input = supplyThroughAccounts("100", 4.2, 2, usd, pln);
    const SupplySaved saved = store.SaveSupply(input);
    ASSERT_EQ(saved.outcome, Outcome::Saved);
    EXPECT_EQ(saved.linkId, 0) << "no line of the office's stock";
    EXPECT_EQ(stock(), money("1000"));
    EXPECT_EQ(count("select count(*) from TRANSAKCJE where RODZAJ = 5"), 0);
    EXPECT_EQ(balance(usd), money("100"));
    EXPECT_DOUBLE_EQ(price(usd), 4.2);
    // 100 at 4.2 is 420 zł, so the PLN account falls from 1000 to 580.
    EXPECT_EQ(balance(pln), money("580"));
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 2) << "deposit and payment go together";
    EXPECT_TRUE(booksAsRecomputed());
}

} // namespace
} // namespace wx::test
