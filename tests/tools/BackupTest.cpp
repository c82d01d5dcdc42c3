#include "SystemToolsFixture.h"

#include "lib/base/MessageTypes.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/tools/BackupFileName.h"
#include "src/tools/DatabaseLocation.h"
#include "src/tools/GbakTool.h"

#include "support/ServerTestDatabase.h"

#include "src/core/helpers/WaitForProcess.h"
#include "support/HangLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>

using namespace wx;
using namespace wx::tools;

namespace {

struct LocationCase {
    const char *text;
    const char *host;
    const char *path;
};

const QString kBackupName = QStringLiteral("wexlor_2019_20240310_140509.fbk");
const QFile::Permissions kOthersOrGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;

} // namespace

TEST(DatabaseLocationTest, TellsAServerFromAFileOfThisComputer)
{
    const LocationCase cases[] = {
        {"/srv/kantor/wexlor.fdb", "", "/srv/kantor/wexlor.fdb"},
        {"  /srv/kantor/wexlor.fdb ", "", "/srv/kantor/wexlor.fdb"},
        {"serwer:/srv/kantor/wexlor.fdb", "serwer", "/srv/kantor/wexlor.fdb"},
        {"127.0.0.1/3051:/srv/a:b.fdb", "127.0.0.1/3051", "/srv/a:b.fdb"},
        {"/srv/dziwna:nazwa.fdb", "", "/srv/dziwna:nazwa.fdb"},
        {"db/wexlor2019.fdb", "", "db/wexlor2019.fdb"},
    };
    for (const LocationCase &c : cases) {
        const DatabaseLocation location = DatabaseLocation::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(location.host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(location.path, QString::fromUtf8(c.path)) << c.text;
        EXPECT_EQ(DatabaseLocation::Parse(location.ConnectString()).path, location.path) << c.text;
    }
}

TEST(GbakToolTest, ThePasswordNeverReachesTheCommandLine)
{
    const db::ConnectionParams params{QStringLiteral("serwer:/srv/a.fdb"), QStringLiteral("KANTOR"),
                                      QStringLiteral("tajne"), {}};
    const QStringList backup = GbakTool::BackupArguments(params, QStringLiteral("/tmp/a.fbk"));
    const QStringList restore = GbakTool::RestoreArguments(QStringLiteral("/tmp/a.fbk"), params);
    EXPECT_EQ(backup, (QStringList{"-b", "-user", "KANTOR", "serwer:/srv/a.fdb", "/tmp/a.fbk"}));
    EXPECT_EQ(restore, (QStringList{"-c", "-user", "KANTOR", "/tmp/a.fbk", "serwer:/srv/a.fdb"}));
    EXPECT_FALSE((backup + restore).join(' ').contains(QStringLiteral("tajne")));
}

class BackupTest : public test::SystemToolsFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GbakTool().IsInstalled()) << "gbak of firebird3.0-utils is missing";
        params.SetBackupFolder(backupFolder.path());
    }
    QString backupFile() const { return QDir(backupFolder.path()).filePath(kBackupName); }
    // A gbak whose files may not grow past 8 KB: a write beyond fails as on a
    // full disk. With the database read over the network only the backup is limited.
    QString fullDiskGbak()
    {
        const QString path = toolFolder.filePath(QStringLiteral("gbak"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntrap '' XFSZ\nulimit -f 16\nexec /usr/bin/gbak \"$@\"\n");
        script.close();
        EXPECT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        return path;
    }

    QTemporaryDir backupFolder;
    QTemporaryDir toolFolder;
};

TEST_F(BackupTest, ABackupRestoresToADatabaseWithTheSameRows)
{
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)"));
    exec(QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA) values (7, 'Zofia Kowalska')"));
    const qint64 customers = value(QStringLiteral("select count(*) from KLIENCI")).toLongLong();

    EXPECT_TRUE(tools().BackupDatabase(true));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(service.IsConnected());
    ASSERT_TRUE(QFileInfo::exists(backupFile())) << qPrintable(appLog.texts().join('\n'));
    // The user is told which file was written; it is the owner's only.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kopia bazy danych została zapisana w pliku:\r\n") + backupFile());
    EXPECT_EQ(QFile::permissions(backupFile()) & kOthersOrGroup, QFile::Permissions());
    EXPECT_EQ(QDir(backupFolder.path()).entryList(QDir::Files), QStringList{kBackupName});

    QTemporaryDir restoredFolder;
    db::ConnectionParams restored = database.params();
    restored.database = restoredFolder.filePath(QStringLiteral("restored.fdb"));
    ASSERT_TRUE(GbakTool().Restore(backupFile(), restored).succeeded);
    {
        db::Attachment copy = db::Attachment::open(restored);
        core::AttachedDatabase copyService(std::move(copy));
        EXPECT_EQ(copyService.GetSqlHelper().SelectValue(QStringLiteral("select count(*) from KLIENCI")).toLongLong(),
                  customers);
        EXPECT_EQ(copyService.GetSqlHelper()
                      .SelectValue(QStringLiteral("select NAZWA from KLIENCI where IDKLIENTA = 7"))
                      .toString(),
                  QStringLiteral("Zofia Kowalska"));
        EXPECT_EQ(copyService.GetSqlHelper().SelectValue(QStringLiteral("select NAZWA from TERMINALE")).toString(),
                  QStringLiteral("KASA-1"));
    }
    // A restore never replaces a database that is there.
    const GbakTool::Result again = GbakTool().Restore(backupFile(), restored);
    EXPECT_FALSE(again.succeeded);
}

