// The transaction history's logic against a fresh database: cancelling and
// deleting leave the books as the engine's recomputation would make them, the
// rights and questions before either, the day's list, the option changes,
// attaching a GIIF person and fiscalising afterwards.
#include "trading/retail/TransTest.h"

#include "lib/base/Exceptions.h"
#include "lib/base/MessageTypes.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "src/trading/receipts/ITransactionFiscalizer.h"
#include "src/trading/retail/TdmTrans.h"
#include "src/trading/history/TUpdateTransOptions.h"
#include "src/trading/history/TransHistoryActions.h"
#include "src/core/sql/LockRetry.h"
#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

#include <QThread>

#include <set>
#include <thread>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

const QString kUsd = QStringLiteral("USD");

class FakeFiscalizer : public ITransactionFiscalizer {
public:
    bool ShouldFiscalize(bool) const override { return true; }
    bool ShouldPrintOnFiscalPrinter(bool) const override { return true; }
    FiscalDocument FiscalizeTransaction(qint64 linkId) override
    {
        fiscalized.push_back(linkId);
        if (outcomeUnknown)
            throw fiscal::FiscalOutcomeUnknown();
        return result;
    }
    FiscalDocument PrintTransactionOnFiscalPrinter(bool copy, qint64 linkId) override
    {
        copies.push_back({copy, linkId});
        // A copy comes out as a confirmation, whatever the first print was.
        return result == FiscalDocument::None ? result : FiscalDocument::Confirmation;
    }
    FiscalDocument result = FiscalDocument::Receipt;
    bool outcomeUnknown = false; // the printer did not confirm the end and cannot tell
    std::vector<qint64> fiscalized;
    std::vector<std::pair<bool, qint64>> copies;
};

class TransHistoryTest : public TransTest {
protected:
    TransHistoryActions actions(ITransactionFiscalizer *fiscalizer = nullptr)
    {
        TransHistoryActions::Services services;
        services.hasRight = [this](int right) { return rights.count(right) > 0; };
        services.fiscalizer = fiscalizer;
        services.supportFolder = appDir.path();
        return TransHistoryActions(service, params, std::move(services));
    }
    // The first listed line of a link number.
    TransHistoryRow rowOf(qint64 linkId)
    {
        db::RowSet list;
        TransHistoryDb(service).LoadDay(kTransDay, list);
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.value(row, QStringLiteral("LINKID")).toLongLong() == linkId)
                return TransHistoryRow::From(list, row);
        ADD_FAILURE() << "link " << linkId << " not listed";
        return {};
    }
    // The books equal what the engine rebuilds from the stored rows.
    ::testing::AssertionResult booksAsRecomputed()
    {
        const Books kept = readBooks(attachment);
        runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:D, :D2, 'PLN')"),
                     {{"D", kTransDay}, {"D2", kTransDay}});
        return booksEqual(kept, readBooks(attachment));
    }
    qint64 sale()
    {
        return office.saveTransaction(kTransDay, 1, {{kSale, kUsd, Money::fromUnits(40), Money::fromUnits(170)},
                                                     {kPurchase, QStringLiteral("EUR"), Money::fromUnits(10),
                                                      Money::fromUnits(42)}});
    }

    std::set<int> rights{kRightDeleteTransaction};
};

