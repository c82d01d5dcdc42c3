// With cashier settlement on, every road that takes money out of a desk is
// held to what the desk holds from the road's day on: the day's own row and
// every later day the desk carried on from it, since a carried opening follows
// its day. A road within the holding is stored and moves the later day too; one
// beyond the day's holding, or beyond only what a later carried day holds, is
// refused with the KW's or the outflow's refusal (the road's own where it has
// one), naming the desk, what it holds and the later day, and stores nothing.
// With the setting off the desk does not hold anything back, but a transfer,
// which goes between the tills of cashier settlement, is held all the same.
//
// Each road acts on the second day while the third, carried from it, is there:
// dated back where the road takes a date, else with the session working on
// the second day after the third was closed.
#include "cash/roads/DeskRoadsTest.h"

#include "bank/BankTest.h"
#include "src/bank/BankOperationStore.h"
#include "src/cash/CashDocumentWithdrawal.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include "lib/base/NumberFormat.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay3(2024, 3, 6);

// What a road did: stored, or refused with what the cashier is told.
struct Outcome {
    bool stored = false;
    QString message;
};

Outcome stored()
{
    return {true, {}};
}
Outcome refused(const QString &message)
{
    return {false, message};
}

class DeskHoldingTest;

// A road that takes `amount` of its currency out of desk 1 on the second day.
struct Road {
    const char *name;
    const char *currency;
    // The refusal's sentence, before "Do dyspozycji w kasie nr 1…".
    QString sentence;
    // The road books on the session's working day (else it is dated back).
    bool onWorkingDay = false;
    // What the road will take back, booked on the second day before the third is opened; none when empty.
    std::function<qint64(DeskHoldingTest &, Money amount)> prepare;
    std::function<Outcome(DeskHoldingTest &, Money amount, qint64 prepared)> act;
    // Made between the tills of cashier settlement: held with the setting off too.
    bool heldWithoutSettlement = false;
};

void PrintTo(const Road &road, std::ostream *os)
{
    *os << road.name;
}

// Desk 1's holding of the road's currency on the second and the third day
// before the road, and what the road takes, in units (20 zł or 1 USD).
struct HoldingCase {
    const char *name;
    int second;
    int third;
    int taken;
    bool settlement = true;
    // Stored; refused otherwise, naming the later day when `laterDay`.
    bool storedExpected = true;
    bool laterDay = false;
};

