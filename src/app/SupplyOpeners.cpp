#include "src/app/SupplyOpeners.h"

#include "src/app/ReportOpeners.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/TApplicationSupport.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "src/bank/ui/TTransLista56Form.h"
#include "src/bank/ui/TWplataDewizForm.h"
#include "src/bank/ui/TWyplataDewizForm.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/reports/ReportLaunchers.h"
#include "src/trading/receipts/ITransactionFiscalizer.h"
#include "src/trading/receipts/FiscalLogBacklog.h"
#include "src/trading/receipts/FiscalLogRecording.h"
#include "src/trading/customers/ui/TKlienciForm.h"

namespace wx::app {

namespace {

bank::SupplyWindowHooks supplyHooks(core::TAppCenter &hub, core::TAppParams &params, QWidget *owner,
                                    const SharedDataHooks &shared)
{
    core::IDatabase &database = *hub.Database;
    bank::SupplyWindowHooks hooks;
    // Through the report launchers with the hub's named SQL, as every report.
    hooks.printMovement = [printout = MakeCashPrintouts(hub, params).currencyMovement](bool preview, qint64 linkId) {
        printout(linkId, preview);
    };
    hooks.printRegister = DaySupplyRegisterPrinter(hub, params);
    hooks.chooseCustomer = [&database, &params, owner](bool banksOnly) -> std::optional<trading::CustomerChoice> {
        trading::TKlienciForm chooser(database, params, owner);
        if (banksOnly)
            chooser.SetBankFilter(true);
        if (chooser.exec() != QDialog::Accepted)
            return std::nullopt;
        return chooser.Choice();
    };
    if (hub.FiscalPrinter() && shared.fiscalizer)
        hooks.printFiscalConfirmation =
            SupplyFiscalConfirmation(database, *shared.fiscalizer, ApplicationSupport().SupportFolder());
    if (core::IStorageInterface *storage = hub.Storage)
        hooks.listCurrencies = [storage](const QDate &date) {
            QStringList codes;
            storage->ListCurrencies(codes, true, date);
            return codes;
        };
    hooks.hidePrices = hub.IniOptions().HidePriceOn56;
    return hooks;
}

template <typename Form>
void registerSupplyWindow(core::ActionOpeners &openers, core::ActionId action, core::TAppCenter &hub,
                          core::TAppParams &params, QWidget *mainWindow, const SharedDataHooks &shared)
{
    openers.Register(action, [&hub, &params, mainWindow, shared] {
        return openCashWindow(hub, params, shared, [&](const cash::CashWindowContext &context) {
            Form form(context, supplyHooks(hub, params, mainWindow, shared), mainWindow);
            form.exec();
        });
    });
}

} // namespace

std::function<bool(qint64, bool)> SupplyFiscalConfirmation(core::IDatabase &database,
                                                           trading::ITransactionFiscalizer &fiscalizer,
                                                           const QString &supportFolder)
{
    return [&database, &fiscalizer, supportFolder](qint64 linkId, bool copy) {
        trading::FiscalDocument printed = trading::FiscalDocument::None;
        try {
            printed = fiscalizer.PrintTransactionOnFiscalPrinter(copy, linkId);
        } catch (const fiscal::FiscalOutcomeUnknown &e) {
            // Printed or not, nobody can tell: the cashier looks at the printout
            // before printing again, and nothing is recorded.
            LogException(nullptr, e, QStringLiteral("Fiskalizacja"));
            MsgDlg(exceptionMessage(e), MsgDlgType::Warning, MsgDlgBtn::OK, 0);
            return true;
        }
        if (printed == trading::FiscalDocument::None)
            return false;
        if (copy)
            return true;
        const std::optional<db::Row> header = core::TSqlDataHelper(database).SelectRow(
            QStringLiteral("select DATA, NRKASY, NRTRANS from TRANSAKCJA_KLIENT where LINKID = :L"),
            {{QStringLiteral("L"), linkId}});
        if (header)
            trading::RecordFiscalPrint(database, supportFolder,
                                       {header->value(0).toDate(), header->value(1).toInt(), header->value(2).toInt(),
                                        false},
                                       nullptr);
        return true;
    };
}

void RegisterSupplyOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, const SharedDataHooks &shared)
{
    registerSupplyWindow<bank::TWplataDewizForm>(openers, core::ActionId::DewIn, hub, params, mainWindow, shared);
    registerSupplyWindow<bank::TWyplataDewizForm>(openers, core::ActionId::DewOut, hub, params, mainWindow, shared);
    registerSupplyWindow<bank::TTransLista56Form>(openers, core::ActionId::Trans56, hub, params, mainWindow, shared);
}

} // namespace wx::app
