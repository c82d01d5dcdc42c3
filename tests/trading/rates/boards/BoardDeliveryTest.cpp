// The boards' deliveries: telegrams read from the far end of a pseudo-terminal
// pair, the delivery programs started with the file, the ELAND stand-in's
// recorded calls, and the failures a cashier is told about.

#include "BoardSamples.h"
#include "printing/PseudoTerminal.h"
#include "src/core/helpers/WaitForProcess.h"
#include "src/trading/rates/boards/BoardIniFile.h"
#include "src/trading/rates/boards/BoardScript.h"
#include "src/trading/rates/boards/ElandBoard.h"
#include "src/trading/rates/boards/HadesBoard.h"
#include "src/trading/rates/boards/PezetBoard.h"
#include "src/trading/rates/boards/TTablicaNautica.h"
#include "src/trading/rates/boards/TextBoardFile.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"
#include "support/TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace wx::trading;
using wx::test::BoardGolden;
using wx::test::readFile;
using wx::test::SampleBoardRows;
using wx::test::WaitForFile;

namespace {

// Gives each test a temporary folder whose name holds a blank, pinned regional settings, and
// recorders for user messages and log lines, which the helpers below search.
class BoardDelivery : public ::testing::Test {
protected:
    // Every file a test uses lives in the temporary folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes the bytes exactly as given, so tests control line ends and byte-order marks.
    void writeIni(const QString &name, const QByteArray &text) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A delivery program that copies the file it is given beside itself.
    QString copyingScript(const QString &name) const
    {
        const QString script = path(name);
        QFile file(script);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Quoting $1 and the dirname result keeps paths containing the folder's blank whole.
        file.write("#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/delivered.txt\"\n");
        file.close();
        // The owner's execute bit lets the program be started directly through its #! line.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return script;
    }
    // True if any captured log line contains the text as a substring.
    bool logged(const QString &part) const
    {
        for (const QString &line : m_log.texts())
            if (line.contains(part))
                return true;
        return false;
    }
    // Texts of every message requested so far, in order.
    QStringList messages() const
    {
        QStringList texts;
        for (const wx::MessageRequest &request : m_messages.requests())
            texts << request.text;
        return texts;
    }

    // A blank in the folder's name: the programs get their argument whole, never through a shell.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/tablica kursow XXXXXX")};
    PinnedRegionalSettings m_polish;
    // Records message requests so that their text and type can be checked.
    ScriptedMessages m_messages;
    TemporaryAppLog m_log;
};

TEST_F(BoardDelivery, PezetTelegramsArriveOnTheSerialLineRowByRow)
{
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.terminalPath().isEmpty());
    // Kinds 0 and 6 each have their own golden telegram; each read takes exactly the golden's
    // size, so extra bytes from one kind would show up at the start of the next kind's read.
    for (const PezetOptions options : {PezetOptions{0, false, false}, PezetOptions{6, false, false}}) {
        PezetBoard board(terminal.terminalPath(), options);
        board.Send(SampleBoardRows());
        const QByteArray expected = BoardGolden(QStringLiteral("pezet-kind%1.bin").arg(options.kind));
        EXPECT_EQ(terminal.read(expected.size()), expected) << options.kind;
    }
    // A successful send raises no message.
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(BoardDelivery, APortThatDoesNotExistIsOneWarningAndALogLine)
{
    PezetBoard board(QStringLiteral("ttyNieMaTakiego9"), {});
    board.Send(SampleBoardRows());
    // The message names only the port; the log line adds the error detail in parentheses.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nie mogę otworzyć portu ttyNieMaTakiego9")});
    EXPECT_EQ(m_messages.last().type, wx::MsgDlgType::Warning);
    EXPECT_TRUE(logged(QStringLiteral("Nie mogę otworzyć portu ttyNieMaTakiego9 (Błąd otwarcia portu nr")));
}

TEST_F(BoardDelivery, ABoardThatTakesNoBytesIsATimeoutWarning)
{
    PseudoTerminal terminal;
    // The line is stopped, as by a board that sent XOFF and went silent (raw
    // first: clearing XON/XOFF later would start the line again).
    const int filler = ::open(terminal.terminalPath().toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_NOCTTY);
    ASSERT_GE(filler, 0);
    termios raw {};
    ASSERT_EQ(::tcgetattr(filler, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(filler, TCSANOW, &raw), 0);
    // TCOOFF suspends output on the line, so the board's writes cannot drain.
    ASSERT_EQ(::tcflow(filler, TCOOFF), 0);
    PezetBoard board(terminal.terminalPath(), {});
    // A short write limit keeps the test short.
    board.SetWriteTimeout(200);
    board.Send(SampleBoardRows());
    ::close(filler);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Błąd podczas ustawiania kursu ") + terminal.terminalPath()
                                      + QStringLiteral(" Przekroczenie czasu oczekiwania podczas transmisji.")});
    EXPECT_TRUE(logged(QStringLiteral("Błąd podczas ustawiania kursu")));
}

