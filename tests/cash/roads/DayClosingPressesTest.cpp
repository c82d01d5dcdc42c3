// Desk 2's cashier fixes the day's bookings one press at a time (a purchase
// cancelled in the history, a KP withdrawn, a supply paid from the till
// cancelled) while desk 1, on a program of its own, opens the next day at the
// same moment. Each press is stored before the day is closed or refused as
// on a closed day after it, and the new day opens with what the drawer holds
// by the test's own account of the presses that were stored.
#include "core/AnotherDeskOpensDay.h"
#include "support/QtPrinters.h"
#include "support/ServerDesks.h"

#include "src/bank/supplies/SupplyChecks.h"
#include "src/bank/supplies/SupplyHistory.h"
#include "src/bank/supplies/SupplyStore.h"
#include "src/cash/CashDocumentWithdrawal.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/data/TOperacjaKasowa.h"
#include "src/trading/history/TdmTransView.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace wx;
using namespace wx::test;

namespace {

// The working day whose bookings desk 2 fixes, and the day that desk 1 opens while those fixes are
// pressed.
const QDate kDay(2024, 6, 3);
const QDate kNextDay(2024, 6, 4);

class DayClosingPressesTest : public ServerDesksTest {};

// One booking of desk 2 and the press that undoes it, with what it moved in
// desk 2's drawer (and so in the office's, desk 2 being the only one that booked).
struct Fix {
    // Runs one press on the given session and writes into told what the cashier was shown. It
    // answers Stored, ToldToRetry on a lock conflict, or Refused.
    std::function<Seen(DeskSession &, QString &told)> press;
    // What the fixed booking moved in desk 2's drawer. The fix takes it out again only when the
    // press stores.
    Money pln;
    Money usd;
};

TEST_F(DayClosingPressesTest, FixesPressedWhileAnotherDeskOpensTheNextDayAreStoredBeforeTheCloseOrRefusedAfterIt)
{
    // The 24 presses cycle through the three kinds of fix, so each kind is pressed 8 times. Desk 1
    // opens the next day in its step with index 8, which is the ninth.
    constexpr int kPresses = 24;
    constexpr int kOpenedAtPress = 8;
    OpenDayForDesks(*office, kDay, 2);
    for (int desk : {1, 2})
        runCommitted(*setup, QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('KASA%1', %1)").arg(desk));
    runCommitted(*setup, QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, BANK) values (0, 'OKAZICIEL', 0)"));
    // Desk 2's drawer starts with a KP of 10000 zł, so the withdrawals and cancels have cash to
    // work on. The account in pln starts from the same sum.
    office->saveCashDocument(kDay, 2, data::kKpKind, Money::fromUnits(10000), kDay);
    Money pln = Money::fromUnits(10000);
    Money usd;

    DeskSession desk2(*database, 2, kDay, true);
    std::vector<Fix> fixes;
    // Every booking is saved before either program starts, so the race covers only the fixes.
    for (int press = 0; press < kPresses; ++press) {
        switch (press % 3) {
        case 0: {
            // A purchase of 10 USD for 40 zł: the drawer gains 10 USD and loses 40 zł.
            const qint64 link = office->saveTransaction(
                kDay, 2, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(10), Money::fromUnits(40)}});
            fixes.push_back({[link](DeskSession &session, QString &told) {
                                 trading::TdmTransView history(session.service, session.params);
                                 history.SetLinkId(link);
                                 bool conflict = false;
                                 history.Cancel(conflict);
                                 told = history.Refusal().value_or(QString());
                                 // A lock conflict is checked before the refusal. A press with
                                 // neither counts as stored, and told stays empty.
                                 return conflict ? Seen::ToldToRetry : history.Refusal() ? Seen::Refused : Seen::Stored;
                             },
                             Money::fromUnits(-40), Money::fromUnits(10)});
            break;
        }
        case 1: {
            // A KP of 10 zł whose withdrawal takes the 10 zł back out of the drawer.
            const qint64 kp = office->saveCashDocument(kDay, 2, data::kKpKind, Money::fromUnits(10), kDay);
            fixes.push_back({[kp](DeskSession &session, QString &told) {
                                 cash::CashDocumentWithdrawal withdrawal(session.service, session.params);
                                 switch (withdrawal.Withdraw(kp)) {
                                 case cash::CashDocumentWithdrawn::Withdrawn: return Seen::Stored;
                                 case cash::CashDocumentWithdrawn::LockConflict: return Seen::ToldToRetry;
                                 case cash::CashDocumentWithdrawn::WorkDayClosed:
                                     told = withdrawal.WorkDayClosedText();
                                     return Seen::Refused;
                                 case cash::CashDocumentWithdrawn::NotEnoughDeskCash:
                                     told = withdrawal.NotEnoughDeskCashText();
                                     return Seen::Refused;
                                 }
                                 return Seen::Refused;
                             },
                             Money::fromUnits(10), Money()});
            break;
        }
        default: {
            TWplataDewiz supply;
            supply.date = kDay;
            supply.currency = QStringLiteral("USD");
            supply.amount = Money::fromUnits(10);
            supply.averageRate = 4.0;
            supply.value = bank::SupplyValue(supply.amount, 4.0);
            supply.description = QStringLiteral("Zakup w banku");
            supply.payment = 1;
            // The supply is saved on desk 2's own session before the race. Its link is what the
            // press later cancels.
            const bank::SupplySaved saved = bank::SupplyStore(desk2.service, desk2.params).SaveSupply(supply);
            ASSERT_EQ(saved.outcome, bank::SupplySaved::Outcome::Saved);
            fixes.push_back({[link = saved.linkId](DeskSession &session, QString &told) {
                                 const bank::HistoryOutcome outcome =
                                     bank::SupplyHistory(session.service, session.params).Cancel(link);
                                 told = outcome.message;
                                 // Only the history's lock-conflict message asks for a retry. Any
                                 // other message that is not done counts as a refusal.
                                 return outcome.done                                  ? Seen::Stored
                                        : outcome.message == bank::kHistoryLockConflict ? Seen::ToldToRetry
                                                                                       : Seen::Refused;
                             },
                             Money::fromUnits(-40), Money::fromUnits(10)});
            break;
        }
        }
        // Adds what the booking moved. After the loop the account holds 10000 − 8·40 + 8·10 − 8·40
        // = 9440 zł and 8·10 + 8·10 = 160 USD.
        pln += fixes.back().pln;
        usd += fixes.back().usd;
    }

