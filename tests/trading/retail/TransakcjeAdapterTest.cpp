// The rules of the retail transaction window against a fresh database with
// rates: adding, merging and mixing lines, the balance texts, the customer and
// GIIF state, finishing with F8, Ctrl+W and F5, the lock conflict and Esc.
#include "trading/retail/FakeLineDialog.h"
#include "trading/retail/TransTest.h"

#include "src/core/hub/IReceiptManager.h"
#include "src/trading/retail/TransakcjeAdapter.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");

// Counts every PrintTransaction call in an int that the test owns, so a test can tell whether a
// save printed. It holds a reference, so the counter must outlive every manager the factory
// creates.
class CountingReceiptManager : public core::IReceiptManager {
public:
    explicit CountingReceiptManager(int &printed) : m_printed(printed) {}
    void PrintTransaction(bool, qint64) override { ++m_printed; }

private:
    int &m_printed;
};

class TransakcjeAdapterTest : public TransTest {
protected:
    void SetUp() override
    {
        TransTest::SetUp();
        // The factory is installed before Start, so every receipt manager the transaction makes
        // adds to this fixture's printed.
        trans.SetReceiptManagerFactory([this] { return std::make_unique<CountingReceiptManager>(printed); });
        adapter.Start();
    }
    void setFlag(int code, bool on) { params.Param(code).SetAsBoolean(on); }
    // Runs one AddLine with the fake dialog, which hands out the next queued line. The result says
    // whether the line was accepted.
    bool add(trading::LineKind kind) { return adapter.AddLine(kind, lines.opener()); }
    Money quantityAt(int row) const { return trans.Lines().At(row).quantity; }
    Money valueAt(int row) const { return trans.Lines().At(row).Value(); }

    FakeLineDialog lines;
    int printed = 0;
    // Declared after lines and printed, so both exist when it is built. The false third argument
    // is the same flag that MixingRuleTest passes as fiscalPrinter.
    TransakcjeAdapter adapter{trans, params, false};
};

