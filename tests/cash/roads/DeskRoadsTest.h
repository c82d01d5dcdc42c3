#pragma once
// The cash fixture with cashier settlement on and every road by which the
// program books into a desk's day or fixes a booking, each through the
// program's own class: retail transactions and their history (TdmTrans,
// TdmTransView), supplies and outflows with their history (SupplyStore,
// SupplyHistory), KP/KW documents and their fixes (CashDocumentEntry, TKasaDb),
// settlements of outflows (TRozliczeniaDb), transfers (TransferStore), the
// cashier's count and typed opening (DeskSettlementData, as the grid and F5
// "Pomocnik rozliczania" save them), the desk's and the office's
// recomputations and the desk's renumbering (TSystemTools); and the comparison
// of every stored desk row with the engine's recomputation of all days.
//
// Desk 1 holds on the second day 5000 zł brought in and 100 USD and 100 EUR
// bought, desk 2 50 USD, so no road under test is refused for want of cash.

#include "cash/CashTest.h"

#include "src/bank/TRozliczeniaDb.h"
#include "src/bank/supplies/SupplyHistory.h"
#include "src/bank/supplies/SupplyStore.h"
#include "src/cash/CashDocumentEntry.h"
#include "src/cash/DeskSettlementData.h"
#include "src/cash/ICashierReconsilationTools.h"
#include "src/cash/TransferStore.h"
#include "src/data/TKasaDb.h"
#include "src/tools/TDayRecalc2Db.h"
#include "src/tools/TSystemTools.h"
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/history/TdmTransView.h"
#include "src/trading/retail/TdmTrans.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace wx::test {

class DeskRoadsTest : public CashTest {
public:
    using DatabaseTest::exec;

