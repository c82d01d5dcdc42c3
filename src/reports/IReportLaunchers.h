#pragma once
// The report launchers as the windows call them: one routine per report kind,
// each building the report's title for a day or a period, running the report
// and freeing it. ReportLaunchers implements it; window tests record the calls.

#include <QDate>
#include <QString>

namespace wx::reports {

// The transaction register's choices.
struct TransactionRegisterRequest {
    bool preview = true;
    bool allDesks = true;
    int desk = 0;
    bool bankAccounts = false;
    bool showDeposits = false;
    bool expensesOnly = false;
    QString filter;   // an SQL condition built from checked values only; empty: none
    QString subtitle; // lines joined with CR LF
    QDate d1, d2;
};

class IReportLaunchers {
public:
    virtual ~IReportLaunchers() = default;

    virtual void PrintCashReport(bool preview, const QDate &d1, const QDate &d2) = 0;
    // `expensesOnly`: the cash documents alone.
    virtual void PrintSuppliesReport(bool preview, const QDate &d1, const QDate &d2, bool expensesOnly) = 0;
    virtual void PrintBuySellReport(bool preview, const QDate &d1, const QDate &d2) = 0;
    virtual void PrintBuySellReportV2(bool preview, const QDate &d1, const QDate &d2) = 0;
    virtual void PrintTurnoverSummaryReport(bool preview, const QDate &d1, const QDate &d2) = 0;
    virtual void PrintTransactionRegister(const TransactionRegisterRequest &request) = 0;
    virtual void PrintPeriodTurnoverReport(bool preview, const QDate &d1, const QDate &d2) = 0;
    virtual void PrintSettlementsReport(bool quantitiesOnly, bool preview, const QDate &d1, const QDate &d2) = 0;
    virtual void PrintSupplyRegister(bool quantitiesOnly, bool preview, const QDate &d1, const QDate &d2) = 0;
    virtual void PrintOperationStatistics(int statisticsType, bool preview, const QDate &d1, const QDate &d2) = 0;
    virtual void PrintAverageRatesReport(bool preview, const QDate &date) = 0;
    virtual void MakePzkanReport(int year, int quarter, bool preview, const QDate &startDate) = 0;
    // The PZ-KAN report's XML file of the quarter, written to the export folder.
    virtual void ExportPzkanReport(int year, int quarter, const QDate &startDate) = 0;
};

} // namespace wx::reports
