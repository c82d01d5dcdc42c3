/*
 * Tests TExportHandler against a test database. Each test puts rows into TRANSAKCJE and points the
 * handler at a folder, either through the settings or through a folder chooser. It then runs an
 * export and checks the written file, the messages recorded by ScriptedMessages and the settings
 * saved back to the database. SetUp loads the settings from the database before the handler reads
 * them, gives the handler the attached connection, and pins its clock to kNow. Because of that
 * clock, the timestamps in the rates JSON and in the change flag are known in advance.
 */
#include "src/trading/exports/TExportHandler.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "platform/db/RowSet.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/trading/rates/RatesJson.h"
#include "src/core/settings/TAppParams.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/ScopedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// The fixed clock value: its 10:15:30 comes back as 20240305101530 in the rates JSON and as
// 2024-03-05 10:15:30 in the change flag.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 15, 30));
const QDate kDay(2024, 3, 5);

// A file that cannot be opened reads as an empty array, the same as an empty file, so the
// empty-export test asserts that the file exists first.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportHandlerTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        params.LoadAll(service);
        handler.SetDatabase(&service);
        handler.SetClock([] { return kNow; });
    }

    // One line of TRANSAKCJE.
    void addLine(const QDate &day, int desk, int number, int lp, int kind, const char *currency, double rate,
                 const char *quantity, const char *value, int status = 1, const char *cashier = "3",
                 const char *desk2 = "null")
    {
        // TRID comes from the m_lastTrid counter, so the rows get 1, 2, 3 in insertion order.
        // Cashier and second desk are pasted in as SQL text, so "null" stores NULL. The rate is
        // printed with 17 significant digits so the stored double is the one given, e.g. 3.9876543
        // unrounded.
        exec(QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, "
                            "STATUS, NRKASJERA, TRID, BANK, NRKASY2) values ('%1', %2, %3, %4, %5, '%6', %7, %8, %9, "
                            "%10, %11, %12, 0, %13)")
                 .arg(day.toString(Qt::ISODate))
                 .arg(desk)
                 .arg(number)
                 .arg(lp)
                 .arg(kind)
                 .arg(QLatin1StringView(currency))
                 .arg(rate, 0, 'g', 17)
                 .arg(QLatin1StringView(quantity), QLatin1StringView(value))
                 .arg(status)
                 .arg(QLatin1StringView(cashier))
                 .arg(++m_lastTrid)
                 .arg(QLatin1StringView(desk2)));
    }

    // Turning auto-save on together with a target folder makes the handler write there without
    // asking. Tests that skip this go through the folder chooser instead.
    void setExportFolder(const QString &folder)
    {
        params.Param(param::kExportAutoSave).SetAsBoolean(true);
        params.Param(param::kExportTargetFolder).SetAsString(folder);
    }

    // Members are built in declaration order: appDir must come before params, which takes its
    // path, and params before handler, which takes it by reference.
    int m_lastTrid = 0;
    AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    QTemporaryDir exportDir;
    TAppParams params{appDir.path()};
    TExportHandler handler{params, QStringLiteral("OLVEK")};
    ScriptedMessages messages;
    ScopedRegionalSettings regional;
};

// Six rows go in, but only three may come out: the status 2 row, the kind 5 row and the previous
// day's row must all be left out.
TEST_F(ExportHandlerTest, TheDayExportHoldsTheDaysBuyAndSellLinesWithoutCancelledOnes)
{
    addLine(kDay, 2, 1, 1, 2, "USD", 4.05, "50", "202.5");
    addLine(kDay, 1, 7, 2, 1, "USD", 3.9876543, "12.345", "49.2275", 1, "null", "4");
    addLine(kDay, 1, 7, 1, 1, "EUR", 4.3, "100", "430");
    addLine(kDay, 1, 8, 1, 2, "EUR", 4.4, "10", "44", 2);      // cancelled
    addLine(kDay, 1, 9, 1, 5, "EUR", 4.2, "1000", "4200");     // a deposit, not a buy or sell
    addLine(kDay.addDays(-1), 1, 1, 1, 1, "EUR", 4.25, "1", "4.25");
    setExportFolder(exportDir.path());

    handler.ExportDayTransactions(kDay);

    // The expected name is built from kDay as TRANS_yyyyMMdd.exp, here TRANS_20240305.exp.
    const QString file = exportDir.filePath("TRANS_20240305.exp");
    const auto block = [](int n, const char *desk, const char *number, const char *lp, const char *kind,
                          const char *currency, const char *rate, const char *quantity, const char *value,
                          const char *cashier, const char *desk2) {
        return QStringLiteral("[%1]\r\nDATA=20240305\r\nNRKASY=%2\r\nNRTRANS=%3\r\nLP=%4\r\nRODZAJ=%5\r\nWALUTA=%6\r\n"
                              "CENA1=%7\r\nILOSC=%8\r\nWARTOSC=%9\r\nSTATUS=1\r\nNRKASJERA=%10\r\nDEPOZYT=0\r\n"
                              "BANK=0\r\nNRKASY2=%11\r\n")
            .arg(n)
            .arg(QLatin1StringView(desk), QLatin1StringView(number), QLatin1StringView(lp), QLatin1StringView(kind),
                 QLatin1StringView(currency), QLatin1StringView(rate), QLatin1StringView(quantity),
                 QLatin1StringView(value))
            .arg(QLatin1StringView(cashier), QLatin1StringView(desk2));
    };
    // Ordered by desk, transaction and line; a Null cashier or second desk is 0.
    EXPECT_EQ(fromCp1250(readFile(file)),
              block(1, "1", "7", "1", "1", "EUR", "4.300000", "100.00", "430.00", "3", "0")
                  + block(2, "1", "7", "2", "1", "USD", "3.987654", "12.35", "49.23", "0", "4")
                  + block(3, "2", "1", "1", "2", "USD", "4.050000", "50.00", "202.50", "3", "0"));
    // Exactly one message: the saved-file notice, shown as information with a single Yes button.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Dane zostały zapisane w pliku :\r\n") + file);
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::Yes));
}