void PrintTo(const HoldingCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeskHoldingTest : public DeskRoadsTest,
                        public ::testing::WithParamInterface<std::tuple<Road, HoldingCase>> {
public:
    // For the roads' steps.
    using CashDataTest::params;
    using CashDataTest::service;
    using CashTest::workDays;

    Money units(int count, const char *currency) const
    {
        return Money::fromUnits(qint64(count) * (QLatin1StringView(currency) == QLatin1StringView("PLN") ? 20 : 1));
    }

    // Desk 1's row of the currency brought to `target` on the day by a KW or
    // KP, or a sale or purchase, as the office books them; a later carried day
    // follows.
    void bringTo(const QDate &day, const char *currency, Money target)
    {
        const Money difference = deskMoney("BZ", 1, day, currency) - target;
        if (difference.isZero())
            return;
        const bool take = !difference.isNegative();
        const Money amount = take ? difference : -difference;
        if (QLatin1StringView(currency) == QLatin1StringView("PLN")) {
            office.saveCashDocument(day, 1, take ? data::kKwKind : data::kKpKind, amount, kDay3);
            return;
        }
        office.saveTransaction(day, 1, {{take ? kSale : kPurchase, QString::fromLatin1(currency), amount,
                                         Money::multiply(amount, 4.0, 2)}});
    }

    // Every figure a road could move, as text.
    QString books()
    {
        static const char *const queries[] = {
            "select NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT from STANY_KASY order by 1, 2, 3",
            "select DATA, BZ from SRODKI order by 1",
            "select DATA, WALUTA, BZ_CALC, BZW_CALC from STANY order by 1, 2",
            "select ID, DATA, NRKASY, RODZAJ, KWOTA, STATUS from KASA order by 1",
            "select TRID, STATUS, WALUTA, CENA1, ILOSC, WARTOSC from TRANSAKCJE order by 1",
            "select LINKID, STATUS from TRANSAKCJA_KLIENT order by 1",
            "select IDTRANSFERU, KWOTA from TRANSFERY order by 1",
            "select ID, ILOSC, WARTOSC from ROZLICZENIA order by 1",
            "select IDOPERACJI, KWOTA, STATUS from KONTO_OPERACJE order by 1",
            "select IDKONTA, SALDO from KONTO order by 1",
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

    // The desk's shortage as every road tells it.
    QString shortage(const Road &road, Money held, bool laterDay) const
    {
        return road.sentence + QStringLiteral(" Do dyspozycji w kasie nr 1%1: %2 %3.")
                                   .arg(laterDay ? QStringLiteral(" w dniu 2024-03-06") : QString(),
                                        formatNumberInText(QStringLiteral("###,###,##0.00"), held),
                                        QString::fromLatin1(road.currency));
    }

    // ---- the roads' own steps -------------------------------------------------

    cash::CashDocumentInput kw(Money amount)
    {
        cash::CashDocumentInput input;
        input.kind = data::kKwKind;
        input.date = kCashDay2;
        input.description = QStringLiteral("Wypłata");
        input.amount = amount;
        return input;
    }
    // A settlement of the 100 USD outflow at 5.12 (512,00 zł), `cash` of it paid into the desk.
    TRozliczenieTransData settlementPaying(qint64 outflowLink, Money cash)
    {
        TRozliczenieTransData data = settlementOf(outflowLink, "0");
        data.settlement.price = 5.12;
        data.settlement.value = money("512");
        data.settlement.cashAmount = cash;
        data.settlement.toAccountAmount = Money();
        return data;
    }
    Outcome corrected(qint64 settlementId, const std::function<void(RozliczenieSettlement &)> &change)
    {
        TRozliczenieTransData data;
        EXPECT_TRUE(settlements.LoadSettlement(settlementId, data));
        change(data.settlement);
        const bank::SettlementSaved saved = settlements.Update(data);
        if (saved.saved())
            return stored();
        return refused(saved.failure ? saved.failure->message : QStringLiteral("inne stanowisko"));
    }
    Outcome retailNow(trading::LineKind kind, double price, Money quantity)
    {
        trading::TdmTrans trans(service, params);
        trans.SetDate(params.Login().WorkDate());
        trans.SetCustomerId(trading::kBearerCustomerId);
        trans.AppendLine(kind, QStringLiteral("USD"), price, quantity);
        const trading::TdmTrans::SaveResult result = trans.Save(true);
        return result == trading::TdmTrans::SaveResult::Saved ? stored() : refused(trans.RefusalText());
    }
    Outcome supplied(const bank::SupplySaved &saved)
    {
        if (saved.outcome == bank::SupplySaved::Outcome::Saved)
            return stored();
        return refused(saved.failure ? saved.failure->message : QStringLiteral("inne stanowisko"));
    }
    Outcome historyOutcome(const bank::HistoryOutcome &outcome)
    {
        return outcome.done ? stored() : refused(outcome.message);
    }
    Outcome cancelInRetailHistory(qint64 link)
    {
        trading::TdmTransView view(service, params);
        view.SetLinkId(link);
        bool conflict = false;
        view.Cancel(conflict);
        EXPECT_FALSE(conflict);
        return view.Refusal() ? refused(*view.Refusal()) : stored();
    }
};

const QString kKw = QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie.");
const QString kOutflow = QStringLiteral("Brak wystarczającej ilości środków.");

const std::vector<Road> &roads()
{
    static const std::vector<Road> all = {
        {"KWDatedBack", "PLN", kKw, false, {},
         [](DeskHoldingTest &t, Money amount, qint64) {
             cash::CashDocumentEntry entry(t.service, t.params, t.workDays());
             const cash::CashDocumentInput input = t.kw(amount);
             if (const auto failure = entry.Check(input))
                 return refused(failure->message);
             const cash::CashDocumentSaved saved = entry.Save(input);
             if (saved == cash::CashDocumentSaved::Saved)
                 return stored();
             return refused(saved == cash::CashDocumentSaved::NotEnoughDeskCash ? entry.NotEnoughDeskCashText()
                                                                                 : QStringLiteral("inna odmowa"));
         }},
        {"KPWithdrawn", "PLN", kKw, false,
         [](DeskHoldingTest &t, Money amount) { return t.cashDocument(data::kKpKind, qPrintable(amount.toString())); },
         [](DeskHoldingTest &t, Money, qint64 kp) {
             cash::CashDocumentWithdrawal withdrawal(t.service, t.params);
             switch (withdrawal.Withdraw(kp)) {
             case cash::CashDocumentWithdrawn::Withdrawn: return stored();
             case cash::CashDocumentWithdrawn::NotEnoughDeskCash: return refused(withdrawal.NotEnoughDeskCashText());
             case cash::CashDocumentWithdrawn::WorkDayClosed: return refused(withdrawal.WorkDayClosedText());
             case cash::CashDocumentWithdrawn::LockConflict: break;
             }
             return refused(QStringLiteral("inne stanowisko"));
         }},
        {"PurchaseCancelled", "USD", kOutflow, false,
         [](DeskHoldingTest &t, Money amount) {
             return t.retail(trading::LineKind::Purchase, "USD", 4.0, qPrintable(amount.toString()));
         },
         [](DeskHoldingTest &t, Money, qint64 link) { return t.cancelInRetailHistory(link); }},
        {"SaleCancelled", "PLN", kKw, false,
         [](DeskHoldingTest &t, Money amount) {
             // Sold at 10 zł a dollar: the złoty taken in are the amount.
             return t.retail(trading::LineKind::Sale, "USD", 10.0,
                             qPrintable(Money::multiply(amount, 0.1, 4).toString()));
         },
         [](DeskHoldingTest &t, Money, qint64 link) { return t.cancelInRetailHistory(link); }},
        {"SettlementTurnedIntoOnlySettlement", "PLN", kKw, false,
         [](DeskHoldingTest &t, Money amount) {
             TRozliczenieTransData data = t.settlementPaying(t.outflow("100"), amount);
             EXPECT_TRUE(t.settlements.Insert(data).saved());
             return data.settlementId;
         },
         [](DeskHoldingTest &t, Money, qint64 settlement) {
             return t.corrected(settlement, [](RozliczenieSettlement &s) {
                 s.onlySettlement = true;
                 s.cashAmount = Money();
                 s.toAccountAmount = Money();
             });
         }},
        {"SettlementKPLowered", "PLN", kKw, false,
         [](DeskHoldingTest &t, Money amount) {
             TRozliczenieTransData data = t.settlementPaying(t.outflow("100"), amount + money("12"));
             EXPECT_TRUE(t.settlements.Insert(data).saved());
             return data.settlementId;
         },
         [](DeskHoldingTest &t, Money, qint64 settlement) {
             return t.corrected(settlement, [](RozliczenieSettlement &s) {
                 s.cashAmount = money("12");
             });
         }},
        {"BankDepositPaidInCash", "PLN", kKw, false, [](DeskHoldingTest &t, Money) { return qint64(SaveAccount(t.service, "USD")); },
         [](DeskHoldingTest &t, Money amount, qint64 account) {
             TOperacjaBankowa deposit;
             deposit.accountId = int(account);
             deposit.kind = bank::kDeposit;
             deposit.amount = money("100");
             deposit.price = amount.toDouble() / 100;
             deposit.date = kCashDay2;
             deposit.description = QStringLiteral("Wpłata na konto");
             deposit.paymentSource = 1;
             const bank::OperationResult result = bank::BankOperationStore(t.service, t.params).Save(deposit);
             return result.saved ? stored() : refused(result.message);
         }},
        {"SupplyPriceCorrected", "PLN", kKw, false,
         [](DeskHoldingTest &t, Money) { return t.supply("100", 4.0); },
         [](DeskHoldingTest &t, Money amount, qint64 link) {
             // 100 USD dearer by the amount: the KW that paid for them grows by it.
             return t.historyOutcome(t.history.CorrectPrice(t.tridOf(link), 4.0 + amount.toDouble() / 100));
         }},
        {"SupplyCancelled", "USD", kOutflow, false,
         [](DeskHoldingTest &t, Money amount) {
             TWplataDewiz input;
             input.date = t.params.Login().WorkDate();
             input.currency = QStringLiteral("USD");
             input.amount = amount;
             input.averageRate = 4.0;
             input.value = bank::SupplyValue(amount, 4.0);
             input.description = QStringLiteral("Z banku");
             const bank::SupplySaved saved = t.supplies.SaveSupply(input);
             EXPECT_EQ(saved.outcome, bank::SupplySaved::Outcome::Saved);
             return saved.linkId;
         },
         [](DeskHoldingTest &t, Money, qint64 link) { return t.historyOutcome(t.history.Cancel(link)); }},
        {"Outflow", "USD", kOutflow, true, {},
         [](DeskHoldingTest &t, Money amount, qint64) {
             TWyplataDewiz input;
             input.date = t.params.Login().WorkDate();
             input.currency = QStringLiteral("USD");
             input.amount = amount;
             input.description = QStringLiteral("Do banku");
             return t.supplied(t.supplies.SaveOutflow(input));
         }},
        {"SupplyPaidFromTheTill", "PLN", kKw, true, {},
         [](DeskHoldingTest &t, Money amount, qint64) {
             TWplataDewiz input;
             input.date = t.params.Login().WorkDate();
             input.currency = QStringLiteral("EUR");
             input.amount = Money::multiply(amount, 0.25, 4);
             input.averageRate = 4.0;
             input.value = amount;
             input.description = QStringLiteral("Zakup w banku");
             input.payment = 1;
             return t.supplied(t.supplies.SaveSupply(input));
         }},
        {"Transfer", "PLN", QStringLiteral("Zbyt duża kwota transferu."), true, {},
         [](DeskHoldingTest &t, Money amount, qint64) {
             cash::TransferInput input;
             input.date = t.params.Login().WorkDate();
             input.sourceDesk = 1;
             input.destinationDesk = 2;
             input.currency = QStringLiteral("PLN");
             input.amount = amount;
             input.available = amount;
             cash::TransferStore store(t.service);
             const cash::TransferStored result = store.Store(input);
             if (result == cash::TransferStored::Stored)
                 return stored();
             return refused(result == cash::TransferStored::TooLarge ? store.TooLargeStoredText(input)
                                                                      : QStringLiteral("inna odmowa"));
         },
         true},
        {"Purchase", "PLN", QStringLiteral("Brak wystarczającej ilości PLN w kasie."), true, {},
         [](DeskHoldingTest &t, Money amount, qint64) {
             return t.retailNow(trading::LineKind::Purchase, 4.0, Money::multiply(amount, 0.25, 4));
         }},
        {"Sale", "USD", QStringLiteral("Brak wystarczającej ilości USD."), true, {},
         [](DeskHoldingTest &t, Money amount, qint64) { return t.retailNow(trading::LineKind::Sale, 4.5, amount); }},
    };
    return all;
}

const HoldingCase kCases[] = {
    {"WithinTheHolding", 50, 20, 20},
    {"BeyondIt", 20, 50, 25, true, false},
    {"BeyondItOnlyOnALaterCarriedDay", 50, 20, 25, true, false, true},
    // What a road held whatever the setting meets; the others are stored.
    {"BeyondALaterDayWithSettlementOff", 50, 20, 25, false, false, true},
};

TEST_P(DeskHoldingTest, TheDeskHoldsFromTheRoadsDayOn)
{
    const auto &[road, c] = GetParam();
    // With the setting off only a road held whatever the setting is refused.
    const bool storedExpected = c.settlement || road.heldWithoutSettlement ? c.storedExpected : true;
    const PinnedRegionalSettings polish;
    // The road books what it will take back on its day, the later day follows.
    const Money taken = units(c.taken, road.currency);
    const qint64 prepared = road.prepare ? road.prepare(*this, taken) : 0;
    openDay(kDay3);
    ASSERT_EQ(queryValue(attachment, QStringLiteral("select BO_PRZENIESIONY from DNI_KASY where NRKASY = 1 and DATA = :D"),
                         {{"D", kDay3}})
                  .toInt(),
              1);
    bringTo(kCashDay2, road.currency, units(c.second, road.currency));
    bringTo(kDay3, road.currency, units(c.third, road.currency));
    ASSERT_EQ(deskMoney("BZ", 1, kCashDay2, road.currency), units(c.second, road.currency));
    ASSERT_EQ(deskMoney("BZ", 1, kDay3, road.currency), units(c.third, road.currency));
    if (road.onWorkingDay)
        exec(QStringLiteral("update DNI set STAN = 2 where DATA = '2024-03-06'"));
    else
        params.Login().SetWorkDate(kDay3);
    settlement(c.settlement);
    const QString before = books();

    const Outcome outcome = road.act(*this, taken, prepared);

    if (!storedExpected) {
        EXPECT_FALSE(outcome.stored);
        const Money held = units(c.laterDay ? c.third : c.second, road.currency);
        EXPECT_EQ(outcome.message, shortage(road, held, c.laterDay));
        EXPECT_EQ(books(), before) << "nothing of a refused road stays";
        return;
    }
    ASSERT_TRUE(outcome.stored) << qPrintable(outcome.message);
    if (c.settlement) {
        EXPECT_EQ(deskMoney("BZ", 1, kCashDay2, road.currency), units(c.second, road.currency) - taken);
        EXPECT_EQ(deskMoney("BZ", 1, kDay3, road.currency), units(c.third, road.currency) - taken);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, DeskHoldingTest, ::testing::Combine(::testing::ValuesIn(roads()), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Road, HoldingCase>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