    void SetUp() override
    {
        CashTest::SetUp();
        settlement(true);
        exec("insert into KLIENCI (IDKLIENTA, NAZWA, BANK) values (0, 'OKAZICIEL', 0)");
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("5000"), kCashDay2);
        office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")},
                                              {kPurchase, QStringLiteral("EUR"), money("100"), money("430")}});
        office.saveCashDocument(kCashDay2, 2, data::kKpKind, money("1000"), kCashDay2);
        office.saveTransaction(kCashDay2, 2, {{kPurchase, QStringLiteral("USD"), money("50"), money("200")}});
    }

    // ---- bookings ----------------------------------------------------------

    // A retail transaction of one line saved as the retail window saves it; its link number.
    qint64 retail(trading::LineKind kind, const char *currency, double price, const char *quantity)
    {
        trading::TdmTrans trans(service, params);
        trans.SetDate(params.Login().WorkDate());
        trans.SetCustomerId(trading::kBearerCustomerId);
        trans.AppendLine(kind, QString::fromLatin1(currency), price, money(quantity));
        EXPECT_EQ(trans.Save(true), trading::TdmTrans::SaveResult::Saved) << trans.RefusalText().toStdString();
        return trans.LinkId();
    }
    // A supply paid in cash from the desk; its link number.
    qint64 supply(const char *quantity, double rate, const char *currency = "USD")
    {
        TWplataDewiz input;
        input.date = params.Login().WorkDate();
        input.currency = QString::fromLatin1(currency);
        input.amount = money(quantity);
        input.averageRate = rate;
        input.value = bank::SupplyValue(input.amount, rate);
        input.description = QStringLiteral("Zakup w banku");
        input.payment = 1;
        const bank::SupplySaved saved = supplies.SaveSupply(input);
        EXPECT_EQ(saved.outcome, bank::SupplySaved::Outcome::Saved);
        return saved.linkId;
    }
    qint64 outflow(const char *quantity, const char *currency = "USD")
    {
        TWyplataDewiz input;
        input.date = params.Login().WorkDate();
        input.currency = QString::fromLatin1(currency);
        input.amount = money(quantity);
        input.description = QStringLiteral("Odprowadzenie do banku");
        const bank::SupplySaved saved = supplies.SaveOutflow(input);
        EXPECT_EQ(saved.outcome, bank::SupplySaved::Outcome::Saved);
        return saved.linkId;
    }
    // A KP or KW saved as the KP/KW window saves it, dated `day` (the working
    // date when not given); its id.
    qint64 cashDocument(std::int16_t kind, const char *amount, QDate day = {})
    {
        cash::CashDocumentInput input;
        input.kind = kind;
        input.date = day.isValid() ? day : params.Login().WorkDate();
        input.description = QStringLiteral("Zasilenie kasy");
        input.amount = money(amount);
        cash::CashDocumentEntry entry(service, params, workDays());
        EXPECT_EQ(entry.Save(input), cash::CashDocumentSaved::Saved);
        return entry.Document().Id;
    }
    qint64 transfer(int from, int to, const char *currency, const char *amount)
    {
        cash::TransferInput input;
        input.date = params.Login().WorkDate();
        input.sourceDesk = from;
        input.destinationDesk = to;
        input.currency = QString::fromLatin1(currency);
        input.amount = money(amount);
        cash::TransferStore store(service);
        EXPECT_EQ(store.Store(input), cash::TransferStored::Stored);
        return store.LastId();
    }
    // A settlement of 100 USD of the outflow whose link number is given,
    // `cash` of it paid to the desk by a KP; its id.
    qint64 settle(qint64 outflowLink, const char *cash)
    {
        TRozliczenieTransData data = settlementOf(outflowLink, cash);
        EXPECT_TRUE(settlements.Insert(data).saved());
        return data.settlementId;
    }
    TRozliczenieTransData settlementOf(qint64 outflowLink, const char *cash)
    {
        const qint64 outflowTrid = tridOf(outflowLink);
        TRozliczenieTransData data;
        data.transaction.transactionId = outflowTrid;
        data.transaction.currency = QStringLiteral("USD");
        data.transaction.quantity = money("100");
        data.transaction.price = 4.0;
        data.settlement.settlementDate = params.Login().WorkDate();
        data.settlement.currency = QStringLiteral("USD");
        data.settlement.quantity = money("100");
        data.settlement.price = 4.12;
        data.settlement.value = money("412");
        data.settlement.transactionId = outflowTrid;
        data.settlement.cashAmount = money(cash);
        data.settlement.plnAccountId = -1;
        data.settlement.currencyAccountId = -1;
        return data;
    }

    // The desk's day of the working date as the start of work opens it: ZAWSZE
    // is setting 70.
    void startWorkDay(int desk, bool setting70)
    {
        runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, :K, 3, :Z, 0)"),
                     {{"D", workDate()}, {"K", desk}, {"Z", setting70 ? 1 : 0}});
    }
    QDate workDate() { return params.Login().WorkDate(); }

    // ---- the cashier in the settlement window -------------------------------

    // The count of a row of desk 1 saved as the grid (or F5) saves it.
    void count(const QDate &day, const char *currency, std::optional<Money> counted, int desk = 1)
    {
        cash::DeskRowEdit edit;
        edit.countEdited = true;
        edit.counted = counted;
        const auto refused = cash::DeskSettlementData(service, params.Login().WorkDate())
                                  .SaveRow(desk, day, QString::fromLatin1(currency), edit);
        EXPECT_FALSE(refused.has_value()) << qPrintable(refused.value_or(QString()));
    }
    void typeOpening(const QDate &day, const char *currency, Money opening, int desk = 1)
    {
        cash::DeskRowEdit edit;
        edit.opening = opening;
        const auto refused = cash::DeskSettlementData(service, params.Login().WorkDate())
                                  .SaveRow(desk, day, QString::fromLatin1(currency), edit);
        EXPECT_FALSE(refused.has_value()) << qPrintable(refused.value_or(QString()));
    }

    // ---- the recomputations and the workstations ------------------------------

    // F4 "Stan początkowy" in "Rozliczenia kasjera", the day's cashier 3.
    void stanPoczatkowy(const QDate &day, int desk = 1)
    {
        const std::optional<QString> refused = cash::CreateCashierReconsilationTools(service)->CreateDeskDay(desk, 3, day);
        EXPECT_FALSE(refused.has_value()) << qPrintable(refused.value_or(QString()));
    }
    // "Przelicz" ("Aktualizacja dla kasy") in "Rozliczenia kasjera".
    void przelicz(int desk, const QDate &day)
    {
        const std::optional<QString> refused = cash::CreateCashierReconsilationTools(service)->RecalculateDesk(desk, day);
        EXPECT_FALSE(refused.has_value()) << qPrintable(refused.value_or(QString()));
    }
    // "Aktualizacja danych od dnia" of "Narzędzia systemowe", every stock.
    void officeRecomputation(const QDate &from)
    {
        EXPECT_TRUE(tools::TDayRecalc2Db(service).RecalcPeriod(from));
    }
    // Desks 1 and 2 run on two workstations; this program on KASA-1.
    void addWorkstations()
    {
        for (int desk : {1, 2})
            exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-%1', %1, 1)").arg(desk));
    }
    // "Numer kasy" of "Ustawienia lokalne" saved on a workstation (this
    // program's, KASA-1, when not given); false when refused.
    bool renumber(int desk, const char *computer = "KASA-1")
    {
        tools::TSystemTools::Setup setup;
        setup.connection = database.params();
        setup.computerName = QString::fromLatin1(computer);
        return tools::TSystemTools(service, params, setup, {}).SetTerminalNumber(desk);
    }

    // ---- the desks' books against the engine's recomputation ----------------

    using DeskRows = std::map<std::tuple<int, QDate, QString>, QString>;

    // Every STANY_KASY row: its figures as text, by desk, day and currency.
    DeskRows readDeskRows(db::Transaction &transaction)
    {
        DeskRows rows;
        db::Statement query = attachment.prepare(
            transaction, QStringLiteral("select NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT, BZ "
                                        "from STANY_KASY"));
        db::ResultSet result = query.open(transaction);
        const char *const columns[] = {"BO", "ZAK", "SPR", "KP", "KW", "TRP", "TRW", "STAN_FAKT", "BZ"};
        while (result.next()) {
            QStringList figures;
            for (int i = 0; i < 9; ++i) {
                const QVariant value = result.value(3 + i);
                figures << QStringLiteral("%1 %2").arg(QLatin1String(columns[i]),
                                                       value.isNull() ? QStringLiteral("null")
                                                                      : value.value<Money>().toString(2));
            }
            rows[{result.value(0).toInt(), result.value(1).toDate(), result.value(2).toString().trimmed()}] =
                figures.join(QLatin1Char(' '));
        }
        return rows;
    }
    // Every stored desk row against the same rows once the engine has
    // recomputed every day from the first (N_AKTUALIZUJ_OKRES, rolled back
    // afterwards): the stored books are what the engine's rules make of the
    // stored operations. The message names each row that differs; rows `skip`
    // names are left out.
    ::testing::AssertionResult deskRowsAsRecomputed(
        const std::function<bool(const std::tuple<int, QDate, QString> &)> &skip = {})
    {
        db::Transaction transaction = attachment.startTransaction();
        const DeskRows stored = readDeskRows(transaction);
        db::ProcedureCall recompute = attachment.procedure(QStringLiteral("N_AKTUALIZUJ_OKRES"));
        recompute.set("DATA1", QDate(2000, 1, 1)).set("DATA2", QDate(2100, 1, 1)).set("LOKALNA", QStringLiteral("PLN"));
        recompute.execute(transaction);
        const DeskRows recomputed = readDeskRows(transaction);
        transaction.rollback();
        QStringList differences;
        for (const auto &[key, figures] : recomputed) {
            if (skip && skip(key))
                continue;
            const auto &[desk, day, currency] = key;
            const QString where = QStringLiteral("desk %1 %2 %3").arg(desk).arg(day.toString(Qt::ISODate), currency);
            const auto it = stored.find(key);
            if (it == stored.end())
                differences << where + QStringLiteral(": not stored, recomputed ") + figures;
            else if (it->second != figures)
                differences << where + QStringLiteral(": stored ") + it->second + QStringLiteral(", recomputed ") + figures;
        }
        for (const auto &[key, figures] : stored)
            if (!recomputed.count(key) && !(skip && skip(key)))
                differences << QStringLiteral("desk %1 %2 %3: not recomputed")
                                   .arg(std::get<0>(key))
                                   .arg(std::get<1>(key).toString(Qt::ISODate), std::get<2>(key));
        if (differences.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
    }

    // ---- the history ---------------------------------------------------------

    void cancelRetail(qint64 link) { inHistory(link, &trading::TdmTransView::Cancel); }
    void deleteRetail(qint64 link) { inHistory(link, &trading::TdmTransView::Delete); }
    void inHistory(qint64 link, void (trading::TdmTransView::*action)(bool &))
    {
        trading::TdmTransView view(service, params);
        view.SetLinkId(link);
        bool conflict = true;
        (view.*action)(conflict);
        EXPECT_FALSE(conflict);
    }
    void done(const bank::HistoryOutcome &outcome) { EXPECT_TRUE(outcome.done) << outcome.message.toStdString(); }

    qint64 tridOf(qint64 link)
    {
        return queryValue(attachment, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"), {{"L", link}})
            .toLongLong();
    }
    // The valid KP a settlement wrote.
    qint64 settlementKp(qint64 settlement)
    {
        return queryValue(attachment,
                          QStringLiteral("select k.ID from POWIAZANE_POZYCJE p join POWIAZANE_POZYCJE s on "
                                         "s.WIAZANIE_ID = p.WIAZANIE_ID join KASA k on k.ID = p.ITEM_ID where "
                                         "p.TABELA = 'KASA' and s.TABELA = 'ROZLICZENIA' and s.ITEM_ID = :S"),
                          {{"S", settlement}})
            .toLongLong();
    }

    TemporaryAppLog log;
    ScriptedMessages scripted;
    bank::SupplyStore supplies{service, params};
    bank::SupplyHistory history{service, params};
    bank::TRozliczeniaDb settlements{service, params};
    data::TKasaDb kasa{service};
    qint64 outflowLink = 0; // the outflow a settlement settles
};

} // namespace wx::test