// 100 USD × 4.0 = 400 plus 50 EUR × 4.3 = 215 gives 615.00 zł to pay out. The saving callback gets
// true and then false, and the buy action is off only while it is true. The save writes one
// header, two TRANSAKCJE rows and one print.
TEST_F(TransakcjeAdapterTest, APurchaseOfTwoLinesIsSavedPrintedAndShowsWhatToPayOut)
{
    lines.queue(kUsd, Money::fromUnits(100), 4.0).queue(kEur, Money::fromUnits(50), 4.3);
    ASSERT_TRUE(add(trading::LineKind::Purchase));
    ASSERT_TRUE(add(trading::LineKind::Purchase));
    EXPECT_EQ(trans.LastKind(), trading::LineKind::Purchase);
    const auto balance = adapter.BalanceTexts();
    EXPECT_EQ(balance.caption, QStringLiteral("Wypłać: "));
    EXPECT_EQ(balance.amount, QStringLiteral("615.00 zł"));

    std::vector<bool> savingStates;
    scripted.answer(kMrYes);
    // Answers the save confirmation, which the last message check then reads.
    EXPECT_EQ(adapter.FinishTransaction(TransakcjeAdapter::Finish::Confirmed, {},
                                        [&](bool on) {
                                            savingStates.push_back(on);
                                            EXPECT_EQ(adapter.ActionStates().buy, !on);
                                        }),
              TransakcjeAdapter::Outcome::Saved);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz zapisać transakcję ?"));
    EXPECT_EQ(savingStates, std::vector<bool>({true, false}));
    EXPECT_EQ(headersOf(trans.LinkId()), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L"), {{"L", trans.LinkId()}}), 2);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(adapter.ActionStates().buy);
}

TEST_F(TransakcjeAdapterTest, MergingSameCurrencyLines)
{
    // A second purchase at the same price adds to the first; at another price it is a line of its own.
    lines.queue(kUsd, Money::fromUnits(10), 4.0512).queue(kUsd, *Money::parse(u"2.5"), 4.0512).queue(kUsd, Money::fromUnits(1), 4.1);
    add(trading::LineKind::Purchase);
    add(trading::LineKind::Purchase);
    add(trading::LineKind::Purchase);
    // The three merge results come back as the dialog saw them, one for each AddLine. The merged
    // second line is the one that differs from the other two.
    EXPECT_EQ(lines.mergeResults(), std::vector<int>({2, 3, 2}));
    ASSERT_EQ(trans.Lines().Count(), 2);
    EXPECT_EQ(quantityAt(0), *Money::parse(u"12.5"));
    EXPECT_EQ(valueAt(0), *Money::parse(u"50.64")); // 12.5 × 4.0512 = 50.64
    // Both rows are purchases and so are paid out: -(50.64 + 4.10) = -54.74. No message was shown
    // for any merge.
    EXPECT_EQ(trans.Balance(), -(*Money::parse(u"50.64") + *Money::parse(u"4.10")));
    EXPECT_EQ(scripted.count(), 0);

    // A sale of a currency already bought is refused and the dialog stays.
    lines.queue(kUsd, Money::fromUnits(1), 4.2);
    // USD was already bought, so a USD sale is refused. kLineStays is handed back to the dialog,
    // an OK-only message is shown, and the row count stays at 2.
    EXPECT_FALSE(add(trading::LineKind::Sale));
    EXPECT_EQ(lines.mergeResults().back(), TransakcjeAdapter::kLineStays);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Przeciwne operacje dla tej samej waluty są nie dozwolone."));
    EXPECT_EQ(scripted.last().buttons, MsgDlgButtons(MsgDlgBtn::OK));
    EXPECT_EQ(trans.Lines().Count(), 2);
}

// With kMergeSameCurrencyLines on and focus on the USD row, the new USD purchase of 7 replaces the
// row's 10 instead of adding to it, and the count stays at 2. With focus on the EUR row, a USD
// line at the same price 4.0 merges as usual: 7 + 1 = 8.
TEST_F(TransakcjeAdapterTest, WithSetting156ANewLineReplacesTheFocusedLineOfItsCurrency)
{
    setFlag(core::param::kMergeSameCurrencyLines, true);
    lines.queue(kEur, Money::fromUnits(5), 4.3).queue(kUsd, Money::fromUnits(10), 4.0).queue(kUsd, Money::fromUnits(7), 4.0);
    add(trading::LineKind::Purchase);
    add(trading::LineKind::Purchase);
    adapter.SetFocusedRow(1);
    add(trading::LineKind::Purchase);
    ASSERT_EQ(trans.Lines().Count(), 2);
    EXPECT_EQ(trans.Lines().At(1).currency, kUsd);
    EXPECT_EQ(quantityAt(1), Money::fromUnits(7));

    // Focused on another currency: the same price merges as usual.
    adapter.SetFocusedRow(0);
    lines.queue(kUsd, Money::fromUnits(1), 4.0);
    add(trading::LineKind::Purchase);
    EXPECT_EQ(quantityAt(1), Money::fromUnits(8));
}

struct MixCase {
    bool fiscalPrinter, nonFiscalVouchers;
    trading::LineKind existing, added; // existing None: no lines
    bool allowed;
};

class MixingRuleTest : public TransTest, public ::testing::WithParamInterface<MixCase> {};

// The adapter is built inside each case because the fiscal-printer flag is a constructor argument.
// CanAddKind and AddLine must agree. A refused kind never opens the dialog and shows an
// Information message instead.
TEST_P(MixingRuleTest, PurchasesAndSalesMixUnlessTheyWouldBeFiscalised)
{
    const MixCase &c = GetParam();
    params.Param(core::param::kPrintNonFiscalSaleVouchers).SetAsBoolean(c.nonFiscalVouchers);
    TransakcjeAdapter adapter(trans, params, c.fiscalPrinter);
    adapter.Start();
    if (c.existing != trading::LineKind::None)
        trans.AppendLine(c.existing, kEur, 4.3, Money::fromUnits(1));
    EXPECT_EQ(adapter.CanAddKind(c.added), c.allowed);

    FakeLineDialog lines;
    lines.queue(kUsd, Money::fromUnits(1), 4.1);
    EXPECT_EQ(adapter.AddLine(c.added, lines.opener()), c.allowed);
    EXPECT_EQ(lines.opened(), c.allowed ? 1 : 0);
    if (!c.allowed) {
        EXPECT_EQ(scripted.last().text, QStringLiteral("Nie można mieszać transakcji w trybie fiskalnym !"));
        EXPECT_EQ(scripted.last().type, MsgDlgType::Information);
    }
}

// Only a fiscal printer with non-fiscal sale vouchers off keeps purchases and sales apart. An
// empty list or a line of the same kind is allowed. Turning the vouchers setting on, or having no
// fiscal printer, allows mixing.
INSTANTIATE_TEST_SUITE_P(Kinds, MixingRuleTest,
                         ::testing::Values(MixCase{true, false, trading::LineKind::Purchase, trading::LineKind::Sale, false},
                                           MixCase{true, false, trading::LineKind::Sale, trading::LineKind::Purchase, false},
                                           MixCase{true, false, trading::LineKind::Purchase, trading::LineKind::Purchase, true},
                                           MixCase{true, false, trading::LineKind::Sale, trading::LineKind::Sale, true},
                                           MixCase{true, false, trading::LineKind::None, trading::LineKind::Sale, true},
                                           MixCase{true, true, trading::LineKind::Purchase, trading::LineKind::Sale, true},
                                           MixCase{false, false, trading::LineKind::Purchase, trading::LineKind::Sale, true},
                                           MixCase{false, false, trading::LineKind::Sale, trading::LineKind::Purchase, true}));

// An empty list gives no caption. A sale of 1000 × 4.0 is received and shows "Przyjmij: " with a
// thousands separator. A purchase of the same 4000 brings the balance to zero, which clears both
// the caption and the amount.
TEST_F(TransakcjeAdapterTest, TheBalanceTextsFollowTheSignOfTheBalance)
{
    EXPECT_EQ(adapter.BalanceTexts().caption, QString());
    trans.AppendLine(trading::LineKind::Sale, kUsd, 4.0, Money::fromUnits(1000)); // 4000 PLN in
    EXPECT_EQ(adapter.BalanceTexts().caption, QStringLiteral("Przyjmij: "));
    EXPECT_EQ(adapter.BalanceTexts().amount, QStringLiteral("4,000.00 zł"));
    trans.AppendLine(trading::LineKind::Purchase, kEur, 4.0, Money::fromUnits(1000)); // and 4000 out
    EXPECT_EQ(adapter.BalanceTexts().caption, QString());
    EXPECT_EQ(adapter.BalanceTexts().amount, QString());
}

// With no lines, all three finish modes stop with the same Error message. With a line, answering
// No to the confirmation also stops.
TEST_F(TransakcjeAdapterTest, FinishingStopsBeforeTheSaveWhenThereIsNothingOrTheCashierSaysNo)
{
    using Finish = TransakcjeAdapter::Finish;
    for (Finish mode : {Finish::Confirmed, Finish::NoQuestion, Finish::NoPrint}) {
        EXPECT_EQ(adapter.FinishTransaction(mode), TransakcjeAdapter::Outcome::Stopped);
        EXPECT_EQ(scripted.last().text, QStringLiteral("Nie wprowadzono żadnej transakcji. Nie ma co zapisać !"));
        EXPECT_EQ(scripted.last().type, MsgDlgType::Error);
    }
    trans.AppendLine(trading::LineKind::Sale, kUsd, 4.2, Money::fromUnits(10));
    scripted.answer(kMrNo);
    EXPECT_EQ(adapter.FinishTransaction(Finish::Confirmed), TransakcjeAdapter::Outcome::Stopped);

    // The change dialog: only with setting 64 and a positive balance; closing it stops.
    setFlag(core::param::kConfirmTransactionSave, false);
    setFlag(core::param::kShowChangeAfterSale, true);
    std::vector<Money> asked;
    EXPECT_EQ(adapter.FinishTransaction(Finish::Confirmed, [&](Money due) { asked.push_back(due); return false; }),
              TransakcjeAdapter::Outcome::Stopped);
    EXPECT_EQ(asked, std::vector<Money>({Money::fromUnits(42)}));
    EXPECT_EQ(trans.LinkId(), -1); // no save was attempted
    // Ctrl+W asks nothing.
    EXPECT_EQ(adapter.FinishTransaction(Finish::NoQuestion, [&](Money) { ADD_FAILURE(); return false; }),
              TransakcjeAdapter::Outcome::Saved);
    // The change callback was not called again, and the NoQuestion save printed once.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(printed, 1);
}

// NoPrint saves the header without making a print. An adapter built with the fiscal flag true
// turns the F5 action off.
TEST_F(TransakcjeAdapterTest, F5SavesWithoutPrintingAndIsOffWithAFiscalPrinter)
{
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4.0, Money::fromUnits(10));
    EXPECT_TRUE(adapter.ActionStates().endSaleNoPrint);
    EXPECT_EQ(adapter.FinishTransaction(TransakcjeAdapter::Finish::NoPrint), TransakcjeAdapter::Outcome::Saved);
    EXPECT_EQ(headersOf(trans.LinkId()), 1);
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(TransakcjeAdapter(trans, params, true).ActionStates().endSaleNoPrint);
}

