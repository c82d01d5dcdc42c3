#pragma once
// The report windows the main window's actions open: "Raporty", the daily
// reports and the average rates.

#include "platform/db/RowSet.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace wx::core {
class ActionOpeners;
class TAppCenter;
class TAppParams;
} // namespace wx::core

class QWidget;

namespace wx::app {

struct ReportHooks {
    // The shared table the cash reports fill (not owned); the windows stay
    // closed without it.
    db::RowSet *cashReportTable = nullptr;
    // True when the database has one desk.
    std::function<bool()> isSingleDesk;
    // The PZ-KAN report's table (not owned), the download of the NBP tables of a
    // period, the export folder choice (nothing when the export ends there) and
    // what follows a file written into the folder.
    db::RowSet *pzkanTable = nullptr;
    // The download returns why it failed, empty on success.
    std::function<QString(const QDate &from, const QDate &to)> downloadNbpTables;
    std::function<std::optional<QString>()> chooseExportFolder;
    std::function<void(const QString &folder)> exportFolderWritten;
};

// The registers other windows print for a day: the transaction register of this
// workstation's desk and the register of currency supplies and takings, both
// previewed.
// Empty without the database or the table.
std::function<void(const QDate &)> DayRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params,
                                                      db::RowSet *cashReportTable);
std::function<void(const QDate &)> DaySupplyRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params);
// The reports' printouts for the cash windows, over the hub's services.
cash::CashPrintouts MakeCashPrintouts(core::TAppCenter &hub, core::TAppParams &params);

void RegisterReportOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, ReportHooks hooks);

} // namespace wx::app
