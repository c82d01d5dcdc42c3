#pragma once
// A program that has a local database open and stopped working: isql attaches
// the database (in the engine's shared mode, whose root the environment names),
// runs `query` and is stopped with SIGSTOP while attached. Its share of the
// engine's lock stays held, so the next open of the database in that mode
// waits on it, and so does a write of what the query read. When the holder
// goes it is resumed and ended by its own process id; it never outlives the
// process that made it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace wx::test {

class StoppedDatabaseHolder {
public:
    // `query` ends with ';' and shows a column named COUNT.
    StoppedDatabaseHolder(const QString &database, const QProcessEnvironment &environment,
                          const QByteArray &query = "select count(*) from rdb$database;");
    ~StoppedDatabaseHolder();
    StoppedDatabaseHolder(const StoppedDatabaseHolder &) = delete;
    StoppedDatabaseHolder &operator=(const StoppedDatabaseHolder &) = delete;

    // Empty once the holder is attached and stopped; otherwise why it is not.
    const QString &problem() const { return m_problem; }
    // Resumes the holder and lets it end (the destructor does so too).
    void release();

    // Why no holder can be made on this machine; empty when one can.
    static QString unavailableReason();

private:
    QProcess m_isql;
    qint64 m_pid = 0;
    QString m_problem;
};

} // namespace wx::test
