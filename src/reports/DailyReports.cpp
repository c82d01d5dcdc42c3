#include "src/reports/DailyReports.h"

namespace wx::reports {

void RunDailyReports(const DailyReportChoices &choices, const QDate &date, bool preview, IReportLaunchers &launchers,
                     int thisDesk)
{
    if (choices.remanent)
        launchers.PrintBuySellReport(preview, date, date);
    if (choices.transactions) {
        TransactionRegisterRequest request;
        request.preview = preview;
        request.allDesks = false;
        request.desk = thisDesk;
        request.d1 = request.d2 = date;
        launchers.PrintTransactionRegister(request);
    }
    if (choices.cash) {
        if (choices.cashDocumentsOnly)
            launchers.PrintSuppliesReport(preview, date, date, true);
        else
            launchers.PrintCashReport(preview, date, date);
    }
    if (choices.supplies)
        launchers.PrintSupplyRegister(false, preview, date, date);
}

} // namespace wx::reports