TEST_F(BackupTest, ClosingTheProgramLeavesTheConnectionClosed)
{
    EXPECT_TRUE(tools().BackupDatabase(false));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(QFileInfo::exists(backupFile()));
}

// While the tool writes, the backup's name is free; a backup cut off leaves
// nothing behind, neither under its name nor under the temporary one.
TEST_F(BackupTest, AnUnfinishedBackupNeverStandsUnderTheBackupsName)
{
    const QString partial = GbakTool::PartialName(backupFile());
    for (const core::ProcessEnd waitEnd : {core::ProcessEnd::Finished, core::ProcessEnd::Cancelled}) {
        const bool cancel = waitEnd == core::ProcessEnd::Cancelled;
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        QFile::remove(backupFile());
        bool namedDuringTheWait = true;
        bool partialDuringTheWait = false;
        const core::ProcessWaiter previous =
            core::SetProcessWaiter([&](QProcess &process, const QString &, const QDeadlineTimer &deadline) {
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return QFile::exists(partial) || process.state() == QProcess::NotRunning; },
                    test::kHangLimitMs));
                partialDuringTheWait = QFile::exists(partial);
                namedDuringTheWait = QFile::exists(backupFile());
                return cancel ? waitEnd : core::WaitWithoutWindow(process, deadline);
            });
        const int told = messages.count();
        EXPECT_EQ(toolsWith(setup(), hooks()).BackupDatabase(true), !cancel);
        core::SetProcessWaiter(previous);

        EXPECT_TRUE(partialDuringTheWait);
        EXPECT_FALSE(namedDuringTheWait);
        EXPECT_EQ(QFileInfo::exists(backupFile()), !cancel);
        EXPECT_FALSE(QFileInfo::exists(partial));
        EXPECT_TRUE(service.IsConnected());
        ASSERT_EQ(messages.count(), told + 1);
        if (cancel) {
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Archiwizację przerwano - kopia bazy danych nie została zapisana."));
        }
    }
}

TEST_F(BackupTest, AnotherComputersBackupIsNotMadeHere)
{
    params.Param(core::param::kArchiveComputerName).SetAsString(QStringLiteral("ZAPLECZE"));
    EXPECT_FALSE(tools().BackupDatabase(true));
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(QDir(backupFolder.path()).isEmpty());

    params.Param(core::param::kArchiveComputerName).SetAsString(QStringLiteral("kasa-1"));
    EXPECT_TRUE(tools().BackupDatabase(true));
}

TEST_F(BackupTest, RefusalsLeaveTheDatabaseOpenAndNoFileBehind)
{
    struct Case {
        const char *name;
        std::optional<TSystemTools::DiskSpace> space;
        bool readOnlyFolder;
        const char *message;
    };
    const Case cases[] = {
        {"no room", TSystemTools::DiskSpace{1000, 1'000'000'000, "/dane"}, false, "Brak miejsca na dysku /dane"},
        {"folder not writable", std::nullopt, true, "Nie można zapisać kopii w katalogu "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSystemTools::Hooks h = hooks();
        h.diskSpace = [&c](const QString &) { return c.space; };
        QFile::Permissions before = QFile::permissions(backupFolder.path());
        if (c.readOnlyFolder)
            QFile::setPermissions(backupFolder.path(), QFile::ReadOwner | QFile::ExeOwner);
        if (c.readOnlyFolder && QFileInfo(backupFolder.path()).isWritable()) {
            QFile::setPermissions(backupFolder.path(), before);
            continue; // root writes anywhere
        }
        const int told = messages.count();
        EXPECT_FALSE(toolsWith(setup(), h).BackupDatabase(true));
        QFile::setPermissions(backupFolder.path(), before);
        ASSERT_EQ(messages.count(), told + 1);
        EXPECT_EQ(messages.last().type, MsgDlgType::Error);
        EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(c.message))) << qPrintable(messages.last().text);
        EXPECT_EQ(closes, 0);
        EXPECT_TRUE(service.IsConnected());
        EXPECT_TRUE(QDir(backupFolder.path()).isEmpty());
    }
}

TEST_F(BackupTest, ADriveNearlyFullIsToldAndTheBackupGoesOn)
{
    TSystemTools::Hooks h = hooks();
    h.diskSpace = [](const QString &) {
        return std::optional<TSystemTools::DiskSpace>(TSystemTools::DiskSpace{1'000'000'000, 100'000'000'000, "/dane"});
    };
    EXPECT_TRUE(toolsWith(setup(), h).BackupDatabase(true));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.requests().front().type, MsgDlgType::Information);
    EXPECT_EQ(messages.requests().front().text, QStringLiteral("Kończy się miejsce na dysku /dane"));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Kopia bazy danych została zapisana w pliku:")));
    EXPECT_TRUE(QFileInfo::exists(backupFile()));
}

