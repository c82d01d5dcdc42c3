/*
 * Tests DocumentLinesPrinter with a recording port instead of a device. The lines go out in one
 * write per opening in the printer's code page, compared with golden files. The test and dump
 * switches write printer.dump in the given folder. The reverse feed goes out after the user
 * confirms, in chunks of at most 255. Open and write failures are reported by message and log, or
 * thrown to the caller inside PrintFailuresToCaller. The ruler line is added only for the system
 * printer. Messages are scripted and regional settings pinned, so texts compare exactly.
 */
#include "src/printing/DocumentLinesPrinter.h"

#include "lib/base/MessageTypes.h"
#include "lib/base/PolishLetters.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/printing/PrintErrors.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace wx::printing;

namespace {

// Reads a golden file from the source tree. A missing file is recorded and yields an empty array,
// so the comparison that follows fails too.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(WX_SOURCE_DIR "/tests/printing/golden/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Records what each opening of the port received.
class RecordingPort : public IPrinterPort {
public:
    // Each successful opening starts a new entry in writes, so writes.size() counts openings. With
    // failOpenFrom = n, opening n (counted from 0) and every later one fail. For example, 1 lets
    // the lines' opening succeed and fails the back-feed's opening.
    bool Open() override
    {
        if (failOpenFrom >= 0 && int(writes.size()) >= failOpenFrom)
            return false;
        writes.emplace_back();
        return true;
    }
    qint64 Write(const QByteArray &bytes) override
    {
        // With shortWrite, only half the bytes are taken and reported, so the printer sees a
        // partial write.
        const QByteArray taken = shortWrite ? bytes.left(bytes.size() / 2) : bytes;
        // Appends to the latest opening's entry, so a Write must follow a successful Open.
        writes.back() += taken;
        return taken.size();
    }
    // Closes are counted apart from openings, so a test can check that no second opening and close
    // took place.
    void Close() override { ++closes; }

