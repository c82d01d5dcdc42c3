/*
 * Extends the desk-roads fixture with a DrawerLedger that models what each desk's drawer should
 * hold, and routes every cashier operation through road. Each press method builds a description,
 * an apply lambda that books the expected effect into a copy of the ledger, and a press lambda
 * that runs the program's own class and reports saved or refused. road snapshots every table a
 * road may write, works out whether the drawer would go below zero, runs the press, then either
 * adopts the copy or checks that the tables are unchanged. Per-kind maps tie each stored id to its
 * ledger booking, so later cancels, deletes and corrections can find it. booksAsTheDrawers then
 * compares the stored desk rows with the ledger, with the engine's recomputation and with the
 * drawers' holdings.
 */
#pragma once
// The desk-roads fixture with the drawers' account (DrawerLedger.h) kept
// beside the books: two workstations, KASA-1 with desk 1 and KASA-2 with desk
// 2, and every road a cashier takes pressed once through the program's own
// class. Each press is first applied to a copy of the account; when the road
// is saved the copy becomes the account, when it is refused nothing may be
// stored. A road the account says must be refused (a document dated where the
// office did not work or on a day of the number before this workstation had
// it, a renumbering on a closed day, a payment beyond what the drawer holds
// with cashier settlement on) fails the test when it is saved.
//
// After every step the stored desk rows are compared with the account, with
// the engine's recomputation, and the desks' openings of each day with what
// the drawers hold going into it.

#include "cash/roads/DeskRoadsTest.h"
#include "cash/roads/DrawerLedger.h"

#include "bank/BankTest.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/supplies/SupplyChecks.h"
#include "src/cash/CashDocumentWithdrawal.h"
#include "src/cash/TransferChoices.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/helpers/AmountRounding.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/IWorkDayDialogs.h"
#include "src/core/workdays/TDniDb.h"
#include "src/core/workdays/TStartup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace wx::test {

// What a press met: saved, or refused with what the cashier was told.
struct RoadOutcome {
    // Defaults to refused. The reason stays empty when the program gave no text, and newDayMeeting
    // does not fail a refusal whose reason is empty.
    bool saved = false;
    QString reason;
};

// SetUp calls DeskRoadsTest::SetUp first and TearDown calls DeskRoadsTest::TearDown last. The
// ledger follows the database only by adopting a changed copy after a save, so the two stay in
// step as long as every change goes through road.
class DrawerBooksTest : public DeskRoadsTest {
public:
    // The start of work asks nothing here: the tests choose the days.
    struct NoDialogs : core::IWorkDayDialogs {
        // Both dialogs decline and leave their arguments untouched, so a path of the start of work
        // that asks for a date gets none from here.
        bool AskDate(QDate &, const QString &) override { return false; }
        bool AskNewDayDate(QDate &, bool &, int, const QString &) override { return false; }
    };

    // When a road is held to what the desk holds.
    enum class Held { Never, WithSettlement, Always };
    // Chooses how newDay treats the desk days of the new day: Carried opens them with setting 70
    // on, NotCarried opens them with it off, and None leaves them unopened.
    enum class DeskDays { Carried, NotCarried, None };
    // The moment of the next day's opening a change meets: while the day is
    // being closed, or while the changing desk's next desk day is being opened.
    enum class Opening { ClosingTheDay, OpeningTheDeskDay };

    // SetUp maps KASA-1 to desk 1 and KASA-2 to desk 2. A renumbering can change that, so the code
    // looks numbers up through ledger.numberOf instead of assuming them.
    inline static const QString kStation1 = QStringLiteral("KASA-1");
    inline static const QString kStation2 = QStringLiteral("KASA-2");

    void SetUp() override
    {
        DeskRoadsTest::SetUp();
        addWorkstations();
        params.Login().SetDayState(1);
        // days holds the working days in ascending order. workingDay returns its last element and
        // pressRenumber searches it with upper_bound, so new days are only appended after the
        // latest one.
        days = {kCashDay1, kCashDay2};
        ledger.addWorkstation(kStation1, 1);
        ledger.addWorkstation(kStation2, 2);
        // Both desks get a desk day on each of the two days. Only the second one is marked as
        // carried from the first.
        for (int desk : {1, 2}) {
            // the first day has no desk day before it to be carried from
            ledger.openDeskDay(desk, kCashDay1, false);
            ledger.openDeskDay(desk, kCashDay2, true);
        }
        // What DeskRoadsTest booked on the second day.
        ledger.book({{1, kCashDay2, kPln, DeskColumn::Kp, money("5000")}});
        // The purchases are booked in pairs: the foreign quantity and its złoty value both go into
        // ZAK.
        ledger.book({{1, kCashDay2, QStringLiteral("USD"), DeskColumn::Zak, money("100")},
                     {1, kCashDay2, kPln, DeskColumn::Zak, money("400")},
                     {1, kCashDay2, QStringLiteral("EUR"), DeskColumn::Zak, money("100")},
                     {1, kCashDay2, kPln, DeskColumn::Zak, money("430")}});
        ledger.book({{2, kCashDay2, kPln, DeskColumn::Kp, money("1000")}});
        ledger.book({{2, kCashDay2, QStringLiteral("USD"), DeskColumn::Zak, money("50")},
                     {2, kCashDay2, kPln, DeskColumn::Zak, money("200")}});
        // The bank roads use these two accounts: USD for deposits and EUR for exchanges, with
        // SaveAccount given "1000000" and 4.3 for the second.
        usdAccount = SaveAccount(service, "USD");
        eurAccount = SaveAccount(service, "EUR", "1000000", 4.3);
        // Each deadlock wait is counted. If newDayMeeting is holding an opening, the first wait
        // commits it so that the waiting change can go on. std::exchange empties heldOpening
        // before the call, so the commit runs once. The previous handler is kept so TearDown can
        // put it back.
        previousWait = core::SetDeadlockWaitHandler([this] {
            ++waits;
            // The other desk's opening ends while this one waits.
            if (heldOpening)
                std::exchange(heldOpening, {})();
        });
        // Every test starts at KASA-1, which also sets cashier settlement for desk 1 on the
        // login's work date.
        atStation(kStation1);
    }
    void TearDown() override
    {
        // Restored before the base tear-down, so no later code calls a handler that captured this
        // fixture.
        core::SetDeadlockWaitHandler(previousWait);
        DeskRoadsTest::TearDown();
    }

    // ---- the session -------------------------------------------------------------

    QDate workingDay() const { return days.back(); }
    // The workstation this press is made at; cashier settlement as the start
    // of work left it for the desk: off when the desk has no desk day on the
    // working day.
    int atStation(const QString &station)
    {
        // session is what mustRefuseDocumentOn compares with the ledger's holder of a desk on a
        // day.
        session = station;
        // The desk is read from the ledger, so after a renumbering the station gets its new
        // number.
        const int desk = ledger.numberOf(station);
        params.Login().SetDeskNo(desk);
        // For example, on a day opened with DeskDays::None, isDeskDay is false and settlement goes
        // off, so WithSettlement roads are not held against the drawer there.
        settlement(ledger.isDeskDay(desk, params.Login().WorkDate()));
        return desk;
    }
    int sessionDesk() const { return params.Login().DeskNo(); }
    // Read afresh on each call, because atStation and openDeskDays switch the parameter.
    bool settlementOn() { return params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean(); }
    // Counts verdicts by label, for example "retail refused (the drawer lacks the money)", across
    // every road of the test.
    void outcome(const QString &what) { ++outcomes[what]; }

