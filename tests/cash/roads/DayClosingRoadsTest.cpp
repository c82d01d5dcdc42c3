// Every road that changes what is booked on a working day (a cancel, a
// withdrawal, a correction, a removal, a settlement's edit, the cashier's
// count or typed opening, a bank operation's delete, the settlement window's
// recomputations and its taking of the openings again) meets the opening of
// the next day as a save does. Started while another desk's opening holds
// every desk's row, it waits for the opening and is then refused as on a
// closed day, nothing changed; committed before the opening, it is carried
// into the new day's openings. The office's recomputation of every day is no
// change of a day's bookings: it waits for the opening and then recomputes
// the new day too. The opening of a desk's day in turn waits for a change of
// the desk's earlier day still in flight, and carries it. The figures are the
// test's own account of each drawer and of the office's stock and funds, not
// a reading of the engine's.
#include "cash/roads/DeskRoadsTest.h"

#include "bank/BankTest.h"
#include "core/AnotherDeskOpensDay.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/cash/CashDocumentWithdrawal.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/IWorkDayDialogs.h"
#include "src/core/workdays/TDniDb.h"
#include "src/core/workdays/TStartup.h"
#include "src/trading/history/TransHistoryActions.h"
#include "support/QtPrinters.h"
#include "support/ServerDesks.h"

#include "lib/base/Exceptions.h"
#include "lib/base/MessageTypes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <map>
#include <thread>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay3(2024, 3, 6);
// What a press showed the cashier when it stored.
const QString kStored = QStringLiteral("zapisano");

// A drawer's or the office's figure: a desk (0: the office) and a currency,
// "PLN" of the office being its funds (SRODKI) and "USDW" its stock's value.
using Key = std::pair<int, QString>;
using Figures = std::map<Key, Money>;

// What each drawer and the office hold on the second day as the fixture books
// it: desk 1 brought in 5000 zł and bought 100 USD for 400 zł and 100 EUR for
// 430 zł, desk 2 brought in 1000 zł and bought 50 USD for 200 zł.
Figures baseFigures()
{
    return {{{1, "PLN"}, money("4170")}, {{1, "USD"}, money("100")}, {{1, "EUR"}, money("100")},
            {{2, "PLN"}, money("800")},  {{2, "USD"}, money("50")},  {{0, "PLN"}, money("4970")},
            {{0, "USD"}, money("150")},  {{0, "USDW"}, money("600")}, {{0, "EUR"}, money("100")},
            {{0, "EURW"}, money("430")}};
}

struct Change {
    Key key;
    const char *by;
};

Figures with(Figures figures, const std::vector<Change> &changes)
{
    for (const Change &change : changes)
        figures[change.key] += money(change.by);
    return figures;
}

class DayClosingRoadsTest;

struct DayClosingRoad {
    const char *name;
    // Books on the working day what the road then changes; its id.
    std::function<qint64(DayClosingRoadsTest &)> prepare;
    // The cashier's one press: what the window showed, kStored when it stored.
    std::function<QString(DayClosingRoadsTest &, qint64 prepared)> press;
    // The figures once prepared, and once changed, against the base.
    std::vector<Change> prepared;
    std::vector<Change> changed;
    // Refused on the closed day; otherwise it runs once the opening is done.
    bool refusedOnAClosedDay = true;
};

void PrintTo(const DayClosingRoad &road, std::ostream *os)
{
    *os << road.name;
}

class DayClosingFixture : public DeskRoadsTest {
public:
    using CashDataTest::office;
    using CashDataTest::params;
    using CashDataTest::service;

    void SetUp() override
    {
        DeskRoadsTest::SetUp();
        addWorkstations();
    }

