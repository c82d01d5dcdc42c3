#pragma once
// The cash state of a day: per currency its average rate, value and stock, and
// under the table the office's PLN cash. The PLN line is the table's footer, so
// it prints on a printer's page as well as in the text.
//
// Run by PrintTextReport with [date].

#include "src/printing/TDefaultReport.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <memory>

namespace wx::core {
class IDatabase;
class RowSetRows;
class TTabularReport;
} // namespace wx::core

namespace wx::reports {

class TStanKasy : public printing::TDefaultReport {
public:
    TStanKasy(core::IDatabase &database, const core::TAppParams &params);
    ~TStanKasy() override;

    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // [date]; Null does nothing; anything else raises std::invalid_argument
    // "Stan kasy - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;

private:
    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    std::function<QDateTime()> m_clock;
    QDate m_date;
    std::unique_ptr<core::RowSetRows> m_rows;
    std::unique_ptr<core::TTabularReport> m_tabular;
};

} // namespace wx::reports
