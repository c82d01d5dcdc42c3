#pragma once
// The launchers over the database and the settings: the cash report and the
// summary cash report run through PrintTextReport (printer choice, title,
// build, preview or print); the reports still to come say so. The launchers of
// single documents that other windows call (KP/KW document, cash state,
// currency movement) are here too and say the same until their reports exist.

#include "platform/db/RowSet.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/IReportLaunchers.h"

#include <QVariantList>
#include <QtGlobal>

#include <functional>

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::reports {

class ReportLaunchers : public IReportLaunchers {
public:
    // `cashReportTable`: the shared table the cash reports fill (not owned).
    ReportLaunchers(core::IDatabase &database, core::TAppParams &params, db::RowSet &cashReportTable,
                    InfoRunner info = {});

    void PrintCashReport(bool preview, const QDate &d1, const QDate &d2) override;
    void PrintSuppliesReport(bool preview, const QDate &d1, const QDate &d2, bool expensesOnly) override;

    void PrintBuySellReport(bool preview, const QDate &d1, const QDate &d2) override;
    void PrintBuySellReportV2(bool preview, const QDate &d1, const QDate &d2) override;
    void PrintTurnoverSummaryReport(bool preview, const QDate &d1, const QDate &d2) override;
    void PrintTransactionRegister(const TransactionRegisterRequest &request) override;
    void PrintPeriodTurnoverReport(bool preview, const QDate &d1, const QDate &d2) override;
    void PrintSettlementsReport(bool quantitiesOnly, bool preview, const QDate &d1, const QDate &d2) override;
    void PrintSupplyRegister(bool quantitiesOnly, bool preview, const QDate &d1, const QDate &d2) override;
    void PrintOperationStatistics(int statisticsType, bool preview, const QDate &d1, const QDate &d2) override;
    void PrintAverageRatesReport(bool preview, const QDate &date) override;
    void MakePzkanReport(int year, int quarter, bool preview, const QDate &startDate) override;

    // The named statements of "sql.xml" the registers read their queries from
    // (the storage service's GetSql).
    void SetNamedSql(std::function<QString(const QString &key)> namedSql) { m_namedSql = std::move(namedSql); }

    // Called by the document windows.
    void PrintKpKwDocument(bool preview, qint64 id);
    void PrintCashStateReport(const QDate &date);
    void PrintCurrencyMovement(bool preview, qint64 id);

private:
    core::IDatabase &m_database;
    core::TAppParams &m_params;
    db::RowSet &m_cashReportTable;
    InfoRunner m_info;
    std::function<QString(const QString &key)> m_namedSql;
};

// The titles the launchers give, for a day (d1 = d2) or a period.
QString TransactionRegisterTitle(const TransactionRegisterRequest &request);
// The register's parameters [d1, d2, k1, k2]: k1 the filter ("1=1" without
// one), k2 "A.NRKASY=<desk>" for one desk above 0, else "1=1".
QVariantList TransactionRegisterParams(const TransactionRegisterRequest &request);
QString SupplyRegisterTitle(const QDate &d1, const QDate &d2);
QString BuySellReportTitle(const QDate &d1, const QDate &d2);
QString TurnoverTitle(const QDate &d1, const QDate &d2);
QString AverageRatesTitle(const QDate &date);
QString SettlementsTitle(const QDate &d1, const QDate &d2);
QString StatisticsTitle(const QDate &d1, const QDate &d2);

} // namespace wx::reports
