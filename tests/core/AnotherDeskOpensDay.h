#pragma once
// Another desk starting the next morning on a connection of its own, as the
// program's start of work does it when the cashier does not continue the last
// day: the new day created (which closes the last one) and, with cashier
// settlement on, every registered desk's day opened with the closing state of
// its previous day carried (setting 70). Header only, for the test folders
// that link the core.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/IWorkDayDialogs.h"
#include "src/core/workdays/TStartup.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace wx::test {

inline void AnotherDeskOpensDay(db::Attachment attachment, int desk, const QDate &day)
{
    // Creating a chosen day asks nothing.
    struct NoDialogs : core::IWorkDayDialogs {
        bool AskDate(QDate &, const QString &) override { return false; }
        bool AskNewDayDate(QDate &, bool &, int, const QString &) override { return false; }
    } dialogs;
    core::AttachedDatabase service(std::move(attachment));
    QTemporaryDir appDir;
    core::TAppParams params(appDir.path());
    params.Login().SetDeskNo(desk);
    params.Login().SetCashierId(desk);
    params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
    params.Param(core::param::kCarryUnsettledCashierCash).SetAsBoolean(true);
    core::TStartup startup(service, params, dialogs, [day] { return QDateTime(day, QTime(8, 0)); });
    startup.CreateDay(day);
    startup.OpenDeskDays();
}

} // namespace wx::test