    // ---- a press against the account --------------------------------------------

    // The account of a road applied to a copy, the road pressed, the verdict
    // kept: a saved road becomes the account, a refused one stores nothing.
    RoadOutcome road(const QString &what, Held held, bool mustRefuse, const std::function<void(DrawerLedger &)> &apply,
                     const std::function<RoadOutcome()> &press, const char *kind)
    {
        // The snapshot is taken before apply and press, so a refusal can be checked against
        // exactly what stood before.
        const QString before = storedTables();
        // The openings of carried days as they stand, before the road moves anything.
        ledger.rows(currencies);
        // A full copy. The real ledger is untouched until the press is known to have saved.
        DrawerLedger after = ledger;
        apply(after);
        // pressTransfer passes Always. Deletions, corrections, switch-off, settlement edits,
        // recomputations and renumbering pass Never, and the rest pass WithSettlement. For
        // WithSettlement the parameter is read here, before the press could change it.
        const bool isHeld = held == Held::Always || (held == Held::WithSettlement && settlementOn());
        // A road that is not held gets an empty Holding, so it can never be reported as taking the
        // drawer below zero.
        const Holding holding = isHeld ? holdingOf(after) : Holding{};
        const RoadOutcome met = press();
        // Kept for newDayMeeting, which returns early when the refused change was one the drawer
        // could not cover.
        lastHolding = holding;
        // For example: "transfer of 50.00 USD from desk 1 to 2: refused (its checks)" when the
        // transfer's Check fails.
        lastRoad = what + (met.saved ? QString() : QStringLiteral(": refused (") + met.reason + QLatin1Char(')'));
        if (met.saved) {
            outcome(QStringLiteral("%1 saved").arg(QLatin1String(kind)));
            // A saved road that had to be refused is reported on its own, and the holding check is
            // then skipped for it.
            if (mustRefuse)
                ADD_FAILURE() << qPrintable(what) << ": saved, where it must be refused";
            else if (!holding.breaks.isEmpty())
                ADD_FAILURE() << qPrintable(what) << ": saved, though it takes " << qPrintable(holding.breaks)
                              << " below 0 with cashier settlement on";
            // Only after a save does the copy replace the account, so later roads are measured
            // from the saved state.
            ledger = std::move(after);
        } else {
            // The label takes the first case that applies: a refusal that was required, a drawer
            // that would go below zero, a negative row that was unsettled, and otherwise a refusal
            // although the drawer held the money.
            outcome(QStringLiteral("%1 refused%2")
                        .arg(QLatin1String(kind),
                             mustRefuse                     ? QStringLiteral(" (as it must be)")
                             : !holding.breaks.isEmpty()    ? QStringLiteral(" (the drawer lacks the money)")
                             : holding.unsure               ? QStringLiteral(" (on an unsettled row)")
                                                            : QStringLiteral(" (the drawer holds the money)")));
            // A refused road, whatever the reason, must leave all thirteen listed tables exactly
            // as they were.
            EXPECT_EQ(storedTables(), before)
                << qPrintable(what) << ": refused (" << qPrintable(met.reason) << "), yet something was stored";
        }
        return met;
    }

    // Only held roads fill this in. breaks names the settled rows that would fall below zero, and
    // unsure records that such a fall happened only on rows marked unsettled, which are not held
    // against the program.
    struct Holding {
        QString breaks; // the rows a saved road would take below 0, named
        bool unsure = false;
    };
    // The rows the road takes below 0 and lower than they were.
    Holding holdingOf(DrawerLedger &after)
    {
        // Both ledgers are computed over the same currency list, so their keys line up.
        const DrawerRows was = ledger.rows(currencies);
        const DrawerRows is = after.rows(currencies);
        Holding holding;
        QStringList broken;
        for (const auto &[key, row] : is) {
            const auto it = was.find(key);
            // A row that is new in the copy is compared with Money(), so any negative closing on
            // it counts as lower.
            const Money before = it == was.end() ? Money() : it->second.closing();
            // Only a row that ends negative and lower than before counts. For example, a closing
            // of -20 that was -50 improved and passes, while 30 going to -10 is a break.
            if (!row.closing().isNegative() || row.closing() >= before)
                continue;
            // Rows booked with settlement off are marked unsettled. They have no settled figure to
            // break, so they only set unsure.
            if (after.isUnsettled(key)) {
                holding.unsure = true;
                continue;
            }
            // Each break is the row as describe names it, followed by its closing to two places in
            // brackets. The breaks are joined with commas below.
            broken << describe(key) + QStringLiteral(" (") + row.closing().toString(2) + QLatin1Char(')');
        }
        holding.breaks = broken.join(QStringLiteral(", "));
        return holding;
    }

