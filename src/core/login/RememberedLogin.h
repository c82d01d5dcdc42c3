#pragma once
// The login of the last successful login, kept in an ini file named like the
// executable with the extension ".local" (section "Login", key "Id"), so that the
// next login dialog offers it.

#include <QString>

namespace wx::core {

class RememberedLogin {
public:
    explicit RememberedLogin(QString filePath);

    // "<exe folder><exe name>.local" of the application's folders.
    static QString DefaultFile();

    const QString &FilePath() const { return m_filePath; }
    // Empty when nothing is remembered or the file is missing.
    QString Read() const;
    // Returns false when the file cannot be written.
    bool Write(const QString &login) const;

private:
    QString m_filePath;
};

} // namespace wx::core
