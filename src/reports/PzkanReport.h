#pragma once
// The quarterly PZ-KAN report: checks that an NBP fixing table of the period
// is stored (offering its download), computes the figures into the PZKAN table
// and prints them as text or writes them as the report's XML file.

#include "platform/db/RowSet.h"

#include <QDate>
#include <QString>

#include <functional>

namespace wx::core {
class IDatabase;
class INBPImport;
class TAppParams;
} // namespace wx::core

namespace wx::reports {

struct PzkanPrintoutInput;

// What the report reaches beyond the database and the settings.
struct PzkanServices {
    // The stored NBP tables; without them the period counts as having none.
    core::INBPImport *nbpImport = nullptr;
    // Downloads the NBP tables of the days from/to and returns why it failed
    // (empty on success); unset, nothing is fetched.
    std::function<QString(const QDate &from, const QDate &to)> downloadNbpTables;
    // The shared PZKAN table (not owned); a table of the run's own when unset.
    db::RowSet *table = nullptr;
    // "pzkan.cfg" of the support folder.
    QString configFile;
    // Today's date for the printout and the XML file; the clock's when unset.
    std::function<QDate()> today;
};

class PzkanReport {
public:
    PzkanReport(core::IDatabase &database, core::TAppParams &params, PzkanServices services);

    // The report of `quarter` (1 to 4) of `year`, counted from `startDate` when
    // valid (a day of the quarter), else from the quarter's first day. XML mode
    // writes `filePath`; printout mode previews or prints. False when it ended
    // before its output (the download refused or failed, the XML data missing or
    // the file not written); the user was told where needed.
    bool MakePzkanReport(int year, int quarter, const QString &filePath, bool xmlMode, bool preview,
                         const QDate &startDate);

    const db::RowSet &Table() const { return *m_table; }

private:
    bool writeXml(const QString &filePath);
    void print(const PzkanPrintoutInput &input, bool preview);
    QDate today() const;

    core::IDatabase &m_database;
    core::TAppParams &m_params;
    PzkanServices m_services;
    db::RowSet m_ownTable;
    db::RowSet *m_table;
};

} // namespace wx::reports
