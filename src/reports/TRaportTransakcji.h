#pragma once
// The transaction register of a day or a period, one row per transaction line
// in date order: the buy/sell register from the named query "report-trans" or
// the register of currency supplies and takings from "report-trans56". Prints
// as fixed-width text with the totals as footer lines, or through the report
// form with setting 44.
//
// Run by PrintTextReport with [d1, d2, k1, k2]; k1 and k2 are conditions the
// launchers build (SqlMacros.h), empty for the query's own "1=1".

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/reports/QueryTextReport.h"



namespace wx::reports {

class TRapTransForm;

class TRaportTransakcji : public QueryTextReport {
public:
    // `sql`: the text of "report-trans" (trade register) or "report-trans56".
    TRaportTransakcji(core::IDatabase &database, const core::TAppParams &params, const QString &sql,
                      bool tradeRegister);
    ~TRaportTransakcji() override;

    void SetQuantitiesOnly(bool flag) { m_quantitiesOnly = flag; }
    void SetBankAccountsMode(bool flag) { m_bankAccountsMode = flag; }
    void SetSubtitle(const QString &text) { m_subtitle = text; }
    void SetShowDeposits(bool flag) { m_showDeposits = flag; }
    bool IsTradeRegister() const { return m_tradeRegister; }

    // [d1, d2, k1, k2]: null does nothing; anything else, or a condition the
    // launchers do not build, raises std::invalid_argument
    // "Raport Transakcji - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;
    TRapTransForm *ReportForm() const { return m_form; }

    void LocalDecodeMacros(const QString &name, QString &value) const;
    void LocalResetTotals();
    // Adds the current text row to the totals; only valid rows (STATUS 1) count.
    void SumAfterDetail();

    Money purchases, sales, supplies, takings; // values of kinds 1, 2, 5, 6
    Money depositsIn, depositsOut;             // quantities of kinds 3, 4

private:
    void buildText(core::ReportRows *rows);

    QString m_sql;
    bool m_tradeRegister;
    bool m_quantitiesOnly = false;
    bool m_bankAccountsMode = false;
    bool m_showDeposits = false;
    QString m_subtitle;
    core::ReportRows *m_rows = nullptr;
    TRapTransForm *m_form = nullptr; // owned by the base as its report form
};

} // namespace wx::reports
