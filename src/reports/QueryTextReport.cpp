/*
 * Provides the query-backed base for text reports. A subclass sets up Query() and takes its rows
 * once, either through ReadRows, which keeps them in the report, or through StreamRows, which
 * reads through a cursor. It then builds the tabular report with NewTabular and calls FinishText
 * to add the standard frame and produce Lines(). Releasing the query helper ends its read
 * transaction, after which neither row method can run again.
 */
#include "src/reports/QueryTextReport.h"

#include "lib/base/AppDefaults.h"
#include "src/printing/ReportHeader.h"
#include "src/printing/ResultSetRows.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/TSQLQueryHelper.h"

#include <stdexcept>

namespace wx::reports {

QueryTextReport::QueryTextReport(core::IDatabase &database, const core::TAppParams &params)
    : TDefaultReport(params), m_params(params), m_clock(&QDateTime::currentDateTime),
      m_query(std::make_unique<TSQLQueryHelper>(database))
{
}

QueryTextReport::~QueryTextReport() = default;

core::ReportRows *QueryTextReport::ReadRows(const QString &name)
{
    if (!m_query)
        throw std::logic_error("the report's query runs once");
    try {
        // The data set is moved into m_data before the helper is released, so the rows stay
        // available without the query.
        m_data = std::move(m_query->DataSet());
    } catch (...) {
        m_query.reset(); // the helper commits its read transaction
        throw;
    }
    m_query.reset();
    m_rows = std::make_unique<core::RowSetRows>(m_data, name);
    return m_rows.get();
}

core::ReportRows *QueryTextReport::StreamRows(const QString &name)
{
    if (!m_query)
        throw std::logic_error("the report's query runs once");
    // The helper is kept here because the cursor reads through it until FinishText or destruction.
    m_rows = std::make_unique<core::ResultSetRows>(m_query->OpenCursor(), name);
    return m_rows.get();
}

core::TTabularReport &QueryTextReport::NewTabular(core::ReportRows *rows)
{
    m_tabular = std::make_unique<core::TTabularReport>(rows);
    // After every record is read, AccumulateMoneyColumns runs on the report.
    m_tabular->OnAfterRecord = [](core::TTabularReport &report) { AccumulateMoneyColumns(report); };
    return *m_tabular;
}

void QueryTextReport::FinishText(core::TTabularReport &report, const QStringList &subtitle)
{
    // The header is stamped with the clock's time, which SetClock can replace.
    core::AddReportHeader(report, m_params, m_clock());
    report.CaptionLines = 2;
    report.Trailer << QString() << QStringLiteral("Wersja: ") + GetAppFileVersion();
    report.HeaderCenter << QString() << Title() << subtitle;
    Tabular = &report;
    Lines() = TabularLines(report);
    m_query.reset(); // the rows are read: the read transaction ends
}

} // namespace wx::reports
