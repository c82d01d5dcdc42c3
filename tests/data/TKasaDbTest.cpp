// The cash book: numbering, storing and reading documents, the funds they
// move, the recomputation after a change, and what is left after a failure.
#include "CashDataTest.h"

#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "src/core/sql/WriteScope.h"
#include "src/data/ReadKasaRow.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wx;
using namespace wx::test;
using data::kKpKind;
using data::kKwKind;
using data::TKasaDb;
using data::TOperacjaKasowa;

namespace {

// Two consecutive working days. The funds on kDay2 show how a booking on kDay1 carries forward.
const QDate kDay1(2024, 3, 4);
const QDate kDay2(2024, 3, 5);

// Both days are opened for desks 1 and 2 before each test. One TKasaDb works over the service
// connection, whose transactions the tests begin and end themselves.
class KasaDbTest : public CashDataTest {
protected:
    void SetUp() override
    {
        CashDataTest::SetUp();
        openDay(kDay1);
        openDay(kDay2);
    }

    // The stored row, read over the service the way a cash-book window reads it.
    TOperacjaKasowa stored(std::int64_t id)
    {
        // A missing id gives nullopt, and value_or then hands ReadKasaRow an empty row, which
        // reads as a cleared record.
        const std::optional<db::Row> row =
            service.GetSqlHelper().SelectRow(QStringLiteral("select * from KASA where ID = :ID"), {{"ID", qint64(id)}});
        return data::ReadKasaRow(row.value_or(db::Row()));
    }

    // Every document gone and the funds of the year recomputed, for the next case.
    void clearCashBook()
    {
        exec(QStringLiteral("delete from KASA"));
        // A plain delete goes around TKasaDb and moves no funds, so the procedure recomputes PLN
        // funds for all of 2024 over the driver's connection. Without it, the next case would
        // start from the previous case's funds.
        runCommitted(attachment,
                     QStringLiteral("execute procedure N_AKTUALIZUJ_KASE_OKRES('2024-01-01', '2024-12-31', 'PLN')"));
    }

    TKasaDb kasa{service};
};

// Compares field by field so that a failure names the field that did not survive the round trip.
void expectSameDocument(const TOperacjaKasowa &a, const TOperacjaKasowa &b)
{
    EXPECT_EQ(a.Data, b.Data);
    EXPECT_EQ(a.NrKasy, b.NrKasy);
    EXPECT_EQ(a.NrTrans, b.NrTrans);
    EXPECT_EQ(a.Rodzaj, b.Rodzaj);
    EXPECT_EQ(a.Kwota, b.Kwota);
    EXPECT_EQ(a.Opis, b.Opis);
    EXPECT_EQ(a.Status, b.Status);
    EXPECT_EQ(a.NrKasjera, b.NrKasjera);
    EXPECT_EQ(a.Depozyt, b.Depozyt);
    EXPECT_EQ(a.NrTransR, b.NrTransR);
    EXPECT_EQ(a.TrId, b.TrId);
    EXPECT_EQ(a.IdOperacji, b.IdOperacji);
    EXPECT_EQ(a.Id, b.Id);
}

} // namespace

TEST_F(KasaDbTest, KpAndKwAreNumberedApartPerDeskAndDay)
{
    struct Case {
        int desk;
        std::int16_t kind;
        QDate day;
        int number;
    };
    // Numbering is per desk, kind and day. Desk 1's KP on kDay1 goes 1, 2, 3 across the list,
    // while its KW, desk 2's KP and the KP on kDay2 each start at 1.
    const Case cases[] = {
        {1, kKpKind, kDay1, 1}, {1, kKwKind, kDay1, 1}, {1, kKpKind, kDay1, 2}, {2, kKpKind, kDay1, 1},
        {1, kKwKind, kDay1, 2}, {1, kKpKind, kDay2, 1}, {1, kKpKind, kDay1, 3},
    };
    std::int64_t lastId = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "desk " << c.desk << " kind " << c.kind << " "
                                        << c.day.toString(Qt::ISODate).toStdString());
        // NextNumber is asked before the insert and must equal the number that Insert then gives
        // the document.
        EXPECT_EQ(kasa.NextNumber(c.desk, c.kind, c.day), c.number);
        const TOperacjaKasowa document = addDocument(c.day, c.kind, money("10"), c.desk);
        EXPECT_EQ(document.NrTrans, c.number);
        EXPECT_GT(document.Id, lastId) << "ids come from the generator";
        lastId = document.Id;
        // The number is checked again in the stored row, not only in the object Insert filled in.
        EXPECT_EQ(kasaColumn("NRTRANS", document.Id).toInt(), c.number);
    }
}

