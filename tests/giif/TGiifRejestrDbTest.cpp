#include "GiifDbTest.h"

#include "src/giif/TGiifRejestrDb.h"

namespace wx::giif {
namespace {

class TGiifRejestrDbTest : public GiifDbTest {
protected:
    TGiifRejestrDb rejestrDb{service};
};

TEST_F(TGiifRejestrDbTest, InsertsTheEntryWithTheGeneratorsNextIdInTheCallersTransaction)
{
    exec("alter sequence GEN_GIIF_REJESTR_ID restart with 9");
    const QDateTime saved(QDate(2024, 3, 15), QTime(14, 30, 5));
    GiifRejestrEntry entry{0, 123456, saved, 0};
    db::Transaction transaction = service.NewTransaction(false);
    rejestrDb.Insert(transaction, entry);
    EXPECT_GT(entry.Id, 9);
    EXPECT_EQ(count("GIIF_REJESTR"), 0);
    transaction.commit();

    const QVariant id(entry.Id);
    EXPECT_EQ(committedValue("select LINKID from GIIF_REJESTR where ID = :ID", id).toLongLong(), 123456);
    EXPECT_EQ(committedValue("select EXPORT_DATE from GIIF_REJESTR where ID = :ID", id).toDateTime(), saved);
    EXPECT_EQ(committedValue("select STATUS from GIIF_REJESTR where ID = :ID", id).toInt(), 0);
}

TEST_F(TGiifRejestrDbTest, EntriesOfARolledBackTransactionAreGone)
{
    GiifRejestrEntry first{0, 1, QDateTime::currentDateTime(), 0};
    GiifRejestrEntry second{0, 2, QDateTime::currentDateTime(), 0};
    db::Transaction transaction = service.NewTransaction(false);
    rejestrDb.Insert(transaction, first);
    rejestrDb.Insert(transaction, second);
    EXPECT_NE(first.Id, second.Id);
    transaction.rollback();
    EXPECT_EQ(count("GIIF_REJESTR"), 0);
}

} // namespace
} // namespace wx::giif
