// Money paid into a desk dated on a day the desk has no row of, with cashier
// settlement on: a day before the desk's first desk day, a day the office
// worked with the setting off, or the working day before the desk opened it.
// Every road that books money into a desk makes the desk's row of that day,
// as a booking does, so the money is in the desk's books from that day: the
// row holds what the drawer took in, as the engine's recomputation makes it,
// and the desk pays it out again from that day to the grosz.
#include "cash/roads/DeskRoadsTest.h"

#include "bank/BankTest.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/KpKwAccountBooking.h"
#include "support/PinnedRegionalSettings.h"

#include <functional>
#include <vector>

using namespace wx;
using namespace wx::test;

namespace {

// Worked with settlement off: no desk has a desk day.
const QDate kDay3(2024, 3, 6);
// The working date: desks 1 and 2 carried from the second day, desk 3's first desk day.
const QDate kDay4(2024, 3, 7);

class MoneyIntoDeskWithoutRowTest;

// A road that books `amount` into the session's desk on `day`; whether it was stored.
struct Road {
    const char *name;
    const char *currency;
    const char *amount;
    std::function<bool(MoneyIntoDeskWithoutRowTest &, const QDate &day, Money amount)> book;
    // The desk whose drawer it comes from, if any.
    int fromDesk = 0;
};

void PrintTo(const Road &road, std::ostream *os)
{
    *os << road.name;
}

// The desk and the day it has no row of.
struct NoRowCase {
    const char *name;
    int desk;
    QDate day;
};

void PrintTo(const NoRowCase &c, std::ostream *os)
{
    *os << c.name;
}

struct PaidOut {
    bool stored = false;
    QString message;
};

class MoneyIntoDeskWithoutRowTest : public DeskRoadsTest,
                                    public ::testing::WithParamInterface<std::tuple<Road, NoRowCase>> {
public:
    using DeskRoadsTest::params;
    using DeskRoadsTest::service;

    void SetUp() override
    {
        DeskRoadsTest::SetUp();
        // Desk 1 sends the 100 USD it bought to the bank on the second day.
        outflowLink = outflow("100");
        office.openDay(kDay3);
        office.openDay(kDay4);
        for (int desk : {1, 2, 3})
            office.openDeskDay(kDay4, desk);
        params.Login().SetWorkDate(kDay4);
        previousBooking = cash::SetAccountBooking(&accountBooking);
        plnAccount = SaveAccount(service, "PLN", "10000", 1.0);
        usdAccount = SaveAccount(service, "USD", "1000", 4.0);
    }
    void TearDown() override
    {
        cash::SetAccountBooking(previousBooking);
        DeskRoadsTest::TearDown();
    }

    using Holdings = std::map<std::tuple<int, QDate, QString>, Money>;

    // What every desk row says its desk holds (BZ).
    Holdings holdings()
    {
        Holdings rows;
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement query = attachment.prepare(tx, QStringLiteral("select NRKASY, DATA, WALUTA, BZ from STANY_KASY"));
        db::ResultSet result = query.open(tx);
        while (result.next())
            rows[{result.value(0).toInt(), result.value(1).toDate(), result.value(2).toString().trimmed()}] =
                result.value(3).value<Money>();
        tx.commit();
        return rows;
    }
    // Every row of the desks other than `desk`.
    static Holdings othersThan(int desk, const Holdings &rows)
    {
        Holdings others;
        for (const auto &[key, held] : rows)
            if (std::get<0>(key) != desk)
                others[key] = held;
        return others;
    }

    // ---- the roads into the desk ------------------------------------------------

    bool kp(const QDate &day, Money amount, std::optional<int> account = std::nullopt)
    {
        cash::CashDocumentInput input;
        input.kind = data::kKpKind;
        input.date = day;
        input.description = QStringLiteral("Wpłata do kasy");
        input.amount = amount;
        input.account = account;
        cash::CashDocumentEntry entry(service, params, workDays());
        const auto failure = entry.Check(input);
        EXPECT_FALSE(failure) << failure->message.toStdString();
        return !failure && entry.Save(input) == cash::CashDocumentSaved::Saved;
    }
    // 100 USD of the account exchanged at 4,12, all of it (`cash`) paid into the desk.
    bool exchange(const QDate &day, Money cash)
    {
        TOperacjaBankowa exchange;
        exchange.accountId = usdAccount;
        exchange.kind = bank::kExchange;
        exchange.amount = money("100");
        exchange.price = 4.0;
        exchange.date = day;
        exchange.description = QStringLiteral("Wymiana");
        exchange.exchangeRate = 4.12;
        exchange.exchangeValue = QVariant::fromValue(cash);
        exchange.cashAmount = QVariant::fromValue(cash);
        const bank::OperationResult result = bank::BankOperationStore(service, params).Save(exchange);
        EXPECT_TRUE(result.saved) << result.message.toStdString();
        return result.saved;
    }
    // A settlement of desk 1's outflow dated `day`, `cash` of it paid into the desk by a KP.
    bool settledIntoTheTill(const QDate &day, Money cash)
    {
        TRozliczenieTransData data = settlementOf(outflowLink, "0");
        data.settlement.settlementDate = day;
        data.settlement.cashAmount = cash;
        const bank::SettlementSaved saved = settlements.Insert(data);
        return saved.saved();
    }
    // The same settlement stored first as one that moves no money, then
    // corrected to `cash` paid into the desk.
    bool settlementCorrected(const QDate &day, Money cash)
    {
        TRozliczenieTransData data = settlementOf(outflowLink, "0");
        data.settlement.settlementDate = day;
        data.settlement.onlySettlement = true;
        if (!settlements.Insert(data).saved())
            return false;
        data.settlement.onlySettlement = false;
        data.settlement.cashAmount = cash;
        return settlements.Update(data).saved();
    }
    // The settlement's KP written with settlement off (no desk row counts it),
    // the settlement then corrected to move no money, and, once settlement is
    // on, corrected back to `cash` paid into the desk: the same KP booked again.
    bool settlementBookedAgain(const QDate &day, Money cash)
    {
        settlement(false);
        TRozliczenieTransData data = settlementOf(outflowLink, "0");
        data.settlement.settlementDate = day;
        data.settlement.cashAmount = cash;
        if (!settlements.Insert(data).saved())
            return false;
        data.settlement.cashAmount = Money();
        if (!settlements.Update(data).saved())
            return false;
        settlement(true);
        data.settlement.cashAmount = cash;
        return settlements.Update(data).saved();
    }
    // EUR bought in a bank, paid elsewhere, brought into the desk.
    bool supplyIntoTheTill(const QDate &day, Money amount)
    {
        TWplataDewiz input;
        input.date = day;
        input.currency = QStringLiteral("EUR");
        input.amount = amount;
        input.averageRate = 4.3;
        input.value = bank::SupplyValue(amount, 4.3);
        input.description = QStringLiteral("Zakup w banku");
        return supplies.SaveSupply(input).outcome == bank::SupplySaved::Outcome::Saved;
    }
    // Desk 1 sends it on the working day.
    bool transferFromDesk1(const QDate &day, Money amount)
    {
        cash::TransferInput input;
        input.date = day;
        input.sourceDesk = 1;
        input.destinationDesk = params.Login().DeskNo();
        input.currency = QStringLiteral("PLN");
        input.amount = amount;
        return cash::TransferStore(service).Store(input) == cash::TransferStored::Stored;
    }

    // ---- out of the desk again ----------------------------------------------------

    // A KW as the KP/KW window saves it, or an outflow of a foreign currency.
    PaidOut payOut(const QString &currency, const QDate &day, Money amount)
    {
        if (currency != QStringLiteral("PLN")) {
            TWyplataDewiz input;
            input.date = day;
            input.currency = currency;
            input.amount = amount;
            input.description = QStringLiteral("Odprowadzenie do banku");
            const bank::SupplySaved saved = supplies.SaveOutflow(input);
            return {saved.outcome == bank::SupplySaved::Outcome::Saved,
                    saved.failure ? saved.failure->message : QString()};
        }
        cash::CashDocumentInput input;
        input.kind = data::kKwKind;
        input.date = day;
        input.description = QStringLiteral("Wypłata z kasy");
        input.amount = amount;
        cash::CashDocumentEntry entry(service, params, workDays());
        if (const auto failure = entry.Check(input))
            return {false, failure->message};
        switch (entry.Save(input)) {
        case cash::CashDocumentSaved::Saved: return {true, {}};
        case cash::CashDocumentSaved::NotEnoughDeskCash: return {false, entry.NotEnoughDeskCashText()};
        default: return {false, QStringLiteral("inna odmowa")};
        }
    }

    bank::KpKwAccountBooking accountBooking;
    cash::IAccountBooking *previousBooking = nullptr;
    int plnAccount = -1;
    int usdAccount = -1;
};

using Fixture = MoneyIntoDeskWithoutRowTest;

const std::vector<Road> &ownRoads()
{
    static const std::vector<Road> all = {
        {"Kp", "PLN", "412",
         [](Fixture &t, const QDate &day, Money amount) { return t.kp(day, amount); }},
        {"KpDrawnFromAnAccount", "PLN", "412",
         [](Fixture &t, const QDate &day, Money amount) { return t.kp(day, amount, t.plnAccount); }},
        {"BankExchangePaidIntoTheTill", "PLN", "412",
         [](Fixture &t, const QDate &day, Money amount) { return t.exchange(day, amount); }},
        {"SettlementOfAnOutflowPaidIntoTheTill", "PLN", "412",
         [](Fixture &t, const QDate &day, Money amount) { return t.settledIntoTheTill(day, amount); }},
        {"SettlementCorrectedToCash", "PLN", "412",
         [](Fixture &t, const QDate &day, Money amount) { return t.settlementCorrected(day, amount); }},
        {"SettlementsKpBookedAgain", "PLN", "412",
         [](Fixture &t, const QDate &day, Money amount) { return t.settlementBookedAgain(day, amount); }},
        {"SupplyIntoTheTill", "EUR", "100",
         [](Fixture &t, const QDate &day, Money amount) { return t.supplyIntoTheTill(day, amount); }},
    };
    return all;
}

const NoRowCase kBeforeTheDesksFirstDeskDay{"BeforeTheDesksFirstDeskDay", 3, kCashDay2};
const NoRowCase kOnADayWorkedWithoutSettlement{"OnADayWorkedWithoutSettlement", 2, kDay3};
// Desk 4 has not opened the working day yet.
const NoRowCase kBeforeTheDeskOpenedItsDay{"OnTheWorkingDayBeforeTheDeskOpenedIt", 4, kDay4};

std::string caseName(const ::testing::TestParamInfo<std::tuple<Road, NoRowCase>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

TEST_P(MoneyIntoDeskWithoutRowTest, MakesTheDesksRowOfTheDayHoldingWhatTheDrawerTookIn)
{
    const auto &[road, c] = GetParam();
    const PinnedRegionalSettings polish;
    const QString currency = QString::fromLatin1(road.currency);
    const Money amount = money(road.amount);
    params.Login().SetDeskNo(c.desk);
    const Holdings before = holdings();
    ASSERT_FALSE(before.count({c.desk, c.day, currency})) << "the desk has no row of the day";
    ASSERT_TRUE(deskRowsAsRecomputed());

    ASSERT_TRUE(road.book(*this, c.day, amount));

    // The drawer took in the amount that day, where it held nothing before.
    const Holdings after = holdings();
    ASSERT_TRUE(after.count({c.desk, c.day, currency})) << "the money is in no desk's books";
    EXPECT_EQ(after.at({c.desk, c.day, currency}), amount);
    // No other desk's drawer moved, but the sender's of a transfer.
    Holdings others = othersThan(c.desk, before);
    if (road.fromDesk)
        others[{road.fromDesk, c.day, currency}] -= amount;
    EXPECT_EQ(othersThan(c.desk, after), others);
    EXPECT_TRUE(deskRowsAsRecomputed());

    // The desk pays it out again from that day, and not a grosz more.
    const PaidOut beyond = payOut(currency, c.day, amount + money("0.01"));
    EXPECT_FALSE(beyond.stored);
    const QString refusal = currency == QStringLiteral("PLN")
        ? QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie.")
        : QStringLiteral("Brak wystarczającej ilości środków.");
    EXPECT_EQ(beyond.message, refusal
                                  + QStringLiteral(" Do dyspozycji w kasie nr %1: %2,00 %3.")
                                        .arg(c.desk)
                                        .arg(QString::fromLatin1(road.amount), currency));
    EXPECT_EQ(holdings(), after) << "nothing of the refused payment stays";
    EXPECT_TRUE(payOut(currency, c.day, amount).stored);
    EXPECT_EQ(holdings().at({c.desk, c.day, currency}), Money());
    EXPECT_TRUE(deskRowsAsRecomputed());
}

INSTANTIATE_TEST_SUITE_P(
    OwnRoads, MoneyIntoDeskWithoutRowTest,
    ::testing::Combine(::testing::ValuesIn(ownRoads()),
                       ::testing::Values(kBeforeTheDesksFirstDeskDay, kOnADayWorkedWithoutSettlement,
                                         kBeforeTheDeskOpenedItsDay)),
    caseName);

// A transfer is dated on the working day only.
INSTANTIATE_TEST_SUITE_P(
    Transfer, MoneyIntoDeskWithoutRowTest,
    ::testing::Combine(::testing::Values(Road{"TransferFromDesk1", "PLN", "500",
                                              [](Fixture &t, const QDate &day, Money amount) {
                                                  return t.transferFromDesk1(day, amount);
                                              },
                                              1}),
                       ::testing::Values(kBeforeTheDeskOpenedItsDay)),
    caseName);

} // namespace
