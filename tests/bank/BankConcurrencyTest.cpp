// Four desks at once against the Firebird server, each a program with an
// attachment of its own in a thread, pressing every save once and in step
// with the others, as cashiers at neighbouring desks do: bank deposits, KP
// documents paid from a PLN account, and two desks settling the same outflow.
// Every press is stored, told to try again or refused with its message, never
// lost to a number another desk took; nothing is stored twice, no outflow is
// settled beyond its quantity, and the accounts, stocks, funds and desk rows
// equal their rebuild and the engine's recomputation.
#include "bank/BankTest.h"
#include "support/SeenAfterPress.h"
#include "support/ServerDesks.h"

#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/KpKwAccountBooking.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/bank/supplies/SupplyStore.h"
#include "src/cash/CashDocumentEntry.h"

#include <gtest/gtest.h>

#include <map>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 6, 3);
constexpr int kDesks = 4;
constexpr int kRounds = 15;
const Money kOutflow = Money::fromUnits(100);

void addAccount(const db::Attachment &setup, int id, const char *currency, int opening, double price)
{
    executeCommitted(setup, QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, CENA_SR) "
                                           "values (%1, '%2', 'Konto %1', %3, %4, %3, %4)")
                                .arg(id)
                                .arg(QLatin1StringView(currency))
                                .arg(opening)
                                .arg(price));
}

class BankConcurrencyTest : public ServerDesksTest {
protected:
    void SetUp() override
    {
        ServerDesksTest::SetUp();
        if (!database)
            return;
        OpenDayForDesks(*office, kDay, kDesks);
        previousBooking = cash::SetAccountBooking(&booking);
    }
    void TearDown() override
    {
        if (database)
            cash::SetAccountBooking(previousBooking);
        ServerDesksTest::TearDown();
    }
    qint64 count(const char *sql) { return ServerDesksTest::count(QString::fromLatin1(sql)); }

    bank::KpKwAccountBooking booking;
    cash::IAccountBooking *previousBooking = nullptr;
};

// Each desk deposits onto its own currency account and draws KP documents from
// its own PLN account: no two desks share an account, only the numbering of
// the bank operations and the office's funds of the day.
TEST_F(BankConcurrencyTest, DepositsAndKpDocumentsFromPlnAccountsAreNeverLostToANumber)
{
    const auto usdAccount = [](int desk) { return 10 + desk; };
    for (int desk = 1; desk <= kDesks; ++desk) {
        addAccount(*setup, desk, "PLN", 1000, 1);
        addAccount(*setup, usdAccount(desk), "USD", 0, 0);
    }
    std::vector<PressCount> deposits(kDesks);
    std::vector<PressCount> documents(kDesks);
    RunProgramsAtOnce(kDesks, [&](int index, const std::function<void()> &inStep) {
        const int desk = index + 1;
        DeskSession session(*database, desk, kDay, true);
        bank::BankOperationStore operations(session.service, session.params);
        cash::CashDocumentEntry entry(session.service, session.params, [](const QDate &) { return true; });
        for (int round = 0; round < kRounds; ++round) {
            inStep();
            PressOnce(deposits[size_t(index)], [&] {
                TOperacjaBankowa deposit = bank::NewOperation(usdAccount(desk), bank::kDeposit, Money::fromUnits(5),
                                                              4.0 + desk / 10.0, kDay, QStringLiteral("Wpłata"));
                return seenOf(operations.Save(deposit));
            });
            inStep();
            PressOnce(documents[size_t(index)], [&] {
                const cash::CashDocumentInput kp{data::kKpKind, kDay, QStringLiteral("Z konta"), Money::fromUnits(10),
                                                 desk};
                return seenOf(entry.Save(kp));
            });
        }
    });

    const PressCount allDeposits = TotalOf("deposits", deposits);
    const PressCount allDocuments = TotalOf("KP from PLN accounts", documents);
    ASSERT_TRUE(EveryPressAnswered(allDeposits, kDesks * kRounds));
    ASSERT_TRUE(EveryPressAnswered(allDocuments, kDesks * kRounds));
    // Deposits onto accounts of their own meet nothing but the numbering.
    EXPECT_EQ(allDeposits.stored, kDesks * kRounds);
    EXPECT_EQ(allDocuments.refused, 0);
    EXPECT_GT(allDocuments.stored, 0);

    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), allDeposits.stored + allDocuments.stored);
    EXPECT_EQ(count("select count(*) from KASA"), allDocuments.stored);
    // Each KP has its own withdrawal of its amount from its desk's account.
    EXPECT_EQ(count("select count(distinct k.IDOPERACJI) from KASA k join KONTO_OPERACJE o on o.IDOPERACJI = "
                    "k.IDOPERACJI where o.IDKONTA = k.NRKASY and o.RODZAJ = 1 and o.KWOTA = k.KWOTA"),
              allDocuments.stored);
    for (int desk = 1; desk <= kDesks; ++desk) {
        EXPECT_EQ(AccountBalance(*setup, usdAccount(desk)), Money::fromUnits(5) * deposits[size_t(desk - 1)].stored)
            << desk;
        EXPECT_EQ(AccountBalance(*setup, desk), Money::fromUnits(1000 - 10 * documents[size_t(desk - 1)].stored))
            << desk;
    }
    core::AttachedDatabase check(database->attach());
    EXPECT_TRUE(AccountsAsRebuilt(check));
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