    // Every figure of the key set on the third day's openings.
    Figures openingsOfDay3()
    {
        Figures figures;
        for (const auto &[key, unused] : baseFigures()) {
            const auto &[desk, code] = key;
            QVariant value;
            if (desk == 0 && code == QStringLiteral("PLN"))
                value = queryValue(attachment, QStringLiteral("select BO from SRODKI where DATA = :D"), {{"D", kDay3}});
            else if (desk == 0)
                value = queryValue(attachment,
                                   QStringLiteral("select %1 from STANY where DATA = :D and WALUTA = :W")
                                       .arg(code.size() == 4 ? QStringLiteral("BOW") : QStringLiteral("BO")),
                                   {{"D", kDay3}, {"W", code.left(3)}});
            else
                value = queryValue(attachment,
                                   QStringLiteral("select BO from STANY_KASY where NRKASY = :K and DATA = :D and "
                                                  "WALUTA = :W"),
                                   {{"K", desk}, {"D", kDay3}, {"W", code}});
            figures[key] = value.isNull() ? Money() : value.value<Money>();
        }
        return figures;
    }
    static ::testing::AssertionResult sameFigures(const Figures &expected, const Figures &actual)
    {
        QStringList differences;
        for (const auto &[key, amount] : expected) {
            const Money found = actual.count(key) ? actual.at(key) : Money();
            if (found != amount)
                differences << QStringLiteral("%1 %2: expected %3, found %4")
                                   .arg(key.first == 0 ? QStringLiteral("office") : QStringLiteral("desk %1").arg(key.first),
                                        key.second, amount.toString(2), found.toString(2));
        }
        if (differences.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
    }

    // Every row a road could change up to the second day, as text: the
    // third day's rows are the opening's.
    QString books()
    {
        static const char *const queries[] = {
            "select NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT, BO_WPISANY from STANY_KASY "
            "where DATA < '2024-03-06' order by 1, 2, 3",
            "select DATA, BO, BZ from SRODKI where DATA < '2024-03-06' order by 1",
            "select DATA, WALUTA, BO, BOW, BZ_CALC, BZW_CALC from STANY where DATA < '2024-03-06' order by 1, 2",
            "select ID, DATA, NRKASY, RODZAJ, KWOTA, STATUS from KASA order by 1",
            "select TRID, STATUS, WALUTA, CENA1, ILOSC, WARTOSC from TRANSAKCJE order by 1",
            "select LINKID, STATUS from TRANSAKCJA_KLIENT order by 1",
            "select ID, DATA, ILOSC, WARTOSC from ROZLICZENIA order by 1",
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

    // Every desk's day of the third day opened as the start of work opens it
    // with setting 70: carried from the desk's previous day.
    void openDeskDaysOfDay3()
    {
        for (int desk : {1, 2})
            runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, :K, null, 1, 0)"),
                         {{"D", kDay3}, {"K", desk}});
    }

    // ---- the roads' own steps ------------------------------------------------

    QString told(const bank::HistoryOutcome &outcome) { return outcome.done ? kStored : outcome.message; }
    QString told(const bank::OperationResult &result) { return result.saved ? kStored : result.message; }
    QString told(const bank::SettlementSaved &saved)
    {
        return saved.saved() ? kStored : saved.failure ? saved.failure->message : core::kSaveMetAnotherDesk;
    }
    QString told(const std::optional<QString> &refusal) { return refusal.value_or(kStored); }

    trading::TransHistoryActions historyWindow()
    {
        trading::TransHistoryActions::Services services;
        services.hasRight = [](int) { return true; };
        return trading::TransHistoryActions(service, params, std::move(services));
    }
    // "Anuluj" or "Usuń" in "Historia kupna/sprzedaży", answered "Tak".
    QString inHistoryWindow(qint64 link, bool deleting)
    {
        trading::TransHistoryRow row;
        row.date = kCashDay2;
        row.linkId = link;
        row.status = deleting ? trading::kTransCancelled : trading::kTransActive;
        trading::TransHistoryActions history = historyWindow();
        scripted.answer(kMrYes);
        const bool done = deleting ? history.Delete(row) : history.Cancel(row);
        return done ? kStored : scripted.last().text;
    }
    // "Wycofaj operację [PLN]" of "Stan kasy".
    QString withdrawn(qint64 id)
    {
        cash::CashDocumentWithdrawal withdrawal(service, params);
        switch (withdrawal.Withdraw(id)) {
        case cash::CashDocumentWithdrawn::Withdrawn: return kStored;
        case cash::CashDocumentWithdrawn::WorkDayClosed: return withdrawal.WorkDayClosedText();
        case cash::CashDocumentWithdrawn::NotEnoughDeskCash: return withdrawal.NotEnoughDeskCashText();
        case cash::CashDocumentWithdrawn::LockConflict: break;
        }
        return core::NotDoneAnotherDeskHolds(QStringLiteral("Dokumentu nie wycofano"));
    }
    // A supply of 100 USD at 4 zł paid from desk 1's till; its link number.
    qint64 supplyFromTill() { return supply("100", 4.0); }
    TOperacjaBankowa bankOperation(int account, std::uint8_t kind, const char *amount, double price)
    {
        TOperacjaBankowa operation =
            bank::NewOperation(account, kind, money(amount), price, kCashDay2, QStringLiteral("Operacja"));
        return operation;
    }
    qint64 savedOperation(TOperacjaBankowa operation)
    {
        const bank::OperationResult result = bank::BankOperationStore(service, params).Save(operation);
        EXPECT_TRUE(result.saved) << qPrintable(result.message);
        return operation.operationId;
    }
    QString deleteOperation(qint64 id) { return told(bank::BankOperationStore(service, params).Delete(id)); }
    // A settlement of the outflow of 100 USD at 4.12 with 412 zł paid into desk 1 by a KP; its id.
    qint64 settledOutflow()
    {
        outflowLink = outflow("100");
        return settle(outflowLink, "412");
    }
    QString countOf(int desk, const char *currency, const char *counted)
    {
        cash::DeskRowEdit edit;
        edit.countEdited = true;
        edit.counted = money(counted);
        return told(cash::DeskSettlementData(service, params.Login().WorkDate())
                        .SaveRow(desk, kCashDay2, QString::fromLatin1(currency), edit));
    }
    QString typedOpening(int desk, const char *currency, const char *opening)
    {
        cash::DeskRowEdit edit;
        edit.opening = money(opening);
        return told(cash::DeskSettlementData(service, params.Login().WorkDate())
                        .SaveRow(desk, kCashDay2, QString::fromLatin1(currency), edit));
    }
    // A row of the second day that disagrees with what is booked on it, as an
    // older program could leave it: what the recomputations put right.
    void misbooked(const char *sql) { runCommitted(attachment, QString::fromLatin1(sql)); }
    // "Przelicz", "Aktualizacja" and F4 "Stan początkowy" of "Rozliczenia kasjera".
    std::unique_ptr<cash::ICashierReconsilationTools> settlementWindow()
    {
        return cash::CreateCashierReconsilationTools(service, params.Login().WorkDate());
    }
    // "Aktualizacja danych od dnia" of "Narzędzia systemowe" from the first day, every stock.
    QString officeRecomputed()
    {
        tools::TDayRecalc2Db recalculation(service);
        return recalculation.RecalcPeriod(kCashDay1) ? kStored : recalculation.LastError();
    }
};

class DayClosingRoadsTest : public DayClosingFixture, public ::testing::WithParamInterface<DayClosingRoad> {};

const std::vector<DayClosingRoad> &roads()
{
    using T = DayClosingRoadsTest;
    static const std::vector<DayClosingRoad> all = {
        {"Desk2sPurchaseCancelledInTheHistory",
         [](T &t) {
             return t.office.saveTransaction(kCashDay2, 2, {{kPurchase, QStringLiteral("USD"), money("10"), money("40")}});
         },
         [](T &t, qint64 link) { return t.inHistoryWindow(link, false); },
         {{{2, "PLN"}, "-40"}, {{2, "USD"}, "10"}, {{0, "PLN"}, "-40"}, {{0, "USD"}, "10"}, {{0, "USDW"}, "40"}},
         {}},
        {"CancelledPurchaseDeletedInTheHistory",
         [](T &t) {
             const qint64 link = t.retail(trading::LineKind::Purchase, "USD", 4.0, "10");
             t.cancelRetail(link);
             return link;
         },
         [](T &t, qint64 link) { return t.inHistoryWindow(link, true); }, {}, {}},
        {"KpWithdrawn", [](T &t) { return t.cashDocument(data::kKpKind, "300"); },
         [](T &t, qint64 id) { return t.withdrawn(id); }, {{{1, "PLN"}, "300"}, {{0, "PLN"}, "300"}}, {}},
        {"KwWithdrawn", [](T &t) { return t.cashDocument(data::kKwKind, "200"); },
         [](T &t, qint64 id) { return t.withdrawn(id); }, {{{1, "PLN"}, "-200"}, {{0, "PLN"}, "-200"}}, {}},
        {"SupplyPaidFromTheTillCancelled", [](T &t) { return t.supplyFromTill(); },
         [](T &t, qint64 link) { return t.told(t.history.Cancel(link)); },
         {{{1, "PLN"}, "-400"}, {{1, "USD"}, "100"}, {{0, "PLN"}, "-400"}, {{0, "USD"}, "100"}, {{0, "USDW"}, "400"}},
         {}},
        {"OutflowCancelled", [](T &t) { return t.outflow("20"); },
         [](T &t, qint64 link) { return t.told(t.history.Cancel(link)); },
         {{{1, "USD"}, "-20"}, {{0, "USD"}, "-20"}, {{0, "USDW"}, "-80"}}, {}},
        {"SupplyPriceCorrected", [](T &t) { return t.supplyFromTill(); },
         [](T &t, qint64 link) { return t.told(t.history.CorrectPrice(t.tridOf(link), 4.1)); },
         {{{1, "PLN"}, "-400"}, {{1, "USD"}, "100"}, {{0, "PLN"}, "-400"}, {{0, "USD"}, "100"}, {{0, "USDW"}, "400"}},
         {{{1, "PLN"}, "-410"}, {{1, "USD"}, "100"}, {{0, "PLN"}, "-410"}, {{0, "USD"}, "100"}, {{0, "USDW"}, "410"}}},
        {"SupplyCurrencyCorrected", [](T &t) { return t.supplyFromTill(); },
         [](T &t, qint64 link) { return t.told(t.history.CorrectCurrency(t.tridOf(link), QStringLiteral("EUR"))); },
         {{{1, "PLN"}, "-400"}, {{1, "USD"}, "100"}, {{0, "PLN"}, "-400"}, {{0, "USD"}, "100"}, {{0, "USDW"}, "400"}},
         {{{1, "PLN"}, "-400"}, {{1, "EUR"}, "100"}, {{0, "PLN"}, "-400"}, {{0, "EUR"}, "100"}, {{0, "EURW"}, "400"}}},
        {"CancelledSupplyRemoved",
         [](T &t) {
             const qint64 link = t.supplyFromTill();
             t.done(t.history.Cancel(link));
             return link;
         },
         [](T &t, qint64 link) { return t.told(t.history.Delete(link)); }, {}, {}},
        {"OutflowSettled", [](T &t) { return t.outflow("100"); },
         [](T &t, qint64 link) {
             TRozliczenieTransData data = t.settlementOf(link, "412");
             return t.told(t.settlements.Insert(data));
         },
         {{{1, "USD"}, "-100"}, {{0, "USD"}, "-100"}, {{0, "USDW"}, "-400"}},
         {{{1, "USD"}, "-100"}, {{0, "USD"}, "-100"}, {{0, "USDW"}, "-400"}, {{1, "PLN"}, "412"}, {{0, "PLN"}, "412"}}},
        {"SettlementCorrected", [](T &t) { return t.settledOutflow(); },
         [](T &t, qint64 settlement) {
             TRozliczenieTransData data = t.settlementOf(t.outflowLink, "300");
             data.settlementId = settlement;
             data.settlement.toAccountAmount = Money();
             return t.told(t.settlements.Update(data));
         },
         {{{1, "USD"}, "-100"}, {{0, "USD"}, "-100"}, {{0, "USDW"}, "-400"}, {{1, "PLN"}, "412"}, {{0, "PLN"}, "412"}},
         {{{1, "USD"}, "-100"}, {{0, "USD"}, "-100"}, {{0, "USDW"}, "-400"}, {{1, "PLN"}, "300"}, {{0, "PLN"}, "300"}}},
        // The settlement's KP stays booked (and is told): the drawer keeps it.
        {"SettlementDeleted", [](T &t) { return t.settledOutflow(); },
         [](T &t, qint64 settlement) {
             const bank::SettlementDeleted deleted = t.settlements.Delete(settlement);
             return deleted.deleted ? kStored : deleted.refusal.value_or(core::kSaveMetAnotherDesk);
         },
         {{{1, "USD"}, "-100"}, {{0, "USD"}, "-100"}, {{0, "USDW"}, "-400"}, {{1, "PLN"}, "412"}, {{0, "PLN"}, "412"}},
         {{{1, "USD"}, "-100"}, {{0, "USD"}, "-100"}, {{0, "USDW"}, "-400"}, {{1, "PLN"}, "412"}, {{0, "PLN"}, "412"}}},
        // The drawer holds 70 zł less than the books: the count is handed on.
        {"DesksCashCounted", [](T &) { return qint64(0); },
         [](T &t, qint64) { return t.countOf(1, "PLN", "4100"); }, {}, {{{1, "PLN"}, "-70"}}},
        {"Desk2sOpeningTyped", [](T &) { return qint64(0); },
         [](T &t, qint64) { return t.typedOpening(2, "USD", "5"); }, {}, {{{2, "USD"}, "5"}}},
        // 100 EUR from the account for 430 zł paid into desk 1: the KP goes with the exchange.
        {"BankExchangeDeleted",
         [](T &t) {
             TOperacjaBankowa exchange = t.bankOperation(SaveAccount(t.service, "EUR", "500", 4.2), bank::kExchange,
                                                         "100", 4.2);
             exchange.exchangeRate = 4.3;
             exchange.exchangeValue = QVariant::fromValue(money("430"));
             exchange.cashAmount = QVariant::fromValue(money("430"));
             exchange.localAccountId = -1;
             return t.savedOperation(exchange);
         },
         [](T &t, qint64 id) { return t.deleteOperation(id); }, {{{1, "PLN"}, "430"}, {{0, "PLN"}, "430"}}, {}},
        // 100 USD onto the account paid with 400 zł of desk 1: the KW goes with the deposit.
        {"BankDepositPaidInCashDeleted",
         [](T &t) {
             TOperacjaBankowa deposit = t.bankOperation(SaveAccount(t.service, "USD"), bank::kDeposit, "100", 4.0);
             deposit.paymentSource = 1;
             return t.savedOperation(deposit);
         },
         [](T &t, qint64 id) { return t.deleteOperation(id); }, {{{1, "PLN"}, "-400"}, {{0, "PLN"}, "-400"}}, {}},
        {"BankDepositAlreadySettledDeleted",
         [](T &t) {
             return t.savedOperation(t.bankOperation(SaveAccount(t.service, "USD"), bank::kDeposit, "100", 4.0));
         },
         [](T &t, qint64 id) { return t.deleteOperation(id); }, {}, {}},
        // Desk 1's PLN row counts 100 zł of KP more than its documents hold.
        {"DesksRowsRecalculated",
         [](T &t) {
             t.misbooked("update STANY_KASY set KP = KP + 100 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'");
             return qint64(0);
         },
         [](T &t, qint64) { return t.told(t.settlementWindow()->RecalculateDesk(1, kCashDay2)); },
         {{{1, "PLN"}, "100"}}, {}},
        // Desk 2's USD row counts 5 USD bought more than its purchases hold.
        {"Desk2sCurrencyRecalculated",
         [](T &t) {
             t.misbooked("update STANY_KASY set ZAK = ZAK + 5 where NRKASY = 2 and DATA = '2024-03-05' and WALUTA = 'USD'");
             return qint64(0);
         },
         [](T &t, qint64) {
             return t.told(t.settlementWindow()->RecalculateCurrency(2, QStringLiteral("USD"), kCashDay2));
         },
         {{{2, "USD"}, "5"}}, {}},
        {"Desk1sPlnRecalculated",
         [](T &t) {
             t.misbooked("update STANY_KASY set KW = KW + 30 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'");
             return qint64(0);
         },
         [](T &t, qint64) { return t.told(t.settlementWindow()->RecalculatePln(1, kCashDay2)); },
         {{{1, "PLN"}, "-30"}}, {}},
        // The opening desk 2's cashier typed goes back to what its first day handed on.
        {"Desk2sOpeningTakenAgain",
         [](T &t) {
             EXPECT_EQ(t.typedOpening(2, "USD", "5"), kStored);
             return qint64(0);
         },
         [](T &t, qint64) { return t.told(t.settlementWindow()->CreateDeskDay(2, 0, kCashDay2)); },
         {{{2, "USD"}, "5"}}, {}},
        // The office's funds and desk 1's PLN count 100 zł of KP no document holds.
        {"OfficeRecomputedFromTheFirstDay",
         [](T &t) {
             t.misbooked("update SRODKI set PRZ = PRZ + 100 where DATA = '2024-03-05'");
             t.misbooked("update STANY_KASY set KP = KP + 100 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'");
             return qint64(0);
         },
         [](T &t, qint64) { return t.officeRecomputed(); }, {{{1, "PLN"}, "100"}, {{0, "PLN"}, "100"}}, {}, false},
    };
    return all;
}

// Another desk starts the third day on a connection of its own: the second
// day closed and the third inserted, every desk's row held until it commits.
struct HeldOpening {
    explicit HeldOpening(const TestDatabase &database)
        : desk2(database.attach()), days(desk2), scope(desk2, {&days})
    {
        days.CloseDay(kCashDay2, 2, QDateTime(kDay3, QTime(8, 0)));
        days.InsertDay(kDay3, 2, 2, QDateTime(kDay3, QTime(8, 0)));
    }