// A second connection updates the day's USD row in STANY and does not commit, which holds a lock
// that the save runs into. The Conflict outcome shows no message, prints nothing, keeps both lines
// and leaves Saving false. After the rollback no header exists for the LinkId. The retry then
// saves and prints once.
TEST_F(TransakcjeAdapterTest, ALockConflictLeavesTheLinesAndPrintsNothingAndTheNextTrySaves)
{
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4.0, Money::fromUnits(10));
    trans.AppendLine(trading::LineKind::Sale, kEur, 4.4, Money::fromUnits(5));
    db::Transaction holder = attachment.startTransaction();
    attachment.prepare(holder, QStringLiteral("update STANY set ZAK = ZAK where DATA = :D and WALUTA = 'USD'"))
        .set("D", kTransDay)
        .execute(holder);

    setFlag(core::param::kConfirmTransactionSave, false);
    EXPECT_EQ(adapter.FinishTransaction(TransakcjeAdapter::Finish::Confirmed), TransakcjeAdapter::Outcome::Conflict);
    EXPECT_EQ(scripted.count(), 0);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(trans.Lines().Count(), 2);
    EXPECT_FALSE(adapter.Saving());
    holder.rollback();
    EXPECT_EQ(headersOf(trans.LinkId()), 0);

    EXPECT_EQ(adapter.FinishTransaction(TransakcjeAdapter::Finish::Confirmed), TransakcjeAdapter::Outcome::Saved);
    EXPECT_EQ(headersOf(trans.LinkId()), 1);
    EXPECT_EQ(printed, 1);
}

