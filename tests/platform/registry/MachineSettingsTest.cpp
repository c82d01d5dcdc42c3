/*
 * Tests that MachineSettings reads each machine value from a settings file in a temporary folder,
 * and falls back to a built-in default when the file, the section or the value is missing or
 * empty. A fixture gives each test a fresh folder and a helper that writes the file there. A table
 * pairs each string accessor with its default, so a test can loop over all of them. Other tests
 * cover the remote-help path resolved against the file's folder, the simulated printer flag,
 * swapping the process-wide instance, the order of the client-library lookup and the rates
 * checksum prefix.
 */
#include "platform/registry/DBClientLibrary.h"
#include "platform/registry/MachineSettings.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using wx::registry::GetDBClientLibrary;
using wx::registry::MachineSettings;

namespace {

// Each test gets its own QTemporaryDir, so a file written by one test never reaches another. The
// file's name inside that folder comes from MachineSettings::fileName().
class MachineSettingsTest : public ::testing::Test {
protected:
    // Writes the settings file (Windows line ends, as an editor there would).
    QString writeFile(const QByteArray &text)
    {
        // Opening with WriteOnly truncates the file, so each call replaces the whole text. A test
        // that writes several times sees only its last text.
        QFile file(path());
        // EXPECT rather than ASSERT: a failed open is recorded but the test goes on, reading
        // whatever file is there.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The QFile is destroyed as the function returns, which closes and flushes it before the
        // caller builds MachineSettings from the returned path.
        return path();
    }
    // The path is valid whether or not the file was written, so tests that never call writeFile
    // use it to mean "no file".
    QString path() const { return dir.filePath(MachineSettings::fileName()); }

