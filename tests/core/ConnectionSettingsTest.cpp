/*
 * Tests how ConnectionSettings finds or creates the connection file beside the executable, reads
 * its host, database and enciphered account, and falls back to the embedded database and the
 * default account. With a database list in the client folder, the user chooses among its texts,
 * and a list that names no database or reads only in part is reported. The fixture's loaded() fits
 * a counting chooser and a recorded answer to the empty-list question, then calls
 * LoadConnectionSettings; SelectDatabase comes after it. Files are written in the CP1250 code
 * page, the one read back here.
 */
#include "src/core/connection/ConnectionSettings.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "src/core/connection/CredentialCipher.h"

#include "ScopedMachineSettings.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using wx::core::ConnectionFile;
using wx::core::ConnectionSettings;
using wx::core::CredentialCipher;
using wx::core::TDatabaseInfo;

namespace {

class ConnectionSettingsTest : public ::testing::Test {
protected:
    // The client folder is made under the executable folder, so both exist before any file is
    // written.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(clientFolder())); }

    QString exeFolder() const { return dir.filePath(QStringLiteral("bin")); }
    QString clientFolder() const { return dir.filePath(QStringLiteral("bin/client")); }
    QString besideExe(const QString &name) const { return QDir(exeFolder()).filePath(name); }
    ConnectionSettings::Locations locations() const
    {
        // The executable folder, the executable's name (its .ini is the fallback connection file),
        // the client folder holding the database list, and the station id written into new files.
        return {exeFolder(), QStringLiteral("wexlor-test"), clientFolder(), QStringLiteral("KASA-TESTOWA")};
    }
    // Settings whose database choice is answered by `chooser` and counted; the
    // question about a list naming no database is answered `goOn` and kept.
    ConnectionSettings loaded(std::function<int(const QStringList &)> chooser = {}, bool goOn = false)
    {
        ConnectionSettings settings(locations(), machine.settings());
        // Every call is counted and its texts kept. With no chooser it returns -1, the choice of
        // none.
        settings.setChooser([this, chooser](const QStringList &texts) {
            shownTexts << texts;
            ++chooserCalls;
            return chooser ? chooser(texts) : -1;
        });
        // Each question is kept, and the fixed answer decides between opening the connection
        // file's database and stopping.
        settings.setEmptyListQuestion([this, goOn](const QString &question) {
            questions << question;
            return goOn;
        });
        settings.LoadConnectionSettings();
        return settings;
    }
    static void writeFile(const QString &path, const QString &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wx::toCp1250(text));
    }
    static QString readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? wx::fromCp1250(file.readAll()) : QString();
    }
    // Made from the same machine settings as the class's own cipher, so expected file lines can be
    // compared enciphered.
    QString encipher(const QString &value) const { return CredentialCipher::fromSettings(machine.settings()).encipher(value); }

    QTemporaryDir dir;
    ScopedMachineSettings machine;
    QStringList shownTexts;
    int chooserCalls = 0;
    QStringList questions;
};

