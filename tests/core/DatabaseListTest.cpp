#include "src/core/connection/DatabaseList.h"

#include "lib/base/CodePage1250.h"
#include "platform/registry/MachineSettings.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using wx::core::DatabaseList;
using wx::core::readDatabaseList;
using wx::registry::MachineSettings;

namespace {

class DatabaseListTest : public ::testing::Test {
protected:
    DatabaseList read(const QString &text, const MachineSettings &settings)
    {
        const QString path = dir.filePath(QStringLiteral("multidb.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wx::toCp1250(text));
        file.close();
        return readDatabaseList(path, settings);
    }

    QTemporaryDir dir;
    const MachineSettings defaults{dir.filePath(QStringLiteral("registry.ini"))};
};

TEST_F(DatabaseListTest, EverySectionButDefaultBecomesADatabaseInFileOrder)
{
    const DatabaseList list = read(QStringLiteral("[zeta]\r\n"
                                                  "host=serwer\r\npath=/data/zeta.fdb\r\nuser=KASJER\r\n"
                                                  "passwrod=tajne\r\ntext=Kantor Zeta\r\nreadonly=1\r\n"
                                                  "[DEFAULT]\r\nhost=nigdy\r\n"
                                                  "[alfa]\r\npath=/data/alfa.fdb\r\n"),
                                   defaults);
    ASSERT_EQ(list.size(), 2);

    const struct {
        const char *name, *host, *path, *user, *password, *text;
        bool readOnly;
    } expected[] = {
        {"zeta", "serwer", "/data/zeta.fdb", "KASJER", "tajne", "Kantor Zeta", true},
        // Defaults: the server account of the machine settings, the section name as text.
        {"alfa", "", "/data/alfa.fdb", "SYSDBA", "quillrose", "alfa", false},
    };
    for (int i = 0; i < 2; ++i) {
        const auto &e = expected[i];
        const auto &info = *list[i];
        EXPECT_EQ(info.Name(), QString::fromUtf8(e.name));
        EXPECT_EQ(info.Host(), QString::fromUtf8(e.host));
        EXPECT_EQ(info.Path(), QString::fromUtf8(e.path));
        EXPECT_EQ(info.UserName(), QString::fromUtf8(e.user));
        EXPECT_EQ(info.Password(), QString::fromUtf8(e.password));
        EXPECT_EQ(info.Text(), QString::fromUtf8(e.text));
        EXPECT_EQ(info.ReadOnly(), e.readOnly);
    }
}

TEST_F(DatabaseListTest, SectionNamesThatAreNoIdentifiersAreAccepted)
{
    const DatabaseList list = read(QStringLiteral("[Baza główna 2024]\r\npath=/a.fdb\r\n[2-kopia]\r\npath=/b.fdb\r\n"), defaults);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->Name(), QStringLiteral("Baza główna 2024"));
    EXPECT_EQ(list[0]->Text(), QStringLiteral("Baza główna 2024"));
    EXPECT_EQ(list[1]->Name(), QStringLiteral("2-kopia"));
}

TEST_F(DatabaseListTest, TheDefaultAccountFollowsTheMachineSettings)
{
    QFile file(dir.filePath(QStringLiteral("own-registry.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[DatabaseServer]\r\nUser=KANTOR\r\nPassword=inne\r\n");
    file.close();
    const MachineSettings own(file.fileName());
    const DatabaseList list = read(QStringLiteral("[main]\r\npath=/a.fdb\r\n"), own);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->UserName(), QStringLiteral("KANTOR"));
    EXPECT_EQ(list[0]->Password(), QStringLiteral("inne"));
}

// A section that names no database file cannot be opened: it is left out and
// named, the section "default" aside.
TEST_F(DatabaseListTest, ASectionWithoutADatabasePathIsLeftOutAndNamed)
{
    const QString path = dir.filePath(QStringLiteral("multidb.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[default]\r\nuser=KASJER\r\n[pusta]\r\npath=   \r\n[kantor]\r\npath=/data/kantor.fdb\r\n"
               "[zdalna]\r\nhost=serwer\r\ntext=Zdalna\r\n");
    file.close();
    QList<wx::UnreadLine> unread;
    QStringList withoutPath;
    const DatabaseList list = readDatabaseList(path, defaults, &unread, &withoutPath);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->Name(), QStringLiteral("kantor"));
    EXPECT_EQ(withoutPath, (QStringList{QStringLiteral("pusta"), QStringLiteral("zdalna")}));
    EXPECT_TRUE(unread.isEmpty());
    EXPECT_TRUE(wx::core::databaseListNotice(path, unread, {}).isEmpty());
}

TEST_F(DatabaseListTest, AMissingFileListsNothing)
{
    EXPECT_TRUE(readDatabaseList(dir.filePath(QStringLiteral("brak.ini")), defaults).isEmpty());
}

} // namespace
