// A seeded random run of two desks over several working days, every step taken
// through the program's own classes as a cashier takes it: retail purchases and
// sales and their cancels and removals in the history, supplies paid from the
// desk and outflows with their cancels, price corrections and removals, KP and
// KW documents (some dated back) and their withdrawals, corrections and
// switch-offs, transfers, counts and typed openings, F4 "Stan początkowy"
// (also on a day the desk has no desk day), "Przelicz" and "Aktualizacja", the
// office's "Aktualizacja danych od dnia", new days whose desk days are carried
// (setting 70), not carried or not opened at all (a desk without its desk day
// sells and buys as with cashier settlement off), and the renumbering of desk
// 1 to 3 on a day whose opening was carried. After every step every STANY_KASY
// row must be what the engine's recomputation of all days makes of the stored
// operations. What each step met (saved, refused) is counted and printed.
//
// Each seed runs as a test of its own; WX_ROADS_SEED=<n> adds one more.
#include "cash/roads/DeskRoadsTest.h"

#include "src/cash/CashDocumentWithdrawal.h"
#include "src/cash/TransferChoices.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/workdays/IWorkDayDialogs.h"
#include "src/core/workdays/TStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace wx;
using namespace wx::test;

namespace {

constexpr int kSteps = 160;

// The start of work asks nothing here: the days are made by the run.
struct NoDialogs : core::IWorkDayDialogs {
    bool AskDate(QDate &, const QString &) override { return false; }
    bool AskNewDayDate(QDate &, bool &, int, const QString &) override { return false; }
};

class DeskBooksRandomTest : public DeskRoadsTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        DeskRoadsTest::SetUp();
        rng.seed(GetParam());
        addWorkstations();
        params.Login().SetDayState(1);
        days = {kCashDay1, kCashDay2};
    }

    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    template <typename T>
    T pick(const std::vector<T> &items)
    {
        return items[size_t(uniform(0, int(items.size()) - 1))];
    }
    template <typename T>
    T take(std::vector<T> &items)
    {
        const size_t i = size_t(uniform(0, int(items.size()) - 1));
        const T item = items[i];
        items.erase(items.begin() + std::ptrdiff_t(i));
        return item;
    }

    QDate workingDay() const { return days.back(); }
    // Mostly the working day, now and then an earlier one.
    QDate someDay() { return chance(0.25) ? pick(days) : workingDay(); }
    QString foreignCurrency() { return QString::fromLatin1(chance(0.5) ? "USD" : "EUR"); }
    // Whole złoty or units, now and then with grosze.
    Money amount(int from, int to)
    {
        return Money::fromScaled(qint64(uniform(from, to)) * 10000 + (chance(0.3) ? uniform(1, 99) * 100 : 0));
    }
    // The desk this step works at: the session's desk number changes with it.
    int atDesk()
    {
        const int desk = pick(desks);
        params.Login().SetDeskNo(desk);
        return desk;
    }
    void outcome(const QString &what) { ++outcomes[what]; }
    bool hasDeskDay(int desk, const QDate &day)
    {
        return queryValue(attachment, QStringLiteral("select count(*) from DNI_KASY where NRKASY = :K and DATA = :D"),
                          {{"K", desk}, {"D", day}})
                   .toInt()
            > 0;
    }

    // ---- the steps -----------------------------------------------------------

    QString retailStep()
    {
        const int desk = atDesk();
        const bool purchase = chance(0.55);
        const QString currency = foreignCurrency();
        const Money quantity = amount(1, 30);
        const double price = uniform(370, 460) / 100.0;
        // A desk without a desk day works as it did when cashier settlement
        // was off at the start of work: its retail is not held to the desk.
        const bool withoutDeskDay = !hasDeskDay(desk, workingDay());
        settlement(!withoutDeskDay);
        trading::TdmTrans trans(service, params);
        trans.SetDate(workingDay());
        trans.SetCustomerId(trading::kBearerCustomerId);
        trans.AppendLine(purchase ? trading::LineKind::Purchase : trading::LineKind::Sale, currency, price, quantity);
        const trading::TdmTrans::SaveResult result = trans.Save(true);
        settlement(true);
        const QString what = QStringLiteral("%1 of %2 %3 at desk %4%5")
                                 .arg(QLatin1String(purchase ? "purchase" : "sale"), quantity.toString(2), currency)
                                 .arg(desk)
                                 .arg(withoutDeskDay ? QStringLiteral(" (no desk day, settlement off)") : QString());
        EXPECT_NE(result, trading::TdmTrans::SaveResult::LockConflict) << what.toStdString();
        if (result != trading::TdmTrans::SaveResult::Saved) {
            outcome(QStringLiteral("retail refused"));
            return what + QStringLiteral(": refused");
        }
        outcome(QStringLiteral("retail saved"));
        retail.push_back(trans.LinkId());
        return what;
    }

    QString cashDocumentStep()
    {
        const int desk = atDesk();
        cash::CashDocumentInput input;
        input.kind = chance(0.6) ? data::kKpKind : data::kKwKind;
        input.date = someDay();
        input.description = QStringLiteral("Dokument kasowy");
        const Money sum = amount(10, 900);
        input.amount = sum;
        const QString what = QStringLiteral("%1 of %2 zł at desk %3 dated %4")
                                 .arg(QLatin1String(input.kind == data::kKpKind ? "KP" : "KW"), sum.toString(2))
                                 .arg(desk)
                                 .arg(input.date.toString(Qt::ISODate));
        cash::CashDocumentEntry entry(service, params, workDays());
        if (entry.Check(input)) {
            outcome(QStringLiteral("cash document refused by its checks"));
            return what + QStringLiteral(": refused by its checks");
        }
        const cash::CashDocumentSaved saved = entry.Save(input);
        EXPECT_NE(saved, cash::CashDocumentSaved::LockConflict) << what.toStdString();
        if (saved != cash::CashDocumentSaved::Saved) {
            outcome(QStringLiteral("cash document refused"));
            return what + QStringLiteral(": refused");
        }
        outcome(QStringLiteral("cash document saved"));
        documents.push_back(entry.Document().Id);
        return what;
    }

    QString supplyStep()
    {
        const int desk = atDesk();
        const QString currency = foreignCurrency();
        bank::SupplySaved saved;
        QString what;
        if (chance(0.5)) {
            TWplataDewiz input;
            input.date = workingDay();
            input.currency = currency;
            input.amount = amount(5, 80);
            input.averageRate = uniform(380, 450) / 100.0;
            input.value = bank::SupplyValue(input.amount, input.averageRate);
            input.description = QStringLiteral("Zakup w banku");
            input.payment = 1;
            what = QStringLiteral("supply of %1 %2 paid from desk %3").arg(input.amount.toString(2), currency).arg(desk);
            saved = supplies.SaveSupply(input);
        } else {
            TWyplataDewiz input;
            input.date = workingDay();
            input.currency = currency;
            input.amount = amount(5, 60);
            input.description = QStringLiteral("Odprowadzenie do banku");
            what = QStringLiteral("outflow of %1 %2 from desk %3").arg(input.amount.toString(2), currency).arg(desk);
            saved = supplies.SaveOutflow(input);
        }
        EXPECT_NE(saved.outcome, bank::SupplySaved::Outcome::LockConflict) << what.toStdString();
        if (saved.outcome != bank::SupplySaved::Outcome::Saved) {
            outcome(QStringLiteral("supply or outflow refused"));
            return what + QStringLiteral(": refused");
        }
        outcome(QStringLiteral("supply or outflow saved"));
        bankOperations.push_back(saved.linkId);
        return what;
    }

    // F6 "Transfer" as its window offers it: to a desk with a day of its own,
    // a currency the sending desk holds, "Dostępne:" what it holds of it.
    QString transferStep()
    {
        const int from = atDesk();
        cash::TransferChoices choices(service);
        const QList<cash::Choice> destinations = choices.OtherOpenDesks(from, workingDay());
        const QList<cash::DeskStock> stocks = choices.Stocks(from, workingDay());
        if (destinations.isEmpty() || stocks.isEmpty()) {
            outcome(QStringLiteral("transfer not offered"));
            return QStringLiteral("transfer from desk %1: nothing to send or nowhere to send it").arg(from);
        }
        const cash::DeskStock stock = stocks[uniform(0, int(stocks.size()) - 1)];
        cash::TransferInput input;
        input.date = workingDay();
        input.sourceDesk = from;
        input.destinationDesk = destinations[uniform(0, int(destinations.size()) - 1)].id;
        input.currency = stock.currency;
        input.available = stock.balance;
        const Money sum = amount(1, 300);
        input.amount = sum;
        const QString what = QStringLiteral("transfer of %1 %2 from desk %3 to %4")
                                 .arg(sum.toString(2), input.currency)
                                 .arg(from)
                                 .arg(*input.destinationDesk);
        cash::TransferStore store(service);
        if (store.Check(input)) {
            outcome(QStringLiteral("transfer refused by its checks"));
            return what + QStringLiteral(": refused by its checks");
        }
        const cash::TransferStored stored = store.Store(input);
        EXPECT_NE(stored, cash::TransferStored::LockConflict) << what.toStdString();
        outcome(stored == cash::TransferStored::Stored ? QStringLiteral("transfer stored")
                                                       : QStringLiteral("transfer refused"));
        return what + (stored == cash::TransferStored::Stored ? QString() : QStringLiteral(": refused"));
    }

    // A fix of something stored before, in the history or the cash book.
    QString fixStep()
    {
        switch (uniform(0, 5)) {
        case 0:
            if (!retail.empty()) {
                const qint64 link = take(retail);
                trading::TdmTransView view(service, params);
                view.SetLinkId(link);
                bool conflict = true;
                view.Cancel(conflict);
                const QString what = QStringLiteral("retail %1 cancelled in the history").arg(link);
                EXPECT_FALSE(conflict) << what.toStdString();
                // refused when the desk no longer holds what the cancel takes out
                if (view.Refusal()) {
                    retail.push_back(link);
                    outcome(QStringLiteral("retail cancel refused"));
                    return what + QStringLiteral(": refused (") + *view.Refusal() + QLatin1Char(')');
                }
                cancelledRetail.push_back(link);
                outcome(QStringLiteral("retail cancelled"));
                return what;
            }
            break;
        case 1:
            if (!cancelledRetail.empty()) {
                const qint64 link = take(cancelledRetail);
                deleteRetail(link);
                outcome(QStringLiteral("retail deleted"));
                return QStringLiteral("retail %1 deleted in the history").arg(link);
            }
            break;
        case 2:
            if (!bankOperations.empty()) {
                const qint64 link = pick(bankOperations);
                const bool cancelling = chance(0.6);
                const bank::HistoryOutcome done = cancelling ? history.Cancel(link)
                                                             : history.CorrectPrice(tridOf(link), uniform(380, 450) / 100.0);
                const QString what = QStringLiteral("supply or outflow %1 %2")
                                         .arg(link)
                                         .arg(QLatin1String(cancelling ? "cancelled" : "price corrected"));
                if (!done.done) {
                    outcome(QStringLiteral("supply history refused"));
                    return what + QStringLiteral(": refused (") + done.message + QLatin1Char(')');
                }
                outcome(QStringLiteral("supply history done"));
                if (cancelling) {
                    std::erase(bankOperations, link);
                    cancelledBankOperations.push_back(link);
                }
                return what;
            }
            break;
        case 3:
            if (!cancelledBankOperations.empty()) {
                const qint64 link = take(cancelledBankOperations);
                const bank::HistoryOutcome done = history.Delete(link);
                outcome(done.done ? QStringLiteral("supply history done") : QStringLiteral("supply history refused"));
                return QStringLiteral("supply or outflow %1 deleted").arg(link)
                       + (done.done ? QString() : QStringLiteral(": refused"));
            }
            break;
        default:
            if (!documents.empty()) {
                const qint64 id = take(documents);
                switch (uniform(0, 2)) {
                case 0: {
                    const QString what = QStringLiteral("cash document %1 withdrawn (\"Wycofaj operację\")").arg(id);
                    cash::CashDocumentWithdrawal withdrawal(service, params);
                    const cash::CashDocumentWithdrawn withdrawn = withdrawal.Withdraw(id);
                    EXPECT_NE(withdrawn, cash::CashDocumentWithdrawn::LockConflict) << what.toStdString();
                    if (withdrawn != cash::CashDocumentWithdrawn::Withdrawn) {
                        documents.push_back(id);
                        outcome(QStringLiteral("cash document withdrawal refused"));
                        return what + QStringLiteral(": refused");
                    }
                    outcome(QStringLiteral("cash document withdrawn"));
                    return what;
                }
                case 1: {
                    const Money changed = amount(10, 900);
                    kasa.UpdateDocument(QStringLiteral("Dokument poprawiony"), changed, id);
                    documents.push_back(id);
                    outcome(QStringLiteral("cash document corrected"));
                    return QStringLiteral("cash document %1 corrected to %2 zł").arg(id).arg(changed.toString(2));
                }
                default:
                    kasa.SetStatus(0, id);
                    outcome(QStringLiteral("cash document switched off"));
                    return QStringLiteral("cash document %1 switched off").arg(id);
                }
            }
            break;
        }
        return retailStep();
    }

    // A desk row of one of the desks: desk, day and currency.
    std::optional<std::tuple<int, QDate, QString>> someRow()
    {
        std::vector<std::tuple<int, QDate, QString>> rows;
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        for (const auto &[key, figures] : readDeskRows(transaction))
            if (std::find(desks.begin(), desks.end(), std::get<0>(key)) != desks.end())
                rows.push_back(key);
        transaction.commit();
        if (rows.empty())
            return std::nullopt;
        return pick(rows);
    }

    // The cashier in "Rozliczenia kasjera": a count, a typed opening, F4,
    // "Przelicz" or "Aktualizacja".
    QString settlementStep()
    {
        const int choice = uniform(0, 9);
        if (choice < 5) {
            const auto row = someRow();
            if (!row)
                return retailStep();
            const auto &[desk, day, currency] = *row;
            cash::DeskRowEdit edit;
            QString what;
            if (choice < 3) {
                edit.countEdited = true;
                if (!chance(0.1)) {
                    // about what the books say, never below nothing
                    const Money counted = deskMoney("BZ", desk, day, currency.toLatin1().constData()) + amount(-20, 20);
                    edit.counted = counted.isNegative() ? Money() : counted;
                }
                what = QStringLiteral("desk %1 %2 %3 counted %4")
                           .arg(desk)
                           .arg(day.toString(Qt::ISODate), currency,
                                edit.counted ? edit.counted->toString(2) : QStringLiteral("(emptied)"));
            } else {
                edit.opening = amount(0, 3000);
                what = QStringLiteral("desk %1 %2 %3 opening typed %4")
                           .arg(desk)
                           .arg(day.toString(Qt::ISODate), currency, edit.opening->toString(2));
            }
            const auto refused = cash::DeskSettlementData(service, workingDay()).SaveRow(desk, day, currency, edit);
            outcome(refused ? QStringLiteral("settlement row refused") : QStringLiteral("settlement row saved"));
            return what + (refused ? QStringLiteral(": refused") : QString());
        }
        const int desk = pick(desks);
        const QDate day = pick(days);
        const auto tools = cash::CreateCashierReconsilationTools(service);
        if (choice < 7) {
            stanPoczatkowy(day, desk);
            outcome(QStringLiteral("F4 Stan początkowy"));
            return QStringLiteral("F4 \"Stan początkowy\" of desk %1 on %2").arg(desk).arg(day.toString(Qt::ISODate));
        }
        if (choice < 9) {
            przelicz(desk, day);
            outcome(QStringLiteral("Przelicz"));
            return QStringLiteral("\"Przelicz\" of desk %1 on %2").arg(desk).arg(day.toString(Qt::ISODate));
        }
        tools->RecalculatePln(desk, day);
        tools->RecalculateCurrency(desk, foreignCurrency(), day);
        outcome(QStringLiteral("Aktualizacja"));
        return QStringLiteral("\"Aktualizacja\" of desk %1 on %2").arg(desk).arg(day.toString(Qt::ISODate));
    }

    QString officeRecomputationStep()
    {
        const QDate from = pick(days);
        officeRecomputation(from);
        outcome(QStringLiteral("Aktualizacja danych od dnia"));
        return QStringLiteral("\"Aktualizacja danych od dnia\" %1").arg(from.toString(Qt::ISODate));
    }

    enum class DeskDays { Carried, NotCarried, None };

    // The start of work of a new day: its desk days carried with setting 70,
    // opened without it, or not opened at all (cashier settlement was off at
    // the start); the bookings that follow run with settlement on. Once a
    // third of the run is over, the next day is carried and desk 1 is
    // renumbered to 3 before its first operation.
    QString newDayStep()
    {
        const bool renumberNow = !renumbered && step >= kSteps / 3;
        const int roll = uniform(0, 99);
        const DeskDays deskDays =
            renumberNow || roll < 45 ? DeskDays::Carried : roll < 75 ? DeskDays::NotCarried : DeskDays::None;
        const QDate next = workingDay().addDays(uniform(1, 2));
        params.Login().SetDeskNo(desks.front());
        NoDialogs dialogs;
        core::TStartup startup(service, params, dialogs);
        startup.CreateDay(next);
        days.push_back(next);
        QString what = QStringLiteral("new day %1").arg(next.toString(Qt::ISODate));
        if (deskDays != DeskDays::None) {
            params.Param(core::param::kCarryUnsettledCashierCash).SetAsBoolean(deskDays == DeskDays::Carried);
            startup.OpenDeskDays();
            what += deskDays == DeskDays::Carried ? QStringLiteral(", desk days carried")
                                                  : QStringLiteral(", desk days not carried");
        } else {
            what += QStringLiteral(", no desk days");
        }
        outcome(what.section(QStringLiteral(", "), 1));
        if (renumberNow)
            what += QStringLiteral("; ") + renumberStep();
        return what;
    }

    // "Numer kasy" 3 for the workstation of desk 1, before its first operation
    // of the working day.
    QString renumberStep()
    {
        params.Login().SetDeskNo(1);
        if (!renumber(3)) {
            ADD_FAILURE() << "the renumbering of a desk without operations on the day was refused";
            return QStringLiteral("desk 1 renumbered to 3: refused");
        }
        renumbered = true;
        desks = {3, 2};
        outcome(QStringLiteral("renumbering done"));
        return QStringLiteral("desk 1 renumbered to 3");
    }

    QString oneStep()
    {
        const int choice = uniform(0, 99);
        if (choice < 22)
            return retailStep();
        if (choice < 38)
            return cashDocumentStep();
        if (choice < 46)
            return supplyStep();
        if (choice < 52)
            return transferStep();
        if (choice < 70)
            return fixStep();
        if (choice < 85)
            return settlementStep();
        if (choice < 87)
            return officeRecomputationStep();
        if (choice < 95)
            return newDayStep();
        return settlementStep();
    }

    std::mt19937 rng;
    int step = 0;
    std::vector<QDate> days;
    std::vector<int> desks = {1, 2};
    bool renumbered = false;
    std::vector<qint64> retail;
    std::vector<qint64> cancelledRetail;
    std::vector<qint64> bankOperations;
    std::vector<qint64> cancelledBankOperations;
    std::vector<qint64> documents;
    std::map<QString, int> outcomes;
};

