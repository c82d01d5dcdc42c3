#pragma once
// The launchers over the database and the settings: each report runs through
// PrintTextReport (printer choice, title, build, preview or print). The
// launchers of single documents that other windows call (KP/KW document, cash
// state, currency movement) are here too.

#include "platform/db/RowSet.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/IReportLaunchers.h"
#include "src/reports/PzkanReport.h"

#include <QDateTime>
#include <QVariantList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::reports {

// What some reports take from the hub: the named statements ("sql.xml", the
// storage service's GetSql) the registers and the settlements read their
// queries from, and the client setting that hides prices of supplies and takings.
struct LauncherServices {
    std::function<QString(const QString &key)> namedSql;
    bool hidePriceOn56 = false;
};

class ReportLaunchers : public IReportLaunchers {
public:
    // `cashReportTable`: the shared table the cash reports fill (not owned).
    ReportLaunchers(core::IDatabase &database, core::TAppParams &params, db::RowSet &cashReportTable,
                    InfoRunner info = {});

    void SetServices(LauncherServices services) { m_services = std::move(services); }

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
    void ExportPzkanReport(int year, int quarter, const QDate &startDate) override;

    // The PZ-KAN report's NBP tables and table, the export folder choice
    // (nothing when the export ends there) and what follows a file written
    // there (the folder is remembered for the next choice).
    using ExportFolderChoice = std::function<std::optional<QString>()>;
    using ExportFolderWritten = std::function<void(const QString &folder)>;
    void SetPzkanServices(PzkanServices services, ExportFolderChoice chooseExportFolder,
                          ExportFolderWritten exportFolderWritten = {});

    // Called by the document windows.
    void PrintKpKwDocument(bool preview, qint64 id);
    void PrintCashStateReport(const QDate &date);
    // The cash state window's stocktaking of its day, previewed, without the
    // NBP valuation.
    void PrintDayStocktaking(const QDate &date);
    void PrintCurrencyMovement(bool preview, qint64 id);

private:
    // Either stocktaking report, valued at the NBP table the user accepts.
    template <typename Report>
    void printStocktaking(bool preview, const QDate &d1, const QDate &d2);

    core::IDatabase &m_database;
    core::TAppParams &m_params;
    db::RowSet &m_cashReportTable;
    InfoRunner m_info;
    PzkanServices m_pzkan;
    ExportFolderChoice m_chooseExportFolder;
    ExportFolderWritten m_exportFolderWritten;
    LauncherServices m_services;
};

// The PZ-KAN XML file's name for the quarter: "PZKAN_<year>_<quarter>.xml".
QString PzkanXmlFileName(int year, int quarter);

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
QString CashStateTitle(const QDate &date, const QDateTime &now);

// The NBP table date a stocktaking report of d1..d2 is valued at (setting 94):
// the newest table not after d2, after the questions when it is missing or old;
// nothing when the user gives up. Invalid with setting 94 off.
std::optional<QDate> StocktakingNbpDate(core::IDatabase &database, const core::TAppParams &params, const QDate &d1,
                                        const QDate &d2);

} // namespace wx::reports