TEST_F(TransHistoryTest, CancelAndDeleteLeaveTheBooksAsTheRecomputation)
{
    const qint64 link = sale();
    const Books before = readBooks(attachment);
    TransHistoryActions history = actions();

    scripted.answer(kMrYes);
    EXPECT_TRUE(history.Cancel(rowOf(link)));
    EXPECT_EQ(rowOf(link).status, kTransCancelled);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L and STATUS = 1"), {{"L", link}}), 0);
    EXPECT_FALSE(booksEqual(before, readBooks(attachment)));
    EXPECT_TRUE(booksAsRecomputed());

    scripted.answer(kMrYes);
    EXPECT_TRUE(history.Delete(rowOf(link)));
    EXPECT_EQ(headersOf(link), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L"), {{"L", link}}), 0);
    EXPECT_TRUE(booksAsRecomputed());
}

// With cashier settlement on, cancelling a purchase takes the currency bought
// out of the desk's till: refused, after the question, when the desk has sold
// it since, naming the desk and what it holds; nothing changes. Once the sale
// is cancelled too, the purchase may go.
TEST_F(TransHistoryTest, ACancelTheDeskCannotGiveBackIsRefusedNamingTheDeskAndWhatItHolds)
{
    const PinnedRegionalSettings polish;
    const qint64 purchase =
        office.saveTransaction(kTransDay, 1, {{kPurchase, kUsd, Money::fromUnits(50), Money::fromUnits(200)}});
    const qint64 sold = office.saveTransaction(kTransDay, 1, {{kSale, kUsd, Money::fromUnits(120), Money::fromUnits(510)}});
    const Books before = readBooks(attachment);
    TransHistoryActions history = actions();

    scripted.answer(kMrYes);
    EXPECT_FALSE(history.Cancel(rowOf(purchase)));
    EXPECT_EQ(scripted.last().text,
              QStringLiteral("Brak wystarczającej ilości środków. Do dyspozycji w kasie nr 1: 30,00 USD."));
    EXPECT_EQ(rowOf(purchase).status, kTransActive);
    EXPECT_TRUE(booksEqual(before, readBooks(attachment)));

    scripted.answer(kMrYes);
    EXPECT_TRUE(history.Cancel(rowOf(sold)));
    scripted.answer(kMrYes);
    EXPECT_TRUE(history.Cancel(rowOf(purchase)));
    EXPECT_EQ(rowOf(purchase).status, kTransCancelled);
    EXPECT_TRUE(booksAsRecomputed());
}

TEST_F(TransHistoryTest, CancelNeedsAYesAndDeleteItsRightToo)
{
    const qint64 link = sale();
    TransHistoryActions history = actions();
    rights.clear();

    // "Nie" cancels nothing.
    scripted.answer(kMrNo);
    EXPECT_FALSE(history.Cancel(rowOf(link)));
    EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz anulować wskazaną transakcję ?"));
    EXPECT_EQ(rowOf(link).status, kTransActive);

    // An active transaction is never deleted.
    EXPECT_FALSE(history.Delete(rowOf(link)));
    EXPECT_EQ(headersOf(link), 1);

    // A cashier without any right cancels after "Tak".
    scripted.answer(kMrYes);
    EXPECT_TRUE(history.Cancel(rowOf(link)));
    EXPECT_EQ(rowOf(link).status, kTransCancelled);
    // Without right 2 the notice, no question, nothing deleted.
    const int asked = scripted.count();
    EXPECT_THROW(history.Delete(rowOf(link)), SilentAbort);
    EXPECT_EQ(scripted.count(), asked + 1);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Brak uprawnień do wykonania operacji !"));
    EXPECT_EQ(headersOf(link), 1);
}

// Another desk holds the transaction's rows: cancelling or deleting tries
// again at once, as the saves do, with no waiting window between the tries; a
// desk that lets go a moment later lets the press through, and when the desk
// never lets go the cashier is told that nothing was done.
TEST_F(TransHistoryTest, ALockConflictWhileCancellingOrDeletingIsTriedAgainAtOnceAndToldWhenItPersists)
{
    struct Case {
        const char *name;
        bool deleting;
        bool letGo; // the other desk lets go a moment after the press
        const char *notice; // nullptr: done
    };
    const Case cases[] = {
        {"cancel, held throughout", false, false,
         "Transakcji nie anulowano: dane zmienia w tej chwili inne stanowisko. Spróbuj ponownie."},
        {"cancel, let go meanwhile", false, true, nullptr},
        {"delete, held throughout", true, false,
         "Operacji nie usunięto: dane zmienia w tej chwili inne stanowisko. Spróbuj ponownie."},
        {"delete, let go meanwhile", true, true, nullptr},
    };
    for (const Case &c : cases) {
        const qint64 link = sale();
        TransHistoryActions history = actions();
        if (c.deleting) {
            scripted.answer(kMrYes);
            ASSERT_TRUE(history.Cancel(rowOf(link))) << c.name;
        }
        const int statusBefore = rowOf(link).status;
        db::Transaction holder = attachment.startTransaction();
        attachment.prepare(holder, QStringLiteral("update TRANSAKCJE set STATUS = STATUS where LINKID = :L"))
            .set("L", link)
            .execute(holder);
        int waits = 0;
        const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
        // The other desk's save ends a moment after the press, on a connection of its own.
        std::thread otherDesk;
        if (c.letGo)
            otherDesk = std::thread([&] {
                QThread::msleep(100);
                holder.rollback();
            });
        const int messagesBefore = scripted.count();
        scripted.answer(kMrYes);
        const bool done = c.deleting ? history.Delete(rowOf(link)) : history.Cancel(rowOf(link));
        if (otherDesk.joinable())
            otherDesk.join();
        core::SetDeadlockWaitHandler(previous);
        if (holder.isActive())
            holder.rollback();

        EXPECT_EQ(waits, 0) << c.name;
        EXPECT_EQ(done, c.notice == nullptr) << c.name;
        ASSERT_EQ(scripted.count(), messagesBefore + (c.notice ? 2 : 1)) << c.name;
        if (c.notice) {
            EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.notice)) << c.name;
            EXPECT_EQ(rowOf(link).status, statusBefore) << c.name;
        } else if (c.deleting) {
            EXPECT_EQ(headersOf(link), 0) << c.name;
        } else {
            EXPECT_EQ(rowOf(link).status, kTransCancelled) << c.name;
        }
        EXPECT_TRUE(booksAsRecomputed()) << c.name;
    }
}

