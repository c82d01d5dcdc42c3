#pragma once
// The connection file beside the executable: "Name=Value" lines without
// sections naming one database, with the user name and password enciphered
// (CredentialCipher):
//
//   Host=          server host; empty for a local database
//   Database=      database path; empty when none is given
//   User=...       80 hexadecimal digits
//   Password=...   80 hexadecimal digits
//   StationId=...  the computer name when the file was created; not used

#include <QString>

namespace wx::registry {
class MachineSettings;
}

namespace wx::core {

class CredentialCipher;

class ConnectionFile {
public:
    // The values as read, user and password deciphered; a missing key reads as empty.
    struct Values {
        QString Host;
        QString Database;
        QString User;
        QString Password;
        QString StationId;
    };

    // "wexlor10.ini"
    static QString fileName();
    // fileName() in `exeFolder` when it exists, else the file named like the
    // executable with the extension ".ini".
    static QString locate(const QString &exeFolder, const QString &exeName);

    // Writes a new file with an empty host and database, the machine settings'
    // server user and password enciphered and the computer name, readable and
    // writable by its owner only. InOutError when it cannot be written.
    static void create(const QString &path, const CredentialCipher &cipher, const registry::MachineSettings &settings,
                       const QString &computerName);
    // Reads the file. InOutError when it cannot be read.
    static Values read(const QString &path, const CredentialCipher &cipher);
    // Reads the file, creating it first when it does not exist.
    static Values load(const QString &path, const CredentialCipher &cipher, const registry::MachineSettings &settings,
                       const QString &computerName);
};

} // namespace wx::core
