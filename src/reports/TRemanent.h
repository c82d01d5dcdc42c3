#pragma once
// The stocktaking report ("remanent") of a day or a period: per foreign
// currency the opening stock, what came in and went out with its values, costs,
// commissions and the closing stock; then the currencies' and the PLN summary,
// the movements with banks and, when asked, the valuation of the closing stocks
// at the central bank's average rates. Text, or the report form with setting 44.
// The second version adds each currency's bank balances and shows quantities
// and values in two rows of its form.
//
// Run by PrintTextReport with [d1, d2].

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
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

class RemanentForm;

class TRemanent : public printing::TDefaultReport {
public:
    // The sums over the currencies.
    struct Totals {
        Money opening, purchases, sales, supplies, outflows;
        Money cost, costOfSales, otherCost;
        Money commission, commissionOnSales, otherCommission;
        // Opening + purchases + supplies - outflows - cost of sales.
        Money computedClosing;
        Money nbpValuation;
    };

    TRemanent(core::IDatabase &database, const core::TAppParams &params);
    ~TRemanent() override;

    // The statements of the main (of `version`), PLN, bank and outside-bank
    // rows, each with :d1 and :d2.
    static QStringList Statements(int version);

    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // [d1, d2]; Null does nothing; anything else raises std::invalid_argument
    // "Raport remanent - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    // The central bank's table the closing stocks are valued at; an invalid
    // date: no valuation.
    void SetNbpDate(const QDate &date);
    void BuildReport() override;

    const Totals &totals() const { return m_totals; }
    // The report form with setting 44, else none.
    RemanentForm *ReportForm() const { return m_form; }

protected:
    // `version` 2: the bank balances and the two-row form.
    TRemanent(core::IDatabase &database, const core::TAppParams &params, int version);

private:
    void readRows();
    void addTotals();
    void buildText();
    QStringList summaryBlock() const;

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    int m_version;
    std::function<QDateTime()> m_clock;
    QDate m_d1, m_d2;
    QDate m_nbpDate;
    db::RowSet m_main, m_pln, m_banks, m_outsideBanks, m_nbpRates;
    Totals m_totals;
    std::unique_ptr<core::RowSetRows> m_rows;
    std::unique_ptr<core::TTabularReport> m_tabular;
    RemanentForm *m_form = nullptr; // owned by the base as its report form
};

class TRemanentV2 : public TRemanent {
public:
    TRemanentV2(core::IDatabase &database, const core::TAppParams &params) : TRemanent(database, params, 2) {}
};

} // namespace wx::reports