    core::AttachedDatabase desk2;
    core::TDniDb days;
    core::WriteScope scope;
};

TEST_P(DayClosingRoadsTest, StartedWhileTheNextDayOpensItWaitsAndIsRefusedAsOnAClosedDay)
{
    const DayClosingRoad &road = GetParam();
    const qint64 prepared = road.prepare(*this);
    const QString before = books();

    HeldOpening opening(database);
    // The opening commits a moment after the cashier pressed, while the road
    // is still trying.
    std::thread commit([&] {
        QThread::msleep(150);
        opening.scope.Commit();
    });
    PressCount count;
    QString shown;
    const Seen seen = PressOnce(count, [&] {
        shown = road.press(*this, prepared);
        return shown == kStored ? Seen::Stored
               : shown.endsWith(QStringLiteral("inne stanowisko. Spróbuj ponownie.")) ? Seen::ToldToRetry
                                                                                       : Seen::Refused;
    });
    commit.join();
    ASSERT_TRUE(EveryPressAnswered(count, 1));

    if (!road.refusedOnAClosedDay) {
        // It ran after the opening, and through the new day.
        EXPECT_EQ(seen, Seen::Stored) << qPrintable(shown);
        openDeskDaysOfDay3();
        EXPECT_TRUE(sameFigures(with(baseFigures(), road.changed), openingsOfDay3()));
        EXPECT_TRUE(deskRowsAsRecomputed());
        return;
    }
    EXPECT_EQ(seen, Seen::Refused);
    EXPECT_EQ(shown, core::ClosedWorkDayRefusal({kCashDay2, kDay3}));
    EXPECT_EQ(books(), before) << "nothing of a refused change stays";
    openDeskDaysOfDay3();
    EXPECT_TRUE(sameFigures(with(baseFigures(), road.prepared), openingsOfDay3()));
}

TEST_P(DayClosingRoadsTest, CommittedBeforeTheNextDayOpensItIsCarriedIntoTheNewDay)
{
    const DayClosingRoad &road = GetParam();
    const qint64 prepared = road.prepare(*this);
    ASSERT_EQ(road.press(*this, prepared), kStored);

    AnotherDeskOpensDay(database.attach(), 2, kDay3);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select STAN from DNI where DATA = :D"), {{"D", kCashDay2}}).toInt(), 2);
    EXPECT_TRUE(sameFigures(with(baseFigures(), road.changed), openingsOfDay3()));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

INSTANTIATE_TEST_SUITE_P(Roads, DayClosingRoadsTest, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<DayClosingRoad> &info) { return std::string(info.param.name); });

// Desk 2's program, its session already on the third day, stores the count
// of its dollars on the second day from "Rozliczenia kasjera": the drawer
// holds 40 of the 50 USD booked. The count is still in flight: the desk's row
// held as the count's save holds it, the count written, not yet committed.
struct CountOfAnEarlierDayInFlight {
    explicit CountOfAnEarlierDayInFlight(const TestDatabase &database) : desk2(database.attach()), scope(desk2)
    {
        EXPECT_FALSE(core::ClosedWorkDayGuard(desk2, kDay3).Check(scope.Transaction(), kCashDay2, {2}));
        db::Statement count = desk2.NewQuery(
            scope.Transaction(), QStringLiteral("update STANY_KASY set STAN_FAKT = 40, CHWILA_POLICZENIA = "
                                                "gen_id(GEN_CHWILA, 1) where NRKASY = 2 and DATA = :D and WALUTA = 'USD'"));
        count.set(QStringLiteral("D"), kCashDay2);
        count.execute(scope.Transaction());
    }

