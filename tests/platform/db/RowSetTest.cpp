/*
 * Checks RowSet, a table of rows typed by a FieldList. Values given to appendRow, setValue and
 * locate are converted to their field's type. A value that can't be converted, or one that names
 * an unknown field, throws DbError. Fields are found by index, or by name regardless of case. The
 * loading tests fill rows from a query on a test database, either taking the query's fields with
 * load or keeping the row set's own fields with loadMatching.
 */
#include "platform/db/RowSet.h"

#include "lib/base/Money.h"
#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

namespace wx::db {
namespace {

// Four fields of different kinds; KWOTA is money with four decimals, so one unit is 10000 scaled.
FieldList dayFields()
{
    return FieldList({{QStringLiteral("DATA"), FieldType::Date},
                      {QStringLiteral("NRKASY"), FieldType::Integer},
                      {QStringLiteral("KWOTA"), FieldType::Money, 0, 4},
                      {QStringLiteral("HOST"), FieldType::String, 16}});
}

TEST(RowSetEditing, ValuesTakeTheirFieldsType)
{
    RowSet days(dayFields());
    // The qlonglong 3 is stored as an int because NRKASY is an integer field, and the int 12
    // becomes 12 money units.
    const int row = days.appendRow({QDate(2024, 1, 2), qlonglong(3), 12, QStringLiteral("A")});
    EXPECT_EQ(days.value(row, 1).metaType().id(), QMetaType::Int);
    EXPECT_EQ(days.value(row, QStringLiteral("kwota")), QVariant::fromValue(Money::fromUnits(12)));

    // A numeric string is parsed into money: "0.5" becomes 5000 scaled.
    days.setValue(row, QStringLiteral("KWOTA"), QStringLiteral("0.5"));
    EXPECT_EQ(days.value(row, 2), QVariant::fromValue(Money::fromScaled(5000)));
    days.setValue(row, 2, QVariant());
    EXPECT_FALSE(days.value(row, 2).isValid());

    // A date field does not parse strings. An unknown field name throws too, and so does a fifth
    // value for four fields.
    EXPECT_THROW(days.setValue(row, QStringLiteral("DATA"), QStringLiteral("2024-01-02")), DbError);
    EXPECT_THROW(days.setValue(row, QStringLiteral("NOPE"), 1), DbError);
    EXPECT_THROW(days.appendRow({1, 2, 3, 4, 5}), DbError);
}

TEST(RowSetEditing, MissingValuesAreNullAndNewFieldsExtendRows)
{
    RowSet days(dayFields());
    // Values not given are null, here NRKASY, KWOTA and HOST.
    days.appendRow({QDate(2024, 1, 2)});
    EXPECT_FALSE(days.value(0, 3).isValid());
    // Adding a field gives each existing row a null value for it.
    days.addField({QStringLiteral("DATA_TEXT"), FieldType::String, 40});
    EXPECT_EQ(days.fieldCount(), 5);
    EXPECT_FALSE(days.value(0, QStringLiteral("DATA_TEXT")).isValid());
    days.setValue(0, QStringLiteral("DATA_TEXT"), QStringLiteral("2024-01-02 wtorek"));
    EXPECT_EQ(days.row(0)["DATA_TEXT"], QVariant(QStringLiteral("2024-01-02 wtorek")));
}

TEST(RowSetEditing, RowsAreRemovedAndCleared)
{
    RowSet days(dayFields());
    for (int i = 1; i <= 3; ++i)
        days.appendRow({QDate(2024, 1, i), i});
    // Removing row 1 moves the third row up, so index 1 now holds NRKASY 3.
    days.removeRow(1);
    ASSERT_EQ(days.rowCount(), 2);
    EXPECT_EQ(days.value(1, 1), QVariant(3));
    // clearRows drops the rows but keeps the fields; clear drops both.
    days.clearRows();
    EXPECT_TRUE(days.isEmpty());
    EXPECT_EQ(days.fieldCount(), 4);
    days.clear();
    EXPECT_EQ(days.fieldCount(), 0);
}

TEST(RowSetLocate, FindsByConvertedValue)
{
    RowSet days(dayFields());
    days.appendRow({QDate(2024, 1, 1), 1, QVariant::fromValue(Money::fromUnits(5)), QStringLiteral("Kasa")});
    days.appendRow({QDate(2024, 1, 2), 2, QVariant::fromValue(Money::fromUnits(7)), QStringLiteral("kasa")});
    days.appendRow({QDate(2024, 1, 3), 1, QVariant::fromValue(Money::fromUnits(5)), QStringLiteral("KASA")});

    // The int 7 is converted to money before comparing, so it matches the 7.0000 in row 1.
    EXPECT_EQ(days.locate(QStringLiteral("KWOTA"), 7), 1);
    // The third argument is the row to start from: starting at row 1 skips row 0 and finds the
    // second 5.0000 at row 2.
    EXPECT_EQ(days.locate(QStringLiteral("KWOTA"), QStringLiteral("5.0000"), 1), 2);
    // The qlonglong 1 matches the int 1 stored in row 0.
    EXPECT_EQ(days.locate(QStringLiteral("NRKASY"), qlonglong(1)), 0);
    EXPECT_EQ(days.locate(QStringLiteral("DATA"), QDate(2024, 1, 4)), -1);
    // Text compares case-sensitively by default, so only row 1 matches. With Qt::CaseInsensitive
    // and a start at row 2, the KASA of row 2 matches.
    EXPECT_EQ(days.locate(QStringLiteral("HOST"), QStringLiteral("kasa")), 1);
    EXPECT_EQ(days.locate(QStringLiteral("HOST"), QStringLiteral("kasa"), 2, Qt::CaseInsensitive), 2);
}

class RowSetLoading : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The table has OPIS where dayFields has HOST, so load and loadMatching can be told apart.
        // The second row has a negative amount and a null OPIS.
        exec(QStringLiteral("create table ROWSET_DAYS (DATA date, NRKASY integer, KWOTA numeric(18,4), OPIS varchar(10))"));
        exec(QStringLiteral("insert into ROWSET_DAYS values ('2024-01-02', 1, 10.5, 'a')"));
        exec(QStringLiteral("insert into ROWSET_DAYS values ('2024-01-03', 2, -1.25, null)"));
        tx = attachment.startTransaction(TransactionOptions::forReading());
    }

