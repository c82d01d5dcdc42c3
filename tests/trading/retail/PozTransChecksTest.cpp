// The line dialog's logic against a fresh database with rates, stock and cash:
// the checks of "Gotowe" in their order, the whole transaction counted by the
// cash and stock checks, multipliers of 0 or Null, and the GIIF flag.
#include "trading/retail/LineEntryTest.h"

#include "lib/base/MessageTypes.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;
using Field = PozTransChecks::Field;

namespace {

// The exact texts the checks show, compared whole, so any change of wording in the checks has to
// be made here too; kDeviation also opens the yes/no question used when continuing is allowed.
const QString kChooseCurrency = QStringLiteral("Musisz wybrać walutę.");
const QString kBadQuantity = QStringLiteral("Musisz wprowadzić poprawną ilość.");
const QString kBadPrice = QStringLiteral("Musisz wprowadzić poprawny kurs wymiany.");
const QString kDeviation =
    QStringLiteral("Wprowadzony kurs różni się od kursu z tabeli o wartość większą niż dopuszczalna.");
const QString kNoCash = QStringLiteral("Brak wystarczającej ilości gotówki w kasie.");
const QString kNoStock = QStringLiteral("Brak wystarczającej ilości waluty.");

// Each test starts from desk 1 holding 100 EUR bought at 4.30 and the 570 PLN left of its 1000 PLN
// pay-in; every limit in the cases below, such as 142.5 USD at 4.0 for 570 PLN, is worked out from
// these two balances.
class PozTransChecksTest : public LineEntryTest {
protected:
    void SetUp() override
    {
        LineEntryTest::SetUp();
        payIn(1, "1000");
        buy(1, "EUR", "100", "430"); // leaves 570 PLN
    }
};

// Value divides quantity times price by the multiplier, so a multiplier stored as 0 or Null has to
// come out as 1 for the division to stay defined.
TEST_F(PozTransChecksTest, TheDaysCurrenciesInBoardOrderWithMultiplierZeroOrNullAsOne)
{
    const auto checks = makeChecks(trading::LineKind::Purchase);
    QStringList codes;
    QList<int> multipliers;
    for (const TKurs &rate : checks->Currencies()) {
        codes << rate.currency;
        multipliers << rate.multiplier;
    }
    EXPECT_EQ(codes, QStringList({"EUR", "USD", "HUF", "JPY", "CZK", "XAU"}));
    // HUF alone is quoted per 100 units; every other currency here must read 1.
    EXPECT_EQ(multipliers, QList<int>({1, 1, 100, 1, 1, 1}));

    checks->SelectCurrency(indexOf(*checks, "JPY"));
    EXPECT_EQ(checks->Multiplier(), 1);
    // 10 JPY × 2.6 / 1 = 26.
    EXPECT_EQ(checks->Value(amount("10"), 2.6), amount("26"));
    checks->SelectCurrency(indexOf(*checks, "CZK"));
    // 100 CZK × 0.17 / 1 = 17.
    EXPECT_EQ(checks->Value(amount("100"), 0.17), amount("17"));
}

// Before any SelectCurrency there is no chosen rate and the multiplier defaults to 1; after it,
// the proposed price follows the line kind: the buy rate for a purchase, the sell rate for a sale,
// and none for a kind such as Income.
TEST_F(PozTransChecksTest, TheChosenCurrencyGivesPriceDecimalsAndStock)
{
    const auto purchase = makeChecks(trading::LineKind::Purchase);
    EXPECT_EQ(purchase->Chosen(), nullptr);
    EXPECT_EQ(purchase->Multiplier(), 1);
    purchase->SelectCurrency(indexOf(*purchase, "EUR"));
    EXPECT_EQ(purchase->ProposedPrice(), 4.30);
    EXPECT_EQ(purchase->QuantityDecimals(), 2);
    EXPECT_EQ(purchase->OfficeStock().Balance, amount("100"));
    EXPECT_EQ(purchase->OfficeStock().Zak, amount("100"));
    // 430 PLN paid for 100 EUR in SetUp gives 4.30 a unit.
    EXPECT_DOUBLE_EQ(purchase->OfficeStock().AvgRate, 4.30);
    purchase->SelectCurrency(indexOf(*purchase, "XAU"));
    EXPECT_TRUE(purchase->IsGold());
    EXPECT_EQ(purchase->QuantityDecimals(), 0);
    // Nothing of XAU is in stock, so the balance is a default Money.
    EXPECT_EQ(purchase->OfficeStock().Balance, Money());

    const auto sale = makeChecks(trading::LineKind::Sale);
    sale->SelectCurrency(indexOf(*sale, "HUF"));
    // 1.12 is the price of 100 HUF, as Multiplier() shows next.
    EXPECT_EQ(sale->ProposedPrice(), 1.12);
    EXPECT_EQ(sale->Multiplier(), 100);
    const auto other = makeChecks(trading::LineKind::Income);
    other->SelectCurrency(indexOf(*other, "EUR"));
    EXPECT_EQ(other->ProposedPrice(), std::nullopt);
    // A negative index throws instead of clearing the choice.
    EXPECT_THROW(sale->SelectCurrency(-1), std::invalid_argument);
    EXPECT_EQ(sale->FindByTableNumber(3), indexOf(*sale, "HUF"));
    // FindByTableNumber searches by table number, not by position, and gives -1 when no rate
    // carries that number.
    EXPECT_EQ(sale->FindByTableNumber(1), indexOf(*sale, "USD")); // the first with that number
    EXPECT_EQ(sale->FindByTableNumber(99), -1);
}

// Value is quantity × price / multiplier rounded to the grosz with halves away from zero; both
// halves below must go up, so the result cannot hinge on which side of the half the double product
// of 1000 and the price lands.
TEST_F(PozTransChecksTest, TheValueIsRoundedToTheGroszHalfAwayFromZero)
{
    const auto checks = makeChecks(trading::LineKind::Purchase);
    checks->SelectCurrency(indexOf(*checks, "HUF"));
    // 1000 × 1.0875 / 100 = 10.875, rounded up to 10.88.
    EXPECT_EQ(checks->Value(amount("1000"), 1.0875), amount("10.88")); // 10.875
    EXPECT_EQ(checks->Value(amount("1000"), 1.0865), amount("10.87")); // 10.865
    // A missing quantity or price gives a zero value rather than an error.
    EXPECT_EQ(checks->Value(std::nullopt, 1.0875), Money());
    EXPECT_EQ(checks->Value(amount("1000"), std::nullopt), Money());
    checks->SelectCurrency(indexOf(*checks, "EUR"));
    // 0.01 × 0.5 / 1 = 0.005, the smallest half, still rounds up to one grosz.
    EXPECT_EQ(checks->Value(amount("0.01"), 0.5), amount("0.01")); // 0.005
}

// Each row is one press of Gotowe; where a line fails two checks the row shows which is tried
// first, giving the order currency, quantity, price, buy tolerance, cash, threshold rule, sell
// tolerance, stock, line callback.
TEST_F(PozTransChecksTest, GotoweRunsTheChecksInTheirOrder)
{
    struct Case {
        const char *name;
        trading::LineKind kind;
        const char *currency;  // none: nothing chosen
        std::optional<Money> quantity;
        std::optional<double> price;
        // What the threshold rule returns: 1 lets the line through, 2 refuses it with no message,
        // 3 lets it through and asks for registration, as the GIIF test shows.
        quint8 threshold;
        // 1 refuses the line, 2 lets it be appended as a new line, 3 reports it merged into an
        // existing one, so nothing is appended.
        int callback;          // 0: no callback
        QString message;       // empty: no message
        Field focus;
        bool accepted;
        bool thresholdAsked;
    };
    // The EUR buy bounds 3.87 and 4.73 are the 4.30 buy rate less and plus 10%; 142.5 USD × 4.0 =
    // 570 is exactly desk 1's cash and 142.51 × 4.0 = 570.04 is not; 100 EUR is the whole stock.
    // Sales of 500 EUR are over the stock too, so the threshold and tolerance messages prove those
    // steps come before the stock.
    const Case cases[] = {
        {"nothing chosen", trading::LineKind::Purchase, nullptr, amount("1"), 4.3, 1, 0, kChooseCurrency, Field::Currency, false, false},
        {"no quantity", trading::LineKind::Purchase, "EUR", std::nullopt, 4.3, 1, 0, kBadQuantity, Field::Quantity, false, false},
        {"zero quantity", trading::LineKind::Sale, "EUR", Money(), 4.4, 1, 0, kBadQuantity, Field::Quantity, false, false},
        {"negative quantity", trading::LineKind::Purchase, "EUR", amount("-1"), 4.3, 1, 0, kBadQuantity, Field::Quantity, false, false},
        {"no price", trading::LineKind::Purchase, "EUR", amount("1"), std::nullopt, 1, 0, kBadPrice, Field::Price, false, false},
        {"zero price", trading::LineKind::Sale, "EUR", amount("1"), 0.0, 1, 0, kBadPrice, Field::Price, false, false},
        // the buy tolerance comes before the cash: 200 EUR at 5 is short of cash too
        {"buy rate too high", trading::LineKind::Purchase, "EUR", amount("200"), 4.74, 1, 0, kDeviation, Field::Price, false, false},
        {"buy rate too low", trading::LineKind::Purchase, "EUR", amount("1"), 3.86, 1, 0, kDeviation, Field::Price, false, false},
        {"buy rate at the upper bound", trading::LineKind::Purchase, "EUR", amount("1"), 4.73, 1, 0, {}, Field::None, true, true},
        {"buy rate at the lower bound", trading::LineKind::Purchase, "EUR", amount("1"), 3.87, 1, 0, {}, Field::None, true, true},
        // the cash before the threshold rule
        {"cash short", trading::LineKind::Purchase, "USD", amount("142.51"), 4.0, 2, 0, kNoCash, Field::None, false, false},
        {"cash exactly", trading::LineKind::Purchase, "USD", amount("142.5"), 4.0, 1, 0, {}, Field::None, true, true},
        {"threshold refuses", trading::LineKind::Purchase, "EUR", amount("1"), 4.3, 2, 0, {}, Field::None, false, true},
        // the threshold rule before the sell tolerance and the stock
        {"threshold refuses a sale", trading::LineKind::Sale, "EUR", amount("500"), 9.0, 2, 0, {}, Field::None, false, true},
        {"sell rate too high", trading::LineKind::Sale, "EUR", amount("500"), 4.85, 1, 0, kDeviation, Field::Price, false, true},
        {"sell rate at the bound", trading::LineKind::Sale, "EUR", amount("1"), 4.84, 1, 0, {}, Field::None, true, true},
        {"stock short", trading::LineKind::Sale, "EUR", amount("100.01"), 4.4, 1, 0, kNoStock, Field::None, false, true},
        {"stock exactly", trading::LineKind::Sale, "EUR", amount("100"), 4.4, 1, 0, {}, Field::None, true, true},
        {"callback refuses", trading::LineKind::Purchase, "EUR", amount("1"), 4.3, 1, 1, {}, Field::None, false, true},
        {"callback merged", trading::LineKind::Purchase, "EUR", amount("1"), 4.3, 1, 3, {}, Field::None, true, true},
        {"callback new line", trading::LineKind::Purchase, "EUR", amount("1"), 4.3, 1, 2, {}, Field::None, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ScriptedMessages per case, so count() covers only this case's boxes; the
        // fixture's lines and thresholdValues persist across cases and are cleared by hand.
        ScriptedMessages scripted;
        lines.appended.clear();
        thresholdValues.clear();
        threshold = c.threshold;
        const auto checks = makeChecks(c.kind);
        if (c.currency)
            checks->SelectCurrency(indexOf(*checks, c.currency));
        int callbackCalls = 0;
        if (c.callback)
            checks->SetLineCallback([&](trading::LineKind, const QString &, Money, double) {
                ++callbackCalls;
                return c.callback;
            });

        const PozTransChecks::Outcome outcome = checks->Check(c.quantity, c.price);

        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.focus, c.focus);
        // Every refusal with a text shows exactly one box with only Cancel; refusals by the
        // threshold rule or the callback show none.
        ASSERT_EQ(scripted.count(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(scripted.last().text, c.message);
            EXPECT_EQ(scripted.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
        }
        // A non-empty thresholdValues means Check got as far as the threshold rule.
        EXPECT_EQ(!thresholdValues.empty(), c.thresholdAsked);
        // A merged line (callback 3) is accepted without a new line being appended.
        const bool appended = c.accepted && c.callback != 3;
        EXPECT_EQ(lines.appended.size(), appended ? 1u : 0u);
        // The callback is the last step: it runs only when every check before it passed, so here
        // only when the line was accepted or the callback itself refused.
        EXPECT_EQ(callbackCalls > 0, c.callback && (c.accepted || c.callback == 1));
    }
}

// A buy rate of 0 turns off the tolerance check: 99.0 is accepted with no box, and 99 PLN is
// within the 570 PLN cash.
TEST_F(PozTransChecksTest, ARateOfZeroPassesAnyPrice)
{
    ScriptedMessages scripted;
    setRates("USD", "0", "null");
    const auto checks = makeChecks(trading::LineKind::Purchase);
    checks->SelectCurrency(indexOf(*checks, "USD"));
    EXPECT_EQ(checks->ProposedPrice(), 0.0);
    EXPECT_TRUE(checks->Check(amount("1"), 99.0).accepted);
    EXPECT_EQ(scripted.count(), 0);
}

// With kAllowBadRateContinue on, the deviation message becomes a question; Yes accepts with no
// field to focus, No refuses and sends focus to the price. 5.0 is above the 4.73 bound.
TEST_F(PozTransChecksTest, ADeviatingRateMayGoOnWhenTheSettingAllowsAndTheCashierSaysYes)
{
    params.Param(core::param::kAllowBadRateContinue).SetAsBoolean(true);
    for (const int answer : {kMrYes, kMrNo}) {
        ScriptedMessages scripted;
        scripted.answer(answer);
        lines.appended.clear();
        const auto checks = makeChecks(trading::LineKind::Purchase);
        checks->SelectCurrency(indexOf(*checks, "EUR"));
        const auto outcome = checks->Check(amount("1"), 5.0);
        EXPECT_EQ(outcome.accepted, answer == kMrYes);
        EXPECT_EQ(outcome.focus, answer == kMrYes ? Field::None : Field::Price);
        // The question is the deviation text followed by a CR-LF and the question itself, for both
        // answers.
        EXPECT_EQ(scripted.last().text, kDeviation + QStringLiteral("\r\nCzy chcesz kontynuować ?"));
    }
}

// The appended line holds the price of one unit, price / multiplier: 1.0875 / 100 = 0.010875 for
// HUF, while thresholdValues gets the rounded PLN value 10.88.
TEST_F(PozTransChecksTest, TheAppendedLineCarriesTheUnitPriceAndTheGoldFlag)
{
    ScriptedMessages scripted;
    const auto checks = makeChecks(trading::LineKind::Purchase);
    checks->SelectCurrency(indexOf(*checks, "HUF"));
    ASSERT_TRUE(checks->Check(amount("1000"), 1.0875).accepted);
    checks->SelectCurrency(indexOf(*checks, "XAU"));
    // Zero gold is refused as a bad quantity, so neither a second line nor a second threshold
    // value appears.
    ASSERT_TRUE(checks->Check(amount("0"), 8500.0).accepted == false);
    ASSERT_EQ(lines.appended.size(), 1u);
    EXPECT_EQ(lines.appended[0].kind, trading::LineKind::Purchase);
    EXPECT_EQ(lines.appended[0].currency, QStringLiteral("HUF"));
    EXPECT_EQ(lines.appended[0].quantity, amount("1000"));
    EXPECT_DOUBLE_EQ(lines.appended[0].unitPrice, 0.010875);
    EXPECT_FALSE(lines.appended[0].gold);
    EXPECT_EQ(thresholdValues, std::vector<Money>({amount("10.88")}));

    // The extra 10000 PLN at desk 1 lets one gold unit at 8500 pass the cash check, and that line
    // is flagged gold.
    payIn(1, "10000");
    ASSERT_TRUE(checks->Check(amount("1"), 8500.0).accepted);
    EXPECT_TRUE(lines.appended.back().gold);
}

// 2000 HUF sold at 1.12 per 100 reach the callback at 1.12 / 100 = 0.0112 a unit; returning 2 lets
// the line be accepted.
TEST_F(PozTransChecksTest, TheCallbackGetsTheUnitPrice)
{
    ScriptedMessages scripted;
    const auto checks = makeChecks(trading::LineKind::Sale);
    checks->SelectCurrency(indexOf(*checks, "HUF"));
    buy(1, "HUF", "5000", "50");
    std::tuple<trading::LineKind, QString, Money, double> got;
    checks->SetLineCallback([&](trading::LineKind kind, const QString &code, Money quantity, double unitPrice) {
        got = {kind, code, quantity, unitPrice};
        return 2;
    });
    ASSERT_TRUE(checks->Check(amount("2000"), 1.12).accepted);
    EXPECT_EQ(std::get<0>(got), trading::LineKind::Sale);
    EXPECT_EQ(std::get<1>(got), QStringLiteral("HUF"));
    EXPECT_EQ(std::get<2>(got), amount("2000"));
    EXPECT_DOUBLE_EQ(std::get<3>(got), 0.0112);
}

// The lines already entered count: what they pay out against the cash, each
// currency's sales against its stock.
TEST_F(PozTransChecksTest, CashAndStockCoverTheWholeTransaction)
{
    // outflow and sales stand for what the lines already entered pay out and sell; Check adds the
    // new line to them before comparing with the cash and the stock.
    lines.outflow = amount("470");         // 570 PLN in the office: 100 left
    lines.sales[QStringLiteral("EUR")] = amount("60"); // 100 EUR in stock: 40 left
    // USD sales do not touch the EUR stock: each currency is set against its own sales only.
    lines.sales[QStringLiteral("USD")] = amount("1000");
    const struct {
        trading::LineKind kind;
        const char *quantity;
        double price;
        bool accepted;
    } cases[] = {
        {trading::LineKind::Purchase, "25", 4.0, true},      // 100.00
        {trading::LineKind::Purchase, "25.01", 3.9988, false}, // 100.01
        {trading::LineKind::Sale, "40", 4.4, true},
        {trading::LineKind::Sale, "40.01", 4.4, false},
    };
    // 25.01 × 3.9988 = 100.009988, rounded to 100.01, is one grosz over the 100 PLN left; 40.01
    // EUR is one cent over the 40 EUR left.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        ScriptedMessages scripted;
        const auto checks = makeChecks(c.kind);
        checks->SelectCurrency(indexOf(*checks, c.kind == trading::LineKind::Purchase ? "USD" : "EUR"));
        EXPECT_EQ(checks->Check(amount(c.quantity), c.price).accepted, c.accepted);
        EXPECT_EQ(scripted.count(), c.accepted ? 0 : 1);
    }
}

// In desk mode the cash and stock are those of the logged-in desk, otherwise the whole office's.
// Desk 2 pays in 5000 and spends 215, so the office holds 570 + 4785 = 5355 PLN and 150 EUR.
TEST_F(PozTransChecksTest, DeskModeTestsTheDesksCashAndStockThenTheOffices)
{
    payIn(2, "5000");
    buy(2, "EUR", "50", "215"); // desk 1: 100 EUR and 570 PLN; desk 2: 50 EUR; office 150 EUR
    const struct {
        bool deskMode;
        int desk;
        trading::LineKind kind;
        const char *quantity;
        bool accepted;
    } cases[] = {
        {false, 1, trading::LineKind::Sale, "150", true},   {false, 1, trading::LineKind::Sale, "150.01", false},
        {true, 1, trading::LineKind::Sale, "100", true},    {true, 1, trading::LineKind::Sale, "100.01", false},
        {true, 2, trading::LineKind::Sale, "50.01", false}, {true, 2, trading::LineKind::Sale, "50", true},
        {true, 1, trading::LineKind::Purchase, "132.55", true}, // 569.97 PLN of desk 1's 570
        {true, 1, trading::LineKind::Purchase, "132.56", false},
        {false, 1, trading::LineKind::Purchase, "1000", true}, // 4300 of the office's 5355
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.deskMode << " desk " << c.desk << " " << c.quantity);
        ScriptedMessages scripted;
        // Both the mode and the desk number are set before makeChecks, and DeskMode() must report
        // the mode just set.
        setDeskMode(c.deskMode);
        params.Login().SetDeskNo(c.desk);
        const auto checks = makeChecks(c.kind);
        EXPECT_EQ(checks->DeskMode(), c.deskMode);
        checks->SelectCurrency(indexOf(*checks, "EUR"));
        EXPECT_EQ(checks->ShownStock().Balance, c.deskMode ? (c.desk == 1 ? amount("100") : amount("50")) : amount("150"));
        // Purchases run at 4.3: 132.55 × 4.3 = 569.965, rounded to 569.97, fits desk 1's 570 PLN;
        // 132.56 × 4.3 rounds to 570.01 and does not.
        EXPECT_EQ(checks->Check(amount(c.quantity), c.kind == trading::LineKind::Purchase ? 4.3 : 4.4).accepted, c.accepted);
    }
}

// A refusal for want of the desk's cash or currency names the desk and what it
// holds; on a desk day that started from 0 although the desk's previous day
// ended with 52 157,50 zł counted, it also says why and what to do.
TEST_F(PozTransChecksTest, ADeskRefusalNamesTheDeskAndWhatItHoldsAndAnUncarriedOpening)
{
    // Pinned Polish settings make amounts print as 52 157,50 with a no-break space, as the
    // expected texts spell out; the previous day's desk-day row and its counted PLN row set up an
    // opening that was not carried over.
    const PinnedRegionalSettings polish;
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, IDKASJERA, STAN) values ('2024-03-04', 1, 1, 1)"));
    exec(QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, BO, STAN_FAKT) values (1, '2024-03-04', 'PLN', "
                        "52157.50, 52157.50)"));
    exec(QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, BO) values (1, '2024-03-04', 'USD', -5)"));
    setDeskMode(true);
    // The note quotes only the previous day's counted PLN amount and is added to a cash refusal
    // and a stock refusal alike whenever desk 1's PLN opening for the day is 0.
    const QString notCarried = QStringLiteral(
        "\nStan początkowy kasy nr 1 nie został przeniesiony z dnia 2024-03-04 (52\u00a0157,50 PLN): kasa zaczyna dzień "
        "2024-03-05 od stanu 0. Aby go przenieść, naciśnij F4 \"Stan początkowy\" w oknie \"Rozliczenia kasjera\" "
        "albo włącz ustawienie 70 \"Przenieś stan kasy kasjera na następny dzień nawet bez rozliczenia\".");
    const struct {
        const char *name;
        const char *opening; // desk 1's PLN opening on the day
        trading::LineKind kind;
        QString told;
    } cases[] = {
        // 200 USD for 800 zł; the desk holds 570 zł (580 with the opening).
        {"purchase, opened at 0", "0", trading::LineKind::Purchase,
         kNoCash + QStringLiteral(" Do dyspozycji w kasie nr 1: 570,00 PLN.") + notCarried},
        {"purchase, opening taken", "10", trading::LineKind::Purchase,
         kNoCash + QStringLiteral(" Do dyspozycji w kasie nr 1: 580,00 PLN.")},
        // 150 EUR; the desk holds 100.
        {"sale, opened at 0", "0", trading::LineKind::Sale,
         kNoStock + QStringLiteral(" Do dyspozycji w kasie nr 1: 100,00 EUR.") + notCarried},
        {"sale, opening taken", "10", trading::LineKind::Sale,
         kNoStock + QStringLiteral(" Do dyspozycji w kasie nr 1: 100,00 EUR.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Desk 1's PLN opening is set per case: 0 brings the note, 10 shows as the extra 10 in the
        // 580 PLN available and leaves the note out.
        exec(QStringLiteral("update STANY_KASY set BO = %1 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'")
                 .arg(QLatin1StringView(c.opening)));
        ScriptedMessages scripted;
        const auto checks = makeChecks(c.kind);
        const bool purchase = c.kind == trading::LineKind::Purchase;
        checks->SelectCurrency(indexOf(*checks, purchase ? "USD" : "EUR"));
        // 200 USD × 4.0 = 800 PLN is over 570 and 580; 150 EUR is over the desk's 100.
        EXPECT_FALSE(checks->Check(amount(purchase ? "200" : "150"), purchase ? 4.0 : 4.4).accepted);
        ASSERT_EQ(scripted.count(), 1);
        EXPECT_EQ(scripted.last().text, c.told);
    }
    // Without cashier settlement only the office counts, and the refusal is the plain one.
    setDeskMode(false);
    ScriptedMessages scripted;
    const auto checks = makeChecks(trading::LineKind::Sale);
    checks->SelectCurrency(indexOf(*checks, "EUR"));
    EXPECT_FALSE(checks->Check(amount("150"), 4.4).accepted);
    EXPECT_EQ(scripted.last().text, kNoStock);
}

// The registration demand belongs to the line: a line refused after the
// threshold rule asked for it leaves the transaction as it was.
TEST_F(PozTransChecksTest, TheGiifFlagIsSetOnlyWhenTheLineIsAccepted)
{
    ScriptedMessages scripted;
    // Threshold 3 asks for registration; the flag may reach lines only once every later check and
    // the callback have let the line in.
    threshold = 3;
    const auto checks = makeChecks(trading::LineKind::Sale);
    checks->SelectCurrency(indexOf(*checks, "EUR"));

    EXPECT_FALSE(checks->Check(amount("200"), 4.4).accepted); // stock short after the rule
    EXPECT_FALSE(lines.giifRequired);
    EXPECT_FALSE(checks->Check(amount("10"), 9.0).accepted); // rate refused after the rule
    EXPECT_FALSE(lines.giifRequired);
    // The kLineRefused callback refuses a line that passed every check, and the flag stays off.
    checks->SetLineCallback([](trading::LineKind, const QString &, Money, double) { return kLineRefused; });
    EXPECT_FALSE(checks->Check(amount("10"), 4.4).accepted);
    EXPECT_FALSE(lines.giifRequired);
    checks->SetLineCallback([](trading::LineKind, const QString &, Money, double) { return kLineMerged; });
    // A merged line counts as accepted and carries the demand.
    EXPECT_TRUE(checks->Check(amount("10"), 4.4).accepted);
    EXPECT_TRUE(lines.giifRequired);

    // The flag is reset by hand so that threshold 1 can be shown not to set it.
    lines.giifRequired = false;
    threshold = 1;
    // An empty callback removes the callback, so the line is appended without asking.
    checks->SetLineCallback({});
    EXPECT_TRUE(checks->Check(amount("10"), 4.4).accepted);
    EXPECT_FALSE(lines.giifRequired);
}

} // namespace
