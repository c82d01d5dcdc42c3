// Money paid out of a desk dated on a day the desk has no row of: with cashier
// settlement on, a day before the desk's first desk day, or a day the office
// worked with the setting off, is a day the desk held nothing. The road makes
// the desk's row of the day from what is stored (as a booking does) and is
// held to it, so it is refused with the desk's own 0,00, never measured
// against the office's cash; what the windows show as the desk's cash is that
// 0,00 too. Money into or out of a desk's cash is dated only on a day the
// office worked: a bank operation or a supply dated on a Sunday is refused
// before anything is written, with or without the setting.
#include "bank/BankTest.h"
#include "data/CashDataTest.h"

#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/supplies/SupplyStore.h"
#include "src/cash/CashDocumentEntry.h"
#include "src/core/settings/AppParamCodes.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace wx;
using namespace wx::test;

namespace {

// A Sunday a week before the office's first working day.
const QDate kSunday(2024, 2, 25);
// The office's first working day: desk 1 alone, settlement on.
const QDate kFriday(2024, 3, 1);
// Worked with settlement off: no desk days.
const QDate kMonday(2024, 3, 4);
// Settlement on again: desk 1 carried, desks 2 and 3 start.
const QDate kTuesday(2024, 3, 5);

const QString kNotAWorkDay = QStringLiteral("W wybranym dniu wexlor nie pracował !");

struct Outcome {
    bool stored = false;
    QString message;
};

class DeskWithoutRowTest;

// A road that pays `amount` zł out of the session's desk on `day`.
struct Road {
    const char *name;
    std::function<Outcome(DeskWithoutRowTest &, const QDate &day, Money amount)> act;
    // What the road's window shows as the cash it may take on the day; none
    // where the window shows it alone (the bank operation's, tested with it).
    std::function<Money(DeskWithoutRowTest &, const QDate &day)> shown;
};

void PrintTo(const Road &road, std::ostream *os)
{
    *os << road.name;
}

// The desk, the day it has no row of, and what it pays out.
struct NoRowCase {
    const char *name;
    int desk;
    QDate day;
    const char *amount;
};

void PrintTo(const NoRowCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeskWithoutRowTest : public CashDataTest, public ::testing::WithParamInterface<std::tuple<Road, NoRowCase>> {
public:
    using CashDataTest::params;
    using CashDataTest::service;

    void SetUp() override
    {
        CashDataTest::SetUp();
        params.Login().SetCashierId(3);
        settlement(true);
        office.openDay(kFriday);
        office.openDeskDay(kFriday, 1);
        office.saveCashDocument(kFriday, 1, data::kKpKind, money("110000"), kFriday);
        // Desk 1 takes in 2 000 zł on a day without settlement: no desk row moves.
        office.openDay(kMonday);
        office.saveCashDocument(kMonday, 1, data::kKpKind, money("2000"), kMonday);
        office.openDay(kTuesday);
        for (int desk : {1, 2, 3})
            office.openDeskDay(kTuesday, desk);
        office.saveCashDocument(kTuesday, 2, data::kKpKind, money("1000"), kTuesday);
        office.saveCashDocument(kTuesday, 3, data::kKpKind, money("68"), kTuesday);
        params.Login().SetWorkDate(kTuesday);
        usdAccount = SaveAccount(service, "USD", "100", 4.0);
    }

    void settlement(bool on) { params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(on); }

    std::function<bool(const QDate &)> workDays()
    {
        return [this](const QDate &date) {
            return queryValue(attachment, QStringLiteral("select count(*) from DNI where DATA = :D"), {{"D", date}})
                       .toLongLong()
                > 0;
        };
    }

    Money deskCash(int desk, const QDate &day)
    {
        const QVariant value = queryValue(
            attachment, QStringLiteral("select BZ from STANY_KASY where NRKASY = :K and DATA = :D and WALUTA = 'PLN'"),
            {{"K", desk}, {"D", day}});
        return value.isNull() ? Money() : value.value<Money>();
    }
    qint64 deskRows(int desk, const QDate &day)
    {
        return queryValue(attachment, QStringLiteral("select count(*) from STANY_KASY where NRKASY = :K and DATA = :D"),
                          {{"K", desk}, {"D", day}})
            .toLongLong();
    }

    // Every row a road into or out of a desk could write, as text.
    QString books()
    {
        static const char *const queries[] = {
            "select ID, DATA, NRKASY, RODZAJ, KWOTA, STATUS from KASA order by 1",
            "select DATA, BZ from SRODKI order by 1",
            "select NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT, BZ from STANY_KASY order by 1, 2, 3",
            "select IDOPERACJI, IDKONTA, KWOTA, STATUS from KONTO_OPERACJE order by 1",
            "select IDKONTA, SALDO from KONTO order by 1",
            "select TRID, STATUS, WALUTA, ILOSC, WARTOSC from TRANSAKCJE order by 1",
            "select LINKID from TRANSAKCJA_KLIENT order by 1",
            "select DATA, WALUTA, BZ_CALC, BZW_CALC from STANY order by 1, 2",
            "select WIAZANIE_ID, TABELA, ITEM_ID from POWIAZANE_POZYCJE order by 1, 2, 3",
        };
        QString text;
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
        for (const char *sql : queries) {
            db::Statement query = attachment.prepare(tx, QString::fromLatin1(sql));
            db::ResultSet rows = query.open(tx);
            while (rows.next()) {
                for (int i = 0; i < rows.fieldCount(); ++i)
                    text += rows.value(i).toString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
            text += QStringLiteral("--\n");
        }
        tx.commit();
        return text;
    }

    // ---- the roads -------------------------------------------------------------

    // A KW as the KP/KW window saves it: its checks, then the save.
    Outcome kw(const QDate &day, Money amount)
    {
        cash::CashDocumentInput input;
        input.kind = data::kKwKind;
        input.date = day;
        input.description = QStringLiteral("Wypłata");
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
    // 100 USD paid into the account with the desk's cash: `amount` zł.
    Outcome cashDeposit(const QDate &day, Money amount)
    {
        TOperacjaBankowa deposit;
        deposit.accountId = usdAccount;
        deposit.kind = bank::kDeposit;
        deposit.amount = money("100");
        deposit.price = amount.toDouble() / 100;
        deposit.date = day;
        deposit.description = QStringLiteral("Wpłata na konto");
        deposit.paymentSource = 1;
        return operation(deposit);
    }
    // 10 USD of the account exchanged, `cash` zł of it paid into the desk.
    Outcome exchangeIntoTheDesk(const QDate &day, Money cash)
    {
        TOperacjaBankowa exchange;
        exchange.accountId = usdAccount;
        exchange.kind = bank::kExchange;
        exchange.amount = money("10");
        exchange.price = 4.0;
        exchange.date = day;
        exchange.description = QStringLiteral("Wymiana");
        exchange.exchangeRate = 4.3;
        exchange.exchangeValue = QVariant::fromValue(money("43"));
        exchange.cashAmount = QVariant::fromValue(cash);
        return operation(exchange);
    }
    Outcome operation(TOperacjaBankowa &operation)
    {
        const bank::OperationResult result = bank::BankOperationStore(service, params).Save(operation);
        return {result.saved, result.message};
    }
    // EUR bought in a bank at 4 zł, paid "Gotówką z kasy": `amount` zł.
    TWplataDewiz supplyInput(const QDate &day, Money amount, std::uint8_t payment = 1)
    {
        TWplataDewiz input;
        input.date = day;
        input.currency = QStringLiteral("EUR");
        input.amount = Money::multiply(amount, 0.25, 4);
        input.averageRate = 4.0;
        input.value = amount;
        input.description = QStringLiteral("Zakup w banku");
        input.payment = payment;
        return input;
    }
    Outcome supplied(const bank::SupplySaved &saved)
    {
        return {saved.outcome == bank::SupplySaved::Outcome::Saved, saved.failure ? saved.failure->message : QString()};
    }

    TemporaryAppLog log;
    int usdAccount = -1;
    bank::SupplyStore supplies{service, params};
};

const std::vector<Road> &roads()
{
    static const std::vector<Road> all = {
        {"KW", [](DeskWithoutRowTest &t, const QDate &day, Money amount) { return t.kw(day, amount); },
         [](DeskWithoutRowTest &t, const QDate &day) {
             return cash::CashDocumentEntry(t.service, t.params, t.workDays()).AvailableShown(day);
         }},
        {"BankDepositPaidInCash",
         [](DeskWithoutRowTest &t, const QDate &day, Money amount) { return t.cashDeposit(day, amount); }, {}},
        {"SupplyPaidFromTheTill",
         [](DeskWithoutRowTest &t, const QDate &day, Money amount) {
             return t.supplied(t.supplies.SaveSupply(t.supplyInput(day, amount)));
         },
         [](DeskWithoutRowTest &t, const QDate &day) {
             return t.supplies.Balances(t.supplyInput(day, money("1"))).shownCash();
         }},
    };
    return all;
}

const NoRowCase kCases[] = {
    {"BeforeTheDesksFirstDeskDay", 2, kFriday, "5000"},
    {"OnADayWorkedWithoutSettlement", 3, kMonday, "100"},
    {"AllOfItOnADayWorkedWithoutSettlement", 3, kMonday, "8400"},
};

TEST_P(DeskWithoutRowTest, PaysOutOnlyWhatTheDeskHeldThatDayWhichIsNothing)
{
    const auto &[road, c] = GetParam();
    const PinnedRegionalSettings polish;
    params.Login().SetDeskNo(c.desk);
    // What the drawers hold: desk 2 took in 1 000 zł, desk 3 68 zł, both on
    // Tuesday, their first desk day; desk 1 110 000 zł on Friday, carried.
    ASSERT_EQ(deskCash(2, kTuesday), money("1000"));
    ASSERT_EQ(deskCash(3, kTuesday), money("68"));
    ASSERT_EQ(deskCash(1, kTuesday), money("110000"));
    ASSERT_EQ(deskRows(c.desk, c.day), 0);
    // The office's cash of the day would pay it.
    ASSERT_GE(funds(c.day), money("110000"));
    if (road.shown)
        EXPECT_EQ(road.shown(*this, c.day), Money()) << "the desk's own cash, not the office's";
    const QString before = books();

    const Outcome outcome = road.act(*this, c.day, money(c.amount));

    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.message,
              QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w kasie nr %1: 0,00 PLN.")
                  .arg(c.desk));
    EXPECT_EQ(books(), before) << "nothing of a refused road stays";
    EXPECT_EQ(deskRows(c.desk, c.day), 0);
    EXPECT_EQ(deskCash(2, kTuesday), money("1000"));
    EXPECT_EQ(deskCash(3, kTuesday), money("68"));
}

INSTANTIATE_TEST_SUITE_P(Roads, DeskWithoutRowTest, ::testing::Combine(::testing::ValuesIn(roads()), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Road, NoRowCase>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// What a desk did hold on a day it had no row of yet: the road makes the row
// from what is stored and pays out of it.
class DeskRowMadeTest : public DeskWithoutRowTest {};

TEST_F(DeskRowMadeTest, AKwOnADayWorkedWithoutSettlementIsPaidFromWhatTheDeskTookInThatDay)
{
    // Desk 1 took in 2 000 zł on Monday, when no desk row counted it.
    ASSERT_EQ(deskRows(1, kMonday), 0);
    EXPECT_TRUE(kw(kMonday, money("1500")).stored);
    EXPECT_EQ(deskCash(1, kMonday), money("500"));
    EXPECT_EQ(funds(kMonday), money("110500"));
    const Outcome beyond = kw(kMonday, money("500.01"));
    EXPECT_FALSE(beyond.stored);
    const PinnedRegionalSettings polish;
    EXPECT_EQ(beyond.message,
              QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w kasie nr 1: 500,00 PLN."));
    // Friday's books, and Tuesday's carried from them, are not Monday's.
    EXPECT_EQ(deskCash(1, kTuesday), money("110000"));
}

// Money into or out of a desk's cash dated on a day the office did not work.
class NotAWorkDayTest : public DeskWithoutRowTest {};

TEST_F(NotAWorkDayTest, IsRefusedOnEveryRoadBeforeAnythingIsWritten)
{
    const std::vector<std::pair<const char *, std::function<Outcome()>>> steps = {
        {"bank deposit paid in cash", [this] { return cashDeposit(kSunday, money("8400")); }},
        {"exchange with a cash part", [this] { return exchangeIntoTheDesk(kSunday, money("43")); }},
        {"supply paid from the till", [this] { return supplied(supplies.SaveSupply(supplyInput(kSunday, money("400")))); }},
        {"supply into the till paid elsewhere",
         [this] { return supplied(supplies.SaveSupply(supplyInput(kSunday, money("400"), 0))); }},
        {"outflow", [this] {
             TWyplataDewiz input;
             input.date = kSunday;
             input.currency = QStringLiteral("USD");
             input.amount = money("10");
             input.description = QStringLiteral("Do banku");
             return supplied(supplies.SaveOutflow(input));
         }},
        {"KW", [this] { return kw(kSunday, money("100")); }},
    };
    for (const bool on : {true, false}) {
        settlement(on);
        for (const auto &[name, step] : steps) {
            SCOPED_TRACE(std::string(name) + (on ? " with settlement" : " without settlement"));
            const QString before = books();
            const Outcome outcome = step();
            EXPECT_FALSE(outcome.stored);
            EXPECT_EQ(outcome.message, kNotAWorkDay);
            EXPECT_EQ(books(), before);
            EXPECT_TRUE(queryValue(attachment, QStringLiteral("select BZ from SRODKI where DATA = :D"), {{"D", kSunday}})
                            .isNull());
        }
    }
    // A bank operation that leaves the desk alone keeps any date.
    TOperacjaBankowa withdrawal;
    withdrawal.accountId = usdAccount;
    withdrawal.kind = bank::kWithdrawal;
    withdrawal.amount = money("10");
    withdrawal.price = 4.0;
    withdrawal.date = kSunday;
    withdrawal.description = QStringLiteral("Wypłata z konta");
    EXPECT_TRUE(operation(withdrawal).stored);
}

} // namespace
