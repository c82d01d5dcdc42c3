#include "src/core/options/SettingsSaving.h"

#include "src/core/hub/Interfejsy.h"
#include "src/core/options/SettingsWindowContext.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include <algorithm>

namespace wx::core {

namespace {

// Writes the draft's codes to the registry and stores them; only a store that
// went through is applied to the running program. A store that stored nothing
// has taken the settings back and told the user that the window keeps the values.
bool storeAndApply(SettingsServices &services, const SettingsDraft &draft, const std::vector<int> &codes,
                   bool behindInfo)
{
    const auto skip = [&codes](int code) { return std::find(codes.begin(), codes.end(), code) == codes.end(); };
    draft.ApplyTo(services.params, skip);
    bool stored = false;
    const auto store = [&] { stored = services.params.Save(codes, kSettingsKeptInWindow); };
    try {
        if (behindInfo && services.runWithInfo)
            services.runWithInfo(QStringLiteral("Zapisuje ustawienia ..."), store);
        else
            store();
    } catch (...) {
        // Nothing of an unfinished save stays in force.
        for (const int code : codes)
            services.params.Param(code).Restore();
        throw;
    }
    if (!stored)
        return false;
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
    return storeAndApply(services, draft, draft.Codes(skip), behindInfo);
}

bool SaveLocalSettings(SettingsServices &services, const SettingsDraft &draft, int deskNo)
{
    std::vector<int> codes = draft.Codes();
    // The desk's own settings move with its number (now or, after a save that was
    // refused, at the next one): those not yet stored under it belong to this save.
    const auto notStoredUnderTheDesk = [](const TAppParam &param) {
        return param.IsLocal() && param.Changed() && !param.FillsMissingRow();
    };
    const auto addMoved = [&] {
        for (const auto &param : services.params.Params())
            if (notStoredUnderTheDesk(*param) && std::find(codes.begin(), codes.end(), param->Code()) == codes.end())
                codes.push_back(param->Code());
    };
    // Without the system tools the workstation row could not follow the number.
    if (!services.systemTools) {
        addMoved();
        return storeAndApply(services, draft, codes, true);
    }
    // The row moves first: a number the tools refuse leaves every setting as it
    // was, so nothing is ever stored under a number the workstation does not have.
    // They leave the row alone when it already has the number.
    if (!services.systemTools->SetTerminalNumber(deskNo))
        return false;
    services.params.Login().SetDeskNo(deskNo);
    addMoved();
    return storeAndApply(services, draft, codes, true);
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
