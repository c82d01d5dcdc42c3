#include "platform/registry/MachineSettings.h"

#include "lib/base/IniFile.h"
#include "lib/base/ReplaceableGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace wx::registry {

namespace {

const QString kProgramKey = QStringLiteral("SOFTWARE\\Olvek\\Wexlor\\11.0");
const QString kServerSection = QStringLiteral("DatabaseServer");
const QString kCipherSection = QStringLiteral("CredentialCipher");
const QString kRatesJsonSection = QStringLiteral("RatesJson");
const QString kAdministratorSection = QStringLiteral("Administrator");
const QString kUdpSection = QStringLiteral("UdpListener");
const QString kFiscalSection = QStringLiteral("FiscalSettings");
const QString kToolsSection = QStringLiteral("Tools");
const QString kNbpSection = QStringLiteral("NBP");
const QString kRateBoardsSection = QStringLiteral("RateBoards");

// The values the program carried before they became settings.
const QString kDefaultClientLib = QStringLiteral("fbclient.dll");
const QString kDefaultServerUser = QStringLiteral("SYSDBA");
const QString kDefaultServerPassword = QStringLiteral("quillrose");
const QString kDefaultCipherKey = QStringLiteral("Amber Crest");
const QString kDefaultHexKey = QStringLiteral("Quintex");
const QString kDefaultChecksumPrefix = QStringLiteral("OLVEK");
const QString kDefaultAdminPassword = QStringLiteral("80716");
const QString kDefaultUdpAddress = QStringLiteral("127.0.0.1");
const QString kDefaultFiscalPassword = QStringLiteral("bystrolin");
// Beside the program's other tools; the office puts its remote-help program there.
const QString kDefaultRemoteHelp = QStringLiteral("tools/RemoteHelp/remote-help");
// Firebird's own backup tool: Debian's package, else the vendor's installation.
const QString kDefaultBackupTool = QStringLiteral("/usr/bin/gbak");
const QString kDefaultBackupToolAlternative = QStringLiteral("/opt/firebird/bin/gbak");
const QString kDefaultNbpApiAddress = QStringLiteral("https://api.nbp.pl/api/");

// An empty value counts as absent: an empty password or key is never meant.
QString readOrDefault(const IniFile &ini, const QString &section, const QString &key, const QString &defaultValue)
{
    const QString value = ini.readString(section, key);
    return value.isEmpty() ? defaultValue : value;
}

constinit ReplaceableGlobal<const MachineSettings> installed;

} // namespace

QString MachineSettings::fileName()
{
    return QStringLiteral("registry.ini");
}

QString MachineSettings::standardFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName());
}

MachineSettings::MachineSettings(const QString &filePath) : m_filePath(filePath)
{
    const IniFile ini(filePath);
    m_programKeyExists = ini.sectionExists(kProgramKey);
    m_dbClientLib = readOrDefault(ini, kProgramKey, QStringLiteral("DBCLientLib"), kDefaultClientLib);
    m_boardFile = ini.readString(kProgramKey, QStringLiteral("Tablica"));
    m_elandLibrary = ini.readString(kRateBoardsSection, QStringLiteral("ElandLibrary"));
    m_serverUser = readOrDefault(ini, kServerSection, QStringLiteral("User"), kDefaultServerUser);
    m_serverPassword = readOrDefault(ini, kServerSection, QStringLiteral("Password"), kDefaultServerPassword);
    m_credentialCipherKey = readOrDefault(ini, kCipherSection, QStringLiteral("Key"), kDefaultCipherKey);
    m_credentialHexKey = readOrDefault(ini, kCipherSection, QStringLiteral("HexKey"), kDefaultHexKey);
    m_ratesChecksumPrefix = readOrDefault(ini, kRatesJsonSection, QStringLiteral("ChecksumPrefix"), kDefaultChecksumPrefix);
    m_adminInitialPassword = readOrDefault(ini, kAdministratorSection, QStringLiteral("InitialPassword"), kDefaultAdminPassword);
    m_udpBindAddress = readOrDefault(ini, kUdpSection, QStringLiteral("BindAddress"), kDefaultUdpAddress);
    m_udpAllowedSenders = readOrDefault(ini, kUdpSection, QStringLiteral("AllowedSenders"), kDefaultUdpAddress);
    m_fiscalSettingsPassword = readOrDefault(ini, kFiscalSection, QStringLiteral("Password"), kDefaultFiscalPassword);
    m_fiscalPrinterSimulated = ini.readBool(kFiscalSection, QStringLiteral("SimulatedPrinter"), false);
    // A relative path counts from the program's folder, where this file lies.
    m_remoteHelpProgram = QFileInfo(filePath).absoluteDir().filePath(
        readOrDefault(ini, kToolsSection, QStringLiteral("RemoteHelp"), kDefaultRemoteHelp));
    m_backupTool = readOrDefault(ini, kToolsSection, QStringLiteral("BackupTool"), kDefaultBackupTool);
    m_backupToolAlternative =
        readOrDefault(ini, kToolsSection, QStringLiteral("BackupToolAlternative"), kDefaultBackupToolAlternative);
    m_transferTarget = ini.readString(kToolsSection, QStringLiteral("TransferTarget"));
    m_nbpApiAddress = readOrDefault(ini, kNbpSection, QStringLiteral("ApiAddress"), kDefaultNbpApiAddress);
}

const MachineSettings &machineSettings()
{
    return installed.orDefault([]() -> const MachineSettings & {
        static const MachineSettings standard(MachineSettings::standardFilePath());
        return standard;
    });
}

const MachineSettings *setMachineSettings(const MachineSettings *instance)
{
    return installed.replace(instance);
}

} // namespace wx::registry
