#pragma once
// The report of outflows settled with banks ("Raport rozliczeń wypłat"): one
// line per settlement of the period with its issue and exchange prices, the
// quantity, the exchange value and the commission; with quantities only the
// prices of issue, the values and the commissions are left out.
//
// Run by PrintTextReport with [d1, d2]; the query is the named statement
// "report-rozliczen".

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

class TRozliczenia : public printing::TDefaultReport {
public:
    // `sql`: the text of "report-rozliczen".
    TRozliczenia(core::IDatabase &database, const core::TAppParams &params, QString sql);
    ~TRozliczenia() override;

    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void SetQuantitiesOnly(bool flag) { m_quantitiesOnly = flag; }
    // [d1, d2]; Null does nothing; anything else raises std::invalid_argument
    // "Raport TRozliczenia - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;

private:
    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    QString m_sql;
    bool m_quantitiesOnly = false;
    std::function<QDateTime()> m_clock;
    QDate m_d1, m_d2;
    std::unique_ptr<core::RowSetRows> m_rows;
    std::unique_ptr<core::TTabularReport> m_tabular;
};

} // namespace wx::reports
