#pragma once
// The cash report of a day or a period: every purchase and sale, the PLN cash
// documents (KP, KW), the currency deposits and withdrawals as a table of their
// own, and the PLN summary from the opening to the closing balance, whose
// closing line says " RÓŻNICA = ... !!!" when the balance read from the books
// differs from the one the figures give. Rows go into the shared cash report
// table; they print as fixed-width text (setting 49 chooses the older layout)
// or through the report form with setting 44.
//
// Run by PrintTextReport with [d1, d2]; the report sets its own title.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/printing/TDefaultReport.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/TSQLQueryHelper.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <memory>

namespace wx::core {
class IDatabase;
class ReportRows;
class RowSetRows;
class TTabularReport;
} // namespace wx::core

namespace wx::reports {

class TRapKasForm;

class TRaportKasowy : public printing::TDefaultReport {
public:
    TRaportKasowy(core::IDatabase &database, const core::TAppParams &params, db::RowSet &table);
    ~TRaportKasowy() override;

    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void SetInfoRunner(InfoRunner info) { m_info = std::move(info); }

    // [d1, d2]: reads the period and fills the table. Null does nothing; anything
    // else raises std::invalid_argument "Raport kasowy - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;
    // The report form with setting 44, else none.
    TRapKasForm *ReportForm() const { return m_form; }

    // The footer's macros: the PLN summary lines.
    void LocalDecodeMacros(const QString &name, QString &value) const;
    void LocalResetTotals();

    const QString &Subtitle() const { return m_subtitle; }
    const db::RowSet &Deposits() const;

    // The report's statements: the transaction lines of kinds :rodz1 to :rodz2,
    // the PLN balance and the cash documents of :D1 to :D2.
    static QString TransactionsSql();
    static QString BalanceSql();
    static QString DocumentsSql();

    // The PLN figures of the period.
    Money BO, BZ, ZAK, SPR, PRZ, ROZ, ROZLICZ;

private:
    void addTransactionRows(core::ReportRows &rows);
    void addCashDocumentRows(const db::RowSet &rows);
    void buildLegacyLayout(core::TTabularReport &report);
    void buildLayout(core::TTabularReport &report);
    QStringList depositTable();

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    db::RowSet &m_table;
    std::function<QDateTime()> m_clock;
    InfoRunner m_info;
    std::unique_ptr<TSQLQueryHelper> m_transactions, m_deposits, m_balance, m_documents;
    std::unique_ptr<core::RowSetRows> m_rows;
    std::unique_ptr<core::TTabularReport> m_tabular;
    TRapKasForm *m_form = nullptr; // owned by the base as its report form
    QString m_subtitle;
    QDate m_end;
    int m_counter = 0;
};

} // namespace wx::reports
