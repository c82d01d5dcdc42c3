#pragma once
// The report windows the main window's actions open: "Raporty", the daily
// reports and the average rates.

#include "platform/db/RowSet.h"

#include <QDate>

#include <functional>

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
};

// The registers other windows print for a day: the transaction register of all
// desks and the register of currency supplies and takings, both previewed.
// Empty without the database or the table.
std::function<void(const QDate &)> DayRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params,
                                                      db::RowSet *cashReportTable);
std::function<void(const QDate &)> DaySupplyRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params,
                                                            db::RowSet *cashReportTable);

void RegisterReportOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, ReportHooks hooks);

} // namespace wx::app