// Desks 1 and 2 settle the same outflow in full at the same moment, desks 3
// and 4 another one. The first pair only settles: nothing but the outflow
// stands between its two saves. The second pair moves cash, money onto its
// PLN account and currency out of its currency account, so each of its
// settlements numbers a KP and two bank operations.
TEST_F(BankConcurrencyTest, TwoDesksSettlingOneOutflowAtOnceNeverSettleItTwice)
{
    office->saveCashDocument(kDay, 1, data::kKpKind, Money::fromUnits(40000), kDay);
    office->saveTransaction(kDay, 1, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(10000), Money::fromUnits(40000)}});
    constexpr int kPlnAccount = 1;
    constexpr int kUsdAccount = 2;
    addAccount(*setup, kPlnAccount, "PLN", 0, 0);
    addAccount(*setup, kUsdAccount, "USD", 10000, 4);
    // The outflows of each round, one per pair, as the outflow window stores them.
    std::vector<qint64> outflows;
    {
        DeskSession clerk(*database, 1, kDay, true);
        bank::SupplyStore store(clerk.service, clerk.params);
        for (int i = 0; i < kRounds * kDesks / 2; ++i) {
            TWyplataDewiz outflow;
            outflow.date = kDay;
            outflow.currency = QStringLiteral("USD");
            outflow.amount = kOutflow;
            outflow.description = QStringLiteral("Do banku");
            const bank::SupplySaved saved = store.SaveOutflow(outflow);
            ASSERT_EQ(saved.outcome, bank::SupplySaved::Outcome::Saved);
            outflows.push_back(queryValue(*setup, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"),
                                          {{"L", saved.linkId}})
                                   .toLongLong());
        }
    }

    std::vector<PressCount> presses(kDesks);
    std::vector<std::vector<QString>> refusals(kDesks);
    RunProgramsAtOnce(kDesks, [&](int index, const std::function<void()> &inStep) {
        const int pair = index / 2;
        DeskSession session(*database, index + 1, kDay, true);
        bank::TRozliczeniaDb settlements(session.service, session.params);
        for (int round = 0; round < kRounds; ++round) {
            TRozliczenieTransData data;
            data.transaction.transactionId = outflows[size_t(round * kDesks / 2 + pair)];
            data.transaction.quantity = kOutflow;
            RozliczenieSettlement &part = data.settlement;
            part.settlementDate = kDay;
            part.currency = QStringLiteral("USD");
            part.quantity = kOutflow;
            part.price = 4.1;
            part.value = Money::fromUnits(410);
            part.transactionId = data.transaction.transactionId;
            part.onlySettlement = pair == 0;
            if (pair == 1) {
                part.cashAmount = Money::fromUnits(110);
                part.toAccountAmount = Money::fromUnits(300);
                part.plnAccountId = kPlnAccount;
                part.currencyAccountId = kUsdAccount;
            }
            inStep();
            PressOnce(presses[size_t(index)], [&] {
                const bank::SettlementSaved saved = settlements.Insert(data);
                if (saved.outcome == bank::SettlementSaved::Outcome::Refused)
                    refusals[size_t(index)].push_back(saved.failure->message);
                return saved.saved() ? Seen::Stored
                    : saved.outcome == bank::SettlementSaved::Outcome::AnotherDesk ? Seen::ToldToRetry
                                                                                  : Seen::Refused;
            });
        }
    });

    const PressCount all = TotalOf("settlements", presses);
    ASSERT_TRUE(EveryPressAnswered(all, kDesks * kRounds));
    EXPECT_GT(all.stored, 0);
    for (const std::vector<QString> &desk : refusals)
        for (const QString &message : desk)
            EXPECT_EQ(message, bank::kQuantityTooLarge);
    EXPECT_EQ(count("select count(*) from TRANSAKCJE t where t.RODZAJ = 6 and t.ILOSC < "
                    "(select sum(r.ILOSC) from ROZLICZENIA r where r.TRID = t.TRID)"),
              0)
        << "an outflow settled beyond its quantity";
    const int moving = presses[2].stored + presses[3].stored;
    EXPECT_GT(presses[0].stored + presses[1].stored, 0);
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), all.stored);
    EXPECT_EQ(count("select count(*) from KASA where RODZAJ = 1 and KWOTA = 110"), moving);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 2 * moving);
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 4 * moving);
    // Each settlement's second operation is numbered one above its first.
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE d join KONTO_OPERACJE w on w.IDOPERACJI = d.IDOPERACJI + 1 "
                    "where d.RODZAJ = 0 and w.RODZAJ = 1 and w.TRID = d.TRID"),
              moving);
    EXPECT_EQ(AccountBalance(*setup, kPlnAccount), Money::fromUnits(300) * moving);
    EXPECT_EQ(AccountBalance(*setup, kUsdAccount), Money::fromUnits(10000) - kOutflow * moving);
    core::AttachedDatabase check(database->attach());
    EXPECT_TRUE(AccountsAsRebuilt(check));
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

} // namespace