    QTemporaryDir dir;
};

// One row per string accessor: a label for failure messages, the call itself, and the value
// expected when the file gives none.
struct Getter {
    const char *name;
    std::function<QString(const MachineSettings &)> read;
    const char *defaultValue;
};

// The rows' order matters because ReadsEveryValueFromItsSectionInAnyLetterCase pairs expected[i]
// with kGetters[i]. A new row needs its value at the same place there. An empty default means the
// accessor yields an empty string when the file has no value.
const Getter kGetters[] = {
    {"DBCLientLib", [](const MachineSettings &s) { return s.dbClientLib(); }, "fbclient.dll"},
    {"Tablica", [](const MachineSettings &s) { return s.boardFile(); }, ""},
    {"ELAND library", [](const MachineSettings &s) { return s.elandLibrary(); }, ""},
    {"server user", [](const MachineSettings &s) { return s.serverUser(); }, "SYSDBA"},
    {"server password", [](const MachineSettings &s) { return s.serverPassword(); }, "quillrose"},
    {"cipher key", [](const MachineSettings &s) { return s.credentialCipherKey(); }, "Amber Crest"},
    {"hex key", [](const MachineSettings &s) { return s.credentialHexKey(); }, "Quintex"},
    {"admin password", [](const MachineSettings &s) { return s.adminInitialPassword(); }, "80716"},
    {"UDP bind address", [](const MachineSettings &s) { return s.udpBindAddress(); }, "127.0.0.1"},
    {"UDP allowed senders", [](const MachineSettings &s) { return s.udpAllowedSenders(); }, "127.0.0.1"},
    {"fiscal settings password", [](const MachineSettings &s) { return s.fiscalSettingsPassword(); }, "bystrolin"},
    {"backup tool", [](const MachineSettings &s) { return s.backupTool(); },
     "/usr/bin/gbak"},
    {"backup tool alternative", [](const MachineSettings &s) { return s.backupToolAlternative(); },
     "/opt/firebird/bin/gbak"},
    {"transfer target", [](const MachineSettings &s) { return s.transferTarget(); }, ""},
    {"NBP API address", [](const MachineSettings &s) { return s.nbpApiAddress(); }, "https://api.nbp.pl/api/"},
};

// path() names a file that was never written, so the program key does not exist and every getter
// must return its default.
TEST_F(MachineSettingsTest, WithoutTheFileEveryValueIsTheProgramsOriginal)
{
    const MachineSettings settings(path());
    EXPECT_FALSE(settings.programKeyExists());
    for (const Getter &g : kGetters)
        EXPECT_EQ(g.read(settings), QString::fromUtf8(g.defaultValue)) << g.name;
}

TEST_F(MachineSettingsTest, ReadsEveryValueFromItsSectionInAnyLetterCase)
{
    // Section and key names are written in lowercase, uppercase and mixed case to show that the
    // lookup ignores letter case. RemoteHelp is written too but is checked in its own test, since
    // it resolves to a path.
    const MachineSettings settings(writeFile("[software\\olvek\\wexlor\\11.0]\r\n"
                                             "dbclientlib=/opt/firebird/lib/libfbclient.so\r\n"
                                             "TABLICA=/srv/tablica/kursy.txt\r\n"
                                             "[rateboards]\r\nelandlibrary=/opt/eland/libeland.so\r\n"
                                             "[DatabaseServer]\r\n"
                                             "User=KANTOR\r\n"
                                             "Password=tajne haslo\r\n"
                                             "[CredentialCipher]\r\n"
                                             "Key=inny klucz\r\n"
                                             "HexKey=XorKey\r\n"
                                             "[Administrator]\r\n"
                                             "InitialPassword=12345\r\n"
                                             "[udplistener]\r\n"
                                             "BindAddress=0.0.0.0\r\n"
                                             "AllowedSenders=192.168.1.5, 192.168.1.6\r\n"
                                             "[FiscalSettings]\r\nPassword=inne\r\n"
                                             "[tools]\r\nRemoteHelp=/opt/help/qs\r\n"
                                             "BackupTool=/opt/backup/vault\r\nBackupToolAlternative=/opt/backup/vault4\r\n"
                                             "TransferTarget=serwer:/srv/kopie\r\n"
                                             "[NBP]\r\nApiAddress=http://127.0.0.1:8080/api/\r\n"));
    // Fifteen values, one per kGetters row and in the same order. The allowed senders come back as
    // the raw text, comma and space included.
    const char *expected[] = {"/opt/firebird/lib/libfbclient.so", "/srv/tablica/kursy.txt", "/opt/eland/libeland.so", "KANTOR", "tajne haslo",
                              "inny klucz", "XorKey", "12345", "0.0.0.0", "192.168.1.5, 192.168.1.6",
                              "inne", "/opt/backup/vault", "/opt/backup/vault4", "serwer:/srv/kopie",
                              "http://127.0.0.1:8080/api/"};
    // The program's section is present, written in lowercase here, so the key counts as existing.
    EXPECT_TRUE(settings.programKeyExists());
    for (size_t i = 0; i < std::size(kGetters); ++i)
        EXPECT_EQ(kGetters[i].read(settings), QString::fromUtf8(expected[i])) << kGetters[i].name;
}

TEST_F(MachineSettingsTest, AnEmptyValueCountsAsAbsent)
{
    // Every key is present with nothing after '='. Each must still yield its default, as if it
    // were missing.
    const MachineSettings settings(writeFile("[SOFTWARE\\Olvek\\Wexlor\\11.0]\r\nDBCLientLib=\r\n"
                                             "[DatabaseServer]\r\nUser=\r\nPassword=\r\n"
                                             "[CredentialCipher]\r\nKey=\r\nHexKey=\r\n"
                                             "[Administrator]\r\nInitialPassword=\r\n"
                                             "[UdpListener]\r\nBindAddress=\r\nAllowedSenders=\r\n"
                                             "[FiscalSettings]\r\nPassword=\r\n"
                                             "[Tools]\r\nRemoteHelp=\r\nBackupTool=\r\nBackupToolAlternative=\r\nTransferTarget=\r\n"
                                             "[NBP]\r\nApiAddress=\r\n"));
    // The section's presence alone makes the key exist, even though its only value is empty.
    EXPECT_TRUE(settings.programKeyExists());
    for (const Getter &g : kGetters)
        EXPECT_EQ(g.read(settings), QString::fromUtf8(g.defaultValue)) << g.name;
}

// The remote-help program lies beside the program by default; a relative path
// counts from the program's folder, never from whatever folder it was started in.
TEST_F(MachineSettingsTest, TheRemoteHelpProgramIsAPathOfThisComputer)
{
    // Each row pairs a file text with the expected path: an empty file, an empty value, an
    // absolute path kept as is, and a relative path joined to the folder that holds the settings
    // file.
    const std::pair<const char *, QString> cases[] = {
        {"", dir.filePath(QStringLiteral("tools/RemoteHelp/remote-help"))},
        {"[Tools]\r\nRemoteHelp=\r\n", dir.filePath(QStringLiteral("tools/RemoteHelp/remote-help"))},
        {"[tools]\r\nRemoteHelp=/opt/help/qs\r\n", QStringLiteral("/opt/help/qs")},
        {"[Tools]\r\nRemoteHelp=pomoc/qs\r\n", dir.filePath(QStringLiteral("pomoc/qs"))},
    };
    // writeFile rewrites the file on each pass, so each MachineSettings sees only its own row. The
    // first row writes an empty file, not a missing one.
    for (const auto &[text, program] : cases)
        EXPECT_EQ(MachineSettings(writeFile(text)).remoteHelpProgram(), program) << text;
}

TEST_F(MachineSettingsTest, TheSimulatedFiscalPrinterOnlyWhenTheFileAsksForIt)
{
    // No file has been written yet, so the flag is off.
    EXPECT_FALSE(MachineSettings(path()).fiscalPrinterSimulated());
    // Only the value 1 turns the flag on. The value 0, a word, or a section without the key all
    // leave it off.
    const std::pair<const char *, bool> cases[] = {
        {"[FiscalSettings]\r\nSimulatedPrinter=1\r\n", true},
        {"[FiscalSettings]\r\nSimulatedPrinter=0\r\n", false},
        {"[FiscalSettings]\r\nSimulatedPrinter=tak\r\n", false},
        {"[FiscalSettings]\r\nPassword=x\r\n", false}};
    for (const auto &[text, simulated] : cases)
        EXPECT_EQ(MachineSettings(writeFile(text)).fiscalPrinterSimulated(), simulated) << text;
}

TEST_F(MachineSettingsTest, AnInstalledInstanceReplacesTheStandardOneUntilRemoved)
{
    const MachineSettings custom(writeFile("[DatabaseServer]\r\nUser=KANTOR\r\n"));
    // setMachineSettings returns the instance installed before. The test passes it back, so later
    // code again sees the standard instance.
    const MachineSettings *before = wx::registry::setMachineSettings(&custom);
    EXPECT_EQ(&wx::registry::machineSettings(), &custom);
    EXPECT_EQ(wx::registry::setMachineSettings(before), &custom);
    // Once the earlier instance is restored, machineSettings() no longer returns the custom one.
    EXPECT_NE(&wx::registry::machineSettings(), &custom);
}

TEST_F(MachineSettingsTest, ClientLibraryComesFromTheKeyElseBesideTheExecutableElseByName)
{
    // The executable's folder is a "bin" subfolder of the temporary folder, created here so the
    // library can be placed beside it.
    const QString exeFolder = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(exeFolder));
    const QString besideExe = QDir(exeFolder).filePath(QStringLiteral("fbclient.dll"));

