#pragma once
// Where one database lives and as whom to connect to it: the result of the
// database choice, which the connection data module connects with and the hub
// keeps.

#include <QString>

namespace wx::core {

class TDatabaseInfo {
public:
    TDatabaseInfo() = default;

    // The name the database list knows it by (its section in "multidb.ini").
    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

    // The database is opened for reading only.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The database file's path on the server (or on this computer).
    const QString &Path() const { return m_path; }
    void SetPath(const QString &path) { m_path = path; }
    // Empty: the server's stock password (see GetPassword).
    const QString &Password() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }
    // Empty: the database is opened locally by the embedded engine.
    const QString &Host() const { return m_host; }
    void SetHost(const QString &host) { m_host = host; }
    // Empty: the server's stock user (see GetUserName).
    const QString &UserName() const { return m_userName; }
    void SetUserName(const QString &userName) { m_userName = userName; }
    // What the database choice shows.
    const QString &Text() const { return m_text; }
    void SetText(const QString &text) { m_text = text; }

    // Host + ":" + Path, or Path alone without a host.
    QString GetConnectString() const;
    // UserName, or the machine settings' server user when it is empty.
    QString GetUserName() const;
    // Password, or the machine settings' server password when it is empty.
    QString GetPassword() const;

private:
    QString m_name;
    bool m_readOnly = false;
    QString m_path;
    QString m_password;
    QString m_host;
    QString m_userName;
    QString m_text;
};

} // namespace wx::core
