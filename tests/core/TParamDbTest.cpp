/*
 * Tests TParamDb, which keeps settings as text in PARAMS rows keyed by PARID and LOCAL. Writes are
 * checked through stored(), which reads PARVALUE over the test's own attachment. Reads go through
 * the helper's typed getters, which fall back to a default for missing or Null rows. The tests
 * also cover the log lines each write leaves, what happens after a failed write, an insert that
 * never overwrites, and a conditional write that compares with the value read earlier.
 */
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TParamDb.h"

#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class ParamDbTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        paramDb = std::make_unique<TParamDb>(*service);
    }

    // PARVALUE of the row as this test's own connection sees it; Null when missing.
    QVariant stored(int local, int code)
    {
        // This is a connection other than the helper's, so a value shows here only once the
        // helper's write has been committed.
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement select = attachment.prepare(transaction, "select PARVALUE from PARAMS where PARID = :C and LOCAL = :L");
        select.set("C", code).set("L", local);
        db::ResultSet rows = select.open(transaction);
        // An invalid QVariant stands for no row.
        return rows.next() ? rows.row().value(0) : QVariant();
    }

    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<TParamDb> paramDb;
};

} // namespace

TEST_F(ParamDbTest, WritesTheTextFormsAndReadsThemBack)
{
    TemporaryAppLog appLog;
    // Each write picks Insert or Update by whether the row for that desk and code exists, as the
    // log checked below shows.
    paramDb->WriteBoolean(0, 35, true);
    paramDb->WriteInteger(3, 34, 60);
    paramDb->WriteFloat(0, 3, 12.5);
    paramDb->WriteString(0, 22, QStringLiteral("Dziękujemy"));
    paramDb->WriteInteger(3, 34, 42); // the row exists now: updated

    EXPECT_EQ(stored(0, 35), QVariant("1"));
    EXPECT_EQ(stored(3, 34), QVariant("42"));
    // The same code under desk 0 stays missing, so rows of different LOCAL values never share a
    // value.
    EXPECT_FALSE(stored(0, 34).isValid()) << "a local row is kept under its desk only";
    // A float is stored with six decimals, so 12.5 becomes the text 12.500000.
    EXPECT_EQ(stored(0, 3), QVariant("12.500000"));
    EXPECT_EQ(stored(0, 22), QVariant(QStringLiteral("Dziękujemy")));

    EXPECT_TRUE(paramDb->ReadBoolean(0, 35, false));
    EXPECT_EQ(paramDb->ReadInteger(3, 34, 0), 42);
    EXPECT_EQ(paramDb->ReadFloat(0, 3, 0), 12.5);
    EXPECT_EQ(paramDb->ReadString(0, 22, {}), QStringLiteral("Dziękujemy"));
    // Missing rows give the default.
    EXPECT_EQ(paramDb->ReadInteger(4, 34, 50), 50);
    EXPECT_EQ(paramDb->ReadString(0, 51, QStringLiteral("x")), QStringLiteral("x"));

    // One log line per write, in call order. The second write of code 34 logs Update, not Insert.
    const QStringList expectedLog = {
        "Insert Parametr 35 A = 1 1",          "Insert Parametr 34 A = 1 60",
        "Insert Parametr 3 A = 1 12.500000",   "Insert Parametr 22 A = 1 Dziękujemy",
        "Update Parametr 34 A = 1 42",
    };
    EXPECT_EQ(appLog.texts(), expectedLog);
}

TEST_F(ParamDbTest, ANullValueReadsAsMissing)
{
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (36, null, 0)");
    // A row that exists with a Null PARVALUE reads as an empty optional, the same as no row, so
    // ReadInteger returns the default.
    EXPECT_FALSE(paramDb->ReadValue(0, 36).has_value());
    EXPECT_EQ(paramDb->ReadInteger(0, 36, 1000), 1000);
}

TEST_F(ParamDbTest, InsertMissingNeverOverwritesARow)
{
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (35, '0', 0)");
    // The row exists, so InsertMissing returns false and the stored 0 is kept.
    EXPECT_FALSE(paramDb->InsertMissing(0, 35, QStringLiteral("1")));
    EXPECT_EQ(stored(0, 35), QVariant("0"));

    // With no row under desk 2 and code 16, the value is inserted and true is returned.
    EXPECT_TRUE(paramDb->InsertMissing(2, 16, QStringLiteral("COM1")));
    EXPECT_EQ(stored(2, 16), QVariant("COM1"));
}

TEST_F(ParamDbTest, AFailedWriteIsLoggedRolledBackAndPassedOn)
{
    TemporaryAppLog appLog;
    // PARVALUE holds 2000 characters.
    EXPECT_THROW(paramDb->WriteString(0, 22, QString(2001, QLatin1Char('x'))), db::DbError);
    // Nothing is stored, because the failed write's transaction was rolled back before the error
    // was passed on.
    EXPECT_FALSE(stored(0, 22).isValid());
    // The log gets an info line naming the parameter code, and the joined log is printed if the
    // check fails.
    EXPECT_TRUE(appLog.texts().contains("  info     :Parameter 22")) << appLog.texts().join('\n').toStdString();

    // The helper goes on working after the failure.
    paramDb->WriteString(0, 22, QStringLiteral("ok"));
    EXPECT_EQ(stored(0, 22), QVariant("ok"));
}

// A write over the value read: into a missing (or Null) row, or over the text
// read; a row another program wrote since stays as it is.
TEST_F(ParamDbTest, AWriteUnlessWrittenMeanwhileStoresOnlyOverWhatWasRead)
{
    // One case per starting state of the row, with the value the caller read before and the
    // outcome expected.
    struct Case {
        const char *row; // the row as stored; nullptr for none
        bool rowIsNull;
        std::optional<QString> read;
        bool written;
        const char *after;
    };
    const Case cases[] = {
        {nullptr, false, std::nullopt, true, "1"},
        {nullptr, true, std::nullopt, true, "1"},
        {"0", false, QStringLiteral("0"), true, "1"},
        // Written by another program since it was read.
        {"5", false, std::nullopt, false, "5"},
        {"5", false, QStringLiteral("0"), false, "5"},
    };
    // Each case gets its own code, counting up from 131, so no case sees an earlier case's row.
    int code = 130;
    for (const Case &c : cases) {
        ++code;
        // A case with no row inserts nothing. A Null row is inserted with the literal null instead
        // of a quoted text.
        if (c.row || c.rowIsNull)
            exec(QStringLiteral("insert into PARAMS (PARID, PARVALUE, LOCAL) values (%1, %2, 0)")
                     .arg(code)
                     .arg(c.rowIsNull ? QStringLiteral("null") : QStringLiteral("'%1'").arg(QLatin1String(c.row))));
        // The write stores 1 only while the row still matches read. An empty optional matches a
        // missing or Null row, and a text matches the same text.
        EXPECT_EQ(paramDb->WriteUnlessWrittenMeanwhile(0, code, c.read, QStringLiteral("1")), c.written) << code;
        EXPECT_EQ(stored(0, code), QVariant(QString::fromLatin1(c.after))) << code;
    }
}
