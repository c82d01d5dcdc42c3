#pragma once
// Another desk starting the morning of `day` on a connection of its own, as
// the program's start of work does when the cashier answers "Nie" to "Czy
// chcesz kontynuować dzień …?" and confirms the proposed date: the new day
// created (which closes the last one; met by another desk's save, it waits
// for it) and, with cashier settlement on, every registered desk's day opened
// with the closing state of its previous day carried (setting 70). Header
// only, for the test folders that link the core.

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
    // The cashier confirms the date proposed: the computer's today.
    struct ConfirmTheProposedDate : core::IWorkDayDialogs {
        bool AskDate(QDate &, const QString &) override { return true; }
        bool AskNewDayDate(QDate &, bool &, int, const QString &) override { return true; }
    } dialogs;
    core::AttachedDatabase service(std::move(attachment));
    QTemporaryDir appDir;
    core::TAppParams params(appDir.path());
    params.Login().SetDeskNo(desk);
    params.Login().SetCashierId(desk);
    params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
    params.Param(core::param::kCarryUnsettledCashierCash).SetAsBoolean(true);
    core::TStartup startup(service, params, dialogs, [day] { return QDateTime(day, QTime(8, 0)); });
    startup.AskNewDay();
    startup.OpenDeskDays();
}

} // namespace wx::test