    core::AttachedDatabase desk2;
    core::WriteScope scope;
};

// Desk 1's start of work on the morning of the third day, which another desk
// has opened already, on a connection of its own: the day continued and
// every desk's day opened, carried from its previous desk day (setting 70).
struct Desk1StartsWork {
    explicit Desk1StartsWork(const TestDatabase &database)
        : service(database.attach()), params(appDir.path()),
          startup(service, params, dialogs, [] { return QDateTime(kDay3, QTime(8, 5)); })
    {
        params.Login().SetDeskNo(1);
        params.Login().SetCashierId(1);
        params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
        params.Param(core::param::kCarryUnsettledCashierCash).SetAsBoolean(true);
    }
    // What desk 1's cashier saw: Stored once the day is open, else what the start said.
    Seen press(ScriptedMessages &messages)
    {
        try {
            startup.CheckOpenDay(false);
            return Seen::Stored;
        } catch (const SilentAbort &) {
            return messages.last().text.endsWith(QStringLiteral("inne stanowisko. Spróbuj ponownie."))
                       ? Seen::ToldToRetry
                       : Seen::Refused;
        }
    }

    struct NoQuestions : core::IWorkDayDialogs {
        bool AskDate(QDate &, const QString &) override { return false; }
        bool AskNewDayDate(QDate &, bool &, int, const QString &) override { return false; }
    } dialogs;
    core::AttachedDatabase service;
    QTemporaryDir appDir;
    core::TAppParams params;
    core::TStartup startup;
};

class DeskDayOpeningTest : public DayClosingFixture {
protected:
    void SetUp() override
    {
        DayClosingFixture::SetUp();
        HeldOpening day3(database);
        day3.scope.Commit();
    }
    qint64 rowsOfDesk2OnDay3()
    {
        return queryValue(attachment,
                          QStringLiteral("select (select count(*) from DNI_KASY where NRKASY = 2 and DATA = :D) + "
                                         "(select count(*) from STANY_KASY where NRKASY = 2 and DATA = :D) from "
                                         "RDB$DATABASE"),
                          {{"D", kDay3}})
            .toLongLong();
    }
};

// The opening of desk 2's day meets desk 2's row held by the count: it tries
// again at once until the count has committed, and then opens desk 2's day
// with the 40 USD counted.
TEST_F(DeskDayOpeningTest, ADeskDayOpenedWhileAChangeOfAnEarlierDayHoldsTheDeskWaitsForItAndCarriesIt)
{
    CountOfAnEarlierDayInFlight count(database);
    Desk1StartsWork desk1(database);
    std::thread commit([&] {
        QThread::msleep(150);
        count.scope.Commit();
    });
    PressCount presses;
    const Seen seen = PressOnce(presses, [&] { return desk1.press(scripted); });
    commit.join();
    ASSERT_TRUE(EveryPressAnswered(presses, 1));
    EXPECT_EQ(seen, Seen::Stored) << qPrintable(scripted.last().text);
    EXPECT_TRUE(sameFigures(with(baseFigures(), {{{2, "USD"}, "-10"}}), openingsOfDay3()));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// Held through every try (desk 2's connection gone silent in the count):
// desk 2's day is not opened under it, and the start of work says so in its
// words; once the count has gone, the next start opens it.
TEST_F(DeskDayOpeningTest, ADeskDayHeldThroughEveryTryIsNotOpenedAndTheStartOfWorkSaysSo)
{
    CountOfAnEarlierDayInFlight count(database);
    Desk1StartsWork desk1(database);
    PressCount presses;
    const Seen seen = PressOnce(presses, [&] { return desk1.press(scripted); });
    ASSERT_TRUE(EveryPressAnswered(presses, 1));
    EXPECT_EQ(seen, Seen::ToldToRetry);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Błąd otwarcia dnia roboczego.\r\nDnia kasy nr 2 nie otwarto: dane "
                                                   "zmienia w tej chwili inne stanowisko. Spróbuj ponownie."));
    EXPECT_EQ(rowsOfDesk2OnDay3(), 0) << "nothing of desk 2's day is stored";

