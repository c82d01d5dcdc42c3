#pragma once
// The turnover and rate reports: the daily turnover list of a period
// (TObrotyOkresowe), the turnover and profit summary per currency
// (TOkresSumarycznie), both as fixed-width text or through their report forms
// with setting 44, and the average rates of a day per currency
// (TKursySrednie, text only). Each reads in a read transaction of its own.

#include "src/reports/QueryTextReport.h"

namespace wx::reports {

class TObrotyOkresoweForm;
class TRepOverviewForm;

class TObrotyOkresowe : public QueryTextReport {
public:
    TObrotyOkresowe(core::IDatabase &database, const core::TAppParams &params);
    // [d1, d2]; null does nothing; anything else raises std::invalid_argument
    // "Raport obroty - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;
    TObrotyOkresoweForm *ReportForm() const { return m_form; }

private:
    TObrotyOkresoweForm *m_form = nullptr; // owned by the base
};

class TOkresSumarycznie : public QueryTextReport {
public:
    TOkresSumarycznie(core::IDatabase &database, const core::TAppParams &params);
    // As TObrotyOkresowe.
    void SetParams(const QVariant &params) override;
    void BuildReport() override;
    TRepOverviewForm *ReportForm() const { return m_form; }

private:
    TRepOverviewForm *m_form = nullptr; // owned by the base
};

class TKursySrednie : public QueryTextReport {
public:
    TKursySrednie(core::IDatabase &database, const core::TAppParams &params);
    // The day itself; null does nothing.
    void SetParams(const QVariant &params) override;
    void BuildReport() override;
};

} // namespace wx::reports