struct EscCase {
    bool lines, setting157;
    int answer; // -1: no question expected
    bool closes;
};

class EscTest : public TransTest, public ::testing::WithParamInterface<EscCase> {};

// An empty window with setting 157 off closes without a question. An empty window with 157 on
// asks, and a window with lines always asks. Yes closes and No keeps the window.
TEST_P(EscTest, EscAsksUnlessTheWindowIsEmptyAndSetting157IsOff)
{
    const EscCase &c = GetParam();
    params.Param(core::param::kConfirmAbandonEmptyTransaction).SetAsBoolean(c.setting157);
    TransakcjeAdapter adapter(trans, params, false);
    adapter.Start();
    if (c.lines)
        trans.AppendLine(trading::LineKind::Purchase, kUsd, 4.0, Money::fromUnits(1));
    if (c.answer >= 0)
        scripted.answer(c.answer);
    EXPECT_EQ(adapter.ConfirmCancel(), c.closes);
    EXPECT_EQ(scripted.count(), c.answer >= 0 ? 1 : 0);
    if (c.answer >= 0) {
        EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz przerwać transakcję ?"));
    }
}

INSTANTIATE_TEST_SUITE_P(States, EscTest,
                         ::testing::Values(EscCase{false, false, -1, true}, EscCase{false, true, kMrYes, true},
                                           EscCase{false, true, kMrNo, false}, EscCase{true, false, kMrYes, true},
                                           EscCase{true, false, kMrNo, false}));

// With kMrOk the chosen customer is applied and its name is shown with the newline turned into ",
// ". Cancel keeps the previous customer. kMrYes sets the bearer customer, whatever is passed, and
// clears the VAT id.
TEST_F(TransakcjeAdapterTest, TheCustomerAndTheGiifRegistration)
{
    const CustomerChoice chosen{12, QStringLiteral("Jan Kowalski\nul. Polna 1"), QStringLiteral("123"), kNonResidentCustomer};
    EXPECT_EQ(adapter.ApplyCustomer(kMrOk, chosen), QStringLiteral("Jan Kowalski, ul. Polna 1"));
    EXPECT_EQ(trans.CustomerId(), 12);
    EXPECT_EQ(trans.VatId(), QStringLiteral("123"));
    EXPECT_EQ(adapter.CustomerKind(), kNonResidentCustomer);
    EXPECT_EQ(adapter.ApplyCustomer(kMrCancel, CustomerChoice()), QStringLiteral("Jan Kowalski, ul. Polna 1"));
    EXPECT_EQ(trans.CustomerId(), 12);
    EXPECT_EQ(adapter.ApplyCustomer(kMrYes, chosen), QStringLiteral("OKAZICIEL"));
    EXPECT_EQ(trans.CustomerId(), kBearerCustomerId);
    EXPECT_EQ(trans.CustomerName(), QStringLiteral("OKAZICIEL"));
    EXPECT_EQ(trans.VatId(), QString());

    // A line that the threshold rule marks ticks the registration, which shows the
    // warning and locks F4; clearing it drops the person.
    lines.queue(kUsd, Money::fromUnits(5000), 4.0, true);
    // The purchase is 5000 × 4.0 = 20000, queued with its fourth argument true.
    ASSERT_TRUE(add(trading::LineKind::Purchase));
    EXPECT_TRUE(adapter.GiifRegistration());
    EXPECT_TRUE(adapter.GiifWarningShown());
    EXPECT_FALSE(adapter.ActionStates().customer);
    trans.SetGiifKind(kGiifNatural);
    EXPECT_FALSE(adapter.GiifWarningShown());
    adapter.SetGiifRegistration(false);
    EXPECT_EQ(trans.GiifKind(), kGiifNone);
    EXPECT_TRUE(adapter.ActionStates().customer);
}

} // namespace
