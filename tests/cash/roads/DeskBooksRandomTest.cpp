// A seeded random run of two workstations over several working days, every step
// taken through the program's own classes as a cashier takes it: retail
// purchases and sales and their cancels and removals in the history, supplies
// paid from the desk and outflows with their cancels, price corrections and
// removals, KP and KW documents (some dated back, on days the desk has no row,
// on days the office did not work) and their withdrawals, corrections and
// switch-offs, bank deposits paid with the desk's cash and exchanges paid into
// it and their deletion, transfers, counts and typed openings, F4 "Stan
// początkowy", "Przelicz" and "Aktualizacja", the office's "Aktualizacja
// danych od dnia", new days whose desk days are carried (setting 70), not
// carried or not opened at all (the day is worked without cashier
// settlement), cancels and withdrawals at the moment the next day opens, and
// the renumbering of the workstations: a number typed by mistake and put
// back, a renumbering on a day closed by the next one, and the first
// workstation's number handed to the second.
//
// After every step every STANY_KASY row must be what the test's own account of
// the drawers says (DrawerLedger.h), what the engine's recomputation of all
// days makes of the stored operations, and the openings of a day must not add
// up to more than the drawers hold. What each step met is counted and printed.
//
// Each seed runs as a test of its own; WX_ROADS_SEED=<n> adds one more.
#include "cash/roads/DrawerBooksTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <random>
#include <string>

using namespace wx;
using namespace wx::test;

