#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

namespace wx::db {
namespace {

class Attachments : public test::DatabaseTest {};

TEST_F(Attachments, TemplateHoldsTheSchemaVersion)
{
    Transaction tx = attachment.startTransaction(TransactionOptions::forReading());
    ResultSet rows = attachment.prepare(tx, QStringLiteral("select max(VER) from DBVER")).open(tx);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0), QVariant(66));
}

TEST_F(Attachments, DatabaseCharacterSetIsWin1250)
{
    Transaction tx = attachment.startTransaction(TransactionOptions::forReading());
    ResultSet rows = attachment.prepare(tx, QStringLiteral("select rdb$character_set_name from rdb$database")).open(tx);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0), QVariant(QStringLiteral("WIN1250")));
}

TEST_F(Attachments, GeneratorAdvancesByStep)
{
    exec(QStringLiteral("create generator GEN_T"));
    Transaction tx = attachment.startTransaction();
    EXPECT_EQ(attachment.genId(tx, QStringLiteral("GEN_T")), 1);
    EXPECT_EQ(attachment.genId(tx, QStringLiteral("gen_t"), 10), 11);
    EXPECT_EQ(attachment.genId(tx, QStringLiteral("GEN_T"), 0), 11);
}

TEST_F(Attachments, GeneratorNameMustBeAPlainIdentifier)
{
    Transaction tx = attachment.startTransaction();
    for (const char *name : {"", "1GEN", "GEN_T, 1) from rdb$database --", "\"GEN_T\"", "A234567890123456789012345678901X"})
        EXPECT_THROW(attachment.genId(tx, QString::fromLatin1(name)), DbError) << name;
    EXPECT_THROW(attachment.genId(tx, QStringLiteral("NO_SUCH_GEN")), DbError);
}

TEST_F(Attachments, ServerInfoGivesVersionAndOds)
{
    const ServerInfo info = attachment.serverInfo();
    EXPECT_TRUE(info.version.contains(QStringLiteral("Firebird 3"))) << info.version.toStdString();
    EXPECT_EQ(info.odsMajor, 12);
    EXPECT_GE(info.odsMinor, 0);
    EXPECT_EQ(info.logText(), QStringLiteral("%1 (12.%2)").arg(info.version).arg(info.odsMinor));
}

TEST_F(Attachments, MissingDatabaseIsADbError)
{
    ConnectionParams params;
    params.database = database.path() + QStringLiteral(".missing");
    try {
        Attachment::open(params);
        FAIL() << "attached a missing file";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.codes().isEmpty());
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(Attachments, MovedAttachmentKeepsWorking)
{
    Attachment moved = std::move(attachment);
    EXPECT_FALSE(attachment.isOpen());
    EXPECT_TRUE(moved.isOpen());
    Transaction tx = moved.startTransaction();
    EXPECT_NO_THROW(moved.prepare(tx, QStringLiteral("select 1 from rdb$database")));
    EXPECT_THROW(attachment.startTransaction(), DbError);
}

} // namespace
} // namespace wx::db