// With no rows the export still creates the file, leaves it at zero bytes and shows the notice.
// With the time option on, the expected name carries the suffix _000000.
TEST_F(ExportHandlerTest, ADayWithoutBuyOrSellGivesAnEmptyFileAndStillTheNotice)
{
    setExportFolder(exportDir.path());
    params.Param(param::kExportFileNameWithTime).SetAsBoolean(true);

    handler.ExportDayTransactions(kDay);

    const QString file = exportDir.filePath("TRANS_20240305_000000.exp");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(readFile(file), QByteArray());
    EXPECT_EQ(messages.last().text, QStringLiteral("Dane zostały zapisane w pliku :\r\n") + file);
}

// Both cases ask the same confirmation with Yes and Cancel. Yes creates both nested levels and
// writes the file, giving two messages: the question and the notice. Cancel creates nothing and
// shows only the question.
TEST_F(ExportHandlerTest, AMissingExportFolderIsCreatedOnlyWhenTheUserAgrees)
{
    struct Case {
        const char *name;
        int answer;
        bool written;
    };
    const Case cases[] = {{"yes", kMrYes, true}, {"cancel", kMrCancel, false}};
    for (const Case &c : cases) {
        // Each case gets its own subfolder name, so the folder made by the yes case cannot satisfy
        // the cancel case.
        const QString folder = exportDir.filePath(QStringLiteral("%1/nested").arg(QLatin1StringView(c.name)));
        setExportFolder(folder);
        // A new ScriptedMessages per case; the counts of 1 and 2 below rely on it starting empty
        // each time.
        ScriptedMessages scripted;
        scripted.answer(c.answer);

        handler.ExportDayTransactions(kDay);

        ASSERT_GE(scripted.count(), 1) << c.name;
        const MessageRequest &question = scripted.requests().front();
        EXPECT_EQ(question.text, QStringLiteral("Katalog do eksportu danych \r\n%1\r\nnie istnieje !!!\r\n\r\n"
                                                "Czy chcesz go utworzyć ?")
                                     .arg(folder));
        EXPECT_EQ(question.type, MsgDlgType::Confirmation);
        EXPECT_EQ(question.buttons, MsgDlgBtn::Yes | MsgDlgBtn::Cancel);
        EXPECT_EQ(QFile::exists(folder + "/TRANS_20240305.exp"), c.written) << c.name;
        EXPECT_EQ(QDir(folder).exists(), c.written) << c.name;
        // The notice after writing; nothing at all after a refusal.
        EXPECT_EQ(scripted.count(), c.written ? 2 : 1) << c.name;
    }
}