TEST_F(KasaDbTest, StoredDocumentReadsBackWhole)
{
    // Every field is set, including non-ASCII text and an amount with four decimal places.
    TOperacjaKasowa withLinks;
    withLinks.Data = kDay1;
    withLinks.NrKasy = 1;
    withLinks.Rodzaj = kKwKind;
    withLinks.Kwota = money("1234.5678");
    withLinks.Opis = QStringLiteral("Zapłata za usługę – żółć");
    withLinks.Status = data::kValidStatus;
    withLinks.NrKasjera = 7;
    withLinks.Depozyt = 1;
    withLinks.NrTransR = 17;
    withLinks.TrId = 123456789012LL;
    withLinks.IdOperacji = 0; // a link of value 0 is a value, not a missing link
    TOperacjaKasowa withoutLinks = withLinks;
    withoutLinks.Rodzaj = kKpKind;
    withoutLinks.NrTransR.reset();
    withoutLinks.TrId.reset();
    withoutLinks.IdOperacji.reset();

    // Insert fills in Id and NrTrans on the object passed to it, so comparing with the stored row
    // checks both the write and what was handed back.
    for (TOperacjaKasowa *document : {&withLinks, &withoutLinks}) {
        db::Transaction transaction = service.NewTransaction(false);
        kasa.Insert(transaction, *document);
        transaction.commit();
        expectSameDocument(stored(document->Id), *document);
    }
    // Reset optionals are stored as SQL null, while IdOperacji 0 is stored as 0.
    EXPECT_TRUE(kasaColumn("NRTRANSR", withoutLinks.Id).isNull());
    EXPECT_TRUE(kasaColumn("IDOPERACJI", withoutLinks.Id).isNull());
    EXPECT_EQ(kasaColumn("IDOPERACJI", withLinks.Id).toLongLong(), 0);
}

TEST_F(KasaDbTest, ReadingAnEmptyQueryGivesAClearedRecord)
{
    const TOperacjaKasowa document = data::ReadKasaRow(db::Row());
    EXPECT_EQ(document.Id, 0);
    EXPECT_FALSE(document.Data.isValid());
    EXPECT_EQ(document.Kwota, Money());
    EXPECT_TRUE(document.Opis.isEmpty());
    EXPECT_FALSE(document.NrTransR.has_value());
    EXPECT_FALSE(document.TrId.has_value());
    EXPECT_FALSE(document.IdOperacji.has_value());
}

TEST_F(KasaDbTest, InsertBooksTheAmountInTheCallersTransactionOnly)
{
    // A committed KP of 1000 comes first, so the KW moves funds that already exist.
    addDocument(kDay1, kKpKind, money("1000"));
    TOperacjaKasowa document;
    document.Data = kDay1;
    document.NrKasy = 1;
    document.Rodzaj = kKwKind;
    document.Kwota = money("199.99");
    document.Status = data::kValidStatus;

    db::Transaction transaction = service.NewTransaction(false);
    kasa.Insert(transaction, document);
    EXPECT_TRUE(transaction.isActive()) << "the caller's transaction is the caller's to end";
    EXPECT_EQ(documentCount(), 1) << "nothing shows before the caller commits";
    EXPECT_EQ(funds(kDay1), money("1000"));
    transaction.commit();

    EXPECT_EQ(documentCount(), 2);
    // 1000 - 199.99 = 800.01: a KW lowers the funds by its amount.
    EXPECT_EQ(funds(kDay1), money("800.01"));
    EXPECT_EQ(funds(kDay2), money("800.01")) << "the funds take it from its day on";
}