TEST_F(ConnectionSettingsTest, WithoutAConnectionFileOneIsCreatedAndTheEmbeddedDatabaseIsOpenedAsSysdba)
{
    // With no file, one named after the executable is created, not the program's own file. It has
    // five CRLF lines: empty host and database, the default account enciphered, and the station
    // id.
    ConnectionSettings settings = loaded();

    const QString created = besideExe(QStringLiteral("wexlor-test.ini"));
    EXPECT_EQ(settings.connectionFilePath(), created);
    EXPECT_FALSE(QFile::exists(besideExe(QStringLiteral("wexlor10.ini"))));
    const QStringList lines = readFile(created).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Host="));
    EXPECT_EQ(lines[1], QStringLiteral("Database="));
    EXPECT_EQ(lines[2], QStringLiteral("User=") + encipher(QStringLiteral("SYSDBA")));
    EXPECT_EQ(lines[3], QStringLiteral("Password=") + encipher(QStringLiteral("quillrose")));
    EXPECT_EQ(lines[4], QStringLiteral("StationId=KASA-TESTOWA"));

    EXPECT_EQ(settings.connectionValues().User, QStringLiteral("SYSDBA"));
    EXPECT_EQ(settings.connectionValues().Password, QStringLiteral("quillrose"));

    bool cancelled = true;
    // cancelled starts true to show SelectDatabase clears it. Without a list, no chooser is shown
    // and no question asked. The empty Database gives the embedded file under "db" beside the
    // executable.
    const auto database = settings.SelectDatabase(cancelled);
    EXPECT_FALSE(cancelled);
    ASSERT_TRUE(database);
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(database->Host().isEmpty());
    EXPECT_EQ(database->GetConnectString(), besideExe(QStringLiteral("db/wexlor2019.fdb")));
    EXPECT_EQ(database->GetUserName(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(database->GetPassword(), QStringLiteral("quillrose"));
}

TEST_F(ConnectionSettingsTest, TheProgramsOwnConnectionFileWinsOverTheFileNamedLikeTheExecutable)
{
    // With neither file present, locate gives the path named after the executable. With both
    // present, the program's own file is read.
    EXPECT_EQ(ConnectionFile::locate(exeFolder(), QStringLiteral("wexlor-test")), besideExe(QStringLiteral("wexlor-test.ini")));
    writeFile(besideExe(QStringLiteral("wexlor-test.ini")), QStringLiteral("Database=/dane/inna.fdb\r\n"));
    writeFile(besideExe(QStringLiteral("wexlor10.ini")), QStringLiteral("Database=/dane/kantor.fdb\r\n"));

    ConnectionSettings settings = loaded();
    EXPECT_EQ(settings.connectionFilePath(), besideExe(QStringLiteral("wexlor10.ini")));
    bool cancelled = false;
    EXPECT_EQ(settings.SelectDatabase(cancelled)->Path(), QStringLiteral("/dane/kantor.fdb"));
}

TEST_F(ConnectionSettingsTest, ReadsAServerDatabaseWithItsEncipheredAccount)
{
    // Keys ignore case, spaces around "=" are trimmed and a lone LF ends a line too. The first
    // Host line wins over the later one. Host and path are joined as "host:path".
    writeFile(besideExe(QStringLiteral("wexlor10.ini")),
              QStringLiteral("host=serwer.kantor.lan\r\n"
                             "DATABASE = /data/kantor.fdb\r\n"
                             "User=%1\r\n"
                             "Password=%2\n"
                             "Host=ignored, the first line counts\r\n")
                  .arg(encipher(QStringLiteral("KASJER")), encipher(QStringLiteral("Hasło-Łódź"))));
    ConnectionSettings settings = loaded();
    // With no StationId line, the station id is empty.
    EXPECT_TRUE(settings.connectionValues().StationId.isEmpty());

    bool cancelled = false;
    const auto database = settings.SelectDatabase(cancelled);
    EXPECT_EQ(database->GetConnectString(), QStringLiteral("serwer.kantor.lan:/data/kantor.fdb"));
    EXPECT_EQ(database->GetUserName(), QStringLiteral("KASJER"));
    EXPECT_EQ(database->GetPassword(), QStringLiteral("Hasło-Łódź"));
}

// Saved by an editor as UTF-8 with a byte-order mark: its first line is read.
TEST_F(ConnectionSettingsTest, AConnectionFileWithAByteOrderMarkReadsItsFirstLine)
{
    QFile file(besideExe(QStringLiteral("wexlor10.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFHost=serwer.kantor.lan\r\nDatabase=/data/kantor.fdb\r\n");
    file.close();

    bool cancelled = false;
    EXPECT_EQ(loaded().SelectDatabase(cancelled)->GetConnectString(), QStringLiteral("serwer.kantor.lan:/data/kantor.fdb"));
}

TEST_F(ConnectionSettingsTest, MissingKeysReadAsEmptyAndFallBackToTheDefaults)
{
    // An empty Host, a line with no "=", and no Database: the path falls back to the embedded
    // database. UserName stays empty, while GetUserName still gives the default account.
    writeFile(besideExe(QStringLiteral("wexlor-test.ini")), QStringLiteral("Host=\r\nnot a pair\r\n"));
    ConnectionSettings settings = loaded();
    bool cancelled = false;
    const auto database = settings.SelectDatabase(cancelled);
    EXPECT_EQ(database->Path(), besideExe(QStringLiteral("db/wexlor2019.fdb")));
    EXPECT_TRUE(database->UserName().isEmpty());
    EXPECT_EQ(database->GetUserName(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(database->GetPassword(), QStringLiteral("quillrose"));
}

TEST_F(ConnectionSettingsTest, AConnectionFileThatCannotBeReadOrCreatedStopsWithAFileError)
{
    // A folder where the file should be cannot be read.
    ASSERT_TRUE(QDir().mkpath(besideExe(QStringLiteral("wexlor10.ini"))));
    // A folder at the file's path cannot be read; the load throws InOutError.
    ConnectionSettings unreadable(locations(), machine.settings());
    EXPECT_THROW(unreadable.LoadConnectionSettings(), wx::InOutError);

    // An executable folder that is a file cannot take a new file.
    const QString notAFolder = dir.filePath(QStringLiteral("plik"));
    writeFile(notAFolder, QStringLiteral("x"));
    ConnectionSettings::Locations inFile = locations();
    inFile.exeFolder = notAFolder;
    // The executable folder given is a file, so the new connection file cannot be created there
    // and InOutError follows.
    ConnectionSettings uncreatable(inFile, machine.settings());
    EXPECT_THROW(uncreatable.LoadConnectionSettings(), wx::InOutError);
}

TEST_F(ConnectionSettingsTest, AServerPasswordTooLongToEncipherIsRefusedAndNoFileIsWritten)
{
    // A 41-character server password fails with CredentialError. Its text does not repeat the
    // password, and no connection file is left.
    const ScopedMachineSettings longPassword("[DatabaseServer]\r\nPassword=" + QByteArray(41, 'p') + "\r\n");
    ConnectionSettings settings(locations(), longPassword.settings());
    try {
        settings.LoadConnectionSettings();
        ADD_FAILURE() << "a 41-character password was accepted";
    } catch (const wx::core::CredentialError &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("ppp")));
    }
    EXPECT_FALSE(QFile::exists(besideExe(QStringLiteral("wexlor-test.ini"))));
}

// The file holds the account, enciphered but with a key any copy of the program
// knows: no one but its owner may read it.
TEST_F(ConnectionSettingsTest, TheConnectionFileIsReadableByItsOwnerOnly)
{
    const struct {
        const char *what;
        bool existsBefore;
    } cases[] = {{"a new file", false}, {"a file readable by all, replaced", true}};
    // Both a new file and one first set readable by all (0644) end with mode 0600, and the default
    // password reads back.
    const CredentialCipher cipher = CredentialCipher::fromSettings(machine.settings());
    for (const auto &c : cases) {
        const QString path = besideExe(QStringLiteral("wexlor10.ini"));
        QFile::remove(path);
        if (c.existsBefore) {
            writeFile(path, QStringLiteral("Host=\r\n"));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        }
        ConnectionFile::create(path, cipher, machine.settings(), QStringLiteral("KASA-TESTOWA"));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << c.what;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << c.what;
        EXPECT_EQ(ConnectionFile::read(path, cipher).Password, QStringLiteral("quillrose")) << c.what;
    }
}

TEST_F(ConnectionSettingsTest, WithADatabaseListTheUserChoosesAmongItsTexts)
{
    // The [default] section is not offered. A section's text= is shown, or its name when it has
    // none. The chosen index points to the same entry in databases().
    writeFile(QDir(clientFolder()).filePath(QStringLiteral("multidb.ini")),
              QStringLiteral("[default]\r\npath=/nigdy.fdb\r\n"
                             "[main]\r\nhost=serwer\r\npath=/data/kantor.fdb\r\ntext=Kantor - baza główna\r\n"
                             "[backup]\r\npath=/data/kopia.fdb\r\nreadonly=1\r\n"));
    for (int choice : {0, 1}) {
        shownTexts.clear();
        ConnectionSettings settings = loaded([choice](const QStringList &) { return choice; });
        bool cancelled = true;
        const auto database = settings.SelectDatabase(cancelled);
        EXPECT_EQ(shownTexts, (QStringList{QStringLiteral("Kantor - baza główna"), QStringLiteral("backup")}));
        EXPECT_FALSE(cancelled);
        ASSERT_TRUE(database);
        EXPECT_EQ(database->Name(), choice == 0 ? QStringLiteral("main") : QStringLiteral("backup"));
        EXPECT_EQ(database.get(), settings.databases().at(choice).get());
    }
}

TEST_F(ConnectionSettingsTest, ChoosingNoDatabaseCancels)
{
    writeFile(QDir(clientFolder()).filePath(QStringLiteral("multidb.ini")), QStringLiteral("[main]\r\npath=/a.fdb\r\n"));
    // The chooser's -1 gives no database and sets cancelled; the chooser was asked once.
    ConnectionSettings settings = loaded([](const QStringList &) { return -1; });
    bool cancelled = false;
    EXPECT_EQ(settings.SelectDatabase(cancelled), nullptr);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(chooserCalls, 1);
}

// A list that names no database is damaged or emptied by mistake: opening the
// connection file's database without a word would hide that the chosen office's
// database is not the one open. The user is told which file and decides.
TEST_F(ConnectionSettingsTest, AListNamingNoDatabaseAsksWhetherToOpenTheConnectionFilesDatabase)
{
    const QString listPath = QDir(clientFolder()).filePath(QStringLiteral("multidb.ini"));
    // The list as UTF-16 with no byte-order mark: each byte is followed by a zero byte.
    QByteArray utf16;
    for (const char c : QByteArray("[main]\r\npath=/a.fdb\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    const struct {
        const char *what;
        QByteArray content;
    } lists[] = {
        {"only the default section", "[Default]\r\npath=/a.fdb\r\n"},
        {"empty", ""},
        {"lines without a section", "path=/a.fdb\r\ntext=Kantor\r\n"},
        {"UTF-16 without a byte-order mark", utf16},
    };
    for (const auto &list : lists) {
        for (const bool goOn : {true, false}) {
            SCOPED_TRACE(std::string(list.what) + (goOn ? ", going on" : ", stopping"));
            QFile file(listPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(list.content);
            file.close();
            questions.clear();
            TemporaryAppLog log;

            ConnectionSettings settings = loaded({}, goOn);
            // cancelled starts as the opposite of what is expected, so the check shows it is set
            // either way.
            bool cancelled = !goOn;
            const auto database = settings.SelectDatabase(cancelled);

            // No chooser is shown. The one question names the list in native separators and the
            // fallback database, and the log names the list too.
            EXPECT_EQ(chooserCalls, 0);
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions.first(),
                      QStringLiteral("Plik listy baz danych %1 nie zawiera żadnej bazy danych (może być uszkodzony).\r\n"
                                     "\r\nCzy mimo to otworzyć bazę %2?\r\nWybierz „Nie”, aby zamknąć program.")
                          .arg(QDir::toNativeSeparators(listPath), besideExe(QStringLiteral("db/wexlor2019.fdb"))));
            EXPECT_TRUE(log.texts().join('\n').contains(QDir::toNativeSeparators(listPath)));
            EXPECT_EQ(cancelled, !goOn);
            if (goOn) {
                ASSERT_TRUE(database);
                EXPECT_EQ(database->Path(), besideExe(QStringLiteral("db/wexlor2019.fdb")));
            } else {
                EXPECT_EQ(database, nullptr);
            }
        }
    }
}

// A list damaged in a way that still reads changes the choice: a section whose
// header lost its "]" is gone, a line with a zero byte leaves a database without
// its path. The user is told once which file and which lines were not read; a
// database without a path names nothing to open and is not offered (nor
// preselected), and a list read whole says nothing.
TEST_F(ConnectionSettingsTest, ADamagedDatabaseListIsToldOnceNamingTheFileAndTheLinesNotRead)
{
    const QString listPath = QDir(clientFolder()).filePath(QStringLiteral("multidb.ini"));
    const QString incomplete = QStringLiteral("Lista baz danych do wyboru może być niepełna. Popraw ten plik.");
    // Each case gives the raw bytes, the texts offered and the notice, with %1 for the file; an
    // empty notice means nothing is told.
    const struct {
        const char *what;
        QByteArray content;
        QStringList texts;
        QString notice; // "%1" the file; empty: nothing told
    } lists[] = {
        {"sound", "[main]\r\npath=/a.fdb\r\n[backup]\r\npath=/b.fdb\r\ntext=Kopia\r\n", {"main", "Kopia"}, {}},
        {"line ends of a lone CR", "[main]\rpath=/a.fdb\r[backup]\rpath=/b.fdb\rtext=Kopia\r", {"main", "Kopia"}, {}},
        // An editor's UTF-8 byte-order mark is no part of the first header.
        {"saved as UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF[srv_ok]\r\nhost=serwer\r\npath=/a.fdb\r\ntext=Kantor \xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"
         "[backup]\r\npath=/b.fdb\r\ntext=Kopia\r\n",
         {QStringLiteral("Kantor Łódź"), "Kopia"}, {}},
        {"a header without its ]", "[main]\r\npath=/a.fdb\r\n[backup\r\npath=/b.fdb\r\ntext=Kopia\r\n", {"main"},
         QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: wiersz 3 („[backup”), wiersz 4 („path=/b.fdb”), wiersz 5 "
                        "(„text=Kopia”).\r\n")
             + incomplete},
        {"a zero byte in the first database's path",
         QByteArray("[backup]\r\npath=/b") + '\0' + ".fdb\r\ntext=Kopia\r\n[main]\r\npath=/a.fdb\r\n", {"main"},
         QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: wiersz 2 („path=/b?.fdb”).\r\nBez ścieżki bazy danych "
                        "(path=), więc nie do wyboru: [backup]. ")
             + incomplete},
        {"a database without a path line", "[backup]\r\nhost=serwer\r\ntext=Kopia\r\n[main]\r\npath=/a.fdb\r\n",
         {"main"},
         QStringLiteral("W pliku %1 nie podano ścieżki bazy danych (path=) w: [backup]; tych baz nie ma na liście do "
                        "wyboru. Popraw ten plik.")},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.what);
        QFile file(listPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(list.content);
        file.close();
        // Messages shown while this scope lives are captured. Both loads below fall inside it, so
        // a count of one means the notice came once over two starts.
        ScriptedMessages messages;
        for (int start = 0; start < 2; ++start) {
            shownTexts.clear();
            // The chooser takes the first entry offered, which must have a path.
            ConnectionSettings settings = loaded([](const QStringList &) { return 0; });
            bool cancelled = true;
            const auto chosen = settings.SelectDatabase(cancelled);
            ASSERT_TRUE(chosen);
            EXPECT_EQ(shownTexts, list.texts);
            EXPECT_FALSE(chosen->Path().isEmpty()) << "the first database offered has a path";
        }
        if (list.notice.isEmpty()) {
            EXPECT_EQ(messages.count(), 0);
            continue;
        }
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, wx::MsgDlgType::Warning);
        // The zero byte shows as "?" in the notice's quoted line.
        EXPECT_EQ(messages.last().text, list.notice.arg(QDir::toNativeSeparators(listPath)));
    }
}

} // namespace