    int failOpenFrom = -1; // the opening that fails first (-1: none)
    bool shortWrite = false;
    std::vector<QByteArray> writes;
    int closes = 0;
};

class DocumentOutput : public ::testing::Test {
protected:
    // The system-printer callback records the lines and title instead of printing. The temporary
    // folder is where the dump file goes.
    DocumentLinesPrinter printer()
    {
        return DocumentLinesPrinter(m_port, [this](const QStringList &lines, const QString &title) {
            m_systemLines = lines;
            m_systemTitle = title;
        }, m_dir.path());
    }
    // An empty result means no dump file was written.
    QByteArray dumped() const
    {
        QFile file(QDir(m_dir.path()).filePath(QStringLiteral("printer.dump")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Box-drawing bytes of the printer (196, 205) travel as the code page 1250
    // characters of the same bytes.
    const QStringList m_lines{QStringLiteral("KANTOR WYMIANY"), QString(5, QChar(196)) + QString(5, QChar(205)),
                              QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Kurs: 4,3210")};
    PinnedRegionalSettings m_regional;
    TemporaryAppLog m_log;
    ScriptedMessages m_messages;
    QTemporaryDir m_dir;
    RecordingPort m_port;
    QStringList m_systemLines;
    QString m_systemTitle;
};

// The port is named LPT1. A reverse feed of 0, the default here, sends no feed bytes.
DocumentOutputSettings portSettings(int codePage, int reverseFeed = 0)
{
    DocumentOutputSettings settings;
    settings.port = QStringLiteral("LPT1");
    settings.codePage = codePage;
    settings.reverseFeed = reverseFeed;
    return settings;
}

TEST_F(DocumentOutput, ThePortGetsTheLinesInOneWriteInThePrintersCodePage)
{
    printer().Print(m_lines, portSettings(wx::kCodePage852), {});
    ASSERT_EQ(m_port.writes.size(), 1u);
    EXPECT_EQ(m_port.writes[0], golden("document-port-852.bin"));
    EXPECT_EQ(m_port.closes, 1);
    EXPECT_EQ(m_messages.count(), 0);
    EXPECT_TRUE(dumped().isEmpty());
}

TEST_F(DocumentOutput, TheBoxDrawingBytesPassEveryCodePageUnchanged)
{
    for (const int codePage : {0, 1, 2, 3, 4}) {
        // Cleared on each pass, so writes[0] holds only this code page's output.
        m_port.writes.clear();
        printer().Print({QString(QChar(196)) + QChar(205)}, portSettings(codePage), {});
        ASSERT_EQ(m_port.writes.size(), 1u);
        // One line of the two bytes, then CRLF pairs, whatever the code page.
        EXPECT_EQ(m_port.writes[0], QByteArray("\xC4\xCD\r\n\r\n")) << codePage;
    }
}

TEST_F(DocumentOutput, TheTestSwitchOnlyDumpsTheLines)
{
    DocumentLinesPrinter output = printer();
    // The test switch dumps without opening the port at all.
    output.Print(m_lines, portSettings(wx::kCodePage852), {.test = true});
    EXPECT_TRUE(m_port.writes.empty());
    EXPECT_EQ(dumped(), golden("printer.dump"));
    EXPECT_EQ(output.DumpPath(), QDir(m_dir.path()).filePath(QStringLiteral("printer.dump")));
    // Receipts name their customers: only the file's owner reads the dump.
    EXPECT_EQ(QFile::permissions(output.DumpPath()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(DocumentOutput, TheDumpSwitchDumpsAndPrints)
{
    printer().Print(m_lines, portSettings(wx::kCodePage852), {.dump = true});
    EXPECT_EQ(dumped(), golden("printer.dump"));
    ASSERT_EQ(m_port.writes.size(), 1u);
    EXPECT_EQ(m_port.writes[0], golden("document-port-852.bin"));
}

TEST_F(DocumentOutput, TheBackFeedGoesInCommandsOfAtMost255AfterTheUserConfirms)
{
    m_messages.answer(wx::kMrOk);
    // 600 lines of feed: 255 + 255 + 90, and 0x5A is 90, giving the three commands below. The feed
    // is a second opening, hence two writes and two closes.
    printer().Print({QStringLiteral("x")}, portSettings(3, 600), {});
    ASSERT_EQ(m_port.writes.size(), 2u);
    EXPECT_EQ(m_port.writes[1], QByteArray("\x1Bj\xFF\x1Bj\xFF\x1Bj\x5A"));
    EXPECT_EQ(m_port.closes, 2);
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.last().text, QStringLiteral("Naciśnij ENTER aby cofnąć papier."));
    EXPECT_EQ(reverseFeedBytes(255), QByteArray("\x1Bj\xFF"));
    EXPECT_EQ(reverseFeedBytes(254), QByteArray("\x1Bj\xFE"));
    EXPECT_TRUE(reverseFeedBytes(0).isEmpty());
}

TEST_F(DocumentOutput, APortThatDoesNotOpenIsReportedWithItsName)
{
    // The first opening already fails. The port setting is cleared, yet both the message and the
    // log name LPT1.
    m_port.failOpenFrom = 0;
    DocumentOutputSettings settings = portSettings(3, 10);
    settings.port.clear();
    printer().Print(m_lines, settings, {});
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.last().text, QStringLiteral("Nie mogę otworzyć portu drukarki LPT1:!"));
    EXPECT_TRUE(m_log.texts().contains(QStringLiteral("SetOutputDevice. Nie mogę otworzyć LPT1:")));
}

TEST_F(DocumentOutput, APartialWriteIsAFailureAndSkipsTheBackFeed)
{
    m_port.shortWrite = true;
    // Half the bytes written counts as a failure. Only one opening happens, so the feed of 10 is
    // never sent.
    printer().Print(m_lines, portSettings(3, 10), {});
    EXPECT_EQ(m_port.writes.size(), 1u);
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.last().text, QStringLiteral("Nie mogę zapisać do portu drukarki LPT1:!"));
    EXPECT_TRUE(m_log.texts().contains(QStringLiteral("PrintText. Nie mogę zapisać do portu drukarki LPT1:")));
}

// After a save the port's failure goes to the caller, who tells it with what
// was saved; nothing is shown here, and the back-feed is not tried.
TEST_F(DocumentOutput, AfterASaveAPortFailureGoesToTheCallerUnshown)
{
    const struct {
        const char *what;
        int failOpenFrom;
        bool shortWrite;
        const char *reason;
    } cases[] = {
        {"not opened", 0, false, "Nie mogę otworzyć portu drukarki LPT1:!"},
        {"partly written", -1, true, "Nie mogę zapisać do portu drukarki LPT1:!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_port.failOpenFrom = c.failOpenFrom;
        m_port.shortWrite = c.shortWrite;
        const int opensBefore = m_port.closes;
        // Lives for one pass of the loop. While it exists, a port failure is thrown as
        // PrinterPortError instead of being shown.
        const wx::core::PrintFailuresToCaller afterSave;
        try {
            printer().Print(m_lines, portSettings(3, 10), {});
            ADD_FAILURE() << "the failure passed unreported";
        } catch (const wx::core::PrinterPortError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.reason));
        }
        // At most the failed print's own close: no second opening and close for the back-feed.
        EXPECT_LE(m_port.closes - opensBefore, 1) << "no back-feed";
    }
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(DocumentOutput, TheBackFeedPortThatDoesNotOpenIsReported)
{
    // The lines' opening succeeds and the back-feed's opening fails, which is reported like any
    // other failed opening.
    m_port.failOpenFrom = 1;
    printer().Print(m_lines, portSettings(3, 10), {});
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.last().text, QStringLiteral("Nie mogę otworzyć portu drukarki LPT1:!"));
}

TEST_F(DocumentOutput, TheRulerGoesFirstOnlyOnTheSystemPrinter)
{
    DocumentOutputSettings settings = portSettings(3);
    settings.useSystemPrinter = true;
    printer().Print(m_lines, settings, {.ruler = true});
    EXPECT_TRUE(m_port.writes.empty());
    EXPECT_EQ(m_systemTitle, QStringLiteral("Wydruk dokumentu"));
    ASSERT_EQ(m_systemLines.size(), m_lines.size() + 1);
    // "123456789-" repeated 8 times gives an 80-character ruler ahead of the lines.
    EXPECT_EQ(m_systemLines.first(), QStringLiteral("123456789-").repeated(8));
    EXPECT_EQ(m_systemLines.mid(1), m_lines);

    // The same switch on the port adds no ruler.
    printer().Print(m_lines, portSettings(3), {.ruler = true});
    ASSERT_EQ(m_port.writes.size(), 1u);
    EXPECT_FALSE(m_port.writes[0].contains("123456789-"));
}

} // namespace