TEST_F(KasaDbTest, ARolledBackInsertLeavesNothing)
{
    TOperacjaKasowa document;
    document.Data = kDay1;
    document.NrKasy = 1;
    document.Rodzaj = kKpKind;
    document.Kwota = money("50");
    document.Status = data::kValidStatus;
    db::Transaction transaction = service.NewTransaction(false);
    kasa.Insert(transaction, document);
    transaction.rollback();

    EXPECT_EQ(documentCount(), 0);
    EXPECT_EQ(funds(kDay1), Money());
    // The rollback also undoes the numbering, so the next KP number is 1 again.
    EXPECT_EQ(kasa.NextNumber(1, kKpKind, kDay1), 1);
}

TEST_F(KasaDbTest, DeletingRecomputesTheFundsFromTheDocumentsDay)
{
    const TOperacjaKasowa kp = addDocument(kDay1, kKpKind, money("300"));
    const TOperacjaKasowa kw = addDocument(kDay2, kKwKind, money("100"));
    // KP 300 on kDay1 and KW 100 on kDay2 leave 300 on kDay1 and 200 on kDay2.
    ASSERT_EQ(funds(kDay2), money("200"));

    kasa.Delete(kp.Id);
    EXPECT_TRUE(kasaColumn("ID", kp.Id).isNull());
    EXPECT_EQ(funds(kDay1), Money());
    // With the KP gone, kDay1 falls to 0 and kDay2 to -100. The funds go below zero and the delete
    // is not refused.
    EXPECT_EQ(funds(kDay2), money("-100"));

    // An id that is gone changes nothing and is no error.
    EXPECT_NO_THROW(kasa.Delete(kp.Id));
    EXPECT_EQ(documentCount(), 1);
    EXPECT_EQ(funds(kDay2), money("-100"));
    EXPECT_FALSE(kasaColumn("ID", kw.Id).isNull());
}

TEST_F(KasaDbTest, ChangedAmountOrStatusRecomputesTheFunds)
{
    const TOperacjaKasowa kp = addDocument(kDay1, kKpKind, money("300"));

    // The description and amount change together and the funds follow: 300 becomes 250.5 on both
    // days.
    kasa.UpdateDocument(QStringLiteral("poprawiony"), money("250.5"), kp.Id);
    EXPECT_EQ(kasaColumn("OPIS", kp.Id).toString(), "poprawiony");
    EXPECT_EQ(kasaColumn("KWOTA", kp.Id).value<Money>(), money("250.5"));
    EXPECT_EQ(funds(kDay1), money("250.5"));
    EXPECT_EQ(funds(kDay2), money("250.5"));

    // A document switched off no longer counts, switched on again it does.
    kasa.SetStatus(0, kp.Id);
    EXPECT_EQ(kasaColumn("STATUS", kp.Id).toInt(), 0);
    EXPECT_EQ(funds(kDay2), Money());
    kasa.SetStatus(data::kValidStatus, kp.Id);
    EXPECT_EQ(funds(kDay2), money("250.5"));

    // Only the description changes; the amount, and so the funds, stay as they were.
    kasa.UpdateDescription(kp.Id, QStringLiteral("tylko opis"));
    EXPECT_EQ(kasaColumn("OPIS", kp.Id).toString(), "tylko opis");
    EXPECT_EQ(kasaColumn("KWOTA", kp.Id).value<Money>(), money("250.5"));
}

TEST_F(KasaDbTest, EditingAMissingDocumentIsAnError)
{
    // Id 999 never exists. Both edits throw DbError with a message naming the table and the id,
    // unlike Delete, which ignores a missing id.
    const std::function<void()> edits[] = {
        [&] { kasa.UpdateDocument(QStringLiteral("x"), money("1"), 999); },
        [&] { kasa.SetStatus(0, 999); },
    };
    for (const auto &edit : edits) {
        try {
            edit();
            ADD_FAILURE() << "no error for a missing document";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), "Brak rekordu w tabeli KASA o ID = 999");
        }
    }
}

