/*
 * Checks how printer control codes get from a text file to the printout: C-style escapes are
 * decoded into raw bytes, name=value lines of the codes file are mapped to paper-cut and font
 * codes, and reloading is tested when the file is missing, damaged, read only in part or named
 * with a folder. The fixture gives each test a temporary folder, a captured application log and
 * one TPrinterCodesHelper. Reload reads a given path, while ReloadForSettings finds the file
 * through the settings and the resource folder and decides what the cashier is told through the
 * scripted messages.
 */
#include "src/printing/CStyleEscapes.h"
#include "src/printing/TPrinterCodesHelper.h"

#include "lib/base/InputFile.h"
#include "lib/base/PolishLetters.h"
#include "src/core/settings/TAppParams.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx::printing;

namespace {

// One escaped source text and the raw bytes it must decode to; the text is a plain C string so a
// case can keep its backslashes untouched in a raw literal.
struct EscapeCase {
    const char *text;
    QByteArray bytes;
};

TEST(CStyleEscapes, DecodesEveryEscapeForm)
{
    // Octal takes at most three digits, so \0010 is byte 1 followed by the character 0, and \777
    // is 511 of which only the low byte 0xFF is kept. Hexadecimal takes every digit that follows,
    // so \x56A is 0x56A and keeps its low byte 0x6A. A QByteArray built with an explicit length
    // keeps the trailing zero byte that the plain constructor would stop at.
    const EscapeCase cases[] = {
        {R"(\a\b\f\n\r\t\v)", QByteArray("\a\b\f\n\r\t\v")},
        {R"(\\\"\'\?)", QByteArray("\\\"'?")},
        {R"(\033d\0010)", QByteArray("\x1B" "d" "\x01" "0")},
        {R"(\7\77\777)", QByteArray("\x07\x3F\xFF")},
        {R"(\x1dV\x42\x00)", QByteArray("\x1DVB\x00", 4)},
        {R"(\x1D\x56A)", QByteArray("\x1D" "j")}, // the hexadecimal digits run on: 0x56A
        {R"(\q\x)", QByteArray("\\q\\x")},          // no escape: the backslash stays
        {R"(abc\)", QByteArray("abc\\")},
        {"", QByteArray()},
    };
    for (const EscapeCase &c : cases)
        EXPECT_EQ(decodeCStyleEscapes(QByteArray(c.text)), c.bytes) << c.text;
}

// Each test gets its own folder, log capture and helper, so codes held by one test never reach
// another; write always overwrites the same printercodes.ini, so a test can replace the file
// between reloads.
class PrinterCodesFile : public ::testing::Test {
protected:
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("printercodes.ini"));
        QFile file(path);
        // Truncate makes a shorter second content replace the first entirely instead of leaving
        // its tail behind.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    QTemporaryDir m_dir;
    TemporaryAppLog m_log;
    TPrinterCodesHelper m_helper;
};

TEST_F(PrinterCodesFile, CodesOfTheSettingsComeDecodedFromTheFile)
{
    // The file mixes CR LF and LF line ends with hex and octal escapes. FULLPAPERCUT serves cut 2,
    // PARTIALPAPERCUT cut 1, FONTC font 1, FONTB font 2 and FONTA font 3; cut 0 and font 4 have no
    // line and give an empty code.
    m_helper.Reload(write("FULLPAPERCUT=\\x1dV\\x00\r\nPARTIALPAPERCUT=\\035V\\001\r\nFONTA=\\033M\\000\n"
                          "FONTB=\\033M1\nFONTC=\\033!\\x01\n"));
    EXPECT_EQ(m_helper.PaperCutCode(1), QByteArray("\x1DV\x01"));
    EXPECT_EQ(m_helper.PaperCutCode(2), QByteArray("\x1DV\x00", 3));
    EXPECT_TRUE(m_helper.PaperCutCode(0).isEmpty());
    EXPECT_EQ(m_helper.FontCode(1), QByteArray("\x1B!\x01"));
    EXPECT_EQ(m_helper.FontCode(2), QByteArray("\x1BM1"));
    EXPECT_EQ(m_helper.FontCode(3), QByteArray("\x1BM\x00", 3));
    EXPECT_TRUE(m_helper.FontCode(4).isEmpty());
}