TEST_F(BoardDelivery, NauticaWritesItsFileThenTheSerialLine)
{
    PseudoTerminal terminal;
    // The Port entry names the pseudo-terminal, so the board uses the serial line.
    writeIni(QStringLiteral("nautica.ini"), "[Nautica]\r\nPort=" + terminal.terminalPath().toLatin1() + "\r\n");
    const TTablicaNautica board(path(QStringLiteral("nautica.ini")), path(QStringLiteral("support/")));
    board.Send(SampleBoardRows(), QDate(2024, 3, 5));
    const QByteArray golden = BoardGolden(QStringLiteral("nautica.txt"));
    // The file and the bytes on the line both match the same golden text.
    EXPECT_EQ(readFile(board.FilePath()), golden);
    EXPECT_EQ(terminal.read(golden.size()), golden);
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(BoardDelivery, NauticaWithoutAPortRunsItsProgramAndWaitsForIt)
{
    // Port=nie means no serial line, so the Skrypt program delivers the file.
    writeIni(QStringLiteral("nautica.ini"),
             "[Nautica]\r\nPort=nie\r\nSkrypt=" + copyingScript(QStringLiteral("wyslij.sh")).toUtf8() + "\r\n");
    const TTablicaNautica board(path(QStringLiteral("nautica.ini")), path(QStringLiteral("support/")));
    board.Send(SampleBoardRows(), QDate(2024, 3, 5));
    // Waited for: the copy is there when Send returns.
    EXPECT_EQ(readFile(path(QStringLiteral("delivered.txt"))), BoardGolden(QStringLiteral("nautica.txt")));
    EXPECT_EQ(m_messages.count(), 0);
}

// A delivery program that hangs runs in the waiting window under its limit;
// stopped there at the limit or by "Anuluj", the send is a failure the cashier
// is warned of, with the reason in the log.
TEST_F(BoardDelivery, NauticaProgramStoppedAtItsLimitOrByTheUserIsAFailureWarning)
{
    const QString script = path(QStringLiteral("wisi.sh"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // exec makes the started process the sleep itself, which would hang for 600 seconds if it
        // were really waited for.
        file.write("#!/bin/sh\nexec sleep 600\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    writeIni(QStringLiteral("nautica.ini"), "[Nautica]\r\nPort=nie\r\nSkrypt=" + script.toUtf8() + "\r\n");
    const TTablicaNautica board(path(QStringLiteral("nautica.ini")), path(QStringLiteral("support/")));
    const struct {
        wx::core::ProcessEnd end;
        const char *logged;
    } cases[] = {
        {wx::core::ProcessEnd::TimedOut, "nie zakończył pracy w czasie 60 s i został zatrzymany"},
        {wx::core::ProcessEnd::Cancelled, "zatrzymany przez użytkownika"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.logged);
        qint64 limitMs = -1;
        // The waiter is replaced so that no real wait happens: it records the time left on the
        // deadline and returns the chosen ending at once.
        const wx::core::ProcessWaiter previous =
            wx::core::SetProcessWaiter([&](QProcess &, const QString &, const QDeadlineTimer &deadline) {
                // A wait with no limit records -1, which the check below rejects.
                limitMs = deadline.isForever() ? -1 : deadline.remainingTime();
                return c.end;
            });
        const int before = m_messages.count();
        board.Send(SampleBoardRows(), QDate(2024, 3, 5));
        // Restored before the assertions, so a failing ASSERT cannot leave the replacement in
        // place for later tests.
        wx::core::SetProcessWaiter(previous);
        EXPECT_GT(limitMs, 0);
        EXPECT_LE(limitMs, kBoardScriptLimitMs);
        // Each ending adds exactly one warning.
        ASSERT_EQ(m_messages.count(), before + 1);
        EXPECT_EQ(m_messages.last().text, QStringLiteral("Wysłanie danych nie zakończyło się sukcesem."));
        EXPECT_TRUE(logged(QString::fromUtf8(c.logged))) << qPrintable(m_log.texts().join('\n'));
    }
}

TEST_F(BoardDelivery, NauticaWithNeitherPortNorProgramOnlyWritesTheFileAndTheLog)
{
    // Port=nie with a program path that does not exist: unlike Hades, this yields only a log line,
    // and the file is still written.
    writeIni(QStringLiteral("nautica.ini"), "[Nautica]\r\nPort=nie\r\nSkrypt=/nie/ma/skryptu\r\n");
    const TTablicaNautica board(path(QStringLiteral("nautica.ini")), path(QStringLiteral("support/")));
    board.Send(SampleBoardRows(), QDate(2024, 3, 5));
    EXPECT_EQ(readFile(board.FilePath()), BoardGolden(QStringLiteral("nautica.txt")));
    EXPECT_TRUE(logged(QStringLiteral("Nie wiem jak wysłać dane do tablicy Nautica (brak skryptu i portu)")));
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(BoardDelivery, HadesWritesKursyTxtBesideItsProgramAndStartsIt)
{
    const QString script = copyingScript(QStringLiteral("hades.sh"));
    writeIni(QStringLiteral("hades.ini"),
             "[Hades]\r\nSkrypt=" + script.toUtf8() + "\r\nWiersze=7\r\nFormat=##0.0000\r\nPusty=****** ******\r\n");
    WriteHadesRates(SampleBoardRows(), path(QStringLiteral("hades.ini")));
    EXPECT_EQ(readFile(path(QStringLiteral("kursy.txt"))), BoardGolden(QStringLiteral("hades-format.txt")));
    // The program is started without being waited for, so the copy is awaited here, unlike with
    // the Nautica program.
    ASSERT_TRUE(WaitForFile(path(QStringLiteral("delivered.txt"))));
    EXPECT_EQ(readFile(path(QStringLiteral("delivered.txt"))), BoardGolden(QStringLiteral("hades-format.txt")));
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(BoardDelivery, HadesProblemsAreToldAndTheFileStays)
{
    // No program: nothing at all.
    writeIni(QStringLiteral("hades.ini"), "[Hades]\r\nWiersze=7\r\n");
    // Without a Skrypt entry no file is written and nothing is told.
    WriteHadesRates(SampleBoardRows(), path(QStringLiteral("hades.ini")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("kursy.txt"))));
    EXPECT_EQ(m_messages.count(), 0);

    // A program that cannot start: the warning, the file in place.
    writeIni(QStringLiteral("hades.ini"), "[Hades]\r\nSkrypt=" + path(QStringLiteral("brak.sh")).toUtf8() + "\r\n");
    // A program that cannot start still leaves kursy.txt written, with a warning and the reason in
    // the log.
    WriteHadesRates(SampleBoardRows(), path(QStringLiteral("hades.ini")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Wysłanie danych nie zakończyło się sukcesem.")});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("kursy.txt"))));
    EXPECT_TRUE(logged(QStringLiteral("nie można uruchomić")));

    // A damaged line count: the warning names the file, nothing is written.
    QFile::remove(path(QStringLiteral("kursy.txt")));
    writeIni(QStringLiteral("hades.ini"),
             "[Hades]\r\nSkrypt=" + copyingScript(QStringLiteral("hades.sh")).toUtf8() + "\r\nWiersze=dwa\r\n");
    WriteHadesRates(SampleBoardRows(), path(QStringLiteral("hades.ini")));
    // A non-integer line count is reported with the file's path and the bad value, and stops the
    // file from being written.
    const QString damaged = QStringLiteral("Plik %1 jest uszkodzony: ilość wierszy \"dwa\" nie jest liczbą całkowitą.")
                                .arg(path(QStringLiteral("hades.ini")));
    EXPECT_EQ(m_messages.last().text, damaged);
    EXPECT_TRUE(logged(damaged));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("kursy.txt"))));
}

// The board's settings file read with any line ends and with a byte-order mark
// in front; a line it cannot read is told once however often F8 sends, naming
// the file and the line, and the rest is used.
TEST_F(BoardDelivery, HadesSettingsReadWhateverTheLineEndsAndADamagedLineIsToldOnce)
{
    const QByteArray script = copyingScript(QStringLiteral("hades.sh")).toUtf8();
    // Five lines, holding the header, program, line count, number format and empty-slot text,
    // joined with the line end each case names.
    const QByteArray lines[] = {"[Hades]", "Skrypt=" + script, "Wiersze=7", "Format=##0.0000", "Pusty=****** ******"};
    const auto joined = [&lines](const QByteArray &end) {
        QByteArray text;
        for (const QByteArray &line : lines)
            text += line + end;
        return text;
    };
    const struct {
        const char *what;
        QByteArray ini;
        const char *unread; // empty: nothing told
    } files[] = {
        {"CR LF", joined("\r\n"), ""},
        {"LF", joined("\n"), ""},
        {"a lone CR", joined("\r"), ""},
        // An editor's UTF-8 byte-order mark is no part of the section's header.
        {"a byte-order mark", "\xEF\xBB\xBF" + joined("\r\n"), ""},
        {"a line that lost its =", joined("\r\n") + "Port nie\r\n", "wiersz 6 („Port nie”)"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.what);
        // Each case gets its own file named after it, with blanks turned into underscores.
        const QString ini = path(QString::fromUtf8(f.what).replace(' ', '_') + QStringLiteral(".ini"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.ini);
        file.close();
        const int before = m_messages.count();
        // Sent twice with kursy.txt removed first each time, so each send must write the file,
        // while a damaged line may be told only once.
        for (int send = 0; send < 2; ++send) {
            QFile::remove(path(QStringLiteral("kursy.txt")));
            WriteHadesRates(SampleBoardRows(), ini);
            EXPECT_EQ(readFile(path(QStringLiteral("kursy.txt"))), BoardGolden(QStringLiteral("hades-format.txt")));
        }
        // An empty unread text means the file must raise no message.
        if (QByteArray(f.unread).isEmpty()) {
            EXPECT_EQ(m_messages.count(), before);
            continue;
        }
        // The damaged sixth line is told once across both sends, while the other settings still
        // produce the golden file.
        ASSERT_EQ(m_messages.count(), before + 1);
        EXPECT_EQ(m_messages.last().text, QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: %2.\r\n"
                                                         "Ustawienia tablicy z tych wierszy nie są używane.")
                                              .arg(ini, QString::fromUtf8(f.unread)));
    }
}

// A section header damaged but still in brackets reads as another section:
// none of the board's settings is used, so F8 sends nothing. That is told once,
// naming the file and its lines, as any other damage.
TEST_F(BoardDelivery, ABoardFileWhoseSectionHeaderIsDamagedIsToldOnceAndSendsNothing)
{
    // The listed lines are 1, 2 and 4: the third is a ';' comment and is not counted as unread.
    const QString shown = QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: wiersz 1 („%2”), wiersz 2 "
                                         "(„Skrypt=/opt/hades/wyslij.sh”), wiersz 4 („Wiersze=7”).\r\nBrak sekcji "
                                         "[Hades]: ustawienia tablicy z tego pliku nie są używane.");
    // '[[Hades]' and '[Hadxs]' both stay in brackets, so each reads as some other section.
    for (const char *header : {"[[Hades]", "[Hadxs]"}) {
        SCOPED_TRACE(header);
        const QString ini = path(QStringLiteral("hades.ini"));
        writeIni(QStringLiteral("hades.ini"),
                 QByteArray(header) + "\r\nSkrypt=/opt/hades/wyslij.sh\r\n; liczba wierszy tablicy\r\nWiersze=7\r\n");
        const int before = m_messages.count();
        for (int send = 0; send < 2; ++send)
            WriteHadesRates(SampleBoardRows(), ini);
        // No settings are used, so no program is known and no kursy.txt appears.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("kursy.txt"))));
        ASSERT_EQ(m_messages.count(), before + 1);
        // One message for two sends.
        EXPECT_EQ(m_messages.last().text, shown.arg(ini, QString::fromLatin1(header)));
        EXPECT_TRUE(logged(QStringLiteral("nie odczytano: wiersz 1 („%1”)").arg(QString::fromLatin1(header))));
    }
    // The same of the Nautica board's file, and nothing of a file that holds no settings.
    writeIni(QStringLiteral("nautica.ini"), "[Nautica ]]\r\nPort=/dev/ttyS0\r\n");
    QString problem;
    // Read still returns settings, but with the no-port value, since nothing under the bad header
    // counts.
    const std::optional<BoardIniSettings> nautica =
        BoardIniFile(path(QStringLiteral("nautica.ini")), BoardIniFile::kNauticaSection).Read(&problem);
    ASSERT_TRUE(nautica.has_value());
    EXPECT_EQ(nautica->port, BoardIniSettings::kNoPort);
    // The same missing-section ending as for Hades, raised by Read itself.
    EXPECT_TRUE(m_messages.last().text.endsWith(QStringLiteral("Brak sekcji [Nautica]: ustawienia tablicy z tego pliku "
                                                               "nie są używane.")))
        << qPrintable(m_messages.last().text);
    const int before = m_messages.count();
    // A file holding only a comment and a blank line has nothing damaged, so it is read without
    // any message.
    writeIni(QStringLiteral("pusty.ini"), "; bez ustawien\r\n\r\n");
    EXPECT_TRUE(BoardIniFile(path(QStringLiteral("pusty.ini")), BoardIniFile::kHadesSection).Read(&problem).has_value());
    EXPECT_EQ(m_messages.count(), before);
}

TEST_F(BoardDelivery, TheTextBoardFileIsCreatedAnewAndAFolderThatCannotBeWrittenIsToldOf)
{
    const QString file = path(QStringLiteral("dane/kursy.txt"));
    // The dane folder does not exist beforehand, so sending creates it.
    EXPECT_TRUE(SendToTextFile(SampleBoardRows(), file));
    // A second send of one row replaces the file rather than appending to it: only the EUR line
    // remains, with six decimals and CR LF.
    EXPECT_TRUE(SendToTextFile(SampleBoardRows().mid(0, 1), file));
    EXPECT_EQ(readFile(file), QByteArray("EUR,4.312500,4.352500\r\n"));
    // An empty path gives kursy.txt in the given data folder; a path that is set is used as it
    // stands.
    EXPECT_EQ(TextBoardFilePath(QString(), QStringLiteral("/home/kantor/.local/share/wexlor10/data/")),
              QStringLiteral("/home/kantor/.local/share/wexlor10/data/kursy.txt"));
    EXPECT_EQ(TextBoardFilePath(QStringLiteral("/srv/kursy.txt"), QStringLiteral("/dane/")), QStringLiteral("/srv/kursy.txt"));

    // A plain file named plik makes plik/kursy.txt impossible to create, so the send returns
    // false, warns and logs.
    writeIni(QStringLiteral("plik"), "x");
    EXPECT_FALSE(SendToTextFile(SampleBoardRows(), path(QStringLiteral("plik/kursy.txt"))));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nie mogę zapisać pliku tablicy %1.").arg(path(QStringLiteral("plik/kursy.txt")))});
    EXPECT_TRUE(logged(QStringLiteral("Nie mogę zapisać pliku tablicy")));
}

class ElandDelivery : public BoardDelivery {
protected:
    void SetUp() override
    {
        // Loads the library named by WX_ELAND_STAND_IN, whose entry points leave a text line for
        // each call they receive.
        m_library.setFileName(QStringLiteral(WX_ELAND_STAND_IN));
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        // Clears the recorded calls so that each test sees only its own.
        reinterpret_cast<void (*)()>(m_library.resolve("ElandStandInReset"))();
    }
    // Returns the calls recorded since the last reset, one line each.
    QString calls() { return QString::fromUtf8(reinterpret_cast<const char *(*)()>(m_library.resolve("ElandStandInCalls"))()); }

    QLibrary m_library;
};

TEST_F(ElandDelivery, TheLibraryIsInitialisedThenGetsEachBoardRow)
{
    // The port, two numbers and three flags reach ELANDInit in this order, with the flags as 1 or
    // 0.
    ElandSettings settings{QStringLiteral("ttyUSB0"), 7, 3, true, false, true};
    BoardRows rows = SampleBoardRows();
    // The row with 0 where the calls show a board position is not passed on: five rows go out, at
    // positions 1 to 5.
    rows.insert(1, BoardRow{QStringLiteral("XXX"), 0, 1, 1, 1, 0});
    EXPECT_TRUE(SendToEland(rows, settings, QStringLiteral(WX_ELAND_STAND_IN)));
    // After one ELANDInit, each row becomes one ELANDWysylanieKursow call with code, position,
    // multiplier, both rates to six decimals and the decimals count.
    EXPECT_EQ(calls(), QStringLiteral("ELANDInit(ttyUSB0,7,3,1,0,1)\n"
                                      "ELANDWysylanieKursow(EUR,1,1,4.312500,4.352500,4)\n"
                                      "ELANDWysylanieKursow(USD,2,1,3.950000,4.050000,2)\n"
                                      "ELANDWysylanieKursow(HUF,3,100,1.087512,1.123456,6)\n"
                                      "ELANDWysylanieKursow(JPY,4,100,2.654321,2.700000,6)\n"
                                      "ELANDWysylanieKursow(GBP,5,1,5.000000,5.100000,2)\n"));
    EXPECT_EQ(m_messages.count(), 0);

    // The port text goes as at most 255 bytes.
    reinterpret_cast<void (*)()>(m_library.resolve("ElandStandInReset"))();
    settings.port = QString(300, QLatin1Char('P'));
    // With no rows only ELANDInit is called, with its port text cut to 255 characters.
    SendToEland({}, settings, QStringLiteral(WX_ELAND_STAND_IN));
    EXPECT_EQ(calls(), QStringLiteral("ELANDInit(") + QString(255, QLatin1Char('P')) + QStringLiteral(",7,3,1,0,1)\n"));
}

TEST_F(ElandDelivery, AMissingLibraryOrEntryIsTheErrorAndNothingIsCalled)
{
    // A library file that does not exist and one lacking an entry point are handled alike.
    for (const QString &library : {path(QStringLiteral("libeland.so")), QStringLiteral(WX_ELAND_INCOMPLETE)}) {
        SCOPED_TRACE(library.toStdString());
        EXPECT_FALSE(SendToEland(SampleBoardRows(), {}, library));
        EXPECT_EQ(m_messages.last().text, QStringLiteral("Nie załadowano ELAND.DLL !"));
        EXPECT_EQ(m_messages.last().type, wx::MsgDlgType::Error);
    }
    // Two attempts, two error messages.
    EXPECT_EQ(m_messages.count(), 2);
    EXPECT_TRUE(logged(QStringLiteral("Nie załadowano ELAND.DLL ! (brak pliku")));
    // The loaded library recorded no call at all.
    EXPECT_EQ(calls(), QString());
}

} // namespace
