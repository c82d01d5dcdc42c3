#pragma once
// The machine-level settings, read from the program's own ini file beside the
// executable ("registry.ini"). It stands in for the registry key
// SOFTWARE\Olvek\Wexlor\11.0 and also holds the values that used to be built
// into the program: the server account, the key texts of the credential cipher
// and the administrator's initial password. Everything here is needed before
// the database is open.
//
//   [SOFTWARE\Olvek\Wexlor\11.0]
//   DBCLientLib=fbclient.dll
//   Tablica=/srv/kursy/kursy.txt
//   [DatabaseServer]
//   User=SYSDBA
//   Password=...
//   [CredentialCipher]
//   Key=...
//   HexKey=...
//   [RatesJson]
//   ChecksumPrefix=...
//   [Administrator]
//   InitialPassword=...
//   [UdpListener]
//   BindAddress=127.0.0.1
//   AllowedSenders=127.0.0.1
//   [FiscalSettings]
//   Password=...
//   SimulatedPrinter=0
//   [RateBoards]
//   ElandLibrary=/opt/eland/libeland.so
//   [Tools]
//   RemoteHelp=c:\olvek\TeamViewerQS.exe
//   BackupTool=/usr/bin/gbak
//   BackupToolAlternative=/opt/firebird/bin/gbak
//   TransferTarget=serwer:/srv/firebird/kopie
//   [NBP]
//   ApiAddress=https://api.nbp.pl/api/
//
// A missing file, section or key, or an empty value, gives the default. The
// program only reads the file. Secret values must never reach the log, the
// developer output or a message.

#include <QString>

namespace wx::registry {

class MachineSettings {
public:
    // The file name beside the executable.
    static QString fileName();
    // fileName() in the folder of the running executable.
    static QString standardFilePath();

    // Reads the file once; a missing or unreadable file gives all defaults.
    explicit MachineSettings(const QString &filePath);

    const QString &filePath() const { return m_filePath; }

    // The section of the program's key is present (the original asked whether
    // the registry key exists).
    bool programKeyExists() const { return m_programKeyExists; }
    // `DBCLientLib`: the database client library; default "fbclient.dll".
    const QString &dbClientLib() const { return m_dbClientLib; }
    // `Tablica`: the text board file; empty when not set (the board output then
    // writes "kursy.txt" in the program's data folder).
    const QString &boardFile() const { return m_boardFile; }
    // `ElandLibrary` of [RateBoards]: the ELAND board's library; empty when not
    // set ("libeland.so" beside the executable).
    const QString &elandLibrary() const { return m_elandLibrary; }

    // The server account used when a database names no user or password.
    const QString &serverUser() const { return m_serverUser; }
    const QString &serverPassword() const { return m_serverPassword; }
    // The two key texts of the connection file's credential cipher.
    const QString &credentialCipherKey() const { return m_credentialCipherKey; }
    const QString &credentialHexKey() const { return m_credentialHexKey; }
    // The text that opens the hashed text of the checksum in "kursy.json"; the
    // readers of the file know it too.
    const QString &ratesChecksumPrefix() const { return m_ratesChecksumPrefix; }
    // The password the administrator account gets when it is created.
    const QString &adminInitialPassword() const { return m_adminInitialPassword; }

    // The rate-change listener: the address it binds to and the senders it
    // believes (addresses separated by ",", ";" or blanks); both 127.0.0.1.
    const QString &udpBindAddress() const { return m_udpBindAddress; }
    const QString &udpAllowedSenders() const { return m_udpAllowedSenders; }

    // The password that opens the fiscal printer's connection settings.
    const QString &fiscalSettingsPassword() const { return m_fiscalSettingsPassword; }
    // The fiscal-printer drivers talk to simulated devices, which write what a
    // printer would print to a file in the log folder; only for trying the
    // program. Off unless the file turns it on.
    bool fiscalPrinterSimulated() const { return m_fiscalPrinterSimulated; }
    // The outside programs: the remote-help program of "Wezwij zdalną pomoc" (by
    // default tools/RemoteHelp/remote-help; a relative path counts from the
    // folder of this file, the program's), and Firebird's backup tool (gbak)
    // that backs the database up and sends it to the server (the alternative
    // when the first is missing).
    const QString &remoteHelpProgram() const { return m_remoteHelpProgram; }
    const QString &backupTool() const { return m_backupTool; }
    const QString &backupToolAlternative() const { return m_backupToolAlternative; }
    // Where a database sent to the server is restored: "host:folder" (or a folder
    // of this computer); empty when not set.
    const QString &transferTarget() const { return m_transferTarget; }
    // The root of the central bank's web API the NBP downloader asks for the
    // fixing tables; default the bank's public address.
    const QString &nbpApiAddress() const { return m_nbpApiAddress; }

private:
    QString m_filePath;
    bool m_programKeyExists = false;
    QString m_dbClientLib;
    QString m_boardFile;
    QString m_elandLibrary;
    QString m_serverUser;
    QString m_serverPassword;
    QString m_credentialCipherKey;
    QString m_credentialHexKey;
    QString m_ratesChecksumPrefix;
    QString m_adminInitialPassword;
    QString m_udpBindAddress;
    QString m_udpAllowedSenders;
    QString m_fiscalSettingsPassword;
    bool m_fiscalPrinterSimulated = false;
    QString m_remoteHelpProgram;
    QString m_backupTool;
    QString m_backupToolAlternative;
    QString m_transferTarget;
    QString m_nbpApiAddress;
};

// The program's settings, read from standardFilePath() on first use (after the
// application object exists, which knows the executable's folder).
const MachineSettings &machineSettings();
// Makes machineSettings() return `instance` (not owned) instead; nullptr goes
// back to the standard one. Returns the instance set before (nullptr for the
// standard one).
const MachineSettings *setMachineSettings(const MachineSettings *instance);

} // namespace wx::registry
