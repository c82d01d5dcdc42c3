#pragma once
// The turnover and rate reports: the daily turnover list of a period
// (TObrotyOkresowe), the turnover and profit summary per currency
// (TOkresSumarycznie), both as fixed-width text or through their report forms
// with setting 44, and the average rates of a day per currency
// (TKursySrednie, text only). Each reads in a read transaction of its own.

#include "src/reports/QueryTextReport.h"

#include <memory>

namespace wx::reports {

class AmountColumnsForm;
class TObrotyOkresoweForm;
class TRepOverviewForm;

// A period report of amount columns over one query, as text or through its
// form with setting 44.
class PeriodAmountsReport : public QueryTextReport {
public:
    // [d1, d2]; null does nothing; anything else raises std::invalid_argument
    // "Raport obroty - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;

protected:
    PeriodAmountsReport(core::IDatabase &database, const core::TAppParams &params, QString sql,
                        std::unique_ptr<AmountColumnsForm> form);
    // The text columns over the rows.
    virtual void AddColumns(core::TTabularReport &report, core::ReportRows *rows) = 0;

    AmountColumnsForm *m_form = nullptr; // owned by the base

private:
    QString m_sql;
};

class TObrotyOkresowe : public PeriodAmountsReport {
public:
    TObrotyOkresowe(core::IDatabase &database, const core::TAppParams &params);
    TObrotyOkresoweForm *ReportForm() const;

protected:
    void AddColumns(core::TTabularReport &report, core::ReportRows *rows) override;
};

class TOkresSumarycznie : public PeriodAmountsReport {
public:
    TOkresSumarycznie(core::IDatabase &database, const core::TAppParams &params);
    TRepOverviewForm *ReportForm() const;

protected:
    void AddColumns(core::TTabularReport &report, core::ReportRows *rows) override;
};

class TKursySrednie : public QueryTextReport {
public:
    TKursySrednie(core::IDatabase &database, const core::TAppParams &params);
    // The day itself; null does nothing.
    void SetParams(const QVariant &params) override;
    void BuildReport() override;
};

} // namespace wx::reports
