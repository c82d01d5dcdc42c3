// Every kind of value written through a parameter and read back from a real
// WIN1250 database.

#include "lib/base/Money.h"
#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

#include <limits>

namespace wx::db {
namespace {

class TypeRoundTrip : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table T ("
                            " ID integer not null primary key,"
                            " M numeric(18,4), N2 numeric(15,2), R numeric(18,6), D double precision,"
                            " SI smallint, BI bigint, BO boolean,"
                            " DT date, TS timestamp, TM time,"
                            " V varchar(40), C char(10), B blob sub_type text, BIN blob sub_type binary)"));
    }

    // Writes the value into the column of a new row and reads it back.
    QVariant roundTrip(const QString &column, const QVariant &value)
    {
        Transaction tx = attachment.startTransaction();
        attachment.prepare(tx, QStringLiteral("insert into T (ID, %1) values (:ID, :V)").arg(column))
            .set("ID", ++m_lastId)
            .set("V", value)
            .execute(tx);
        Statement select = attachment.prepare(tx, QStringLiteral("select %1 from T where ID = :ID").arg(column));
        ResultSet rows = select.set("ID", m_lastId).open(tx);
        EXPECT_TRUE(rows.next());
        QVariant result = rows.value(0);
        rows.close();
        tx.commit();
        return result;
    }

    int m_lastId = 0;
};

struct RoundTripCase {
    const char *label;
    const char *column;
    QVariant written;
    QVariant expected;
};

QVariant money(qint64 tenThousandths)
{
    return QVariant::fromValue(Money::fromScaled(tenThousandths));
}

const QString kPolish = QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ");

const RoundTripCase kCases[] = {
    {"MoneyMax", "M", money(std::numeric_limits<qint64>::max()), money(std::numeric_limits<qint64>::max())},
    {"MoneyMin", "M", money(std::numeric_limits<qint64>::min()), money(std::numeric_limits<qint64>::min())},
    {"MoneyNegative", "M", money(-12345678), money(-12345678)},
    {"MoneyFromInt", "M", QVariant(5), money(50000)},
    {"MoneyFromText", "M", QVariant(QStringLiteral("12.3456")), money(123456)},
    {"MoneyFromDouble", "M", QVariant(0.1), money(1000)},
    {"TwoDecimalsRoundHalfAway", "N2", money(-10050), money(-10100)},
    {"RateFromDouble", "R", QVariant(4.123456), QVariant(4.123456)},
    {"RateFromMoney", "R", money(41234), QVariant(4.1234)},
    {"Double", "D", QVariant(1.0 / 3.0), QVariant(1.0 / 3.0)},
    {"SmallInt", "SI", QVariant(-32768), QVariant(-32768)},
    {"BigInt", "BI", QVariant(std::numeric_limits<qlonglong>::max()), QVariant(std::numeric_limits<qlonglong>::max())},
    {"BooleanTrue", "BO", QVariant(true), QVariant(true)},
    {"BooleanFalse", "BO", QVariant(false), QVariant(false)},
    {"Date", "DT", QVariant(QDate(2024, 2, 29)), QVariant(QDate(2024, 2, 29))},
    {"DateFirst", "DT", QVariant(QDate(1, 1, 1)), QVariant(QDate(1, 1, 1))},
    {"DateLast", "DT", QVariant(QDate(9999, 12, 31)), QVariant(QDate(9999, 12, 31))},
    {"DateBeforeFirebirdDayZero", "DT", QVariant(QDate(1858, 11, 16)), QVariant(QDate(1858, 11, 16))},
    {"Timestamp", "TS", QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 123))),
     QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 123)))},
    {"TimestampFromDate", "TS", QVariant(QDate(2023, 1, 2)), QVariant(QDateTime(QDate(2023, 1, 2), QTime(0, 0)))},
    {"Time", "TM", QVariant(QTime(23, 59, 59, 999)), QVariant(QTime(23, 59, 59, 999))},
    {"PolishVarchar", "V", QVariant(kPolish), QVariant(kPolish)},
    {"EmptyTextIsNotNull", "V", QVariant(QString("")), QVariant(QString(""))},
    {"CharLosesPadding", "C", QVariant(QStringLiteral("ąb")), QVariant(QStringLiteral("ąb"))},
    {"CharLeadingBlanksKept", "C", QVariant(QStringLiteral("  x")), QVariant(QStringLiteral("  x"))},
    {"TextBlob", "B", QVariant(kPolish.repeated(3000)), QVariant(kPolish.repeated(3000))},
    {"NullMoney", "M", QVariant(), QVariant()},
    {"NullDate", "DT", QVariant(), QVariant()},
    {"NullText", "V", QVariant(), QVariant()},
    {"NullBlob", "B", QVariant(), QVariant()},
};