    // Ordered by DATA so that row 0 is the 2024-01-02 row.
    ResultSet query() { return attachment.prepare(tx, QStringLiteral("select * from ROWSET_DAYS order by DATA")).open(tx); }

    Transaction tx;
};

TEST_F(RowSetLoading, LoadTakesTheQuerysFields)
{
    RowSet rows(dayFields());
    // load drops this blank row along with the old fields, which leaves only the query's two rows.
    rows.appendRow();
    ResultSet result = query();
    rows.load(result);
    ASSERT_EQ(rows.fieldCount(), 4);
    EXPECT_EQ(rows.fields().at(3).name, QStringLiteral("OPIS"));
    // numeric(18,4) is read as money, so -1.25 becomes -12500 scaled.
    EXPECT_EQ(rows.fields().at(2).type, FieldType::Money);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(1, QStringLiteral("KWOTA")), QVariant::fromValue(Money::fromScaled(-12500)));
    EXPECT_FALSE(rows.value(1, QStringLiteral("OPIS")).isValid());
}

TEST_F(RowSetLoading, LoadMatchingKeepsItsOwnFields)
{
    RowSet rows(dayFields());
    ResultSet result = query();
    rows.loadMatching(result);
    ASSERT_EQ(rows.fieldCount(), 4);
    // HOST is absent from the query but stays among the fields and is null in each row; OPIS is
    // not taken in.
    EXPECT_EQ(rows.fields().at(3).name, QStringLiteral("HOST"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("DATA")), QVariant(QDate(2024, 1, 2)));
    // The query's 10.5 becomes 105000 scaled in the row set's money field.
    EXPECT_EQ(rows.value(0, QStringLiteral("KWOTA")), QVariant::fromValue(Money::fromScaled(105000)));
    EXPECT_FALSE(rows.value(0, QStringLiteral("HOST")).isValid());
}

} // namespace
} // namespace wx::db
