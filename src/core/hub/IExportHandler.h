#pragma once
// Files handed to outside programs: the current rates as "kursy.json", the buy
// and sell lines of one day as an export file, and the flag that tells a reader
// the rates have changed. Implemented by TExportHandler; found through the
// service hub.

#include <QDate>
#include <QString>

namespace wx::db {
class RowSet;
}

namespace wx::core {

class IExportHandler {
public:
    virtual ~IExportHandler() = default;
    virtual void ExportRatesJson(const db::RowSet &rates) = 0;
    virtual void ExportDayTransactions(const QDate &date) = 0;
    virtual void WriteChangeFlag(const QString &path) = 0;
};

} // namespace wx::core
