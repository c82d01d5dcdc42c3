#include "lib/base/Money.h"
#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

namespace wx::db {
namespace {

class ProcedureCalls : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral(
            "create procedure ADD_AMOUNT (A numeric(18,4), B numeric(18,4) = 1, CUR varchar(3) default 'PLN')"
            " returns (TOTAL numeric(18,4), TXT varchar(20))"
            " as begin TOTAL = A + B; TXT = CUR; end"));
        exec(QStringLiteral("create procedure SERIES (N integer) returns (I integer, SQUARE integer)"
                            " as begin I = 1; while (I <= N) do begin SQUARE = I * I; suspend; I = I + 1; end end"));
        tx = attachment.startTransaction();
    }

    Transaction tx;
};

struct DefaultsCase {
    const char *label;
    QList<QPair<QString, QVariant>> inputs;
    Money total;
    QString text;
};

TEST_F(ProcedureCalls, UnsetInputsTakeTheirDefaults)
{
    const DefaultsCase cases[] = {
        {"AllSet", {{"A", 10}, {"B", 5}, {"CUR", "EUR"}}, Money::fromUnits(15), "EUR"},
        {"TrailingLeftOut", {{"A", 10}}, Money::fromUnits(11), "PLN"},
        {"MiddleLeftOut", {{"A", 10}, {"CUR", "USD"}}, Money::fromUnits(11), "USD"},
        {"NamesIgnoreCase", {{"a", 2}, {"cur", "CHF"}, {"b", QVariant::fromValue(Money::fromScaled(5))}}, Money::fromScaled(20005), "CHF"},
    };
    for (const DefaultsCase &c : cases) {
        SCOPED_TRACE(c.label);
        ProcedureCall call = attachment.procedure(QStringLiteral("add_amount"));
        for (const auto &[name, value] : c.inputs)
            call.set(name, value);
        const Row out = call.execute(tx);
        EXPECT_EQ(out["TOTAL"], QVariant::fromValue(c.total));
        EXPECT_EQ(out["TXT"], QVariant(c.text));
    }
}

TEST_F(ProcedureCalls, KnowsItsParameters)
{
    ProcedureCall call = attachment.procedure(QStringLiteral("ADD_AMOUNT"));
    EXPECT_EQ(call.name(), QStringLiteral("ADD_AMOUNT"));
    EXPECT_EQ(call.inputNames(), (QStringList{"A", "B", "CUR"}));
    EXPECT_EQ(call.outputNames(), (QStringList{"TOTAL", "TXT"}));
}

TEST_F(ProcedureCalls, CallIsReusedWithNewValues)
{
    ProcedureCall call = attachment.procedure(QStringLiteral("ADD_AMOUNT"));
    call.set("A", 1);
    EXPECT_EQ(call.execute(tx)["TOTAL"], QVariant::fromValue(Money::fromUnits(2)));
    call.set("A", 2).set("B", 2);
    EXPECT_EQ(call.execute(tx)["TOTAL"], QVariant::fromValue(Money::fromUnits(4)));
    call.clear();
    EXPECT_FALSE(call.isSet("A"));
    EXPECT_THROW(call.execute(tx), DbError) << "A has no default";
}

TEST_F(ProcedureCalls, UnknownNamesAreRefused)
{
    ProcedureCall call = attachment.procedure(QStringLiteral("ADD_AMOUNT"));
    EXPECT_THROW(call.set("C", 1), DbError);
    EXPECT_THROW(attachment.procedure(QStringLiteral("NO_SUCH_PROC")), DbError);
    EXPECT_THROW(attachment.procedure(QStringLiteral("ADD_AMOUNT; drop table DBVER")), DbError);
}

TEST_F(ProcedureCalls, SelectableProcedureGivesRows)
{
    ProcedureCall series = attachment.procedure(QStringLiteral("SERIES"));
    ResultSet rows = series.set("N", 4).open(tx);
    QList<int> squares;
    while (rows.next())
        squares << rows.value("SQUARE").toInt();
    EXPECT_EQ(squares, (QList<int>{1, 4, 9, 16}));
}

TEST_F(ProcedureCalls, ParameterListIsReadOncePerAttachment)
{
    attachment.procedure(QStringLiteral("SERIES"));
    tx.commit();
    exec(QStringLiteral("alter procedure SERIES (N integer, FROM_I integer = 1) returns (I integer, SQUARE integer)"
                        " as begin I = FROM_I; while (I <= N) do begin SQUARE = I * I; suspend; I = I + 1; end end"));
    EXPECT_EQ(attachment.procedure(QStringLiteral("SERIES")).inputNames(), QStringList{"N"});
    attachment.clearMetadataCache();
    EXPECT_EQ(attachment.procedure(QStringLiteral("SERIES")).inputNames(), (QStringList{"N", "FROM_I"}));
}

} // namespace
} // namespace wx::db