TEST_F(TypeRoundTrip, ValuesComeBackAsWritten)
{
    for (const RoundTripCase &c : kCases) {
        SCOPED_TRACE(c.label);
        const QVariant read = roundTrip(QString::fromLatin1(c.column), c.written);
        EXPECT_EQ(read.metaType(), c.expected.metaType());
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(TypeRoundTrip, BinaryBlobKeepsEveryByte)
{
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes.append(char(i % 256));
    EXPECT_EQ(roundTrip(QStringLiteral("BIN"), bytes), QVariant(bytes));
}

TEST_F(TypeRoundTrip, PolishLettersAreStoredAsSingleWin1250Bytes)
{
    roundTrip(QStringLiteral("V"), QStringLiteral("ąćęłńóśźż"));
    Transaction tx = attachment.startTransaction(TransactionOptions::forReading());
    Statement q = attachment.prepare(tx, QStringLiteral("select octet_length(V), V = _win1250 x'B9E6EAB3F1F39C9FBF' "
                                                         "from T where ID = :ID"));
    ResultSet rows = q.set("ID", m_lastId).open(tx);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0), QVariant(qlonglong(9)));
    EXPECT_EQ(rows.value(1), QVariant(true));
}

TEST_F(TypeRoundTrip, FieldsDescribeTheirKinds)
{
    Transaction tx = attachment.startTransaction(TransactionOptions::forReading());
    Statement q = attachment.prepare(tx, QStringLiteral("select ID, M, N2, R, D, SI, BI, BO, DT, TS, TM, V, C, B, BIN from T"));
    const QList<FieldType> expected = {FieldType::Integer, FieldType::Money,   FieldType::Money,    FieldType::Double,
                                       FieldType::Double,  FieldType::Integer, FieldType::BigInt,   FieldType::Boolean,
                                       FieldType::Date,    FieldType::DateTime, FieldType::Time,    FieldType::String,
                                       FieldType::String,  FieldType::Text,    FieldType::Binary};
    ASSERT_EQ(q.fields().count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(q.fields().at(i).type, expected[i]) << q.fields().at(i).name.toStdString();
    EXPECT_EQ(q.fields().at(2).scale, 2);
    EXPECT_EQ(q.fields().at(11).size, 40);
    EXPECT_EQ(q.fields().at(12).size, 10);
    EXPECT_FALSE(q.fields().at(0).nullable);
}

struct RefusedCase {
    const char *label;
    const char *column;
    QVariant written;
};

TEST_F(TypeRoundTrip, ValuesThatDoNotFitAreRefused)
{
    const RefusedCase cases[] = {
        {"TextIntoDate", "DT", QVariant(QStringLiteral("2024-01-01"))},
        {"TextIntoTimestamp", "TS", QVariant(QStringLiteral("2024-01-01 10:00"))},
        {"NotANumber", "M", QVariant(QStringLiteral("12 zł"))},
        {"SmallIntOverflow", "SI", QVariant(40000)},
        {"MoneyOverflowAtTwoDecimals", "N2", QVariant(std::numeric_limits<qlonglong>::max())},
        {"TooLongText", "V", QVariant(QString(41, QChar('x')))},
        {"NotInWin1250", "V", QVariant(QStringLiteral("Жук"))},
        {"DateIntoNumber", "M", QVariant(QDate(2024, 1, 1))},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(roundTrip(QString::fromLatin1(c.column), c.written), DbError);
    }
}

TEST_F(TypeRoundTrip, RefusalNamesTheParameter)
{
    Transaction tx = attachment.startTransaction();
    Statement insert = attachment.prepare(tx, QStringLiteral("insert into T (ID, DT) values (1, :DZIEN)"));
    insert.set("DZIEN", QStringLiteral("2024-01-01"));
    try {
        insert.execute(tx);
        FAIL() << "text accepted for a DATE parameter";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("DZIEN"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("DATE"))) << e.what();
    }
}

} // namespace
} // namespace wx::db