TEST_F(BackupTest, AFailedBackupIsToldAndReopensTheConnection)
{
    tools::TSystemTools::Setup s = setup();
    s.connection.database = QDir(backupFolder.path()).filePath(QStringLiteral("no-such.fdb"));
    EXPECT_FALSE(toolsWith(s, hooks()).BackupDatabase(true));
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(service.IsConnected());
    ASSERT_EQ(messages.count(), 1);
    // The failure, then why in the tool's words.
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Archiwzacja zakończyła się niepowodzeniem!\n\ngbak:")))
        << qPrintable(messages.last().text);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("no-such.fdb"))) << qPrintable(messages.last().text);
    EXPECT_FALSE(QFileInfo::exists(backupFile()));
}

// The disk fills while the tool writes: it asks for another volume, gets no
// answer and gives up; the user reads why and no file is left, neither under
// the backup's name nor under the temporary one. The tool removes what it
// wrote, so the disk has room again when the user reads this: it is said to be
// full when it cannot take the database, with its free space; a disk with room
// is not blamed.
TEST_F(BackupTest, ABackupOntoAFullDiskFailsWithTheToolsReasonLeavesNothingAndSaysTheDiskIsFull)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase server;
    tools::TSystemTools::Setup s = setup();
    s.connection = server.params();
    s.backupTool = fullDiskGbak();
    const struct {
        const char *what;
        std::optional<TSystemTools::DiskSpace> space; // nothing: as the system reports it
        bool full;
    } disks[] = {
        {"the test's own disk, with room", std::nullopt, false},
        {"no room for the database", TSystemTools::DiskSpace{200 * 1024, 1'000'000'000, "/dane"}, true},
    };
    for (const auto &disk : disks) {
        SCOPED_TRACE(disk.what);
        TSystemTools::Hooks h = hooks();
        if (disk.space)
            h.diskSpace = [&disk](const QString &) { return disk.space; };
        const int told = messages.count();
        const int opened = opens;
        EXPECT_FALSE(toolsWith(s, h).BackupDatabase(true));
        ASSERT_EQ(messages.count(), told + 1);
        EXPECT_EQ(messages.last().type, MsgDlgType::Error);
        const QString text = messages.last().text;
        if (disk.full) {
            const QString note =
                QStringLiteral("Brak miejsca na dysku /dane (folder %1): wolne 200,0 kB, a baza danych zajmuje ")
                    .arg(backupFolder.path());
            EXPECT_TRUE(text.startsWith(QStringLiteral("Archiwzacja zakończyła się niepowodzeniem!\n\n") + note))
                << qPrintable(text);
            EXPECT_TRUE(text.endsWith(QStringLiteral(".\n\nERROR: Backup incomplete"))) << qPrintable(text);
        } else {
            EXPECT_EQ(text, QStringLiteral("Archiwzacja zakończyła się niepowodzeniem!\n\nERROR: Backup incomplete"));
        }
        EXPECT_TRUE(QDir(backupFolder.path()).isEmpty()) << qPrintable(QDir(backupFolder.path()).entryList().join(' '));
        EXPECT_EQ(opens, opened + 1);
        EXPECT_TRUE(service.IsConnected());
    }
}

TEST(GbakToolTest, TheReasonLeavesOutTheQuestionNobodyAnswers)
{
    const struct {
        const char *output;
        const char *reason;
    } cases[] = {
        {"Done with volume #1, \"/k/a.fbk.tmp\"\tPress return to reopen that file, or type a new\n\tname followed by "
         "return to open a different file.  Name: \n\nERROR: Backup incomplete",
         "ERROR: Backup incomplete"},
        {"gbak: ERROR:I/O error during \"open\" operation for file \"/k/x.fdb\"\ngbak: ERROR:    Error while trying to "
         "open file\ngbak:Exiting before completion due to errors",
         "gbak: ERROR:I/O error during \"open\" operation for file \"/k/x.fdb\"\ngbak: ERROR:    Error while trying to "
         "open file\ngbak:Exiting before completion due to errors"},
        {"  something else went wrong \n", "something else went wrong"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GbakTool::Reason(QString::fromUtf8(c.output)), QString::fromUtf8(c.reason)) << c.output;
}

TEST_F(BackupTest, WithoutAFolderTheUserChoosesOneAndMayKeepIt)
{
    const std::pair<int, bool> answers[] = {{kMrNo, false}, {kMrYes, true}};
    for (const auto &[answer, kept] : answers) {
        params.SetBackupFolder(QString());
        chosenFolder = backupFolder.path();
        messages.answer(answer);
        const int told = messages.count();
        EXPECT_TRUE(toolsWith(setup(), hooks()).BackupDatabase(true));
        EXPECT_EQ(messages.requests().at(told).text, QStringLiteral("Czy zapamiętać wybrane ustawienia ?"));
        EXPECT_EQ(params.BackupFolder(), kept ? backupFolder.path() : QString());
        EXPECT_TRUE(QFile::remove(backupFile()));
    }
    // "Anuluj" makes no backup.
    params.SetBackupFolder(QString());
    messages.answer(kMrCancel);
    EXPECT_FALSE(toolsWith(setup(), hooks()).BackupDatabase(true));
    EXPECT_TRUE(QDir(backupFolder.path()).isEmpty());
    EXPECT_EQ(closes, 2);
}

TEST_F(BackupTest, SendingWithoutTheToolIsToldAndNothingElseHappens)
{
    params.Param(core::param::kDatabaseTransferEnabled).SetAsBoolean(true);
    tools::TSystemTools::Setup s = setup();
    s.backupTool = QStringLiteral("/no/such/gbak");
    EXPECT_FALSE(toolsWith(s, hooks()).BackupDatabase(true));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Nie znaleziono aplikacji do przesyłania danych na serwer."));
    EXPECT_EQ(closes, 0);
}

TEST_F(BackupTest, SendingRestoresOnTheServerUnderANewName)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    params.Param(core::param::kDatabaseTransferEnabled).SetAsBoolean(true);
    QTemporaryDir target(qEnvironmentVariable("WX_FB_SERVER_DIR") + QStringLiteral("/transfer-XXXXXX"));
    ASSERT_TRUE(target.isValid());
    const test::ServerTestDatabase server;
    const DatabaseLocation serverLocation = DatabaseLocation::Parse(server.params().database);
    tools::TSystemTools::Setup s = setup();
    s.transferTarget = DatabaseLocation{serverLocation.host, target.path()}.ConnectString();
    s.serverUser = server.params().user;
    s.serverPassword = server.params().password;
    exec(QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA) values (7, 'Zofia Kowalska')"));

    EXPECT_TRUE(toolsWith(s, hooks()).BackupDatabase(true)) << qPrintable(appLog.texts().join('\n'));
    const QString restoredPath = QDir(target.path()).filePath(RestoredDatabaseName(hooks().now()));
    ASSERT_TRUE(QFileInfo::exists(restoredPath));
    {
        db::ConnectionParams restored = server.params();
        restored.database = DatabaseLocation{serverLocation.host, restoredPath}.ConnectString();
        core::AttachedDatabase copy(db::Attachment::open(restored));
        EXPECT_EQ(copy.GetSqlHelper().SelectValue(QStringLiteral("select NAZWA from KLIENCI where IDKLIENTA = 7")).toString(),
                  QStringLiteral("Zofia Kowalska"));
    }
    // The same name again (the same second) is refused: nothing is replaced.
    EXPECT_FALSE(toolsWith(s, hooks()).BackupDatabase(true));
    // The failure, then why in the tool's words.
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Wysłanie bazy na serwer się nie powiodło.\n\ngbak:")))
        << qPrintable(messages.last().text);
    EXPECT_TRUE(service.IsConnected());
}

TEST(BackupFileNameTest, StampsTheLocalTime)
{
    EXPECT_EQ(BackupFileName(QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9))), kBackupName);
    EXPECT_EQ(RestoredDatabaseName(QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9))),
              QStringLiteral("wexlor_2019_20240310_140509.fdb"));
}
