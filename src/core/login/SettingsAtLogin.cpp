#include "src/core/login/SettingsAtLogin.h"

#include "lib/base/AppLog.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/hub/TKursyDllApi.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include <algorithm>
#include <exception>

namespace wx::core {

QString RestartNotice(const std::vector<int> &changed, const TAppParams &params, const TAppCenter &hub)
{
    QStringList captions;
    // The rates client is made once, with the setting as it was then.
    const TKursyDllApi *rateLink = hub.RateLink();
    if (std::find(changed.begin(), changed.end(), param::kUseNimboClient) != changed.end() && rateLink
        && rateLink->ClientFlag() != params.Param(param::kUseNimboClient).GetAsBoolean())
        captions << QStringLiteral("\"Uzywam serwera Nimbo\"");
    if (captions.isEmpty())
        return {};
    return QStringLiteral("Na innym stanowisku zmieniono ustawienia: %1.\r\n"
                          "Zaczną one działać na tym stanowisku po ponownym uruchomieniu programu.")
        .arg(captions.join(QStringLiteral(", ")));
}

void ReadSettingsAtLogin(TAppParams &params, const TAppCenter &hub)
{
    std::vector<int> changed;
    try {
        changed = params.ReadSharedAgain();
    } catch (const std::exception &e) {
        // The login itself tells of a database it cannot reach.
        LogException(nullptr, e, QStringLiteral("ReadSettingsAtLogin"));
        return;
    }
    if (changed.empty())
        return;
    params.ApplySettings();
    if (const QString notice = RestartNotice(changed, params, hub); !notice.isEmpty())
        ShowInfoMsg(notice);
}

} // namespace wx::core