    PressCount presses;
    std::vector<QString> refusals;
    // Program 1 is desk 1 and program 0 is desk 2. Both pass through inStep 24 times, so press n
    // of desk 2 meets step n of desk 1.
    RunProgramsAtOnce(2, [&](int index, const std::function<void()> &inStep) {
        if (index == 1) {
            for (int press = 0; press < kPresses; ++press) {
                inStep();
                if (press == kOpenedAtPress)
                    AnotherDeskOpensDay(database->attach(), 1, kNextDay);
            }
            return;
        }
        for (int press = 0; press < kPresses; ++press) {
            inStep();
            const Fix &fix = fixes[std::size_t(press)];
            // Only the final answer of the press is kept. The text of each refusal is collected
            // for the check below.
            const Seen seen = PressOnce(presses, [&] {
                QString told;
                const Seen result = fix.press(desk2, told);
                if (result == Seen::Refused)
                    refusals.push_back(told);
                return result;
            });
            // A stored fix takes out of the drawer what its booking brought.
            if (seen == Seen::Stored) {
                // Suppose only presses 0 to 7 store: 3 purchases, 3 KPs and 2 supplies. Then the
                // drawer ends at 9440 + 120 − 30 + 80 = 9610 zł and 160 − 30 − 20 = 110 USD.
                pln -= fix.pln;
                usd -= fix.usd;
            }
        }
    });

    ASSERT_TRUE(EveryPressAnswered(TotalOf("fixes while the next day opens", {presses}), kPresses));
    // Presses 0 to 7 come before the opening, so they must all store. Press 8 runs beside the
    // opening and may go either way.
    EXPECT_GE(presses.stored, kOpenedAtPress);
    // The 15 presses after the opening, indexes 9 to 23, must be refused as on a closed day.
    EXPECT_GE(presses.refused, kPresses - kOpenedAtPress - 1);
    for (const QString &refusal : refusals)
        EXPECT_EQ(refusal, core::ClosedWorkDayRefusal({kDay, kNextDay}));
    // Reads the opening (BO) of the next day in the given currency.
    const auto figure = [&](const QString &sql, const char *currency) {
        return queryValue(*setup, sql, {{"D", kNextDay}, {"W", QString::fromLatin1(currency)}}).value<Money>();
    };
    const QString desk2Opening =
        QStringLiteral("select BO from STANY_KASY where NRKASY = 2 and DATA = :D and WALUTA = :W");
    EXPECT_EQ(figure(desk2Opening, "PLN"), pln);
    EXPECT_EQ(figure(desk2Opening, "USD"), usd);
    // Desk 2 is the only desk that booked, so the office's funds and USD stock open with the same
    // figures as its drawer.
    EXPECT_EQ(figure(QStringLiteral("select BO from SRODKI where DATA = :D and WALUTA = :W"), "PLN"), pln);
    EXPECT_EQ(figure(QStringLiteral("select BO from STANY where DATA = :D and WALUTA = :W"), "USD"), usd);
    // The closed day's books must also agree with a recomputation of that day.
    EXPECT_TRUE(BooksAsRecomputed(*office, *setup, kDay));
}

} // namespace
