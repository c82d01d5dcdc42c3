/*
 * Runs the chosen end-of-day reports through an IReportLaunchers. The one date serves as both
 * bounds of every period, and the reports run in a fixed order.
 */
#include "src/reports/DailyReports.h"

namespace wx::reports {

TransactionRegisterRequest DeskDayRegister(const QDate &date, int desk, bool preview)
{
    TransactionRegisterRequest request;
    request.preview = preview;
    // allDesks false with desk set limits the register to that desk; the other fields keep their
    // defaults, so there is no filter and no bank accounts.
    request.allDesks = false;
    request.desk = desk;
    request.d1 = request.d2 = date;
    return request;
}

void RunDailyReports(const DailyReportChoices &choices, const QDate &date, bool preview, IReportLaunchers &launchers,
                     int thisDesk)
{
    if (choices.remanent)
        launchers.PrintBuySellReport(preview, date, date);
    if (choices.transactions)
        launchers.PrintTransactionRegister(DeskDayRegister(date, thisDesk, preview));
    if (choices.cash) {
        // With cashDocumentsOnly the supplies report runs with expensesOnly true in place of the
        // cash report.
        if (choices.cashDocumentsOnly)
            launchers.PrintSuppliesReport(preview, date, date, true);
        else
            launchers.PrintCashReport(preview, date, date);
    }
    if (choices.supplies)
        launchers.PrintSupplyRegister(false, preview, date, date);
}

} // namespace wx::reports
