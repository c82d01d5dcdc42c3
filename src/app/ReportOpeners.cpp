/*
 * Builds the report actions and printout callbacks for the main window over the hub's database and
 * settings. Each callback or opener creates its own ReportLaunchers per call, given the hub's
 * named SQL statements and price-hiding option as services. Each checks at call time that the hub
 * has a database, plus storage or cached data where needed, and otherwise returns early or returns
 * false. The lambdas capture the hub and the settings by reference, so both must outlive them.
 * RegisterReportOpeners adds the RK, RAPDZ and KursySr actions only when a cash report table is
 * given.
 */
#include "src/app/ReportOpeners.h"

#include "lib/base/TApplicationSupport.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/ISqlDataHelper.h"
#include "src/core/workdays/TOkresyDb.h"
#include "src/core/workdays/WorkDayCalendar.h"
#include "src/reports/AverageRatesData.h"
#include "src/reports/DailyReports.h"
#include "src/reports/ReportLaunchers.h"
#include "src/reports/ui/TDzienneRaportyForm.h"
#include "src/reports/ui/TKursySrForm.h"
#include "src/reports/ui/TRaportyForm.h"

#include <memory>

namespace wx::app {

namespace {

// Years come as text lines from the periods table. Each line is trimmed and kept only when it
// parses to a positive number: " 7 " gives 7, while an empty or non-numeric line parses to 0 and
// is dropped.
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

// Desk numbers come from TERMINALE in ascending order. Only the first column is used, and a
// non-numeric value becomes 0.
QList<int> deskNumbers(core::IDatabase &database)
{
    QList<int> desks;
    for (const db::Row &row : database.GetSqlHelper().SelectRows(QStringLiteral("SELECT NRKASY,NAZWA FROM TERMINALE ORDER BY NRKASY")))
        desks << row.value(0).toInt();
    return desks;
}

reports::PzkanServices pzkanServices(core::TAppCenter &hub, const ReportHooks &hooks)
{
    reports::PzkanServices services;
    services.nbpImport = hub.NBPImport;
    services.downloadNbpTables = hooks.downloadNbpTables;
    services.table = hooks.pzkanTable;
    services.configFile = ApplicationSupport().SupportFile(QStringLiteral("pzkan.cfg"));
    return services;
}

reports::LauncherServices launcherServices(core::TAppCenter &hub)
{
    reports::LauncherServices services;
    // A named SQL lookup gives an empty string while the hub has no storage.
    services.namedSql = [&hub](const QString &key) { return hub.Storage ? hub.Storage->GetSql(key) : QString(); };
    services.hidePriceOn56 = hub.IniOptions().HidePriceOn56;
    return services;
}

// Runs a document launcher over the hub's database; nothing without one.
template <typename Run>
void withLaunchers(core::TAppCenter &hub, core::TAppParams &params, Run run)
{
    if (!hub.Database)
        return;
    db::RowSet unusedCashTable; // the document printouts fill no cash report table
    reports::ReportLaunchers launchers(*hub.Database, params, unusedCashTable, &core::RunWithInfo);
    launchers.SetServices(launcherServices(hub));
    run(launchers);
}

// The launchers with the hub's services (the named statements among them).
std::unique_ptr<reports::ReportLaunchers> launchersFor(core::TAppCenter &hub, core::TAppParams &params,
                                                       db::RowSet &cashReportTable)
{
    auto launchers =
        std::make_unique<reports::ReportLaunchers>(*hub.Database, params, cashReportTable, &core::RunWithInfo);
    launchers->SetServices(launcherServices(hub));
    return launchers;
}

} // namespace

std::function<void(const QDate &)> DayRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params,
                                                      db::RowSet *cashReportTable)
{
    // No cash report table means no printer: an empty function is returned, which callers must
    // test before calling it.
    if (!cashReportTable)
        return {};
    return [&hub, &params, cashReportTable](const QDate &date) {
        // The database is checked on each print, since the hub may have none at that moment.
        if (!hub.Database)
            return;
        // The list shows every desk, the register this workstation's desk.
        launchersFor(hub, params, *cashReportTable)
            ->PrintTransactionRegister(reports::DeskDayRegister(date, params.Login().DeskNo(), true));
    };
}