TEST_F(TransHistoryTest, ChangingTheCustomerStoresItsPlainNameAndTaxId)
{
    const qint64 link = sale();
    exec("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY) values (9, 'Nowak Piotr', '5261112222', 0, 'A')");
    TransHistoryActions history = actions();
    EXPECT_FALSE(history.ChangeCustomer(rowOf(link), [] { return std::optional<CustomerChoice>(); }));
    EXPECT_TRUE(history.ChangeCustomer(rowOf(link), [] {
        return std::optional<CustomerChoice>({9, QStringLiteral("Nowak Piotr"), QStringLiteral("5261112222"), 0});
    }));
    EXPECT_EQ(headerColumn("IDKLIENTA", link).toLongLong(), 9);
    EXPECT_EQ(headerColumn("NAZWA", link).toString(), QStringLiteral("Nowak Piotr"));
    EXPECT_EQ(headerColumn("VATID", link).toString(), QStringLiteral("5261112222"));
    EXPECT_EQ(rowOf(link).storedName, QStringLiteral("Nowak Piotr"));
}

TEST_F(TransHistoryTest, AGiifPersonIsAttachedOnlyToARowOfItsKind)
{
    const qint64 link = sale();
    TransHistoryActions history = actions();
    int formsOpened = 0;
    history.SetGiifPersonWindows({[&](giif::TGiifFizyczna &person) {
                                      ++formsOpened;
                                      person.Nazwisko = QStringLiteral("Kowalski");
                                      person.Imie = QStringLiteral("Jan");
                                      return true;
                                  },
                                  [&](giif::TGiifPrawna &person) {
                                      ++formsOpened;
                                      person.NazwaPodmiotu = QStringLiteral("Alfa");
                                      person.NIP = QStringLiteral("5260001246");
                                      return true;
                                  },
                                  {}, {}});
    // Kind 0: nothing to attach, no form.
    EXPECT_FALSE(history.AddGiifPerson(rowOf(link)));
    EXPECT_EQ(formsOpened, 0);

    exec(QStringLiteral("update TRANSAKCJA_KLIENT set GIIF = 2 where LINKID = %1").arg(link));
    ASSERT_TRUE(history.AddGiifPerson(rowOf(link)));
    const qint64 firm = value(QStringLiteral("select ID from GIIF_PRAWNA where NAZWAPODMIOTU = 'Alfa'")).toLongLong();
    EXPECT_EQ(headerColumn("GIIF_ID", link).toLongLong(), firm);
    EXPECT_EQ(headerColumn("NAZWA", link).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(headerColumn("VATID", link).toString(), QStringLiteral("5260001246"));
    EXPECT_EQ(rowOf(link).storedName, QStringLiteral("Alfa"));

    // Another person later: still one register row for the transaction.
    ASSERT_TRUE(history.AddGiifPerson(rowOf(link)));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", link}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_PRAWNA")), 2);
}