namespace {

constexpr int kSteps = 160;

class DeskBooksRandomTest : public DrawerBooksTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        DrawerBooksTest::SetUp();
        rng.seed(GetParam());
    }

    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    template <typename T>
    T pick(const std::vector<T> &items)
    {
        return items[size_t(uniform(0, int(items.size()) - 1))];
    }
    template <typename K, typename V>
    K pickKey(const std::map<K, V> &items)
    {
        auto it = items.begin();
        std::advance(it, uniform(0, int(items.size()) - 1));
        return it->first;
    }

    // Whole złoty or units, now and then with grosze.
    Money amount(int from, int to)
    {
        return Money::fromScaled(qint64(uniform(from, to)) * 10000 + (chance(0.3) ? uniform(1, 99) * 100 : 0));
    }
    QString foreignCurrency() { return QString::fromLatin1(chance(0.5) ? "USD" : "EUR"); }
    // The workstation this step works at.
    int atSomeStation() { return atStation(pick(ledger.workstations())); }
    // Mostly the working day, now and then an earlier working day, and once
    // in a while a day the office did not work. Without cashier settlement
    // only the working day.
    QDate someDay()
    {
        if (!settlementOn())
            return workingDay();
        const int roll = uniform(0, 99);
        if (roll < 70)
            return workingDay();
        if (roll < 92)
            return pick(days);
        std::vector<QDate> notWorked;
        for (QDate d = days.front().addDays(-2); d < workingDay(); d = d.addDays(1))
            if (std::find(days.begin(), days.end(), d) == days.end())
                notWorked.push_back(d);
        return pick(notWorked);
    }

    // ---- the steps -----------------------------------------------------------

    QString retailStep()
    {
        atSomeStation();
        const bool purchase = chance(0.55);
        pressRetail(purchase ? trading::LineKind::Purchase : trading::LineKind::Sale, foreignCurrency(),
                    uniform(370, 460) / 100.0, amount(1, 30));
        return lastRoad;
    }

    QString cashDocumentStep()
    {
        atSomeStation();
        const std::int16_t kind = chance(0.6) ? data::kKpKind : data::kKwKind;
        pressCashDocument(kind, amount(10, 900), someDay());
        return lastRoad;
    }

    QString supplyStep()
    {
        atSomeStation();
        const QString currency = foreignCurrency();
        if (chance(0.5)) {
            const QDate day = chance(0.85) ? workingDay() : someDay();
            pressSupply(currency, amount(5, 80), uniform(380, 450) / 100.0, day);
            return lastRoad;
        }
        pressOutflow(currency, amount(5, 60));
        return lastRoad;
    }

    // F6 "Transfer" as its window offers it: to a desk with a day of its own,
    // a currency the sending desk holds, "Dostępne:" what it holds of it.
    QString transferStep()
    {
        const int from = atSomeStation();
        cash::TransferChoices choices(service);
        const QList<cash::Choice> destinations = choices.OtherOpenDesks(from, workingDay());
        const QList<cash::DeskStock> stocks = choices.Stocks(from, workingDay());
        if (destinations.isEmpty() || stocks.isEmpty()) {
            outcome(QStringLiteral("transfer not offered"));
            return QStringLiteral("transfer from desk %1: nothing to send or nowhere to send it").arg(from);
        }
        const cash::DeskStock stock = stocks[uniform(0, int(stocks.size()) - 1)];
        const int to = destinations[uniform(0, int(destinations.size()) - 1)].id;
        pressTransfer(to, stock.currency, amount(1, 300), stock.balance);
        return lastRoad;
    }

    QString bankStep()
    {
        atSomeStation();
        const int roll = uniform(0, 9);
        if (roll < 3 || (roll >= 6 && bankBookings.empty())) {
            pressBankDeposit(amount(5, 80), uniform(380, 450) / 100.0, someDay());
            return lastRoad;
        }
        if (roll < 6) {
            pressBankExchange(amount(5, 80), uniform(400, 450) / 100.0, someDay());
            return lastRoad;
        }
        pressBankDelete(pickKey(bankBookings));
        return lastRoad;
    }

    // A fix of something stored before, in the history or the cash book.
    QString fixStep()
    {
        atSomeStation();
        switch (uniform(0, 5)) {
        case 0:
            if (!retailLinks.empty()) {
                pressRetailCancel(pick(retailLinks));
                return lastRoad;
            }
            break;
        case 1:
            if (!cancelledRetailLinks.empty()) {
                pressRetailDelete(pick(cancelledRetailLinks));
                return lastRoad;
            }
            break;
        case 2: {
            std::vector<qint64> active;
            for (const auto &[link, booking] : supplyBookings)
                if (ledger.isActive(booking.first))
                    active.push_back(link);
            for (const auto &[link, booking] : outflowBookings)
                if (ledger.isActive(booking))
                    active.push_back(link);
            if (!active.empty()) {
                const qint64 link = pick(active);
                if (supplyBookings.count(link) && chance(0.4))
                    pressSupplyPrice(link, uniform(380, 450) / 100.0);
                else
                    pressSupplyCancel(link);
                return lastRoad;
            }
            break;
        }
        case 3:
            if (!cancelledBankLinks.empty()) {
                pressSupplyDelete(pick(cancelledBankLinks));
                return lastRoad;
            }
            break;
        default:
            if (!documentBookings.empty()) {
                const qint64 id = pickKey(documentBookings);
                switch (uniform(0, 2)) {
                case 0: pressWithdraw(id); break;
                case 1: pressDocumentCorrection(id, amount(10, 900)); break;
                default: pressDocumentSwitchOff(id); break;
                }
                return lastRoad;
            }
            break;
        }
        return retailStep();
    }

    // A stored desk row of one of the workstations' desks.
    std::optional<DeskKey> someRow()
    {
        std::vector<DeskKey> rows;
        for (const auto &[key, row] : storedRows())
            for (const QString &station : ledger.workstations())
                if (std::get<0>(key) == ledger.numberOf(station))
                    rows.push_back(key);
        if (rows.empty())
            return std::nullopt;
        return pick(rows);
    }

    // The cashier in "Rozliczenia kasjera": a count, a typed opening, F4,
    // "Przelicz" or "Aktualizacja".
    QString settlementStep()
    {
        atSomeStation();
        const int choice = uniform(0, 9);
        if (choice < 5) {
            const auto row = someRow();
            if (!row)
                return retailStep();
            if (choice < 3) {
                std::optional<Money> counted;
                if (!chance(0.1)) {
                    // about what the drawer should hold, never below nothing
                    const DrawerRows expected = ledger.rows(currencies);
                    const auto it = expected.find(*row);
                    const Money books = it == expected.end() ? Money() : it->second.closing();
                    const Money c = books + amount(-20, 20);
                    counted = c.isNegative() ? Money() : c;
                }
                pressCount(*row, counted);
                return lastRoad;
            }
            pressTypedOpening(*row, amount(0, 3000));
            return lastRoad;
        }
        // A day of a workstation, under the number it had then.
        const QDate day = pick(days);
        const int desk = ledger.numberOn(pick(ledger.workstations()), day);
        if (choice < 7)
            pressStanPoczatkowy(desk, day);
        else if (choice < 9)
            pressPrzelicz(desk, day);
        else
            pressAktualizacja(desk, foreignCurrency(), day);
        return lastRoad;
    }

    QString officeRecomputationStep()
    {
        pressOfficeRecomputation(pick(days));
        return lastRoad;
    }

    // A cancel or withdrawal a desk may press at the moment the next day
    // opens, mostly of the working day; the workstation whose drawer it
    // changes presses it.
    struct Change {
        std::function<RoadOutcome()> press;
        QString station;
        QDate day;
    };
    std::optional<Change> someChange()
    {
        std::vector<Change> all;
        const auto add = [&](int booking, std::function<RoadOutcome()> press) {
            const DeskEntry &e = ledger.entries(booking).front();
            QString station = ledger.holder(e.desk, e.day);
            if (station.startsWith(QLatin1Char('#')))
                station = kStation2;
            all.push_back({std::move(press), station, e.day});
        };
        for (const qint64 link : retailLinks)
            add(retailBookings.at(link), [this, link] { return pressRetailCancel(link); });
        for (const auto &[id, booking] : documentBookings)
            add(booking, [this, id = id] { return pressWithdraw(id); });
        for (const auto &[link, booking] : supplyBookings)
            if (ledger.isActive(booking.first))
                add(booking.first, [this, link = link] { return pressSupplyCancel(link); });
        if (all.empty())
            return std::nullopt;
        std::vector<Change> today;
        std::copy_if(all.begin(), all.end(), std::back_inserter(today),
                     [&](const Change &c) { return c.day == workingDay(); });
        return pick(!today.empty() && chance(0.8) ? today : all);
    }

    // The start of work of a new day. Once a quarter of the run is over, the
    // first workstation's number is typed by mistake and put back on the new
    // day; once a third is over, it is renumbered to 3; once half is over,
    // the second workstation takes the number 1. Now and then a workstation
    // that stayed on the day before tries a renumbering there, or a change
    // meets the opening.
    QString newDayStep()
    {
        const bool mistake = !putBack && step >= kSteps / 4;
        const bool move = putBack && !moved && step >= kSteps / 3;
        const bool handOver = moved && !handedOver && step >= kSteps / 2;
        const bool renumbering = mistake || move || handOver;
        const QDate previous = workingDay();
        const QDate next = previous.addDays(uniform(1, 2));
        const int roll = uniform(0, 99);
        QString what = QStringLiteral("new day %1").arg(next.toString(Qt::ISODate));
        std::optional<Change> change = !renumbering && chance(0.3) ? someChange() : std::nullopt;
        if (change) {
            const Opening moment = chance(0.5) ? Opening::ClosingTheDay : Opening::OpeningTheDeskDay;
            const RoadOutcome met = newDayMeeting(next, moment, change->station, change->press);
            what += QStringLiteral(", desk days carried, met by a change of %1 %2 while %3")
                        .arg(change->station, met.saved ? QStringLiteral("saved") : QStringLiteral("refused"),
                             moment == Opening::ClosingTheDay ? QStringLiteral("the day was being closed")
                                                              : QStringLiteral("its desk day was being opened"));
            outcome(QStringLiteral("new day met by a change"));
            return what;
        }
        const DeskDays deskDays =
            renumbering || roll < 45 ? DeskDays::Carried : roll < 75 ? DeskDays::NotCarried : DeskDays::None;
        newDay(next, deskDays);
        what += deskDays == DeskDays::Carried      ? QStringLiteral(", desk days carried")
                : deskDays == DeskDays::NotCarried ? QStringLiteral(", desk days not carried")
                                                   : QStringLiteral(", no desk days");
        outcome(what.section(QStringLiteral(", "), 1));
        if (mistake || chance(0.15)) {
            // A workstation still on the day before, closed now.
            const QString station = pick(ledger.workstations());
            params.Login().SetWorkDate(previous);
            pressRenumber(station, 4, true);
            params.Login().SetWorkDate(next);
            what += QStringLiteral("; %1 stayed on %2 and typed \"Numer kasy\" 4").arg(station, previous.toString(Qt::ISODate));
        }
        if (mistake) {
            const bool there = pressRenumber(kStation1, 3).saved;
            const bool back = pressRenumber(kStation1, 1).saved;
            putBack = there && back;
            what += QStringLiteral("; KASA-1 typed \"Numer kasy\" 3 and put 1 back");
        } else if (move) {
            moved = pressRenumber(kStation1, 3).saved;
            what += QStringLiteral("; KASA-1 renumbered to 3");
        } else if (handOver) {
            handedOver = pressRenumber(kStation2, 1).saved;
            what += QStringLiteral("; KASA-2 took the number 1");
        }
        return what;
    }

    QString oneStep()
    {
        const int choice = uniform(0, 99);
        if (choice < 20)
            return retailStep();
        if (choice < 34)
            return cashDocumentStep();
        if (choice < 41)
            return supplyStep();
        if (choice < 46)
            return transferStep();
        if (choice < 52)
            return bankStep();
        if (choice < 68)
            return fixStep();
        if (choice < 84)
            return settlementStep();
        if (choice < 86)
            return officeRecomputationStep();
        if (choice < 94)
            return newDayStep();
        return settlementStep();
    }

    std::mt19937 rng;
    int step = 0;
    bool putBack = false;
    bool moved = false;
    bool handedOver = false;
};

TEST_P(DeskBooksRandomTest, EveryDeskRowIsWhatTheDrawersHoldAfterEveryStep)
{
    SCOPED_TRACE(::testing::Message() << "seed " << GetParam() << " (repeat with WX_ROADS_SEED=" << GetParam() << ")");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(booksAsTheDrawers());
    for (step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        const QString done = oneStep();
        SCOPED_TRACE(::testing::Message() << "step " << step << " was: " << done.toStdString());
        if (!booksAsTheDrawers() || HasFailure()) {
            std::cout << "seed " << GetParam() << ": the first failing step is " << step << std::endl;
            break;
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "seed " << GetParam() << ", " << step << " steps, " << days.size() << " days, " << seconds << " s:";
    for (const auto &[what, count] : outcomes)
        std::cout << "\n  " << what.toStdString() << ": " << count;
    std::cout << std::endl;
    if (!HasFailure()) {
        EXPECT_TRUE(putBack && moved && handedOver) << "the renumberings did not all happen";
        EXPECT_GT(outcomes[QStringLiteral("retail saved")] + outcomes[QStringLiteral("cash document saved")], 0);
    }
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
