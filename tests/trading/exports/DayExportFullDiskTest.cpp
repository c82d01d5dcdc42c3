// "Kopia transakcji dewizowych" onto a disk that cannot take the file whole,
// on a real file system: the export runs in a process of its own (the worker)
// whose files may not grow beyond a limit the test sets for it, as the end of
// a full disk would stop them. The database is the server's, so that the
// limit holds back the export file and nothing of the engine's.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "support/DatabaseTest.h"
#include "support/FileSizeLimit.h"
#include "support/HangLimit.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay(2024, 3, 5);
const QString kFileName = QStringLiteral("TRANS_20240305.exp");
// The day's export made earlier, before the afternoon's transactions.
const QByteArray kOlderExport = "[1]\r\nDATA=20240305\r\nNRKASY=1\r\nNRTRANS=1\r\nLP=1\r\nRODZAJ=1\r\nWALUTA=EUR\r\n"
                                "CENA1=4.300000\r\nILOSC=100.00\r\nWARTOSC=430.00\r\nSTATUS=1\r\nNRKASJERA=3\r\n"
                                "DEPOZYT=0\r\nBANK=0\r\nNRKASY2=0\r\n";
// Below one block of the export: the new file cannot be written whole.
constexpr unsigned long long kLimit = 100;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What the cashier was shown in one run of the export.
struct ExportRun {
    QStringList told;
    QString refused;
};

class DayExportFullDiskTest : public ServerDatabaseTest {
protected:
    void SetUp() override
    {
        ServerDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        setup.emplace(database->attach());
        int trid = 0;
        for (const char *line : {"1, 1, 1, 1, 'EUR', 4.3, 100, 430", "1, 2, 1, 2, 'USD', 4.05, 50, 202.5",
                                 "2, 1, 1, 1, 'USD', 3.9, 12, 46.8"})
            executeCommitted(*setup, QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, "
                                                    "CENA1, ILOSC, WARTOSC, STATUS, NRKASJERA, TRID, BANK) "
                                                    "values ('2024-03-05', %1, 1, 3, %2, 0)")
                                         .arg(QLatin1StringView(line))
                                         .arg(++trid));
    }

    // Runs the export in the worker, its files limited to `limit` bytes when given.
    ExportRun exportInto(const QString &folder, std::optional<unsigned long long> limit)
    {
        const db::ConnectionParams server = database->params();
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WX_EXPORT_PASSWORD"), server.password);
        worker.setProcessEnvironment(environment);
        if (limit)
            worker.setChildProcessModifier([bytes = *limit] { limitFileSizes(bytes); });
        worker.start(QStringLiteral(WX_DAY_EXPORT_WORKER),
                     {server.database, server.user, folder, kDay.toString(Qt::ISODate)});
        ExportRun run;
        if (!worker.waitForFinished(kHangLimitMs) || worker.exitStatus() != QProcess::NormalExit || worker.exitCode() != 0) {
            ADD_FAILURE() << "the worker failed: " << worker.readAllStandardError().toStdString();
            return run;
        }
        for (const QString &line : QString::fromUtf8(worker.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            QString text = line.section(u' ', 1);
            text.replace(u'|', QStringLiteral("\r\n"));
            if (line.startsWith(QStringLiteral("told ")))
                run.told << text;
            else if (line.startsWith(QStringLiteral("refused ")))
                run.refused = text;
        }
        return run;
    }

    // The export folder remembered for the dialog, as the next start reads it.
    QString rememberedFolder()
    {
        core::AttachedDatabase service(database->attach());
        QTemporaryDir appDir;
        core::TAppParams params(appDir.path());
        params.LoadAll(service);
        return params.Param(core::param::kLastExportFolder).GetAsString();
    }

    std::optional<db::Attachment> setup;
};

TEST_F(DayExportFullDiskTest, AnExportTheDiskCannotTakeWholeIsToldAndLeavesTheOlderFileAndNoFolderRemembered)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(kFileName);
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write(kOlderExport) == kOlderExport.size());
    older.close();

    const ExportRun full = exportInto(folder.path(), kLimit);
    // The main window shows this error; nothing says the data were saved.
    EXPECT_EQ(full.refused, QStringLiteral("Nie można zapisać pliku %1: plik jest za duży").arg(path));
    EXPECT_EQ(full.told, QStringList{});
    EXPECT_EQ(readAll(path), kOlderExport);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{kFileName});
    EXPECT_EQ(rememberedFolder(), QString());

    // With room the same export writes the day's three lines and remembers the folder.
    const ExportRun room = exportInto(folder.path(), std::nullopt);
    EXPECT_EQ(room.refused, QString());
    EXPECT_EQ(room.told, QStringList{QStringLiteral("Dane zostały zapisane w pliku :\r\n") + path});
    const QByteArray written = readAll(path);
    EXPECT_TRUE(written.startsWith(kOlderExport)) << written.toStdString();
    EXPECT_TRUE(written.contains("[3]\r\nDATA=20240305\r\nNRKASY=2\r\n")) << written.toStdString();
    EXPECT_GT(written.size(), qsizetype(kLimit));
    EXPECT_EQ(rememberedFolder(), folder.path());
}

} // namespace
