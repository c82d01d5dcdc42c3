#pragma once
// The summary cash report of a day or a period: the KP and KW documents and,
// per day, the total of purchases and the total of sales (per desk with
// setting 33), or the documents alone when only expenses are asked for. Rows go
// into the shared cash report table and print as fixed-width text, or through
// the report form with setting 44.
//
// Run by PrintTextReport with [d1, d2]; the report sets its own title.

#include "platform/db/RowSet.h"
#include "src/printing/TDefaultReport.h"
#include "src/reports/CashReportParams.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace wx::core {
class IDatabase;
class RowSetRows;
class TTabularReport;
} // namespace wx::core

namespace wx::reports {

class TRaportZasilenForm;

class TRaportZasilen : public printing::TDefaultReport {
public:
    // `expensesOnly`: the cash documents only, without the daily totals.
    TRaportZasilen(core::IDatabase &database, const core::TAppParams &params, db::RowSet &table, bool expensesOnly);
    ~TRaportZasilen() override;

    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void SetInfoRunner(InfoRunner info) { m_info = std::move(info); }

    // [d1, d2]: reads the period into the table. Null does nothing; anything else
    // raises std::invalid_argument "Raport kasowy - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;
    // The report form with setting 44, else none.
    TRaportZasilenForm *ReportForm() const { return m_form; }

private:
    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    db::RowSet &m_table;
    bool m_expensesOnly;
    std::function<QDateTime()> m_clock;
    InfoRunner m_info;
    std::unique_ptr<core::RowSetRows> m_rows;
    std::unique_ptr<core::TTabularReport> m_tabular;
    TRaportZasilenForm *m_form = nullptr; // owned by the base as its report form
};

} // namespace wx::reports