TEST_P(DeskBooksRandomTest, EveryDeskRowIsWhatTheEngineRecomputesAfterEveryStep)
{
    SCOPED_TRACE(::testing::Message() << "seed " << GetParam() << " (repeat with WX_ROADS_SEED=" << GetParam() << ")");
    ASSERT_TRUE(deskRowsAsRecomputed());
    for (step = 0; step < kSteps; ++step) {
        const QString done = oneStep();
        SCOPED_TRACE(::testing::Message() << "step " << step << ": " << done.toStdString());
        ASSERT_TRUE(deskRowsAsRecomputed());
    }
    std::cout << "seed " << GetParam() << ", " << days.size() << " days:";
    for (const auto &[what, count] : outcomes)
        std::cout << "\n  " << what.toStdString() << ": " << count;
    std::cout << std::endl;
    EXPECT_TRUE(renumbered);
    EXPECT_GT(outcomes[QStringLiteral("retail saved")] + outcomes[QStringLiteral("cash document saved")], 0);
}

std::vector<unsigned> seeds()
{
    std::vector<unsigned> list = {1, 2, 3, 4};
    bool ok = false;
    const unsigned extra = qEnvironmentVariable("WX_ROADS_SEED").toUInt(&ok);
    if (ok)
        list.push_back(extra);
    return list;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeskBooksRandomTest, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<unsigned> &info) { return "seed" + std::to_string(info.param); });

} // namespace