TEST_F(PrinterCodesFile, AMissingFileLeavesTheCodesAndAReloadReplacesThem)
{
    m_helper.Reload(write("FULLPAPERCUT=\\x1dV\\x00\n"));
    // A reload from a missing path keeps the codes read before, so cut 2 still gives 1D 56 00.
    m_helper.Reload(m_dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(m_helper.PaperCutCode(2), QByteArray("\x1DV\x00", 3));

    // A reload from a file that exists replaces every code, so the FULLPAPERCUT left from the
    // first file is dropped rather than merged with the new one.
    m_helper.Reload(write("PARTIALPAPERCUT=\\x1dV\\x01\n"));
    EXPECT_TRUE(m_helper.PaperCutCode(2).isEmpty());
    EXPECT_EQ(m_helper.PaperCutCode(1), QByteArray("\x1DV\x01"));
}

TEST_F(PrinterCodesFile, AMissingFileIsLoggedAndToldOnlyWhenACodeIsWanted)
{
    wx::core::TAppParams params(m_dir.path());
    params.Param(wx::core::param::kPrinterCodesFile).SetAsString(QStringLiteral("missing.ini"));
    // The settings name a file that is not in the drv folder. With cut mode 0 no code is wanted
    // and nothing is told; with cut mode 2 the cashier gets one message naming the file.
    for (const int cutMode : {0, 2}) {
        SCOPED_TRACE(cutMode);
        ScriptedMessages messages;
        params.Param(wx::core::param::kPaperCutMode).SetAsInteger(cutMode);
        m_helper.ReloadForSettings(m_dir.path(), params);
        EXPECT_EQ(messages.count(), cutMode == 0 ? 0 : 1);
        if (messages.count() > 0) {
            EXPECT_TRUE(messages.last().text.contains(QStringLiteral("missing.ini"))) << qPrintable(messages.last().text);
        }
    }
    // The missing file reaches the application log captured by the fixture.
    EXPECT_TRUE(m_log.texts().join('\n').contains(QStringLiteral("Brak pliku kodów drukarki")));
}

// A file that is there but gives no code (it cannot be read, or holds nothing
// under a plain name) is damaged: logged, the codes kept, and the cashier told
// once which file it is, whether or not a code is wanted now.
TEST_F(PrinterCodesFile, ADamagedFileIsLoggedKeepsTheCodesAndIsToldOncePerFile)
{
    // Each byte of the line is followed by a zero byte, which is the same text as UTF-16
    // little-endian with no byte-order mark.
    QByteArray utf16;
    for (const char c : QByteArray("FULLPAPERCUT=\\x1dV\\x01\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    // 4096 bytes that form no name=value text.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919 + 13) % 256);
    // The too large case repeats a 17-byte line limit/16 + 1 times, giving 17 × (limit/16 + 1)
    // bytes, which is always more than wx::kInputFileLimit.
    const struct {
        const char *what;
        QByteArray content; // empty with `folder`: a folder lies under the file's name
        bool folder = false;
    } damaged[] = {
        {"empty", ""},
        {"no name=value line", "FULLPAPERCUT\r\n; kody drukarki\r\n"},
        {"UTF-16 without a byte-order mark", utf16},
        {"binary", binary},
        {"too large", QByteArray("FONTA=\\033M\\000\r\n").repeated(int(wx::kInputFileLimit / 16) + 1)},
        {"a folder, not a file", {}, true},
    };
    wx::core::TAppParams params(m_dir.path());
    params.Param(wx::core::param::kPrinterCodesFile).SetAsString(QStringLiteral("printercodes.ini"));
    // With an empty name printerCodesPath gives the drv folder itself, which must exist before a
    // file can be put into it.
    const QString drv = printerCodesPath(m_dir.path(), QString());
    ASSERT_TRUE(QDir().mkpath(drv));
    const QString path = printerCodesPath(m_dir.path(), QStringLiteral("printercodes.ini"));
    const auto put = [&path](const QByteArray &content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.what);
        // Removes a folder left under the file's name by the folder case, so put can write a file
        // there again.
        QDir(path).removeRecursively();
        // First a sound file and a reload, so the helper holds cut 2 and nothing has been told
        // yet; the checks below then show only what the damage changes.
        put("FULLPAPERCUT=\\x1dV\\x00\n");
        ScriptedMessages messages;
        m_helper.ReloadForSettings(m_dir.path(), params);
        ASSERT_EQ(messages.count(), 0);
        if (d.folder) {
            // The sound file is removed so mkpath can make a folder under the same name.
            QFile::remove(path);
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            put(d.content);
        }
        TemporaryAppLog log;
        // No code is wanted (settings 97 and 98 at 0); every save of the settings reloads.
        for (int reload = 0; reload < 3; ++reload)
            m_helper.ReloadForSettings(m_dir.path(), params);
        // The codes read from the sound file survive the damage.
        EXPECT_EQ(m_helper.PaperCutCode(2), QByteArray("\x1DV\x00", 3));
        // The log names the file by its native path.
        EXPECT_FALSE(log.texts().filter(QDir::toNativeSeparators(path)).isEmpty()) << qPrintable(log.texts().join('\n'));
        // Three reloads of the same damaged file give one message, so the cashier is not told
        // again at every save of the settings.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Nie można odczytać pliku kodów drukarki ") + path
                                            + QStringLiteral(".\r\nWydruki nie będą zawierać kodów obcięcia papieru "
                                                             "ani czcionki."));
    }
}

TEST_F(PrinterCodesFile, ANameWithAFolderPartIsNotReadLikeAMissingFile)
{
    // The file lies beside the resource folder: "../printercodes.ini" from its drv folder.
    const QString resource = m_dir.filePath(QStringLiteral("resource"));
    // write puts the file in the test folder itself, and from resource/drv the name
    // ../../printercodes.ini leads exactly there. The code still stays empty and one message
    // follows, so a name with a folder part is refused as if the file were absent, not followed.
    write("FULLPAPERCUT=\\x1dV\\x00\n");
    wx::core::TAppParams params(m_dir.path());
    params.Param(wx::core::param::kPrinterCodesFile).SetAsString(QStringLiteral("../../printercodes.ini"));
    params.Param(wx::core::param::kPaperCutMode).SetAsInteger(2);
    ScriptedMessages messages;
    m_helper.ReloadForSettings(resource, params);
    EXPECT_TRUE(m_helper.PaperCutCode(2).isEmpty());
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(PrinterCodesFile, ACutWithoutItsLineInTheFileAddsNoLine)
{
    // The file holds only FULLPAPERCUT, so cut 1 has an empty code: the lines stay as they were
    // and the log records the empty code.
    m_helper.Reload(write("FULLPAPERCUT=\\x1dV\\x00\n"));
    QStringList lines{QStringLiteral("a")};
    m_helper.AddPaperCutCode(lines, 1);
    EXPECT_EQ(lines, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(m_log.texts().contains(QStringLiteral("Cut 1 code: ")));
}

TEST_F(PrinterCodesFile, CodesReachTheLinesAsTheirOwnBytes)
{
    // The font code goes in front of the first line and the cut code becomes a line of its own at
    // the end. After conversion to code page 852 the letter ł becomes 0x88, while the code bytes
    // 0xC4 and 0xCD come out as they went in, so a code is not converted like the text around it.
    m_helper.Reload(write("FULLPAPERCUT=\\x1dV\\xcd\nFONTA=\\033M\\304\n"));
    QStringList lines{QStringLiteral("Wpłata"), QStringLiteral("Suma")};
    m_helper.AddPaperCutCode(lines, 2);
    m_helper.AddFontCode(lines, 3);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(wx::ConvertPolishLetters(lines.join(QLatin1Char('|')), wx::kCodePage852),
              QByteArray("\x1BM\xC4" "Wp\x88" "ata|Suma|\x1DV\xCD"));
}

// A codes file that still reads but lost part of itself: the codes it holds
// are used, and the cashier is told once which file and what was not read (the
// lines, and a code that settings 97 or 98 ask for). Line ends of any kind read.
TEST_F(PrinterCodesFile, AFileReadInPartIsToldOnceNamingTheFileAndWhatWasNotRead)
{
    // In told, %1 stands for the file's native path. Cases with cut mode 0 want no cut, so a cut
    // lost with a damaged line is reported only as that line; the zero byte is shown as ? in the
    // quoted line.
    const struct {
        const char *what;
        QByteArray content;
        int cutMode;
        QByteArray cut;      // the cut code the printer gets
        const char *told;    // empty: nothing told
    } files[] = {
        {"sound", "; kody\r\nFULLPAPERCUT=\\x1dV\\x00\r\nFONTA=\\033M\\000\r\n", 2, QByteArray("\x1DV\x00", 3), ""},
        {"line ends of a lone CR", "FULLPAPERCUT=\\x1dV\\x00\rFONTA=\\033M\\000\r", 2, QByteArray("\x1DV\x00", 3), ""},
        {"a byte-order mark in front", "\xEF\xBB\xBF" "FULLPAPERCUT=\\x1dV\\x00\r\nFONTA=\\033M\\000\r\n", 2,
         QByteArray("\x1DV\x00", 3), ""},
        {"the cut asked for is gone", "FONTA=\\033M\\000\r\n", 2, {},
         "W pliku kodów drukarki %1 brak kodu FULLPAPERCUT, którego wymagają ustawienia drukarki (obcinanie papieru, "
         "czcionka).\r\nWydruki nie będą go zawierać."},
        {"a line lost its =", "FONTA=\\033M\\000\r\nPARTIALPAPERCUT\\x1dV\\x01\r\n", 0, {},
         "Plik %1 jest uszkodzony, nie odczytano: wiersz 2 („PARTIALPAPERCUT\\x1dV\\x01”).\r\n"
         "Kody drukarki z tych wierszy nie będą wysyłane do drukarki."},
        {"a zero byte in a code", QByteArray("FULLPAPERCUT=\\x1dV") + '\0' + "\r\nFONTA=\\033M\\000\r\n", 0, {},
         "Plik %1 jest uszkodzony, nie odczytano: wiersz 1 („FULLPAPERCUT=\\x1dV?”).\r\n"
         "Kody drukarki z tych wierszy nie będą wysyłane do drukarki."},
    };
    wx::core::TAppParams params(m_dir.path());
    const QString drv = printerCodesPath(m_dir.path(), QString());
    ASSERT_TRUE(QDir().mkpath(drv));
    for (const auto &f : files) {
        SCOPED_TRACE(f.what);
        // A file of its own for each case: each is told once in a run.
        const QString name = QString::fromUtf8(f.what).replace(' ', '_') + QStringLiteral(".ini");
        // For example, "a line lost its =" becomes a_line_lost_its_=.ini in the drv folder.
        const QString path = printerCodesPath(m_dir.path(), name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.content);
        file.close();
        params.Param(wx::core::param::kPrinterCodesFile).SetAsString(name);
        params.Param(wx::core::param::kPaperCutMode).SetAsInteger(f.cutMode);
        ScriptedMessages messages;
        // Every save of the settings reloads.
        for (int reload = 0; reload < 3; ++reload)
            m_helper.ReloadForSettings(m_dir.path(), params);
        EXPECT_EQ(m_helper.PaperCutCode(2), f.cut);
        // FONTA is read in every case, so the font code holds even where another line was lost.
        EXPECT_EQ(m_helper.FontCode(3), QByteArray("\x1BM\x00", 3));
        if (QByteArray(f.told).isEmpty()) {
            EXPECT_EQ(messages.count(), 0);
            continue;
        }
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, wx::MsgDlgType::Warning);
        // The message is a warning whose path uses native separators.
        EXPECT_EQ(messages.last().text, QString::fromUtf8(f.told).arg(QDir::toNativeSeparators(path)));
    }
}

TEST(PrinterCodesPath, TheFileLivesInTheDriversFolderOfTheResources)
{
    // The resource folder, then drv, then the bare name.
    EXPECT_EQ(printerCodesPath(QStringLiteral("/opt/wx/resource"), QStringLiteral("printercodes.ini")),
              QStringLiteral("/opt/wx/resource/drv/printercodes.ini"));
}

} // namespace