std::function<void(const QDate &)> DaySupplyRegisterPrinter(core::TAppCenter &hub, core::TAppParams &params)
{
    return [&hub, &params](const QDate &date) {
        withLaunchers(hub, params, [&](reports::ReportLaunchers &launchers) {
            // The supply register covers the single given day, with the same date as both start
            // and end.
            launchers.PrintSupplyRegister(false, true, date, date);
        });
    };
}

cash::CashPrintouts MakeCashPrintouts(core::TAppCenter &hub, core::TAppParams &params)
{
    cash::CashPrintouts printouts;
    // Each printout goes through withLaunchers and does nothing while the hub has no database.
    printouts.kpKwDocument = [&hub, &params](qint64 id, bool preview) {
        withLaunchers(hub, params, [&](reports::ReportLaunchers &launchers) { launchers.PrintKpKwDocument(preview, id); });
    };
    printouts.stocktaking = [&hub, &params](const QDate &date) {
        withLaunchers(hub, params,
                      [&](reports::ReportLaunchers &launchers) { launchers.PrintDayStocktaking(date); });
    };
    printouts.cashState = [&hub, &params](const QDate &date) {
        withLaunchers(hub, params, [&](reports::ReportLaunchers &launchers) { launchers.PrintCashStateReport(date); });
    };
    printouts.currencyMovement = [&hub, &params](qint64 link, bool preview) {
        withLaunchers(hub, params,
                      [&](reports::ReportLaunchers &launchers) { launchers.PrintCurrencyMovement(preview, link); });
    };
    return printouts;
}

void RegisterReportOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, ReportHooks hooks)
{
    // Without a cash report table none of the three actions is registered.
    if (!hooks.cashReportTable)
        return;
    // The opener returns false without a database or storage, and true once the form has been
    // shown modally.
    openers.Register(core::ActionId::RK, [&hub, &params, mainWindow, hooks] {
        if (!hub.Database || !hub.Storage)
            return false;
        const auto launchers = launchersFor(hub, params, *hooks.cashReportTable);
        launchers->SetPzkanServices(pzkanServices(hub, hooks), hooks.chooseExportFolder, hooks.exportFolderWritten);
        reports::ReportSelectionContext context;
        context.launchers = launchers.get();
        context.years = accountingYears(*hub.Database);
        context.desks = deskNumbers(*hub.Database);
        // The single-desk flag comes from the hook when one is given. Otherwise it comes from the
        // desk count, where zero or one desk counts as single.
        context.singleDesk = hooks.isSingleDesk ? hooks.isSingleDesk() : context.desks.size() <= 1;
        context.thisDesk = params.Login().DeskNo();
        context.today = QDate::currentDate();
        core::IStorageInterface &storage = *hub.Storage;
        // Currency codes are listed per date from storage. The lambda holds a reference to
        // storage, which is used only while the form runs.
        context.currencies = [&storage](const QDate &date) {
            QStringList codes;
            storage.ListCurrencies(codes, true, date);
            return codes;
        };
        reports::TRaportyForm form(std::move(context), mainWindow);
        form.exec();
        return true;
    });
    openers.Register(core::ActionId::RAPDZ, [&hub, &params, mainWindow, hooks] {
        if (!hub.Database)
            return false;
        const auto launchers = launchersFor(hub, params, *hooks.cashReportTable);
        // The daily reports use the login's work date and desk.
        reports::TDzienneRaportyForm form(*launchers, params.Login().WorkDate(), params.Login().DeskNo(), mainWindow);
        form.exec();
        return true;
    });
    openers.Register(core::ActionId::KursySr, [&hub, &params, mainWindow, hooks] {
        // Average rates also need cached data, which startWork puts into the hub; before that,
        // this opener returns false.
        if (!hub.Database || !hub.CachedData || !hub.Storage)
            return false;
        core::IDatabase &database = *hub.Database;
        core::WorkDayCalendar calendar(params, *hub.CachedData, *hub.Storage);
        const auto launchers = launchersFor(hub, params, *hooks.cashReportTable);
        // Rates load from the database for each chosen date. Both lambdas capture the database and
        // the launchers by reference, and both stay valid until exec returns.
        reports::TKursySrForm form(
            calendar, [&database](const QDate &date) { return reports::LoadAverageRates(database, date); },
            [&launchers](const QDate &date) { launchers->PrintAverageRatesReport(true, date); }, mainWindow);
        form.exec();
        return true;
    });
}

} // namespace wx::app
