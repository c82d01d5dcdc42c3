/*
 * Finds, creates and reads the connection file. load calls create only when the path does not
 * exist, so an existing file is never overwritten, and then read parses it. read decodes the bytes
 * as text, splits them into lines and takes each key through valueOf. create and read share the
 * key names and the CredentialCipher, which enciphers user and password on the way in and
 * deciphers them on the way out.
 */
#include "src/core/connection/ConnectionFile.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "lib/base/InputFile.h"
#include "lib/base/TextFileReading.h"
#include "platform/registry/MachineSettings.h"
#include "src/core/connection/CredentialCipher.h"

#include <QDir>
#include <QFileInfo>

namespace wx::core {

namespace {

// The value of the first line whose name matches in any letter case; empty when
// there is none. Lines without "=" name nothing.
QString valueOf(const QStringList &lines, const QString &name)
{
    // The name and the value are both trimmed, so the "\r" that the split at "\n" leaves on each
    // line is dropped; for example "user = abc\r" matches "User" and gives "abc".
    for (const QString &line : lines) {
        const int eq = line.indexOf(QChar('='));
        // eq > 0 skips a line that starts with "=", because its name would be empty.
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace

QString ConnectionFile::fileName()
{
    return QStringLiteral("wexlor10.ini");
}

QString ConnectionFile::locate(const QString &exeFolder, const QString &exeName)
{
    const QDir folder(exeFolder);
    const QString standard = folder.filePath(fileName());
    if (QFileInfo::exists(standard))
        return standard;
    // This name is returned even when no such file exists; load then creates the file there, for
    // example "kasa.ini" for the executable "kasa".
    return folder.filePath(exeName + QStringLiteral(".ini"));
}

void ConnectionFile::create(const QString &path, const CredentialCipher &cipher,
                            const registry::MachineSettings &settings, const QString &computerName)
{
    // Lines end in CRLF and host and database stay empty, so a new file leads to the default local
    // database.
    const QString text = QStringLiteral("Host=\r\n") + QStringLiteral("Database=\r\n") + QStringLiteral("User=")
                         + cipher.encipher(settings.serverUser()) + QStringLiteral("\r\nPassword=")
                         + cipher.encipher(settings.serverPassword()) + QStringLiteral("\r\nStationId=") + computerName
                         + QStringLiteral("\r\n");
    // The account is in the file: only its owner may read it, also when an older
    // file readable by others is replaced.
    writeFileAtomically(path, toCp1250(text), FileReaders::OwnerOnly);
}

ConnectionFile::Values ConnectionFile::read(const QString &path, const CredentialCipher &cipher)
{
    const InputFile file = readInputFile(path);
    if (!file.isRead())
        throw InOutError(QStringLiteral("Nie można odczytać pliku połączenia z bazą danych %1: %2")
                             .arg(QDir::toNativeSeparators(path), file.reason));
    // Splitting only at "\n" reads both CRLF and LF files; valueOf trims the leftover "\r".
    const QStringList lines = decodeTextFile(file.bytes).split(QChar('\n'));
    Values values;
    values.Host = valueOf(lines, QStringLiteral("Host"));
    values.Database = valueOf(lines, QStringLiteral("Database"));
    values.User = cipher.decipher(valueOf(lines, QStringLiteral("User")));
    values.Password = cipher.decipher(valueOf(lines, QStringLiteral("Password")));
    values.StationId = valueOf(lines, QStringLiteral("StationId"));
    return values;
}

ConnectionFile::Values ConnectionFile::load(const QString &path, const CredentialCipher &cipher,
                                            const registry::MachineSettings &settings, const QString &computerName)
{
    // A missing file is created from the machine settings before reading, so read always finds a
    // file unless writing it failed.
    if (!QFileInfo::exists(path))
        create(path, cipher, settings, computerName);
    return read(path, cipher);
}

} // namespace wx::core
