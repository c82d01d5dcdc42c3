#include "lib/base/Money.h"
#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

namespace wx::db {
namespace {

class Statements : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table T (ID integer not null primary key, NAZWA varchar(20), KWOTA numeric(18,4))"));
        tx = attachment.startTransaction();
    }

    void insertRows(int count)
    {
        Statement insert = attachment.prepare(tx, QStringLiteral("insert into T (ID, NAZWA, KWOTA) values (:ID, :NAZWA, :KWOTA)"));
        for (int id = 1; id <= count; ++id)
            insert.set("ID", id).set("NAZWA", QStringLiteral("n%1").arg(id)).set("KWOTA", Money::fromUnits(id)).execute(tx);
    }

    Transaction tx;
};

TEST_F(Statements, PreparedOnceRunsManyTimesAndCountsRows)
{
    insertRows(5);
    Statement update = attachment.prepare(tx, QStringLiteral("update T set KWOTA = KWOTA + :D where ID > :FROM"));
    EXPECT_EQ(update.set("D", Money::fromUnits(1)).set("FROM", 2).execute(tx), 3);
    EXPECT_EQ(update.set("FROM", 4).execute(tx), 1) << "values stay set until changed";
    EXPECT_EQ(update.set("FROM", 10).execute(tx), 0);

    ResultSet rows = attachment.prepare(tx, QStringLiteral("select sum(KWOTA) from T")).open(tx);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0), QVariant::fromValue(Money::fromUnits(15 + 3 + 1)));
}

TEST_F(Statements, RepeatedNameSetsEveryOccurrence)
{
    insertRows(5);
    Statement q = attachment.prepare(tx, QStringLiteral("select count(*) from T where ID >= :X and KWOTA >= :x"));
    EXPECT_EQ(q.parameterCount(), 2);
    EXPECT_EQ(q.parameterNames(), QStringList{"X"});
    ResultSet rows = q.set("X", 4).open(tx);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toLongLong(), 2);
}

TEST_F(Statements, UnsetAndClearedParametersAreNull)
{
    Statement q = attachment.prepare(tx, QStringLiteral("select :P is null from rdb$database"));
    auto isNull = [&] {
        ResultSet rows = q.open(tx);
        rows.next();
        return rows.value(0).toBool();
    };
    EXPECT_TRUE(isNull());
    q.set("P", 1);
    EXPECT_FALSE(isNull());
    q.clearParameters();
    EXPECT_TRUE(isNull());
}

TEST_F(Statements, RowsIterateWithFieldsByIndexAndName)
{
    insertRows(3);
    Statement q = attachment.prepare(tx, QStringLiteral("select ID, NAZWA as \"Name\", KWOTA from T order by ID"));
    ResultSet rows = q.open(tx);
    EXPECT_EQ(rows.fieldCount(), 3);
    EXPECT_EQ(rows.fields().at(1).name, QStringLiteral("Name"));
    QList<int> ids;
    while (rows.next()) {
        ids << rows.value(0).toInt();
        EXPECT_EQ(rows.value("name"), rows.value(1));
        EXPECT_EQ(rows.row()["kwota"], QVariant::fromValue(Money::fromUnits(ids.last())));
    }
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(rows.isOpen());
    EXPECT_THROW(rows.value(0), DbError);
}

TEST_F(Statements, FetchAllReturnsTheRemainingRows)
{
    insertRows(4);
    ResultSet rows = attachment.prepare(tx, QStringLiteral("select ID from T order by ID")).open(tx);
    rows.next();
    const QList<Row> rest = rows.fetchAll();
    ASSERT_EQ(rest.size(), 3);
    EXPECT_EQ(rest.first()["ID"], QVariant(2));
}

TEST_F(Statements, ReopeningClosesThePreviousCursor)
{
    insertRows(2);
    Statement q = attachment.prepare(tx, QStringLiteral("select ID from T order by ID"));
    ResultSet first = q.open(tx);
    ASSERT_TRUE(first.next());
    ResultSet second = q.open(tx);
    EXPECT_FALSE(first.isOpen());
    EXPECT_THROW(first.next(), DbError);
    ASSERT_TRUE(second.next());
    EXPECT_EQ(second.value(0), QVariant(1));
}

TEST_F(Statements, ExecuteGivesOutputValues)
{
    Statement insert = attachment.prepare(tx, QStringLiteral("insert into T (ID, KWOTA) values (:ID, :K) returning ID * 2, KWOTA"));
    EXPECT_EQ(insert.set("ID", 21).set("K", Money::fromScaled(5)).execute(tx), 1);
    const Row out = insert.output();
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].toLongLong(), 42);
    EXPECT_EQ(out["KWOTA"], QVariant::fromValue(Money::fromScaled(5)));

    Statement plain = attachment.prepare(tx, QStringLiteral("delete from T"));
    plain.execute(tx);
    EXPECT_TRUE(plain.output().isEmpty());
}

TEST_F(Statements, WrongUseIsReported)
{
    Statement select = attachment.prepare(tx, QStringLiteral("select ID from T where ID = :ID"));
    EXPECT_TRUE(select.returnsRows());
    EXPECT_THROW(select.execute(tx), DbError);
    EXPECT_THROW(select.set("NOPE", 1), DbError);
    EXPECT_THROW(select.set(1, 1), DbError);

    Statement remove = attachment.prepare(tx, QStringLiteral("delete from T"));
    EXPECT_FALSE(remove.returnsRows());
    EXPECT_THROW(remove.open(tx), DbError);

    EXPECT_THROW(attachment.prepare(tx, QStringLiteral("select NOPE from T")), DbError);
    EXPECT_THROW(Statement().execute(tx), DbError);
}

TEST_F(Statements, ValueByUnknownNameIsReported)
{
    insertRows(1);
    ResultSet rows = attachment.prepare(tx, QStringLiteral("select ID from T")).open(tx);
    ASSERT_TRUE(rows.next());
    EXPECT_THROW(rows.value(QStringLiteral("NOPE")), DbError);
    EXPECT_THROW(rows.value(1), DbError);
}

TEST_F(Statements, DdlKeepsItsPsqlVariables)
{
    tx.commit();
    exec(QStringLiteral("create procedure TWICE (A integer) returns (B integer) as begin B = :A * 2; end"));
    tx.start();
    Statement call = attachment.prepare(tx, QStringLiteral("execute procedure TWICE :A"));
    call.set("A", 21).execute(tx);
    EXPECT_EQ(call.output()["B"], QVariant(42));
}

TEST_F(Statements, ExecuteBlockTakesNamedInputs)
{
    Statement block = attachment.prepare(
        tx, QStringLiteral("execute block (A integer = :A) returns (B integer) as begin B = :A + 1; suspend; end"));
    ResultSet rows = block.set("A", 1).open(tx);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value("B"), QVariant(2));
}

} // namespace
} // namespace wx::db