    count.scope.Rollback();
    EXPECT_EQ(desk1.press(scripted), Seen::Stored);
    EXPECT_TRUE(sameFigures(baseFigures(), openingsOfDay3()));
}

class CancelHoldingTest : public DeskRoadsTest {};

// The desks a change holds are those whose books it moves: cancelling desk 2's
// purchase from desk 1 waits for a save of desk 2 left open, and is told so,
// while desk 1's own purchase is cancelled beside it.
TEST_F(CancelHoldingTest, ACancelHoldsTheDesksOfTheCancelledLinesNotTheSessionsDesk)
{
    const qint64 desk2s =
        office.saveTransaction(kCashDay2, 2, {{kPurchase, QStringLiteral("USD"), money("10"), money("40")}});
    const qint64 desk1s = retail(trading::LineKind::Purchase, "USD", 4.0, "10");
    core::AttachedDatabase desk2(database.attach());
    core::WriteScope silent(desk2);
    ASSERT_FALSE(core::ClosedWorkDayGuard(desk2, kCashDay2).Check(silent.Transaction(), kCashDay2, {2}));

    trading::TdmTransView view(service, params);
    bool conflict = false;
    view.SetLinkId(desk2s);
    view.Cancel(conflict);
    EXPECT_TRUE(conflict);
    view.SetLinkId(desk1s);
    view.Cancel(conflict);
    EXPECT_FALSE(conflict);
    EXPECT_FALSE(view.Refusal().has_value());
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select STATUS from TRANSAKCJA_KLIENT where LINKID = :L"),
                         {{"L", desk2s}})
                  .toInt(),
              1);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select STATUS from TRANSAKCJA_KLIENT where LINKID = :L"),
                         {{"L", desk1s}})
                  .toInt(),
              0);
    silent.Rollback();
}

} // namespace
