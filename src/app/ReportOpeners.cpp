#include "src/app/ReportOpeners.h"

#include "lib/base/OvMsgBox.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/ISqlDataHelper.h"
#include "src/core/workdays/TOkresyDb.h"
#include "src/reports/AverageRatesData.h"
#include "src/reports/ReportLaunchers.h"
#include "src/reports/ui/TDzienneRaportyForm.h"
#include "src/reports/ui/TKursySrForm.h"
#include "src/reports/ui/TRaportyForm.h"

#include <memory>

namespace wx::app {

namespace {

// Profit, commission and average-rate figures.
constexpr int kManagerRight = 3;

QList<int> accountingYears(core::IDatabase &database)
{
    QStringList lines;
    core::TOkresyDb(database).GetYears(lines);
    QList<int> years;
    for (const QString &line : lines)
        if (const int year = line.trimmed().toInt(); year > 0)
            years << year;
    return years;
}

QList<int> deskNumbers(core::IDatabase &database)
{
    QList<int> desks;
    for (const db::Row &row : database.GetSqlHelper().SelectRows(QStringLiteral("SELECT NRKASY,NAZWA FROM TERMINALE ORDER BY NRKASY")))
        desks << row.value(0).toInt();
    return desks;
}

// The launchers with the named statements of the storage service.
std::unique_ptr<reports::ReportLaunchers> launchersFor(core::TAppCenter &hub, core::TAppParams &params,
                                                       db::RowSet &cashReportTable)
{
    auto launchers =
        std::make_unique<reports::ReportLaunchers>(*hub.Database, params, cashReportTable, &core::RunWithInfo);
    core::IStorageInterface *storage = hub.Storage;
    launchers->SetNamedSql([storage](const QString &key) { return storage ? storage->GetSql(key) : QString(); });
    return launchers;
}

} // namespace

std::function<void(const QDate &)> DayRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params,
                                                      db::RowSet *cashReportTable)
{
    if (!cashReportTable)
        return {};
    return [&hub, &params, cashReportTable](const QDate &date) {
        if (!hub.Database)
            return;
        reports::TransactionRegisterRequest request;
        request.allDesks = true;
        request.d1 = request.d2 = date;
        launchersFor(hub, params, *cashReportTable)->PrintTransactionRegister(request);
    };
}

std::function<void(const QDate &)> DaySupplyRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params,
                                                            db::RowSet *cashReportTable)
{
    if (!cashReportTable)
        return {};
    return [&hub, &params, cashReportTable](const QDate &date) {
        if (hub.Database)
            launchersFor(hub, params, *cashReportTable)->PrintSupplyRegister(false, true, date, date);
    };
}

void RegisterReportOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, ReportHooks hooks)
{
    if (!hooks.cashReportTable)
        return;
    openers.Register(core::ActionId::RK, [&hub, &params, mainWindow, hooks] {
        if (!hub.Database || !hub.Storage)
            return false;
        const auto launchers = launchersFor(hub, params, *hooks.cashReportTable);
        reports::ReportSelectionContext context;
        context.launchers = launchers.get();
        context.years = accountingYears(*hub.Database);
        context.desks = deskNumbers(*hub.Database);
        context.singleDesk = hooks.isSingleDesk ? hooks.isSingleDesk() : context.desks.size() <= 1;
        context.thisDesk = params.Login().DeskNo();
        context.today = QDate::currentDate();
        core::IStorageInterface &storage = *hub.Storage;
        context.currencies = [&storage](const QDate &date) {
            QStringList codes;
            storage.ListCurrencies(codes, true, date);
            return codes;
        };
        context.managerRight = hub.AccessRights && hub.AccessRights->HasRight(kManagerRight);
        reports::TRaportyForm form(std::move(context), mainWindow);
        form.exec();
        return true;
    });
    openers.Register(core::ActionId::RAPDZ, [&hub, &params, mainWindow, hooks] {
        if (!hub.Database)
            return false;
        const auto launchers = launchersFor(hub, params, *hooks.cashReportTable);
        reports::TDzienneRaportyForm form(*launchers, params.Login().WorkDate(), params.Login().DeskNo(), mainWindow);
        form.exec();
        return true;
    });
    openers.Register(core::ActionId::KursySr, [&hub, &params, mainWindow, hooks] {
        if (!hub.Database)
            return false;
        if (!hub.AccessRights || !hub.AccessRights->HasRight(kManagerRight)) {
            ShowInfoMsg(QStringLiteral("Kursy średnie wymagają uprawnienia kierownika."));
            return false;
        }
        core::IDatabase &database = *hub.Database;
        reports::TKursySrForm form([&database](const QDate &date) { return reports::LoadAverageRates(database, date); },
                                   params.Login().WorkDate().isValid() ? params.Login().WorkDate() : QDate::currentDate(),
                                   mainWindow);
        const auto launchers = launchersFor(hub, params, *hooks.cashReportTable);
        form.SetPrinter([&launchers](const QDate &date) { launchers->PrintAverageRatesReport(true, date); });
        form.exec();
        return true;
    });
}

} // namespace wx::app
