#pragma once
// What the turnover and rate reports share: a read query on its own
// transaction, its rows as report rows, and the standard text frame of a
// tabular report over them (report header, two caption lines, the version as
// trailer, the title centred). One run per report.

#include "platform/db/RowSet.h"
#include "src/printing/TDefaultReport.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace wx::core {
class IDatabase;
class ReportRows;
class TTabularReport;
} // namespace wx::core

namespace wx::reports {

class TSQLQueryHelper;

class QueryTextReport : public printing::TDefaultReport {
public:
    ~QueryTextReport() override;
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

protected:
    QueryTextReport(core::IDatabase &database, const core::TAppParams &params);

    TSQLQueryHelper &Query() { return *m_query; }
    // Runs the query and keeps its rows; the read transaction is committed
    // afterwards, also on an error.
    core::ReportRows *ReadRows(const QString &name);
    // Runs the query and walks its rows as they come, for a text that reads
    // them once; the read transaction is committed when the text is finished
    // (FinishText) or the report goes.
    core::ReportRows *StreamRows(const QString &name);
    core::TTabularReport &NewTabular(core::ReportRows *rows);
    // The frame around the columns (the subtitle's lines under the title),
    // then the text into Lines().
    void FinishText(core::TTabularReport &report, const QStringList &subtitle = {});

    const core::TAppParams &m_params;

private:
    std::function<QDateTime()> m_clock;
    std::unique_ptr<TSQLQueryHelper> m_query;
    db::RowSet m_data;
    std::unique_ptr<core::ReportRows> m_rows;
    std::unique_ptr<core::TTabularReport> m_tabular;
};

} // namespace wx::reports