    // No key and no library beside the executable: the bare name.
    EXPECT_EQ(GetDBClientLibrary(MachineSettings(path()), exeFolder), QStringLiteral("fbclient.dll"));

    // An empty file with the library's name is enough for the lookup to find it beside the
    // executable.
    QFile library(besideExe);
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    library.close();
    EXPECT_EQ(GetDBClientLibrary(MachineSettings(path()), exeFolder), besideExe);

    // The key wins over the file beside the executable, with its own default.
    writeFile("[SOFTWARE\\Olvek\\Wexlor\\11.0]\r\nTablica=x\r\n");
    // Tablica=x only makes the program's section exist. With DBCLientLib absent, the settings'
    // default name is returned even though besideExe exists.
    EXPECT_EQ(GetDBClientLibrary(MachineSettings(path()), exeFolder), QStringLiteral("fbclient.dll"));
    writeFile("[SOFTWARE\\Olvek\\Wexlor\\11.0]\r\nDBCLientLib=/opt/fb/libfbclient.so\r\n");
    EXPECT_EQ(GetDBClientLibrary(MachineSettings(path()), exeFolder), QStringLiteral("/opt/fb/libfbclient.so"));
}

// Not a fixture test, so it makes its own folder per case and closes the file before reading. An
// empty value falls back to the built-in text, and the section and key match in any letter case.
TEST(RatesChecksumPrefixTest, IsReadFromItsSectionAndDefaultsToTheBuiltInText)
{
    struct Case {
        const char *fileText;
        const char *expected;
    };
    const Case cases[] = {
        {"", "OLVEK"},
        {"[RatesJson]\r\nChecksumPrefix=\r\n", "OLVEK"},
        {"[ratesjson]\r\nchecksumprefix=KANTOR7\r\n", "KANTOR7"},
    };
    for (const Case &c : cases) {
        // A fresh folder per case, so no earlier case's file is left behind.
        QTemporaryDir dir;
        const QString path = dir.filePath(MachineSettings::fileName());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.fileText);
        file.close();
        EXPECT_EQ(MachineSettings(path).ratesChecksumPrefix(), QString::fromUtf8(c.expected)) << c.fileText;
    }
}

} // namespace