// Answering Yes does not help when creation fails. Each case must give exactly the question and
// then an error naming the folder, both for a path under a plain file and for an empty folder
// string.
TEST_F(ExportHandlerTest, AFolderThatCannotBeCreatedIsReported)
{
    // A file stands where a parent folder should be.
    QFile blocker(exportDir.filePath("plik"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folders[] = {exportDir.filePath("plik/eksport"), QString()};
    for (const QString &folder : folders) {
        setExportFolder(folder);
        ScriptedMessages scripted;
        scripted.answer(kMrYes);

        handler.ExportDayTransactions(kDay);

        ASSERT_EQ(scripted.count(), 2) << folder.toStdString();
        EXPECT_EQ(scripted.last().text, QStringLiteral("Nie udało się utworzyć katalogu: %1 !!!").arg(folder));
        EXPECT_EQ(scripted.last().type, MsgDlgType::Error);
    }
    // Neither case may leave anything beside the blocking file.
    EXPECT_EQ(QDir(exportDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"plik"});
}

TEST_F(ExportHandlerTest, WithoutTheFixedFolderTheUserChoosesOneThatIsRemembered)
{
    QString offered;
    // The chooser receives the last remembered folder as its starting value. Returning false ends
    // the export with no file and no message.
    handler.SetFolderChooser([&](QString &folder) {
        offered = folder;
        return false;
    });
    params.Param(param::kLastExportFolder).SetAsString(QStringLiteral("/ostatni"));
    handler.ExportDayTransactions(kDay);
    EXPECT_EQ(offered, QStringLiteral("/ostatni"));
    EXPECT_EQ(messages.count(), 0);

    // This chooser replaces the folder and accepts, so the export writes there and shows the
    // notice.
    handler.SetFolderChooser([&](QString &folder) {
        folder = exportDir.path();
        return true;
    });
    handler.ExportDayTransactions(kDay);
    EXPECT_TRUE(QFile::exists(exportDir.filePath("TRANS_20240305.exp")));
    EXPECT_EQ(messages.count(), 1);

    // Saved for the next start, not only held in memory.
    TAppParams reloaded(appDir.path());
    reloaded.LoadAll(service);
    EXPECT_EQ(reloaded.Param(param::kLastExportFolder).GetAsString(), exportDir.path());
}

// A directory with the export file's name makes the write fail. The InOutError reaches the caller,
// no notice is shown, and the chosen folder is stored neither in memory nor in the database.
TEST_F(ExportHandlerTest, AChosenFolderTheFileCannotGoIntoIsNotRemembered)
{
    // A folder stands where the file must go.
    ASSERT_TRUE(QDir(exportDir.path()).mkdir("TRANS_20240305.exp"));
    handler.SetFolderChooser([&](QString &folder) {
        folder = exportDir.path();
        return true;
    });
    EXPECT_THROW(handler.ExportDayTransactions(kDay), InOutError);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(params.Param(param::kLastExportFolder).GetAsString().isEmpty());
    TAppParams reloaded(appDir.path());
    reloaded.LoadAll(service);
    EXPECT_TRUE(reloaded.Param(param::kLastExportFolder).GetAsString().isEmpty());
}

// The rates path lies in appDir, the folder given to TAppParams. The expected content is
// RatesJsonText with the kNow timestamp and the handler's name string, encoded to code page 1250.
TEST_F(ExportHandlerTest, RatesJsonGoesBesideTheExecutableInCodePage1250)
{
    db::RowSet rates(db::FieldList({{"WALUTA", db::FieldType::String, 3},
                                    {"MNOZNIK", db::FieldType::Integer},
                                    {"TABLICA", db::FieldType::Integer},
                                    {"KURSZ", db::FieldType::Double},
                                    {"KURSS", db::FieldType::Double},
                                    {"KURSZ_HURT", db::FieldType::Double},
                                    {"KURSS_HURT", db::FieldType::Double}}));
    rates.appendRow({"EUR", 1, 1, 4.1, 4.35, 4.12, 4.3275});
    const QString path = QDir(appDir.path()).filePath("kursy.json");
    EXPECT_EQ(handler.RatesJsonPath(), path);

    handler.ExportRatesJson(rates);

    EXPECT_EQ(readFile(path), toCp1250(RatesJsonText(rates, QStringLiteral("20240305101530"), QStringLiteral("OLVEK"))));
    // Written through a temporary file that is gone again.
    EXPECT_EQ(QDir(appDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kursy.json"});
}

TEST_F(ExportHandlerTest, ARatesFileThatCannotBeWrittenRaisesInOutError)
{
    // A directory named kursy.json makes the write fail even for an empty RowSet.
    ASSERT_TRUE(QDir(appDir.path()).mkdir("kursy.json"));
    EXPECT_THROW(handler.ExportRatesJson(db::RowSet()), InOutError);
}

TEST_F(ExportHandlerTest, TheChangeFlagLiesInTheFolderOfTheGivenPath)
{
    struct Case {
        QString path;
        QString flag;
    };
    // The flag goes in the folder of the given path; a trailing slash means the path itself is
    // that folder. A backslash path keeps its backslashes. A bare name or an empty path falls back
    // to appDir.
    const Case cases[] = {
        {exportDir.filePath("sygnal.txt"), exportDir.filePath("w2019-changed.flg")},
        {exportDir.path() + "/", exportDir.filePath("w2019-changed.flg")},
        {QStringLiteral("C:\\olvek\\tablica\\x.txt"), QStringLiteral("C:\\olvek\\tablica\\w2019-changed.flg")},
        {QStringLiteral("sygnal.txt"), appDir.filePath("w2019-changed.flg")},
        {QString(), appDir.filePath("w2019-changed.flg")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(handler.ChangeFlagPath(c.path), c.flag) << c.path.toStdString();

    // The flag file holds kNow as yyyy-MM-dd hh:mm:ss followed by CRLF.
    handler.WriteChangeFlag(exportDir.filePath("sygnal.txt"));
    EXPECT_EQ(readFile(exportDir.filePath("w2019-changed.flg")), QByteArray("2024-03-05 10:15:30\r\n"));
}

TEST_F(ExportHandlerTest, TheDayExportNeedsADatabase)
{
    // Without SetDatabase the day export throws std::logic_error.
    TExportHandler unconnected(params, QStringLiteral("OLVEK"));
    EXPECT_THROW(unconnected.ExportDayTransactions(kDay), std::logic_error);
}

} // namespace
