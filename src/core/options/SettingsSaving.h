#pragma once
// What the settings windows do on save, after their own checks: write their
// copy to the registry, store the changed ones of the window's own settings, and
// apply the settings to the running program (ApplySettings: the cash window, the
// printer codes, the listener, ...). A store that fails has been shown by the
// registry, with the word that the window keeps the values (kSettingsKeptInWindow),
// and has taken the settings back to the stored values; the window then stays
// open with what was typed, so that it may be saved again.

#include "src/core/options/SettingsDraft.h"

#include <QString>

#include <functional>

namespace wx::core {

class ISystemTools;
class TAppParams;

struct SettingsServices {
    explicit SettingsServices(TAppParams &settings) : params(settings) {}

    TAppParams &params;
    // Runs the store behind the information window "Zapisuje ustawienia ..."; when
    // empty the store runs without it.
    std::function<void(const QString &text, const std::function<void()> &work)> runWithInfo;
    // The floating cash window shows the current cash again; may be empty.
    std::function<void()> refreshCashDisplay;
    // Moves this workstation's row to a new desk number; none (no database): the
    // desk number is not changed.
    ISystemTools *systemTools = nullptr;
};

struct SettingsWindowContext;
// The services of the windows' context.
SettingsServices ServicesFor(const SettingsWindowContext &context);

// Writes the draft (leaving out `skip`'s codes), stores those settings, applies;
// false when the store failed.
bool SaveSettings(SettingsServices &services, const SettingsDraft &draft, bool behindInfo,
                  const std::function<bool(int code)> &skip = {});
// "Ustawienia lokalne": the workstation row moves to the desk number first (false,
// nothing written, when the system tools refuse it); then the draft and the
// desk number, so that the local settings, all those not yet stored under the
// number included, are stored under the new number. The number must have been
// checked (CheckDeskNumber).
bool SaveLocalSettings(SettingsServices &services, const SettingsDraft &draft, int deskNo);
// "Funkjonalność aplikacji": 126 and 127 only while automatic login (125) is on.
bool SaveProgramOptions(SettingsServices &services, const SettingsDraft &draft);
// Why the program options cannot be saved as they stand; empty when they can.
// `supportsFreePrintouts` asks the fiscal printer, empty without one.
QString CheckProgramOptions(const SettingsDraft &draft, const std::function<bool()> &supportsFreePrintouts);

} // namespace wx::core
