#pragma once
// The one exception type of the data-access layer. Errors reported by Firebird
// keep everything the server said: the SQL code, the SQLSTATE, every ISC error
// code of the status vector and the formatted message. Misuse of the layer
// (an unknown parameter name, a value that does not fit its column) raises the
// same type with only a message, so callers catch one thing.

#include <QList>
#include <QString>

#include <exception>
#include <string>

namespace wx::db {

// The operating system's reason that came with an error of the engine (a file
// it could not open): errno of this computer's embedded engine, the Windows
// error code, or the system's own text, as a server sends it ("No such file or
// directory").
struct SystemError {
    enum class Kind { None, Unix, Windows, Text };
    Kind kind = Kind::None;
    int number = 0; // Unix and Windows
    QString text;   // Text

    bool operator==(const SystemError &) const = default;
};

class DbError : public std::exception {
public:
    explicit DbError(QString message, int sqlCode = 0, QString sqlState = {}, QList<qint64> codes = {},
                     SystemError system = {}, QString ioFile = {});

    const char *what() const noexcept override { return m_what.c_str(); }

    const QString &message() const { return m_message; }
    // isc_sqlcode of the status vector; 0 for errors raised by the layer itself.
    int sqlCode() const { return m_sqlCode; }
    // Five-character SQLSTATE; empty for errors raised by the layer itself.
    const QString &sqlState() const { return m_sqlState; }
    // The ISC error codes of the status vector in the order the server sent them.
    const QList<qint64> &codes() const { return m_codes; }
    bool hasCode(qint64 code) const { return m_codes.contains(code); }
    // The first system error of the status vector; Kind::None when there is none.
    const SystemError &systemError() const { return m_system; }
    // The file an I/O error of the engine names ("I/O error during "write"
    // operation for file ..."), as the engine names it; empty for other errors.
    const QString &ioFile() const { return m_ioFile; }

private:
    QString m_message;
    int m_sqlCode = 0;
    QString m_sqlState;
    QList<qint64> m_codes;
    SystemError m_system;
    QString m_ioFile;
    std::string m_what;
};

} // namespace wx::db
