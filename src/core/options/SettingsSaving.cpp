#include "src/core/options/SettingsSaving.h"

#include "src/core/hub/Interfejsy.h"
#include "src/core/options/SettingsWindowContext.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

namespace {

// `afterStore` runs between the store and the application of the settings.
bool storeAndApply(SettingsServices &services, bool behindInfo, const std::function<void()> &afterStore = {})
{
    bool stored = false;
    const auto store = [&] { stored = services.params.SaveAll(); };
    if (behindInfo && services.runWithInfo)
        services.runWithInfo(QStringLiteral("Zapisuje ustawienia ..."), store);
    else
        store();
    if (!stored)
        return false;
    if (afterStore)
        afterStore();
    services.params.ApplySettings();
    if (services.refreshCashDisplay)
        services.refreshCashDisplay();
    return true;
}

} // namespace

SettingsServices ServicesFor(const SettingsWindowContext &context)
{
    SettingsServices services(context.params);
    services.runWithInfo = context.runWithInfo;
    services.refreshCashDisplay = context.refreshCashDisplay;
    services.systemTools = context.systemTools;
    return services;
}

bool SaveSettings(SettingsServices &services, const SettingsDraft &draft, bool behindInfo,
                  const std::function<bool(int)> &skip)
{
    draft.ApplyTo(services.params, skip);
    return storeAndApply(services, behindInfo);
}

bool SaveLocalSettings(SettingsServices &services, const SettingsDraft &draft, int deskNo)
{
    draft.ApplyTo(services.params);
    // Without the system tools the workstation row could not follow the number.
    if (!services.systemTools)
        return storeAndApply(services, true);
    services.params.Login().SetDeskNo(deskNo);
    // The tools leave the row alone when it already has the number.
    return storeAndApply(services, true, [&] { services.systemTools->SetTerminalNumber(deskNo); });
}

bool SaveProgramOptions(SettingsServices &services, const SettingsDraft &draft)
{
    const bool autoLogin = draft.Boolean(param::kAutoLogin);
    return SaveSettings(services, draft, true, [autoLogin](int code) {
        return !autoLogin && (code == param::kAutoLoginCashierId || code == param::kAutoLoginRestricted);
    });
}

QString CheckProgramOptions(const SettingsDraft &draft, const std::function<bool()> &supportsFreePrintouts)
{
    if (supportsFreePrintouts && draft.Boolean(param::kPrintPurchasesOnFiscalPrinter) && !supportsFreePrintouts())
        return QStringLiteral("Wybrana drukarka nie wspiera wydruków dowolnych!");
    if (draft.Boolean(param::kAutoLogin) && draft.Value(param::kAutoLoginCashierId).toInt() <= 0)
        return QStringLiteral("Wybierz kasjera, który będzie zalogowany automatycznie.");
    const int port = draft.Integer(param::kNotifyListenerPort);
    if (draft.Boolean(param::kNotifyListenerEnabled) && (port < 1 || port > 65535))
        return QStringLiteral("Numer portu UDP musi leżeć między 1 a 65535.");
    if (draft.Integer(param::kValueAlertMode) < 0 || draft.Integer(param::kValueAlertMode) > 2)
        return QStringLiteral("Nieznany rodzaj alarmu wartości transakcji.");
    if (draft.Float(param::kValueAlertThreshold) < 0)
        return QStringLiteral("Wysokość alarmu nie może być ujemna.");
    return {};
}

} // namespace wx::core