    // Every table a road may write, as text.
    QString storedTables()
    {
        // Every query is fully ordered, so two snapshots with the same content give the same text.
        static const char *const queries[] = {
            "select NRKASY, DATA, WALUTA, BO, BO_WPISANY, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT from STANY_KASY "
            "order by 1, 2, 3",
            "select NRKASY, DATA, STAN, BO_PRZENIESIONY from DNI_KASY order by 1, 2",
            "select DATA, STAN from DNI order by 1",
            "select DATA, BZ from SRODKI order by 1",
            "select DATA, WALUTA, BZ_CALC, BZW_CALC from STANY order by 1, 2",
            "select ID, DATA, NRKASY, RODZAJ, KWOTA, STATUS from KASA order by 1",
            "select TRID, STATUS, WALUTA, CENA1, ILOSC, WARTOSC from TRANSAKCJE order by 1",
            "select LINKID, STATUS from TRANSAKCJA_KLIENT order by 1",
            "select IDTRANSFERU, KWOTA from TRANSFERY order by 1",
            "select IDOPERACJI, KWOTA, STATUS from KONTO_OPERACJE order by 1",
            "select IDKONTA, SALDO from KONTO order by 1",
            "select WIAZANIE_ID, TABELA, ITEM_ID from POWIAZANE_POZYCJE order by 1, 2, 3",
            "select NAZWA, NRKASY from TERMINALE order by 1",
        };
        QString text;
        // A reading transaction, so taking the snapshot writes nothing.
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
        for (const char *sql : queries) {
            db::Statement query = attachment.prepare(tx, QString::fromLatin1(sql));
            db::ResultSet rows = query.open(tx);
            while (rows.next()) {
                // Each field is followed by a bar and each row by a newline, and each table ends
                // with "--". An empty table still leaves its marker, and rows of adjacent tables
                // cannot run together.
                for (int i = 0; i < rows.fieldCount(); ++i)
                    text += rows.value(i).toString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
            text += QStringLiteral("--\n");
        }
        tx.commit();
        return text;
    }

    // ---- bookings ----------------------------------------------------------------

    RoadOutcome pressRetail(trading::LineKind kind, const QString &currency, double price, Money quantity)
    {
        // Desk and day are read before road, so they are the session's values at the moment of the
        // press.
        const int desk = sessionDesk();
        const QDate day = params.Login().WorkDate();
        const bool purchase = kind == trading::LineKind::Purchase;
        // Purchases go to ZAK and sales to SPR, in the foreign currency and in złoty alike.
        const DeskColumn column = purchase ? DeskColumn::Zak : DeskColumn::Spr;
        // The złoty value has two decimals. For example, 100 USD at 4.05 gives 405.00, booked in
        // PLN beside the quantity.
        const Money value = Money::multiply(quantity, price, 2);
        const QString what = QStringLiteral("%1 of %2 %3 at %4 at desk %5")
                                 .arg(QLatin1String(purchase ? "purchase" : "sale"), quantity.toString(2), currency)
                                 .arg(price)
                                 .arg(desk);
        // id and link are written inside the lambdas, which capture them by reference, and are
        // read after road returns.
        int id = 0;
        qint64 link = 0;
        const RoadOutcome met = road(
            what, Held::WithSettlement, false,
            [&](DrawerLedger &l) {
                // One booking with two entries, so a later cancel or removal acts on both the
                // currency and the złoty.
                id = l.book({{desk, day, currency, column, quantity}, {desk, day, kPln, column, value}});
            },
            [&] {
                trading::TdmTrans trans(service, params);
                trans.SetDate(day);
                trans.SetCustomerId(trading::kBearerCustomerId);
                trans.AppendLine(kind, currency, price, quantity);
                const trading::TdmTrans::SaveResult result = trans.Save(true);
                // A lock conflict counts as a test failure on top of whatever verdict is returned.
                EXPECT_NE(result, trading::TdmTrans::SaveResult::LockConflict) << qPrintable(what);
                link = trans.LinkId();
                return RoadOutcome{result == trading::TdmTrans::SaveResult::Saved, trans.RefusalText()};
            },
            "retail");
        // Only a saved sale or purchase is recorded: its link is mapped to the ledger booking and
        // appended to retailLinks.
        if (met.saved) {
            retailBookings[link] = id;
            retailLinks.push_back(link);
        }
        return met;
    }

    // A KP or KW of the KP/KW window, dated `day`.
    RoadOutcome pressCashDocument(std::int16_t kind, Money amount, const QDate &day)
    {
        const int desk = sessionDesk();
        const bool kp = kind == data::kKpKind;
        // Read before the press, because the apply lambda needs to know whether the PLN row
        // becomes unsettled.
        const bool settled = settlementOn();
        const QString what = QStringLiteral("%1 of %2 zł at desk %3 dated %4")
                                 .arg(QLatin1String(kp ? "KP" : "KW"), amount.toString(2))
                                 .arg(desk)
                                 .arg(day.toString(Qt::ISODate));
        int id = 0;
        qint64 document = 0;
        const RoadOutcome met = road(
            what, Held::WithSettlement, mustRefuseDocumentOn(desk, day),
            [&](DrawerLedger &l) {
                // Booked with the same rounding CashDocumentEntry offers, so the ledger holds the
                // amount as the program would store it.
                id = l.book({{desk, day, kPln, kp ? DeskColumn::Kp : DeskColumn::Kw,
                              cash::CashDocumentEntry::RoundAmount(amount)}});
                // With settlement off, the PLN row is marked unsettled. The comparisons skip it,
                // and holdingOf counts it as unsure.
                if (!settled)
                    l.markUnsettled({desk, day, kPln});
            },
            [&] {
                cash::CashDocumentInput input;
                input.kind = kind;
                input.date = day;
                input.description = QStringLiteral("Dokument kasowy");
                input.amount = amount;
                cash::CashDocumentEntry entry(service, params, workDays());
                // A failed check returns its message and saves nothing, so road then requires the
                // tables to equal the snapshot.
                if (const auto failure = entry.Check(input))
                    return RoadOutcome{false, failure->message};
                const cash::CashDocumentSaved saved = entry.Save(input);
                EXPECT_NE(saved, cash::CashDocumentSaved::LockConflict) << qPrintable(what);
                // Document().Id is read whatever the outcome, but it is used only when the
                // document was saved.
                document = entry.Document().Id;
                // Only the NotEnoughDeskCash and WorkDayClosed outcomes carry a text. Any other
                // refusal has an empty reason.
                return RoadOutcome{saved == cash::CashDocumentSaved::Saved,
                                   saved == cash::CashDocumentSaved::NotEnoughDeskCash ? entry.NotEnoughDeskCashText()
                                   : saved == cash::CashDocumentSaved::WorkDayClosed   ? entry.WorkDayClosedText()
                                                                                       : QString()};
            },
            "cash document");
        if (met.saved)
            documentBookings[document] = id;
        return met;
    }

    // A supply of the currency bought in the bank and paid from the desk, dated `day`.
    RoadOutcome pressSupply(const QString &currency, Money quantity, double rate, const QDate &day)
    {
        const int desk = sessionDesk();
        const bool settled = settlementOn();
        // The value comes from bank::SupplyValue, the same helper pressSupplyPrice uses to
        // re-value the złoty side after a correction.
        const Money value = bank::SupplyValue(quantity, rate);
        const QString what = QStringLiteral("supply of %1 %2 at %3 paid from desk %4 dated %5")
                                 .arg(quantity.toString(2), currency)
                                 .arg(rate)
                                 .arg(desk)
                                 .arg(day.toString(Qt::ISODate));
        int id = 0;
        qint64 link = 0;
        const RoadOutcome met = road(
            what, Held::WithSettlement, mustRefuseDocumentOn(desk, day),
            [&](DrawerLedger &l) {
                // The currency enters the drawer as KP and its złoty price leaves as KW, both in
                // one booking.
                id = l.book({{desk, day, currency, DeskColumn::Kp, quantity}, {desk, day, kPln, DeskColumn::Kw, value}});
                if (!settled)
                    l.markUnsettled({desk, day, kPln});
            },
            [&] {
                TWplataDewiz input;
                input.date = day;
                input.currency = currency;
                input.amount = quantity;
                input.averageRate = rate;
                input.value = value;
                input.description = QStringLiteral("Zakup w banku");
                input.payment = 1;
                const bank::SupplySaved saved = supplies.SaveSupply(input);
                EXPECT_NE(saved.outcome, bank::SupplySaved::Outcome::LockConflict) << qPrintable(what);
                link = saved.linkId;
                return RoadOutcome{saved.outcome == bank::SupplySaved::Outcome::Saved,
                                   saved.failure ? saved.failure->message : QString()};
            },
            "supply");
        // The quantity is kept so that a later price correction can recompute the złoty side.
        if (met.saved)
            supplyBookings[link] = {id, quantity};
        return met;
    }

    RoadOutcome pressOutflow(const QString &currency, Money quantity)
    {
        const int desk = sessionDesk();
        const QDate day = params.Login().WorkDate();
        // Dated the session's work date rather than a passed-in day, and never required to be
        // refused.
        const QString what =
            QStringLiteral("outflow of %1 %2 from desk %3").arg(quantity.toString(2), currency).arg(desk);
        int id = 0;
        qint64 link = 0;
        const RoadOutcome met = road(
            what, Held::WithSettlement, false,
            [&](DrawerLedger &l) { id = l.book({{desk, day, currency, DeskColumn::Kw, quantity}}); },
            [&] {
                TWyplataDewiz input;
                input.date = day;
                input.currency = currency;
                input.amount = quantity;
                input.description = QStringLiteral("Odprowadzenie do banku");
                const bank::SupplySaved saved = supplies.SaveOutflow(input);
                EXPECT_NE(saved.outcome, bank::SupplySaved::Outcome::LockConflict) << qPrintable(what);
                link = saved.linkId;
                return RoadOutcome{saved.outcome == bank::SupplySaved::Outcome::Saved,
                                   saved.failure ? saved.failure->message : QString()};
            },
            "outflow");
        if (met.saved)
            outflowBookings[link] = id;
        return met;
    }

    // F6 "Transfer" from the session's desk, "Dostępne:" as the window shows it.
    RoadOutcome pressTransfer(int to, const QString &currency, Money amount, Money available)
    {
        // The source is always the session's desk. available is passed through as the window's
        // figure and is not derived from the ledger.
        const int from = sessionDesk();
        const QDate day = params.Login().WorkDate();
        const QString what =
            QStringLiteral("transfer of %1 %2 from desk %3 to %4").arg(amount.toString(2), currency).arg(from).arg(to);
        // Held::Always: the transfer is measured against the drawer whether settlement is on or
        // off.
        return road(
            what, Held::Always, false,
            [&](DrawerLedger &l) {
                // TRW on the source and TRP on the destination, with the same day, currency and
                // amount.
                l.book({{from, day, currency, DeskColumn::Trw, amount}, {to, day, currency, DeskColumn::Trp, amount}});
            },
            [&] {
                cash::TransferInput input;
                input.date = day;
                input.sourceDesk = from;
                input.destinationDesk = to;
                input.currency = currency;
                input.available = available;
                input.amount = amount;
                cash::TransferStore store(service);
                // A refusal by Check gives the fixed reason "its checks", not the failure's own
                // text.
                if (const auto failure = store.Check(input))
                    return RoadOutcome{false, QStringLiteral("its checks")};
                const cash::TransferStored stored = store.Store(input);
                EXPECT_NE(stored, cash::TransferStored::LockConflict) << qPrintable(what);
                // Only TooLarge carries a reason, which is rendered for this input.
                return RoadOutcome{stored == cash::TransferStored::Stored,
                                   stored == cash::TransferStored::TooLarge ? store.TooLargeStoredText(input) : QString()};
            },
            "transfer");
    }

    // ---- the bank ------------------------------------------------------------------

    // A deposit onto the USD account paid with the desk's cash, dated `day`.
    RoadOutcome pressBankDeposit(Money quantity, double price, const QDate &day)
    {
        const int desk = sessionDesk();
        const bool settled = settlementOn();
        // Rounded from a double product. For example, 100 × 4.1 is not exact in binary, and
        // rounding makes it the 410.00 zł that leaves the drawer as KW.
        const Money value = core::RoundAmount(quantity.toDouble() * price);
        const QString what = QStringLiteral("bank deposit of %1 USD paid %2 zł from desk %3 dated %4")
                                 .arg(quantity.toString(2), value.toString(2))
                                 .arg(desk)
                                 .arg(day.toString(Qt::ISODate));
        int id = 0;
        // Declared outside road so that its operationId can be read after the press.
        TOperacjaBankowa deposit;
        const RoadOutcome met = road(
            what, Held::WithSettlement, mustRefuseDocumentOn(desk, day),
            [&](DrawerLedger &l) {
                id = l.book({{desk, day, kPln, DeskColumn::Kw, value}});
                if (!settled)
                    l.markUnsettled({desk, day, kPln});
            },
            [&] {
                deposit.accountId = usdAccount;
                deposit.kind = bank::kDeposit;
                deposit.amount = quantity;
                deposit.price = price;
                deposit.date = day;
                deposit.description = QStringLiteral("Wpłata na konto");
                deposit.paymentSource = 1;
                const bank::OperationResult result = bank::BankOperationStore(service, params).Save(deposit);
                return RoadOutcome{result.saved, result.message};
            },
            "bank deposit");
        if (met.saved)
            bankBookings[deposit.operationId] = id;
        return met;
    }

    // An exchange of EUR from the account into złoty paid into the desk, dated `day`.
    RoadOutcome pressBankExchange(Money quantity, double rate, const QDate &day)
    {
        const int desk = sessionDesk();
        const bool settled = settlementOn();
        // The złoty value has two decimals. For example, 100 EUR at 4.3 gives 430.00, which the
        // drawer takes in as KP.
        const Money value = Money::multiply(quantity, rate, 2);
        const QString what = QStringLiteral("bank exchange of %1 EUR into %2 zł paid into desk %3 dated %4")
                                 .arg(quantity.toString(2), value.toString(2))
                                 .arg(desk)
                                 .arg(day.toString(Qt::ISODate));
        int id = 0;
        TOperacjaBankowa exchange;
        const RoadOutcome met = road(
            what, Held::WithSettlement, mustRefuseDocumentOn(desk, day),
            [&](DrawerLedger &l) {
                // Only the złoty entering the drawer is booked. The EUR side belongs to the
                // account, not to a desk.
                id = l.book({{desk, day, kPln, DeskColumn::Kp, value}});
                if (!settled)
                    l.markUnsettled({desk, day, kPln});
            },
            [&] {
                exchange.accountId = eurAccount;
                exchange.kind = bank::kExchange;
                exchange.amount = quantity;
                exchange.date = day;
                exchange.description = QStringLiteral("Wymiana");
                exchange.exchangeRate = rate;
                // The same value is given as exchange value and as cash amount, matching the
                // single KP booked in the ledger.
                exchange.exchangeValue = QVariant::fromValue(value);
                exchange.cashAmount = QVariant::fromValue(value);
                exchange.localAccountId = -1;
                const bank::OperationResult result = bank::BankOperationStore(service, params).Save(exchange);
                return RoadOutcome{result.saved, result.message};
            },
            "bank exchange");
        if (met.saved)
            bankBookings[exchange.operationId] = id;
        return met;
    }

    // The bank operation deleted in the operations list: its cash document goes with it.
    RoadOutcome pressBankDelete(qint64 operation)
    {
        // at throws if the operation was never saved through pressBankDeposit or
        // pressBankExchange, which stops the test.
        const int id = bankBookings.at(operation);
        const RoadOutcome met = road(
            QStringLiteral("bank operation %1 deleted").arg(operation), Held::WithSettlement, false,
            [&](DrawerLedger &l) { l.remove(id); },
            [&] {
                const bank::OperationResult result = bank::BankOperationStore(service, params).Delete(operation);
                return RoadOutcome{result.saved, result.message};
            },
            "bank operation deletion");
        // The operation leaves bankBookings only after a save, so a refused deletion can be
        // pressed again.
        if (met.saved)
            bankBookings.erase(operation);
        return met;
    }

    // ---- fixes ---------------------------------------------------------------------

    RoadOutcome pressRetailCancel(qint64 link)
    {
        // at throws for a link that no saved sale or purchase produced.
        const int id = retailBookings.at(link);
        const RoadOutcome met = road(
            QStringLiteral("retail %1 cancelled in the history").arg(link), Held::WithSettlement, false,
            [&](DrawerLedger &l) { l.cancel(id); },
            [&] {
                trading::TdmTransView view(service, params);
                view.SetLinkId(link);
                // conflict starts true, so a Cancel that leaves it untouched reads as refused
                // because another workstation holds the data.
                bool conflict = true;
                view.Cancel(conflict);
                if (conflict)
                    return RoadOutcome{false, QStringLiteral("inne stanowisko")};
                // A refusal text from the view outranks success.
                return view.Refusal() ? RoadOutcome{false, *view.Refusal()} : RoadOutcome{true, {}};
            },
            "retail cancel");
        // The link moves from the live list to the cancelled list, and pressRetailDelete takes it
        // off the cancelled list again.
        if (met.saved) {
            std::erase(retailLinks, link);
            cancelledRetailLinks.push_back(link);
        }
        return met;
    }
    RoadOutcome pressRetailDelete(qint64 link)
    {
        const int id = retailBookings.at(link);
        // Held::Never: a deletion is not measured against the drawer.
        const RoadOutcome met = road(
            QStringLiteral("retail %1 deleted in the history").arg(link), Held::Never, false,
            [&](DrawerLedger &l) { l.remove(id); },
            [&] {
                trading::TdmTransView view(service, params);
                view.SetLinkId(link);
                bool conflict = true;
                view.Delete(conflict);
                // Only a conflict refuses, and the reason is then the other-workstation text.
                return RoadOutcome{!conflict, conflict ? QStringLiteral("inne stanowisko") : QString()};
            },
            "retail delete");
        // Only the cancelled list changes. retailBookings keeps the link.
        if (met.saved)
            std::erase(cancelledRetailLinks, link);
        return met;
    }
    RoadOutcome pressSupplyCancel(qint64 link)
    {
        // The link is looked up among supplies first, then among outflows. at throws if it is in
        // neither.
        const bool supply = supplyBookings.count(link) > 0;
        const int id = supply ? supplyBookings.at(link).first : outflowBookings.at(link);
        const RoadOutcome met = road(
            QStringLiteral("%1 %2 cancelled in the history").arg(QLatin1String(supply ? "supply" : "outflow")).arg(link),
            Held::WithSettlement, false, [&](DrawerLedger &l) { l.cancel(id); },
            [&] {
                // One history call cancels either kind, and its done flag and message become the
                // verdict.
                const bank::HistoryOutcome done = history.Cancel(link);
                return RoadOutcome{done.done, done.message};
            },
            "supply history cancel");
        // cancelledBankLinks collects cancelled supplies and outflows alike.
        if (met.saved)
            cancelledBankLinks.push_back(link);
        return met;
    }
    RoadOutcome pressSupplyDelete(qint64 link)
    {
        const bool supply = supplyBookings.count(link) > 0;
        const int id = supply ? supplyBookings.at(link).first : outflowBookings.at(link);
        const RoadOutcome met = road(
            QStringLiteral("supply or outflow %1 deleted in the history").arg(link), Held::Never, false,
            [&](DrawerLedger &l) { l.remove(id); },
            [&] {
                const bank::HistoryOutcome done = history.Delete(link);
                return RoadOutcome{done.done, done.message};
            },
            "supply history delete");
        // The link is dropped from every list and map that could hold it, whichever kind it was.
        if (met.saved) {
            std::erase(cancelledBankLinks, link);
            supplyBookings.erase(link);
            outflowBookings.erase(link);
        }
        return met;
    }
    // "Korekta ceny" of a supply paid from the desk: the KW that paid for it follows.
    RoadOutcome pressSupplyPrice(qint64 link, double rate)
    {
        // The quantity recorded when the supply was saved gives the corrected złoty value.
        const auto [id, quantity] = supplyBookings.at(link);
        return road(
            QStringLiteral("supply %1 price corrected to %2").arg(link).arg(rate), Held::WithSettlement, false,
            [&, id = id, quantity = quantity](DrawerLedger &l) {
                // Only the local-currency entry is re-valued. For example, 100 USD corrected to a
                // rate of 4.2 becomes a KW of SupplyValue(100, 4.2), while the USD KP stays at
                // 100.
                std::vector<DeskEntry> entries = l.entries(id);
                for (DeskEntry &e : entries)
                    if (e.currency == l.local())
                        e.amount = bank::SupplyValue(quantity, rate);
                l.correct(id, entries);
            },
            [&] {
                // The history corrects by the id tridOf gives for the link, not by the link
                // itself.
                const bank::HistoryOutcome done = history.CorrectPrice(tridOf(link), rate);
                return RoadOutcome{done.done, done.message};
            },
            "supply history price");
    }
    // "Wycofaj operację" of a KP or KW.
    RoadOutcome pressWithdraw(qint64 document)
    {
        const int id = documentBookings.at(document);
        const RoadOutcome met = road(
            QStringLiteral("cash document %1 withdrawn (\"Wycofaj operację\")").arg(document), Held::WithSettlement,
            false, [&](DrawerLedger &l) { l.remove(id); },
            [&] {
                cash::CashDocumentWithdrawal withdrawal(service, params);
                const cash::CashDocumentWithdrawn withdrawn = withdrawal.Withdraw(document);
                // A successful withdrawal gives no reason, and a shortage of desk cash gives the
                // entry's own text.
                if (withdrawn == cash::CashDocumentWithdrawn::Withdrawn)
                    return RoadOutcome{true, {}};
                if (withdrawn == cash::CashDocumentWithdrawn::NotEnoughDeskCash)
                    return RoadOutcome{false, withdrawal.NotEnoughDeskCashText()};
                // A lock conflict is accepted only while a change meets a held opening in
                // newDayMeeting. The reason is then the other-workstation text, and other outcomes
                // give none.
                EXPECT_TRUE(meetingAnOpening || withdrawn != cash::CashDocumentWithdrawn::LockConflict);
                return RoadOutcome{false, withdrawn == cash::CashDocumentWithdrawn::LockConflict
                                              ? QStringLiteral("inne stanowisko")
                                              : QString()};
            },
            "cash document withdrawal");
        // The document leaves documentBookings only when withdrawn, so it stays available to later
        // roads after a refusal.
        if (met.saved)
            documentBookings.erase(document);
        return met;
    }
    RoadOutcome pressDocumentCorrection(qint64 document, Money amount)
    {
        const int id = documentBookings.at(document);
        // The press always reports saved, so the ledger always takes the corrected amount. What
        // UpdateDocument stored is judged only by the later comparisons.
        return road(
            QStringLiteral("cash document %1 corrected to %2 zł").arg(document).arg(amount.toString(2)), Held::Never,
            false,
            [&](DrawerLedger &l) {
                std::vector<DeskEntry> entries = l.entries(id);
                // Only the first entry changes, because a KP or KW booking holds a single PLN
                // entry.
                entries.front().amount = amount;
                l.correct(id, entries);
            },
            [&] {
                kasa.UpdateDocument(QStringLiteral("Dokument poprawiony"), amount, document);
                return RoadOutcome{true, {}};
            },
            "cash document correction");
    }
    RoadOutcome pressDocumentSwitchOff(qint64 document)
    {
        // at throws for a document not saved through pressCashDocument, or one already withdrawn
        // or switched off.
        const int id = documentBookings.at(document);
        const RoadOutcome met = road(
            QStringLiteral("cash document %1 switched off").arg(document), Held::Never, false,
            [&](DrawerLedger &l) { l.cancel(id); },
            [&] {
                kasa.SetStatus(0, document);
                return RoadOutcome{true, {}};
            },
            "cash document switch-off");
        // After a switch-off the document is dropped from documentBookings, so it can no longer be
        // withdrawn or corrected here.
        if (met.saved)
            documentBookings.erase(document);
        return met;
    }

    // ---- "Rozliczenia kasjera" --------------------------------------------------------

    // The recomputations rebuild the rows there are: a row cashier settlement
    // did not keep is taken in again only where it is stored.
    std::set<DeskKey> storedKeys()
    {
        // Reads STANY_KASY through storedRows and keeps only the keys.
        std::set<DeskKey> keys;
        for (const auto &[key, row] : storedRows())
            keys.insert(key);
        return keys;
    }

    RoadOutcome pressCount(const DeskKey &key, std::optional<Money> counted)
    {
        // An empty counted stands for an emptied count, and the description then reads
        // "(emptied)".
        const auto &[desk, day, currency] = key;
        return road(
            describe(key) + QStringLiteral(" counted ") + (counted ? counted->toString(2) : QStringLiteral("(emptied)")),
            Held::Never, false, [&](DrawerLedger &l) { l.count(key, counted); },
            [&] {
                cash::DeskRowEdit edit;
                // Marks the count as edited, so the edit carries it even when counted is empty.
                edit.countEdited = true;
                edit.counted = counted;
                const auto refused =
                    cash::DeskSettlementData(service, params.Login().WorkDate()).SaveRow(desk, day, currency, edit);
                // SaveRow returns an optional refusal text: empty means saved.
                return RoadOutcome{!refused, refused.value_or(QString())};
            },
            "settlement row");
    }
    RoadOutcome pressTypedOpening(const DeskKey &key, Money opening)
    {
        const auto &[desk, day, currency] = key;
        return road(
            describe(key) + QStringLiteral(" opening typed ") + opening.toString(2), Held::Never, false,
            [&](DrawerLedger &l) { l.typeOpening(key, opening); },
            [&] {
                cash::DeskRowEdit edit;
                // Rows read back with BO_WPISANY = 1 count as typed, and openingsWithinTheDrawers
                // leaves them out of its sums.
                edit.opening = opening;
                const auto refused =
                    cash::DeskSettlementData(service, params.Login().WorkDate()).SaveRow(desk, day, currency, edit);
                return RoadOutcome{!refused, refused.value_or(QString())};
            },
            "settlement row");
    }
    RoadOutcome pressStanPoczatkowy(int desk, const QDate &day)
    {
        return road(
            QStringLiteral("F4 \"Stan początkowy\" of desk %1 on %2").arg(desk).arg(day.toString(Qt::ISODate)),
            Held::Never, false, [&](DrawerLedger &l) { l.stanPoczatkowy(desk, day); },
            [&] {
                // The DeskRoadsTest helper takes the day before the desk, the reverse of this
                // method's order.
                stanPoczatkowy(day, desk);
                return RoadOutcome{true, {}};
            },
            "F4 Stan początkowy");
    }
    RoadOutcome pressPrzelicz(int desk, const QDate &day)
    {
        return road(
            QStringLiteral("\"Przelicz\" of desk %1 on %2").arg(desk).arg(day.toString(Qt::ISODate)), Held::Never, false,
            [&, stored = storedKeys()](DrawerLedger &l) {
                for (const DeskKey &key : stored)
                    if (std::get<0>(key) == desk && std::get<1>(key) == day)
                        l.settleRow(key);
            },
            [&] {
                przelicz(desk, day);
                return RoadOutcome{true, {}};
            },
            "Przelicz");
    }
    RoadOutcome pressAktualizacja(int desk, const QString &currency, const QDate &day)
    {
        return road(
            QStringLiteral("\"Aktualizacja\" of desk %1 on %2 in PLN and %3")
                .arg(desk)
                .arg(day.toString(Qt::ISODate), currency),
            Held::Never, false,
            [&, stored = storedKeys()](DrawerLedger &l) {
                // Only PLN and the named currency of that desk and day are settled, and only where
                // a stored row exists. For example, with no stored EUR row for desk 2, an EUR
                // Aktualizacja settles only its PLN row.
                for (const QString &c : {l.local(), currency})
                    if (stored.count({desk, day, c}))
                        l.settleRow({desk, day, c});
            },
            [&] {
                const auto tools = cash::CreateCashierReconsilationTools(service);
                // The złoty row is recomputed first, then the named currency, both for the same
                // desk and day.
                tools->RecalculatePln(desk, day);
                tools->RecalculateCurrency(desk, currency, day);
                return RoadOutcome{true, {}};
            },
            "Aktualizacja");
    }
    RoadOutcome pressOfficeRecomputation(const QDate &from)
    {
        return road(
            QStringLiteral("\"Aktualizacja danych od dnia\" %1").arg(from.toString(Qt::ISODate)), Held::Never, false,
            [&, stored = storedKeys()](DrawerLedger &l) {
                // Every stored row of any desk dated on or after from is settled.
                for (const DeskKey &key : stored)
                    if (std::get<1>(key) >= from)
                        l.settleRow(key);
            },
            [&] {
                officeRecomputation(from);
                return RoadOutcome{true, {}};
            },
            "Aktualizacja danych od dnia");
    }

    // ---- the workstations --------------------------------------------------------------

    // "Numer kasy" saved on the workstation while its session works on its
    // working day, or (`closedDay`) while it stays on a day another desk has
    // closed by opening the next one, which is refused as any save there.
    RoadOutcome pressRenumber(const QString &station, int number, bool closedDay = false)
    {
        // Switches the session to the station first, so the login's desk and settlement are that
        // station's.
        atStation(station);
        const int old = ledger.numberOf(station);
        const QDate day = params.Login().WorkDate();
        const QString other = ledger.workstationWith(number);
        const bool deskDay = ledger.isDeskDay(old, day);
        // Refusal is required on a closed day, when another workstation has the number, or when
        // the old desk has a desk day with operations or the new number already has rows on it.
        // For example, KASA-2 asking for 1 while KASA-1 holds it must be refused.
        const bool mustRefuse = closedDay || (!other.isEmpty() && other != station)
                                || (deskDay && ledger.hasOperations(old, day)) || (deskDay && ledger.hasRowsOn(number, day));
        const QString what = QStringLiteral("\"Numer kasy\" %1 for %2 (desk %3) on %4%5")
                                 .arg(number)
                                 .arg(station)
                                 .arg(old)
                                 .arg(day.toString(Qt::ISODate),
                                      closedDay ? QStringLiteral(", a day closed by the next one") : QString());
        // The message count before the press. A message added by the press is taken as the refusal
        // text.
        const int messagesBefore = scripted.count();
        const RoadOutcome met = road(
            what, Held::Never, mustRefuse, [&](DrawerLedger &l) { l.renumber(station, number, day); },
            [&] {
                const bool done = renumber(number, qPrintable(station));
                return RoadOutcome{done, scripted.count() > messagesBefore ? scripted.last().text : QString()};
            },
            "renumbering");
        // The converse of road's check: a renumbering the account allows must be saved.
        if (!met.saved && !mustRefuse)
            ADD_FAILURE() << qPrintable(what) << ": refused (" << qPrintable(met.reason) << ")";
        if (!met.saved && closedDay) {
            // The first day after the closed one in the sorted days. It is dereferenced without an
            // end check, so the closed day must have a later day in days.
            const QDate next = *std::upper_bound(days.begin(), days.end(), day);
            // The refusal must be word for word the closed-day text for the pair (day, next).
            EXPECT_EQ(met.reason.toStdString(), core::ClosedWorkDayRefusal({day, next}).toStdString())
                << qPrintable(what) << ": not refused as a save on the closed day";
        }
        // The login's desk follows the ledger: the new number after a save, the old one after a
        // refusal.
        params.Login().SetDeskNo(ledger.numberOf(station));
        return met;
    }

    // ---- the days ------------------------------------------------------------------------

    // The start of work of a new day at KASA-1: the desk days of every
    // workstation carried (setting 70), opened without it, or not opened at
    // all (cashier settlement was off at the start).
    void newDay(const QDate &next, DeskDays deskDays)
    {
        // The new day is always created from KASA-1, whichever station pressed last.
        atStation(kStation1);
        NoDialogs dialogs;
        core::TStartup startup(service, params, dialogs);
        startup.CreateDay(next);
        // Appended after CreateDay, so workingDay becomes the new date before the desk days are
        // opened.
        days.push_back(next);
        if (deskDays != DeskDays::None)
            openDeskDays(startup, deskDays == DeskDays::Carried);
    }
    void openDeskDays(core::TStartup &startup, bool carried)
    {
        // Settlement is switched on before the desk days are opened, and setting 70 follows the
        // carried flag.
        settlement(true);
        params.Param(core::param::kCarryUnsettledCashierCash).SetAsBoolean(carried);
        startup.OpenDeskDays();
        for (const QString &station : ledger.workstations()) {
            const int desk = ledger.numberOf(station);
            // The ledger marks a desk day carried only when setting 70 is on and it has a source
            // desk day to carry from. For example, a desk with no earlier desk day opens uncarried
            // even with setting 70 on.
            ledger.openDeskDay(desk, workingDay(), carried && ledger.source(desk, workingDay()).has_value());
        }
        // rows is called for its effect, as in road, once the new desk days are in the ledger.
        ledger.rows(currencies);
    }

    // A new day opened by KASA-1 while `change`, pressed at `station` still
    // working on the day before, meets the opening: the opening's transaction
    // is held while the change is pressed, and ends when the change waits for
    // it (or after it). Carried desk days.
    RoadOutcome newDayMeeting(const QDate &next, Opening moment, const QString &station,
                              const std::function<RoadOutcome()> &change)
    {
        // The changing station's day and desk are read before anything moves.
        const QDate day = workingDay();
        const int changing = ledger.numberOf(station);
        SCOPED_TRACE(::testing::Message()
                     << "new day " << next.toString(Qt::ISODate).toStdString() << " opened while a change of "
                     << station.toStdString() << " was pressed on " << day.toString(Qt::ISODate).toStdString()
                     << (moment == Opening::ClosingTheDay ? ", the day being closed" : ", its desk day being opened"));
        // A second attachment, so the opening runs in its own transaction and holds its locks
        // while the change runs on the fixture's connection.
        core::AttachedDatabase opener(database.attach());
        std::optional<db::Transaction> held;
        NoDialogs dialogs;
        core::TStartup startup(service, params, dialogs);
        if (moment == Opening::ClosingTheDay) {
            // As TStartup::CreateDay: the day closed, every desk held, the new day stored.
            held.emplace(opener.NewTransaction(false));
            core::TDniDb dni(opener);
            core::TransactionBinding binding(*held, {&dni});
            // Both the close of the old day and the insert of the new one, with KASA-1's desk,
            // stay uncommitted in the held transaction.
            dni.CloseDay(day, 3, QDateTime::currentDateTime());
            dni.InsertDay(next, ledger.numberOf(kStation1), 3, QDateTime::currentDateTime());
        } else {
            // In this case CreateDay creates the day and commits it first, and only the changing
            // desk's desk day is opened in the held transaction.
            atStation(kStation1);
            startup.CreateDay(next);
            // As TStartup::OpenDeskDay for the changing desk, with setting 70.
            held.emplace(opener.NewTransaction(false));
            db::Statement open = opener.NewQuery(
                *held, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:DZIEN, :NRKASY, null, 1, 0)"));
            open.set(QStringLiteral("DZIEN"), next);
            open.set(QStringLiteral("NRKASY"), changing);
            open.execute(*held);
        }
        // Commits the held transaction. The wait handler from SetUp calls it if the change waits.
        // Otherwise the change finishes first and it runs right after.
        heldOpening = [&] { held->commit(); };
        // The login goes back to the old day, because the change is pressed at a station still
        // working on it.
        params.Login().SetWorkDate(day);
        atStation(station);
        // Lets pressWithdraw accept a lock conflict for the duration of the change.
        meetingAnOpening = true;
        const RoadOutcome met = change();
        meetingAnOpening = false;
        if (heldOpening)
            std::exchange(heldOpening, {})();
        // The new day is then finished as newDay would finish it, with carried desk days opened
        // from KASA-1.
        days.push_back(next);
        params.Login().SetWorkDate(next);
        params.Login().SetDayState(1);
        atStation(kStation1);
        openDeskDays(startup, true);
        // The office's openings of the new day carry the change too.
        EXPECT_TRUE(officeAsRecomputed(next));
        // A refusal because the drawer lacked the money is an ordinary refusal and needs no
        // closed-day reason.
        if (!met.saved && !lastHolding.breaks.isEmpty())
            return met;
        // The program tries a save again for a moment and then gives up, telling
        // the cashier another desk holds the data; here the opening is held
        // through all of it, so that is what a change meeting the closing of the
        // day may meet. Nothing of it may be stored, as with any refusal.
        const bool heldThroughTheTries =
            moment == Opening::ClosingTheDay && met.reason.contains(QStringLiteral("inne stanowisko"));
        // Any other refusal must have no reason, carry the closed-day text, or be a closing held
        // through all the retries.
        if (!met.saved && !met.reason.isEmpty() && met.reason != core::ClosedWorkDayRefusal({day, next})
            && !heldThroughTheTries)
            ADD_FAILURE() << "a change at the moment the next day opened was refused, but not as on the closed day: "
                          << qPrintable(met.reason);
        return met;
    }

    // A day of the number before this workstation had it, or one the office
    // did not work, is no day for this workstation's document.
    bool mustRefuseDocumentOn(int desk, const QDate &day)
    {
        // For example, after KASA-2 takes number 1, a desk-1 document dated on a day the ledger
        // gives to KASA-1 must be refused at KASA-2.
        return !isWorkDay(day) || ledger.holder(desk, day) != session;
    }

    // ---- the books against the account --------------------------------------------------

    struct StoredRow {
        // Null columns become Money(), the same value a row missing from either side gets in
        // deskRowsAsDrawersHold.
        Money bo, zak, spr, kp, kw, trp, trw, bz;
        // STAN_FAKT stays empty when null, so an uncounted row differs from one counted at zero.
        std::optional<Money> counted;
        bool typed = false;
    };
    std::map<DeskKey, StoredRow> storedRows()
    {
        std::map<DeskKey, StoredRow> rows;
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement query = attachment.prepare(
            tx, QStringLiteral("select NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT, BZ, BO_WPISANY "
                               "from STANY_KASY"));
        db::ResultSet result = query.open(tx);
        while (result.next()) {
            const auto m = [&](int i) { return result.value(i).isNull() ? Money() : result.value(i).value<Money>(); };
            // Positions follow the select: 3 to 9 are BO to TRW, 11 is BZ and 12 is BO_WPISANY. 10
            // (STAN_FAKT) is handled on its own.
            StoredRow row{m(3), m(4), m(5), m(6), m(7), m(8), m(9), m(11), std::nullopt, result.value(12).toInt() == 1};
            if (!result.value(10).isNull())
                row.counted = m(10);
            // WALUTA is trimmed so that the key matches the ledger's currency codes.
            rows[{result.value(0).toInt(), result.value(1).toDate(), result.value(2).toString().trimmed()}] = row;
        }
        tx.commit();
        return rows;
    }
    // Both sides use one layout, so equal text means equal figures, with an empty count printed as
    // "null".
    static QString figures(Money bo, Money zak, Money spr, Money kp, Money kw, Money trp, Money trw,
                           const std::optional<Money> &counted, Money bz)
    {
        return QStringLiteral("BO %1 ZAK %2 SPR %3 KP %4 KW %5 TRP %6 TRW %7 STAN_FAKT %8 BZ %9")
            .arg(bo.toString(2), zak.toString(2), spr.toString(2), kp.toString(2), kw.toString(2), trp.toString(2),
                 trw.toString(2), counted ? counted->toString(2) : QStringLiteral("null"), bz.toString(2));
    }

    // Every stored desk row against what the account says it holds; a row
    // missing on either side holds nothing. The message names each row that
    // differs.
    ::testing::AssertionResult deskRowsAsDrawersHold()
    {
        const DrawerRows expected = ledger.rows(currencies);
        const std::map<DeskKey, StoredRow> stored = storedRows();
        // The union of the keys of both sides, so a row present on only one side is still
        // compared.
        std::set<DeskKey> keys;
        for (const auto &[key, row] : expected)
            keys.insert(key);
        for (const auto &[key, row] : stored)
            keys.insert(key);
        QStringList differences;
        for (const DeskKey &key : keys) {
            // Rows of roads pressed with settlement off are not compared, because the ledger
            // booked them only as unsettled.
            if (ledger.isUnsettled(key))
                continue;
            DrawerRow e;
            // A key the ledger lacks becomes an empty row that still knows whether it is in the
            // local currency. That flag is set before the lookup and replaced when the row is
            // found.
            e.local = std::get<2>(key) == ledger.local();
            if (const auto it = expected.find(key); it != expected.end())
                e = it->second;
            StoredRow s;
            if (const auto it = stored.find(key); it != stored.end())
                s = it->second;
            // The ledger's computed closing is compared with the stored BZ.
            const QString want = figures(e.bo, e.zak, e.spr, e.kp, e.kw, e.trp, e.trw, e.counted, e.closing());
            const QString is = figures(s.bo, s.zak, s.spr, s.kp, s.kw, s.trp, s.trw, s.counted, s.bz);
            if (want != is)
                differences << describe(key) + QStringLiteral(": stored ") + is + QStringLiteral(", the drawer's account ")
                                   + want;
        }
        if (differences.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
    }

    // The office's funds (SRODKI) and stock (STANY) of a day against the same
    // rows once the engine has recomputed every day (rolled back).
    ::testing::AssertionResult officeAsRecomputed(const QDate &day)
    {
        const auto read = [&](db::Transaction &tx) {
            std::map<QString, QString> rows;
            // SRODKI holds only złoty, so its rows are labelled PLN with a 0 as second figure.
            // Both tables are keyed by the ISO day, a space and the currency.
            for (const char *sql : {"select DATA, 'PLN', BZ, 0 from SRODKI where DATA = :D",
                                    "select DATA, WALUTA, BZ_CALC, BZW_CALC from STANY where DATA = :D"}) {
                db::Statement query = attachment.prepare(tx, QString::fromLatin1(sql));
                query.set("D", day);
                db::ResultSet result = query.open(tx);
                while (result.next())
                    rows[result.value(0).toDate().toString(Qt::ISODate) + QLatin1Char(' ')
                         + result.value(1).toString().trimmed()] =
                        result.value(2).value<Money>().toString(2) + QLatin1Char(' ')
                        + result.value(3).value<Money>().toString(2);
            }
            return rows;
        };
        // One writable transaction: read, recompute every day from 2000 to 2100, read again, then
        // roll back, so the check leaves nothing behind.
        db::Transaction transaction = attachment.startTransaction();
        const std::map<QString, QString> stored = read(transaction);
        db::ProcedureCall recompute = attachment.procedure(QStringLiteral("N_AKTUALIZUJ_OKRES"));
        recompute.set("DATA1", QDate(2000, 1, 1)).set("DATA2", QDate(2100, 1, 1)).set("LOKALNA", kPln);
        recompute.execute(transaction);
        const std::map<QString, QString> recomputed = read(transaction);
        transaction.rollback();
        QStringList differences;
        // Only rows the recomputation produces are compared. A stored row it does not produce is
        // not reported.
        for (const auto &[key, figures] : recomputed)
            if (stored.count(key) == 0 || stored.at(key) != figures)
                differences << key + QStringLiteral(": stored ")
                                   + (stored.count(key) ? stored.at(key) : QStringLiteral("nothing"))
                                   + QStringLiteral(", recomputed ") + figures;
        if (differences.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
    }

    // The desks' openings of each day, typed ones aside, add up to no more
    // than the drawers hold going into it.
    ::testing::AssertionResult openingsWithinTheDrawers()
    {
        const DrawerRows expected = ledger.rows(currencies);
        std::map<std::pair<QDate, QString>, Money> openings;
        // Sums BO per day and currency across desks, over every stored row that is neither typed
        // nor unsettled.
        for (const auto &[key, row] : storedRows())
            if (!row.typed && !ledger.isUnsettled(key))
                openings[{std::get<1>(key), std::get<2>(key)}] += row.bo;
        QStringList excess;
        for (const auto &[dayCurrency, sum] : openings) {
            const auto &[day, currency] = dayCurrency;
            // For example, if desks 1 and 2 both open PLN at 3000 and the drawers held 5000 going
            // into that day, the sum 6000 exceeds it and the day is reported.
            const Money held = DrawerLedger::heldGoingInto(ledger, expected, day, currency);
            if (sum > held)
                excess << QStringLiteral("%1 %2: the desks open with %3, the drawers hold %4")
                              .arg(day.toString(Qt::ISODate), currency, sum.toString(2), held.toString(2));
        }
        if (excess.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << excess.join(QLatin1Char('\n')).toStdString();
    }

    // All three comparisons; false when any of them failed.
    bool booksAsTheDrawers()
    {
        // deskRowsAsRecomputed comes from DeskRoadsTest, and it gets the same unsettled skip.
        const auto skip = [this](const DeskKey &key) { return ledger.isUnsettled(key); };
        const ::testing::AssertionResult asHeld = deskRowsAsDrawersHold();
        const ::testing::AssertionResult asRecomputed = deskRowsAsRecomputed(skip);
        const ::testing::AssertionResult within = openingsWithinTheDrawers();
        // All three are reported separately before being combined, so one failure does not hide
        // the others.
        EXPECT_TRUE(asHeld);
        EXPECT_TRUE(asRecomputed);
        EXPECT_TRUE(within);
        return asHeld && asRecomputed && within;
    }

    // Inline static, so SetUp and the press methods above can use it although it is declared here.
    inline static const QString kPln = QStringLiteral("PLN");

    DrawerLedger ledger;
    // The currencies every ledger rows() call is computed over. A currency outside this list never
    // reaches the comparisons.
    std::vector<QString> currencies = {QStringLiteral("PLN"), QStringLiteral("USD"), QStringLiteral("EUR")};
    std::vector<QDate> days;
    QString session;
    // Verdict labels built in road, each with the number of roads that met it.
    std::map<QString, int> outcomes;
    // Counts calls to the deadlock wait handler set in SetUp.
    int waits = 0;
    Holding lastHolding;
    // A change is being pressed while the next day's opening is held.
    bool meetingAnOpening = false;
    // The last road pressed and what it met, for the step's trace.
    QString lastRoad;
    // Set only during newDayMeeting. While it is empty, the wait handler only counts.
    std::function<void()> heldOpening;
    std::function<void()> previousWait;
    int usdAccount = 0;
    int eurAccount = 0;
    // What the program stored, by its ids: the account's booking.
    std::map<qint64, int> retailBookings;
    std::map<qint64, int> documentBookings;
    // The pair is the ledger booking id and the quantity supplied.
    std::map<qint64, std::pair<int, Money>> supplyBookings; // with the quantity
    std::map<qint64, int> outflowBookings;
    std::map<qint64, int> bankBookings;
    // Live retail links in the order they were saved. A cancel moves a link to
    // cancelledRetailLinks.
    std::vector<qint64> retailLinks;
    std::vector<qint64> cancelledRetailLinks;
    // Supplies and outflows cancelled in the history. pressSupplyDelete removes a link again.
    std::vector<qint64> cancelledBankLinks;
};

} // namespace wx::test
