/*
 * Checks TPackedLog. It writes one code page 1250 file per day, with CR LF line ends and an
 * eight-line header, and packs day files older than its kept days into their own 7z archives. A
 * fixture gives each test a temporary folder and an environment whose clock returns m_now, so a
 * test moves time by assigning m_now. Archives are read back with libarchive. Further cases cover
 * the settings file, level filtering, duplicate skipping, a full disk simulated in a child
 * process, concurrent threads and the global AppLog routines.
 */
#include "lib/base/AppDefaults.h"
#include "lib/base/AppLog.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/TPackedLog.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using wx::LogEnvironment;
using wx::TPackedLog;

namespace {

// The base name of the day files; adding the day gives names like WEXLOR10_yyyyMMdd.log.
const QString kBase = QStringLiteral("WEXLOR10");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList readLines(const QString &path)
{
    // Splitting on CR LF leaves an empty item after the final line end, and the expected line
    // counts include it.
    return wx::fromCp1250(readBytes(path)).split(QStringLiteral("\r\n"));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT in a void helper returns from this helper only, not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

struct ArchiveEntry {
    QString name;
    QByteArray data;
};

// Every entry of a 7z archive, read back with libarchive; throws when the file is
// not a readable 7z archive.
std::vector<ArchiveEntry> read7z(const QString &path)
{
    // archive_read_free runs when in leaves scope, on the throwing paths as well.
    std::unique_ptr<archive, decltype(&archive_read_free)> in(archive_read_new(), &archive_read_free);
    // Only the 7z reader is enabled, and the format is checked again on each header.
    archive_read_support_format_7zip(in.get());
    if (archive_read_open_filename(in.get(), QFile::encodeName(path).constData(), 10240) != ARCHIVE_OK)
        throw std::runtime_error("not an archive");
    std::vector<ArchiveEntry> entries;
    archive_entry *entry = nullptr;
    int status;
    // Any status other than ARCHIVE_OK ends the loop, and only ARCHIVE_EOF counts as a clean end.
    while ((status = archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK) {
        if (archive_format(in.get()) != ARCHIVE_FORMAT_7ZIP)
            throw std::runtime_error("not 7z");
        ArchiveEntry item{QString::fromUtf8(archive_entry_pathname_utf8(entry)), {}};
        char buffer[4096];
        la_ssize_t n;
        // Data arrives in 4096-byte chunks until 0 marks the end of the entry, and a negative
        // count is an error.
        while ((n = archive_read_data(in.get(), buffer, sizeof buffer)) > 0)
            item.data.append(buffer, n);
        if (n < 0)
            throw std::runtime_error("broken data");
        entries.push_back(item);
    }
    if (status != ARCHIVE_EOF)
        throw std::runtime_error("broken archive");
    return entries;
}

// A log folder in a temporary directory and a clock the test moves by hand.
class PackedLogTest : public ::testing::Test {
protected:
    // The fixture does not create this folder; tests that put files there first call mkpath or
    // writeSettings.
    QString logFolder() const { return m_dir.filePath(QStringLiteral("logs")); }
    QString archiveFolder() const { return logFolder() + QStringLiteral("/arch"); }
    QString dayFile(QDate day) const
    {
        return logFolder() + QLatin1Char('/') + kBase + QLatin1Char('_') + day.toString(QStringLiteral("yyyyMMdd"))
               + QStringLiteral(".log");
    }

    // The clock lambda reads m_now on every call, so assigning m_now moves the log's time. It
    // captures this, so the environment must not outlive the fixture.
    LogEnvironment environment(QString dateSeparator = QStringLiteral("/"), QString timeSeparator = QStringLiteral(":"))
    {
        LogEnvironment env;
        env.clock = [this] { return m_now; };
        env.dateSeparator = dateSeparator;
        env.timeSeparator = timeSeparator;
        env.shortDateFormat = QStringLiteral("dd.MM.yyyy");
        env.longTimeFormat = QStringLiteral("HH:mm:ss");
        // These four values fill the Computer, IP, Local user and Domain header lines; the empty
        // fourth value gives an empty Domain.
        env.host = wx::HostIdentity{QStringLiteral("KASA1"), QStringLiteral("10.0.0.5"), QStringLiteral("kasjer"), {}};
        return env;
    }

    std::unique_ptr<TPackedLog> makeLog(LogEnvironment env)
    {
        // An empty archive folder makes the log use arch under the log folder, as archiveFolder()
        // expects.
        return std::make_unique<TPackedLog>(logFolder(), kBase, QString(), std::move(env));
    }
    std::unique_ptr<TPackedLog> makeLog() { return makeLog(environment()); }

    void writeSettings(const QByteArray &section)
    {
        QDir().mkpath(logFolder());
        // The settings file lies in the log folder, with a section named after the base.
        writeFile(logFolder() + QStringLiteral("/log.settings"), "[WEXLOR10]\r\n" + section);
    }

    QTemporaryDir m_dir;
    // The start time. Its 45 milliseconds show as 045 in every line.
    QDateTime m_now{QDate(2024, 1, 25), QTime(10, 11, 12, 45)};
};

TEST_F(PackedLogTest, NewDayFileStartsWithTheHeaderBlockAndLaterLinesOnlyAppend)
{
    auto log = makeLog();
    log->LogMsg(QStringLiteral("Start"));
    // One second later, so the second line's time differs from the first.
    m_now = m_now.addSecs(1);
    log->LogMsg(QStringLiteral("Zażółć"));

    EXPECT_EQ(log->LogName(), dayFile(QDate(2024, 1, 25)));
    const QStringList lines = readLines(log->LogName());
    // Seven header fields and a line of 56 asterisks make eight lines, so logged lines start at
    // index 8 throughout. LogMsg lines carry level 255.
    const QStringList expected{
        QStringLiteral("File       : ") + QCoreApplication::applicationFilePath(),
        QStringLiteral("Version    : ") + wx::GetAppFileVersion(),
        QStringLiteral("Computer   : KASA1"),
        QStringLiteral("IP         : 10.0.0.5"),
        QStringLiteral("Local user : kasjer"),
        QStringLiteral("Domain     : "),
        QStringLiteral("Created    : 25.01.2024 10:11:12"),
        QString(56, QLatin1Char('*')),
        QStringLiteral("24/01/25 10:11:12 045 255 > Start"),
        QStringLiteral("24/01/25 10:11:13 045 255 > Zażółć"),
        QString(), // the last line ends with CR LF too
    };
    EXPECT_EQ(lines, expected);
    // Polish letters are written in code page 1250.
    EXPECT_TRUE(readBytes(log->LogName()).contains("\xBF\xF3\xB3\xE6"));
}

TEST_F(PackedLogTest, LineLayoutPadsTheLevelToFourCharacters)
{
    struct Case {
        int level;
        const char *dateSeparator;
        const char *timeSeparator;
        const char *expected;
    };
    const Case cases[] = {
        {0, "/", ":", "24/01/25 10:11:12 045   0 > x"},
        {7, "/", ":", "24/01/25 10:11:12 045   7 > x"},
        {42, "/", ":", "24/01/25 10:11:12 045  42 > x"},
        {255, "/", ":", "24/01/25 10:11:12 045 255 > x"},
        {255, "-", ".", "24-01-25 10.11.12 045 255 > x"},
    };
    for (const Case &c : cases) {
        // A fresh folder per case, so each log starts a new day file with its first line at index
        // 8.
        QTemporaryDir dir;
        LogEnvironment env = environment(QString::fromLatin1(c.dateSeparator), QString::fromLatin1(c.timeSeparator));
        TPackedLog log(dir.path(), kBase, QString(), env);
        log.Log(QStringLiteral("x"), c.level);
        // The level is right-aligned in three characters after a blank: 0 as "  0", 42 as " 42".
        EXPECT_EQ(readLines(log.LogName()).value(8), QString::fromLatin1(c.expected)) << "level " << c.level;
    }
}

TEST_F(PackedLogTest, DuplicateLinesAreSkippedOnlyWhenTheSettingsSaySo)
{
    struct Case {
        QByteArray settings;
        QStringList expected;
    };
    // Only a line equal to the one just before it is skipped, so the third A follows B and is
    // written.
    const Case cases[] = {
        {"skipduplicates=1\r\n", {"A", "B", "A"}},
        {"skipduplicates=0\r\n", {"A", "A", "B", "A"}},
        {"", {"A", "A", "B", "A"}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        // The section and key are in lower case here and still take effect.
        writeFile(dir.filePath(QStringLiteral("log.settings")), "[wexlor10]\r\n" + c.settings);
        TPackedLog log(dir.path(), kBase, QString(), environment());
        for (const char *text : {"A", "A", "B", "A"})
            log.LogMsg(QString::fromLatin1(text));
        QStringList texts;
        // Rows 8 to 11 hold the lines. mid(28) drops the prefix of date, time, milliseconds, level
        // and "> ", and the empty items are left out.
        for (const QString &line : readLines(log.LogName()).mid(8, 4))
            if (!line.isEmpty())
                texts << line.mid(28);
        EXPECT_EQ(texts, c.expected) << c.settings.constData();
        EXPECT_EQ(log.LastText(), QStringLiteral("A"));
    }
}

TEST_F(PackedLogTest, SettingsFileOverridesTheDefaults)
{
    auto plain = makeLog();
    // Without a settings file, the defaults are: log everything, no duplicate skipping, level 0
    // and seven days kept.
    EXPECT_TRUE(plain->LogAll());
    EXPECT_FALSE(plain->SkipDuplicated());
    EXPECT_EQ(plain->LogLevel(), 0);
    EXPECT_EQ(plain->KeepDays(), 7);

    // Settings are read when a log is built, so only a log made after this file exists sees them.
    writeSettings("SkipDuplicates=1\r\nLogLevel=2\r\nKeepDays=30\r\n");
    auto configured = makeLog();
    EXPECT_TRUE(configured->SkipDuplicated());
    EXPECT_EQ(configured->LogLevel(), 2);
    EXPECT_EQ(configured->KeepDays(), 30);
}

TEST_F(PackedLogTest, LevelFilterAppliesOnlyWithLogAllOff)
{
    struct Case {
        bool logAll;
        int logLevel;
        int level;
        bool written;
    };
    const Case cases[] = {
        {true, 0, 7, true},    {false, 1, 1, true},  {false, 1, 2, false}, {false, 1, 255, true},
        {false, 2, 3, false},  {false, 3, 200, true}, {false, 0, 0, true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        TPackedLog log(dir.path(), kBase, QString(), environment());
        log.SetLogAll(c.logAll);
        log.SetLogLevel(c.logLevel);
        log.Log(QStringLiteral("line"), c.level);
        // The day file is created with its first written line, so its existence shows whether this
        // line passed the filter.
        EXPECT_EQ(QFile::exists(log.LogName()), c.written)
            << "logAll " << c.logAll << " logLevel " << c.logLevel << " level " << c.level;
    }
}

TEST_F(PackedLogTest, StartUpPacksDayFilesOlderThanKeepDaysEachIntoItsOwnArchive)
{
    QDir().mkpath(logFolder());
    const QDate today = m_now.date();
    // Day files for today and each of the ten days before, each with its own content.
    for (int d = 0; d <= 10; ++d)
        writeFile(dayFile(today.addDays(-d)), "day " + QByteArray::number(d) + "\r\n");
    const QString otherLog = logFolder() + QStringLiteral("/OTHER_20200101.log");
    writeFile(otherLog, "other");

    // Building the log is enough to pack; no line is logged.
    auto log = makeLog();

    // With the default of seven, today and the seven days before stay in place.
    for (int d = 0; d <= 7; ++d)
        EXPECT_TRUE(QFile::exists(dayFile(today.addDays(-d)))) << "day " << d << " kept";
    // A day file with another base name is left alone.
    EXPECT_TRUE(QFile::exists(otherLog));
    for (int d = 8; d <= 10; ++d) {
        const QDate day = today.addDays(-d);
        EXPECT_FALSE(QFile::exists(dayFile(day))) << "day " << d << " packed";
        const QString name = kBase + QLatin1Char('_') + day.toString(QStringLiteral("yyyyMMdd"));
        // Each old day goes to an archive named after its file, holding that one file with its
        // bytes unchanged.
        const auto entries = read7z(archiveFolder() + QLatin1Char('/') + name + QStringLiteral(".7z"));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, name + QStringLiteral(".log"));
        EXPECT_EQ(entries[0].data, "day " + QByteArray::number(d) + "\r\n");
    }
    EXPECT_EQ(QDir(archiveFolder()).entryList(QDir::Files).size(), 3);
}

TEST_F(PackedLogTest, KeepDaysSetsHowManyPastDaysStayUnpacked)
{
    struct Case {
        int keepDays;
        int keptFiles; // of the files of today and the 4 days before
    };
    // 0 keeps only today, 2 keeps today and two days back, 10 keeps all five, and -1 packs today's
    // file too.
    const Case cases[] = {{0, 1}, {2, 3}, {10, 5}, {-1, 0}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        TPackedLog log(dir.path(), kBase, QString(), environment());
        for (int d = 0; d <= 4; ++d)
            writeFile(log.dayFilePath(m_now.date().addDays(-d)), "x");
        log.SetKeepDays(c.keepDays);
        EXPECT_EQ(QDir(dir.path()).entryList({kBase + QStringLiteral("_*.log")}, QDir::Files).size(), c.keptFiles)
            << "keepDays " << c.keepDays;
        // Each day file not kept ends in its own archive.
        EXPECT_EQ(QDir(log.ArchiveFolder()).entryList({QStringLiteral("*.7z")}, QDir::Files).size(), 5 - c.keptFiles);
    }
}

TEST_F(PackedLogTest, PackingADayAgainKeepsTheEarlierArchive)
{
    QDir().mkpath(archiveFolder());
    const QDate old = m_now.date().addDays(-20);
    const QString stem = archiveFolder() + QLatin1Char('/') + kBase + QLatin1Char('_') + old.toString("yyyyMMdd");
    // Archives with the plain stem and with _1 already exist. Their contents are not archives and
    // must stay as they are.
    writeFile(stem + QStringLiteral(".7z"), "earlier archive");
    writeFile(stem + QStringLiteral("_1.7z"), "earlier archive 1");
    QDir().mkpath(logFolder());
    writeFile(dayFile(old), "again");

    // The temporary log is destroyed at once, since packing at construction is all this test
    // needs.
    makeLog();

    EXPECT_EQ(readBytes(stem + QStringLiteral(".7z")), "earlier archive");
    EXPECT_EQ(readBytes(stem + QStringLiteral("_1.7z")), "earlier archive 1");
    // The next free suffix, _2, receives the new archive.
    const auto entries = read7z(stem + QStringLiteral("_2.7z"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, QFileInfo(dayFile(old)).fileName());
    EXPECT_EQ(entries[0].data, "again");
    EXPECT_FALSE(QFile::exists(dayFile(old)));
}

TEST_F(PackedLogTest, FirstLineAfterMidnightPacksThePreviousDayAndStartsANewFile)
{
    auto log = makeLog();
    m_now = QDateTime(QDate(2024, 1, 25), QTime(23, 59, 59, 999));
    // The last line of the old day.
    log->LogMsg(QStringLiteral("before midnight"));
    const QString oldFile = log->LogName();

    m_now = QDateTime(QDate(2024, 1, 26), QTime(0, 0, 1, 5));
    // The first line with a new date ends the old file with a note naming the archive folder,
    // packs it, and starts a new file with its own header.
    log->LogMsg(QStringLiteral("after midnight"));

    EXPECT_FALSE(QFile::exists(oldFile));
    EXPECT_EQ(log->FileDate(), QDate(2024, 1, 26));
    EXPECT_EQ(log->LogName(), dayFile(QDate(2024, 1, 26)));
    const auto entries = read7z(archiveFolder() + QStringLiteral("/WEXLOR10_20240125.7z"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, QStringLiteral("WEXLOR10_20240125.log"));
    const QStringList oldLines = wx::fromCp1250(entries[0].data).split(QStringLiteral("\r\n"));
    EXPECT_EQ(oldLines.value(8), QStringLiteral("24/01/25 23:59:59 999 255 > before midnight"));
    // The note carries the new day's time and level 255.
    EXPECT_EQ(oldLines.value(9), QStringLiteral("24/01/26 00:00:01 005 255 > File will be moved\\packed into archive -> ")
                                     + archiveFolder());

    const QStringList newLines = readLines(log->LogName());
    EXPECT_TRUE(newLines.value(0).startsWith(QStringLiteral("File       : ")));
    EXPECT_EQ(newLines.value(8), QStringLiteral("24/01/26 00:00:01 005 255 > after midnight"));
    // Ten items: the header, one line, and the empty item after the final CR LF.
    EXPECT_EQ(newLines.size(), 10);
}

TEST_F(PackedLogTest, AFileThatCannotBeWrittenNeverBreaksTheCaller)
{
    auto log = makeLog();
    log->LogMsg(QStringLiteral("written"));
    QFile::remove(log->LogName());
    // A folder in place of the day file: opening it for appending fails.
    ASSERT_TRUE(QDir().mkpath(log->LogName()));

    // The failure is swallowed, and LastText stays at the last line that was written.
    EXPECT_NO_THROW(log->LogMsg(QStringLiteral("lost")));
    EXPECT_EQ(log->LastText(), QStringLiteral("written"));
}

// A disk that takes no more of the log (its files limited in a child process
// of the test, as the end of a full disk stops them): an exception record
// goes whole or not at all, never its header alone, and the cashier is told
// once, in Polish and with the reason, when the program is back in its event
// loop; the lines after that are lost without a word more.
TEST_F(PackedLogTest, AFullDiskIsToldOnceAndAnExceptionRecordIsWrittenWholeOrNotAtAll)
{
    auto log = makeLog();
    log->LogMsg(QStringLiteral("Start"));
    const QByteArray before = readBytes(log->LogName());
    // The child's returned bytes carry the message counts and texts back. The log file it wrote is
    // read afterwards in this process.
    const QByteArray seen = wx::test::runInChild([&] {
        ScriptedMessages messages;
        // Room for a short line, not for the record.
        wx::test::limitFileSizes(quint64(before.size()) + 60);
        log->LogException(nullptr, std::runtime_error("brak miejsca"), QStringLiteral("TPRForm.Zapisz"));
        log->LogMsg(QStringLiteral("Dalej"));
        log->LogMsg(QStringLiteral("Wiersz, który nie zmieści się już na dysku"));
        // No message appears while the failing calls run; it waits for the event loop.
        const int beforeTheLoop = messages.count();
        QCoreApplication::processEvents();
        // A second failure after the message was shown adds none.
        log->LogException(nullptr, std::runtime_error("znowu"), QStringLiteral("zapis"));
        QCoreApplication::processEvents();
        // The result is the count before the loop, then the total, then each message's type and
        // text.
        QByteArray told = QByteArray::number(beforeTheLoop) + '\n' + QByteArray::number(messages.count());
        for (const wx::MessageRequest &request : messages.requests())
            told += '\n' + QByteArray::number(int(request.type)) + ' ' + request.text.toUtf8();
        return told;
    });

    EXPECT_EQ(QString::fromUtf8(seen),
              QStringLiteral("0\n1\n%1 Nie można zapisać dziennika programu w pliku %2: plik jest za duży.\n"
                             "Program pracuje dalej, ale dopóki przyczyna nie zostanie usunięta, dziennik nie jest "
                             "prowadzony.")
                  .arg(int(wx::MsgDlgType::Warning))
                  .arg(log->LogName()));
    const QStringList lines = readLines(log->LogName());
    // Eleven items: the header, Start, Dalej and the empty item after the last CR LF. The record
    // and the long line left no bytes.
    ASSERT_EQ(lines.size(), 8 + 3);
    EXPECT_TRUE(lines.at(8).endsWith(QStringLiteral("> Start")));
    EXPECT_TRUE(lines.at(9).endsWith(QStringLiteral("> Dalej"))) << "the record before it left nothing behind";
    EXPECT_EQ(lines.at(10), QString());
}

TEST_F(PackedLogTest, APackingFailureIsLoggedAtLevelZeroAndTheDayFileStays)
{
    QDir().mkpath(logFolder());
    const QDate old = m_now.date().addDays(-30);
    writeFile(dayFile(old), "old");
    // A plain file where the archive folder should be: no archive can be created in it.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    writeFile(blocked, "");

    // The third argument sets the archive folder.
    TPackedLog log(logFolder(), kBase, blocked, environment());

    EXPECT_TRUE(QFile::exists(dayFile(old)));
    const QString line = readLines(log.LogName()).value(8);
    // The packing failure becomes the first logged line, at level 0, naming PackFile and the
    // exception type.
    EXPECT_TRUE(line.startsWith(QStringLiteral("24/01/25 10:11:12 045   0 > PackFile wx::InOutError > "))) << qPrintable(line);
}

TEST_F(PackedLogTest, ValuesAndExceptionsAreWrittenLineByLine)
{
    auto log = makeLog();
    // A null QVariant is written as null, and each LogValue line reads name=value.
    log->LogValue(QStringLiteral("kurs"), QVariant());
    log->LogValue(QStringLiteral("ilosc"), 12);
    log->LogException(nullptr, std::runtime_error("brak"), QStringLiteral("zapis"));
    QObject sender;
    // With a sender, the record adds a component line with its class name.
    log->LogException(&sender, std::runtime_error("brak"), QStringLiteral("druk"));

    QStringList texts;
    for (const QString &line : readLines(log->LogName()).mid(8))
        if (!line.isEmpty())
            texts << line.mid(28);
    const QStringList expected{
        "kurs=null",
        "ilosc=12",
        "[EXCEPTION]",
        "  kind     :std::runtime_error",
        "  message  :brak",
        "  info     :zapis",
        "[EXCEPTION]",
        "  component:QObject",
        "  kind     :std::runtime_error",
        "  message  :brak",
        "  info     :druk",
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(PackedLogTest, LinesFromSeveralThreadsNeverInterleave)
{
    auto log = makeLog();
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log->LogMsg(QStringLiteral("thread %1 line %2 ").arg(t).arg(i) + QString(40, QLatin1Char('x')));
        });
    for (std::thread &thread : threads)
        thread.join();

    const QStringList lines = readLines(log->LogName());
    // The header, 800 lines and the trailing empty item.
    ASSERT_EQ(lines.size(), 8 + kThreads * kLines + 1);
    // The clock stays fixed, so every line carries the same time and only the text differs.
    for (const QString &line : lines.mid(8, kThreads * kLines))
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^24/01/25 10:11:12 045 255 > thread \\d line \\d+ x{40}$"))))
            << qPrintable(line);
}

TEST(AppLog, RoutinesWriteToTheInstalledLogAndDoNothingWithoutOne)
{
    // With no log installed, the routines below do nothing and throw nothing.
    ASSERT_EQ(wx::AppLog(), nullptr);
    EXPECT_NO_THROW(wx::LogMsg(QStringLiteral("nowhere")));
    EXPECT_NO_THROW(wx::LogException(nullptr, std::runtime_error("x"), QString()));

    // TemporaryAppLog installs a log for its lifetime, and texts() gives what reached it, with
    // LogValue written as name=value.
    TemporaryAppLog installed;
    EXPECT_EQ(wx::AppLog(), &installed.log());
    wx::LogMsg(QStringLiteral("one"));
    wx::LogText(QStringLiteral("two"));
    wx::LogValue(QStringLiteral("three"), QStringLiteral("3"));
    EXPECT_EQ(installed.texts(), (QStringList{"one", "two", "three=3"}));
}

} // namespace