TEST_F(TransHistoryTest, ALockConflictWhileAttachingAPersonWaitsAndTriesAgain)
{
    const qint64 link = sale();
    exec(QStringLiteral("update TRANSAKCJA_KLIENT set GIIF = 1 where LINKID = %1").arg(link));
    db::Transaction holder = attachment.startTransaction();
    attachment.prepare(holder, QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = NAZWA where LINKID = :L"))
        .set("L", link)
        .execute(holder);
    // The other desk lets go while the first wait runs.
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] {
        if (++waits == 1)
            holder.rollback();
    });
    TransHistoryActions history = actions();
    history.SetGiifPersonWindows({[](giif::TGiifFizyczna &person) {
                                      person.Nazwisko = QStringLiteral("Kowalski");
                                      person.Imie = QStringLiteral("Jan");
                                      return true;
                                  },
                                  {}, {}, {}});
    const bool attached = history.AddGiifPerson(rowOf(link));
    core::SetDeadlockWaitHandler(previous);
    EXPECT_TRUE(attached);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(scripted.count(), 0);
    // The person of the rolled-back try is not left behind, and the stored one is attached.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_FIZYCZNA")), 1);
    EXPECT_EQ(headerColumn("GIIF_ID", link).toLongLong(),
              value(QStringLiteral("select ID from GIIF_FIZYCZNA")).toLongLong());
}

TEST_F(TransHistoryTest, TheDayListsEachLineOnceAndSumsActiveTransactionsOnly)
{
    const qint64 link = sale();
    const qint64 cancelled = office.saveTransaction(kTransDay, 1, {{kSale, kUsd, Money::fromUnits(1), Money::fromUnits(5)}});
    office.cancel(cancelled);
    // Two log rows of one transaction.
    for (int id : {1, 2})
        exec(QStringLiteral("insert into FISCAL_LOG (ID, DATA, NRKASY, NRTRANS, FSTATUS) "
                            "select %1, DATA, NRKASY, NRTRANS, 1 from TRANSAKCJA_KLIENT where LINKID = %2")
                 .arg(id)
                 .arg(link));

    db::RowSet list;
    TransHistoryDb(service).LoadDay(kTransDay, list);
    int linesOfSale = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.value(row, QStringLiteral("LINKID")).toLongLong() == link)
            ++linesOfSale;
    EXPECT_EQ(linesOfSale, 2);
    EXPECT_TRUE(rowOf(link).inFiscalLog);
    EXPECT_EQ(rowOf(link).FiscalSign(), 2);
    EXPECT_EQ(rowOf(cancelled).FiscalSign(), 1);

    // The fixture's purchases (830.00) and this sale's lines; the cancelled sale drops out.
    const HistoryTotals totals = SumActive(list);
    EXPECT_EQ(totals.purchases, Money::fromUnits(830 + 42));
    EXPECT_EQ(totals.sales, Money::fromUnits(170));
}

TEST_F(TransHistoryTest, RowTextsAndEnabledActions)
{
    TransHistoryRow row;
    row.shownDesk = 2;
    row.number = 15;
    EXPECT_EQ(row.TrNum(), QStringLiteral("2-15"));
    row.lp = 3;
    EXPECT_EQ(row.TrNum(), QStringLiteral("2-15/3"));

    struct Case {
        int daysBack;
        int status;
        bool readOnly;
        bool cancel;
    };
    const Case cases[] = {
        {0, kTransActive, false, true},  {4, kTransActive, false, true},  {5, kTransActive, false, false},
        {-4, kTransActive, false, true}, {0, kTransCancelled, false, false}, {0, kTransActive, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.daysBack);
        row.date = kTransDay.addDays(-c.daysBack);
        row.status = c.status;
        EXPECT_EQ(CanCancel(row, kTransDay, c.readOnly), c.cancel);
    }
    row.status = kTransCancelled;
    EXPECT_TRUE(CanDelete(row, false, true));
    EXPECT_FALSE(CanDelete(row, false, false));
    EXPECT_FALSE(CanDelete(row, true, true));
    row.status = kTransActive;
    EXPECT_FALSE(CanDelete(row, false, true));
}

