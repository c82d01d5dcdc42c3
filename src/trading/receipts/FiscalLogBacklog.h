#pragma once
// FISCAL_LOG rows of printouts the fiscal printer made while the database
// refused the row, kept in a file of the support folder until the database
// takes them: a printed receipt must reach the log, or the history would let
// the transaction be fiscalised a second time.

#include <QDate>
#include <QString>

#include <vector>

namespace wx::trading {

class TFiscalLogDb;

struct FiscalLogEntry {
    QDate date;
    int desk = 0;
    int number = 0;
    bool fiscal = false;
};

class FiscalLogBacklog {
public:
    static constexpr auto kFileName = "fiscal-log-backlog.txt";

    explicit FiscalLogBacklog(const QString &supportFolder);

    // False when the file cannot be written either.
    bool Add(const FiscalLogEntry &entry);
    std::vector<FiscalLogEntry> Entries() const;
    // Inserts the kept rows the database does not hold yet and empties the file;
    // rows it still refuses stay. Errors of the database are logged.
    void Flush(TFiscalLogDb &log);

private:
    bool write(const std::vector<FiscalLogEntry> &entries) const;

    QString m_path;
};

} // namespace wx::trading