TEST_F(KasaDbTest, RecomputationRunsFromTheDocumentsDayToToday)
{
    // A day after the documents' day that lies before today, and one that lies
    // ahead. Each gets a document stored without its booking, which only a
    // recomputation that reaches the day counts.
    const QDate pastDay(2024, 6, 3);
    const QDate futureDay(2999, 1, 4);
    openDay(pastDay);
    openDay(futureDay);
    const TOperacjaKasowa kp = addDocument(kDay1, kKpKind, money("100"));
    for (const QDate &day : {pastDay, futureDay})
        office.inTransaction([&](db::Transaction &tx) {
            db::Statement insert = attachment.prepare(
                tx, QStringLiteral("insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, STATUS)"
                                   " values (gen_id(GEN_KASA_ID, 1), :D, 1, 1, 1, 7, 1)"));
            insert.set("D", day).execute(tx);
        });

    // Delete recomputes from kDay1. pastDay gains its own 7. futureDay, beyond today, only carries
    // the 7 of the days before it and not its own.
    kasa.Delete(kp.Id);
    EXPECT_EQ(funds(kDay1), Money());
    EXPECT_EQ(funds(pastDay), money("7")) << "recomputed up to today";
    EXPECT_EQ(funds(futureDay), money("7")) << "beyond today only carried on";

    // Recomputing from futureDay adds that day's own row: 7 + 7 = 14.
    kasa.RecalculateFrom(futureDay);
    EXPECT_EQ(funds(futureDay), money("14")) << "a day ahead of the clock is recomputed itself";
}

TEST_F(KasaDbTest, DeletingADocumentDatedAheadOfTheClockTakesItOut)
{
    const QDate futureDay(2999, 1, 4);
    const QDate nextDay(2999, 1, 5);
    openDay(futureDay);
    openDay(nextDay);
    const TOperacjaKasowa kp = addDocument(futureDay, kKpKind, money("100"));
    // The KP on futureDay carries into nextDay.
    ASSERT_EQ(funds(nextDay), money("100"));

    // Although both days lie beyond today, Delete takes the amount out of both.
    kasa.Delete(kp.Id);
    EXPECT_EQ(funds(futureDay), Money());
    EXPECT_EQ(funds(nextDay), Money());
}