TEST_F(TransHistoryTest, OptionsFollowTheLinesAndAKindChangeDropsThePerson)
{
    const qint64 link = sale();
    exec(QStringLiteral("update TRANSAKCJA_KLIENT set GIIF = 1, GIIF_ID = 7 where LINKID = %1").arg(link));
    TUpdateTransOptions options(service);

    // Same GIIF kind: the person stays; every line takes the customer kind.
    EXPECT_TRUE(options.Apply({link, QStringLiteral("Jan"), 2, 1}));
    EXPECT_EQ(headerColumn("GIIF_ID", link).toLongLong(), 7);
    EXPECT_EQ(headerColumn("BANK", link).toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L and BANK = 2"), {{"L", link}}), 2);

    // Another kind: the natural person's id would name an unrelated legal person.
    EXPECT_TRUE(options.Apply({link, QStringLiteral("Jan"), 0, 2}));
    EXPECT_TRUE(headerColumn("GIIF_ID", link).isNull());
    EXPECT_EQ(headerColumn("GIIF", link).toInt(), 2);

    // A failure is told and reported, nothing half stored.
    EXPECT_FALSE(options.Apply({link, QString(600, u'x'), 3, 0}));
    EXPECT_EQ(scripted.last().type, MsgDlgType::Error);
    EXPECT_EQ(headerColumn("BANK", link).toInt(), 0);
    EXPECT_EQ(headerColumn("NAZWA", link).toString(), QStringLiteral("Jan"));
}

TEST_F(TransHistoryTest, FiscalisingAfterwards)
{
    const qint64 link = sale();
    FakeFiscalizer fiscalizer;
    TransHistoryActions history = actions(&fiscalizer);

    // Not yet in the log: sent and logged.
    EXPECT_TRUE(history.Fiscalize(rowOf(link)));
    EXPECT_EQ(fiscalizer.fiscalized, std::vector<qint64>{link});
    EXPECT_EQ(rowOf(link).FiscalSign(), 2);

    // Logged: a copy only after "&Tak".
    scripted.answer(kMrNo);
    EXPECT_FALSE(history.Fiscalize(rowOf(link)));
    EXPECT_TRUE(fiscalizer.copies.empty());
    scripted.answer(kMrYes);
    history.Fiscalize(rowOf(link));
    EXPECT_EQ(fiscalizer.copies, (std::vector<std::pair<bool, qint64>>{{true, link}}));
    // A copy that did not print is told; the log keeps its one row.
    fiscalizer.result = FiscalDocument::None;
    scripted.answer(kMrYes);
    history.Fiscalize(rowOf(link));
    EXPECT_EQ(scripted.last().text, QStringLiteral("Niepowodzenie wydruku kopii na drukarce fiskalnej."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from FISCAL_LOG")), 1);
    fiscalizer.result = FiscalDocument::Receipt;

    // A cancelled transaction is refused; a failed print leaves no log row.
    const qint64 other = office.saveTransaction(kTransDay, 1, {{kSale, kUsd, Money::fromUnits(1), Money::fromUnits(5)}});
    office.cancel(other);
    EXPECT_FALSE(history.Fiscalize(rowOf(other)));
    EXPECT_EQ(fiscalizer.fiscalized.size(), 1u);
    const qint64 third = office.saveTransaction(kTransDay, 1, {{kSale, kUsd, Money::fromUnits(1), Money::fromUnits(5)}});
    fiscalizer.result = FiscalDocument::None;
    EXPECT_FALSE(history.Fiscalize(rowOf(third)));
    EXPECT_EQ(scripted.last().text, QStringLiteral("Niepowodzenie wydruku paragonu na drukarce fiskalnej."));
    EXPECT_FALSE(rowOf(third).inFiscalLog);
    // Printed or not, nobody can tell: the cashier is sent to the printout.
    fiscalizer.outcomeUnknown = true;
    EXPECT_FALSE(history.Fiscalize(rowOf(third)));
    EXPECT_EQ(scripted.last().text, QString::fromStdString(fiscal::FiscalOutcomeUnknown().what()));
    EXPECT_TRUE(scripted.last().text.contains(QStringLiteral("Sprawdź wydruk")));
    EXPECT_FALSE(rowOf(third).inFiscalLog);

    // Without a fiscal printer only the message.
    TransHistoryActions plain = actions();
    EXPECT_FALSE(plain.Fiscalize(rowOf(third)));
    EXPECT_EQ(scripted.last().text, QStringLiteral("Nie używasz drukarki fiskalnej."));
}

} // namespace