TEST_F(KasaDbTest, EditsInTheCallersTransactionWaitForItsCommit)
{
    struct Case {
        const char *name;
        // Only DeleteInTransaction is handed the transaction itself; the other edits reach it
        // through the binding.
        std::function<void(TKasaDb &, db::Transaction &bound, std::int64_t id)> edit;
        Money fundsAfter;
    };
    const Case cases[] = {
        {"UpdateDocument",
         [](TKasaDb &k, db::Transaction &, std::int64_t id) { k.UpdateDocument(QStringLiteral("nowy"), money("40"), id); }, money("40")},
        {"SetStatus", [](TKasaDb &k, db::Transaction &, std::int64_t id) { k.SetStatus(0, id); }, Money()},
        {"DeleteInTransaction",
         [](TKasaDb &k, db::Transaction &bound, std::int64_t id) { k.DeleteInTransaction(bound, id); },
         Money()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first means each case starts from a single KP of 60.
        clearCashBook();
        const TOperacjaKasowa kp = addDocument(kDay1, kKpKind, money("60"));

        // The rollback pass runs first on the same document, so it must leave that document whole
        // for the commit pass.
        for (const bool commit : {false, true}) {
            db::Transaction transaction = service.NewTransaction(false);
            {
                // While the binding lives, kasa's edits run in the caller's transaction. The
                // checks below show that nothing lands before the commit and that a rollback
                // undoes everything.
                const wx::core::TransactionBinding binding(transaction, {&kasa});
                c.edit(kasa, transaction, kp.Id);
            }
            EXPECT_TRUE(transaction.isActive()) << "never committed by the data class";
            EXPECT_EQ(funds(kDay1), money("60")) << "nothing shows before the caller commits";
            if (!commit) {
                transaction.rollback();
                EXPECT_EQ(funds(kDay1), money("60"));
                EXPECT_EQ(kasaColumn("KWOTA", kp.Id).value<Money>(), money("60"));
                EXPECT_EQ(kasaColumn("STATUS", kp.Id).toInt(), 1);
            } else {
                transaction.commit();
                // UpdateDocument leaves 40 on both days; SetStatus 0 and the delete leave 0.
                EXPECT_EQ(funds(kDay1), c.fundsAfter);
                EXPECT_EQ(funds(kDay2), c.fundsAfter);
            }
        }
    }
}

TEST_F(KasaDbTest, ALockConflictIsRecognisedAndLeavesNothingHalfStored)
{
    // Another workstation holds a row changed and not yet committed. Each write
    // that needs that row fails with a lock conflict and leaves the books as
    // they were; once the other workstation is done, the same write goes through.
    struct Case {
        const char *name;
        const char *lock; // what the other workstation changes
        std::function<void(std::int64_t id)> write;
        qint64 documentsAfter;
        Money fundsAfter;
    };
    // Insert and Delete both need kDay1's SRODKI row. UpdateDocument is held up by another change
    // to KASA, and SetStatus by kDay2's SRODKI row, so a status change also reaches the later
    // day's funds.
    const Case cases[] = {
        {"Insert", "update SRODKI set PRZ = PRZ where DATA = '2024-03-04'",
         [this](std::int64_t) { addDocument(kDay1, kKwKind, money("30")); }, 2, money("70")},
        {"Delete", "update SRODKI set PRZ = PRZ where DATA = '2024-03-04'",
         [this](std::int64_t id) { kasa.Delete(id); }, 0, Money()},
        {"UpdateDocument", "update KASA set OPIS = 'inna stacja'",
         [this](std::int64_t id) { kasa.UpdateDocument(QStringLiteral("nowy"), money("80"), id); }, 1, money("80")},
        {"SetStatus", "update SRODKI set ROZ = ROZ where DATA = '2024-03-05'",
         [this](std::int64_t id) { kasa.SetStatus(0, id); }, 1, Money()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearCashBook();
        const TOperacjaKasowa kp = addDocument(kDay1, kKpKind, money("100"));

        // The driver's connection holds the changed row uncommitted, as another workstation would.
        db::Transaction other = attachment.startTransaction();
        attachment.prepare(other, QString::fromLatin1(c.lock)).execute(other);
        try {
            c.write(kp.Id);
            ADD_FAILURE() << "the write went through a row another transaction holds";
        } catch (const db::DbError &e) {
            // IsLockConflict tells this apart from other database errors. The error codes and the
            // message are printed to help diagnose a failure.
            EXPECT_TRUE(db::IsLockConflict(e)) << db::errorCodesText(e).toStdString() << " " << e.what();
        }
        // The rollback releases the lock before the books are checked.
        other.rollback();

        EXPECT_EQ(documentCount(), 1);
        EXPECT_EQ(kasaColumn("KWOTA", kp.Id).value<Money>(), money("100"));
        EXPECT_EQ(kasaColumn("STATUS", kp.Id).toInt(), 1);
        EXPECT_EQ(funds(kDay1), money("100"));
        EXPECT_EQ(funds(kDay2), money("100"));

        // The same write now succeeds. Insert, a KW of 30, gives 2 documents and 70; Delete gives
        // none and 0; UpdateDocument gives 80; SetStatus 0 gives 0.
        c.write(kp.Id);
        EXPECT_EQ(documentCount(), c.documentsAfter);
        EXPECT_EQ(funds(kDay2), c.fundsAfter);
    }
}
