#pragma once
// What every login (the start's, F1's, "Logowanie") does with the settings: the
// shared settings are read again, since another workstation may have changed
// them while this one ran, and applied to the running program when any changed.
// A changed setting that the running program took once and keeps (the rates
// client of setting 144, once made) is told to take effect after a restart.

#include <QString>

#include <vector>

namespace wx::core {

class TAppCenter;
class TAppParams;

// Reads and applies; a read that fails is logged and the settings held stay.
// Shows the notice of RestartNotice when there is one.
void ReadSettingsAtLogin(TAppParams &params, const TAppCenter &hub);

// The notice for the changed codes: each setting that takes effect only after a
// restart, named by its caption; empty when none.
QString RestartNotice(const std::vector<int> &changed, const TAppParams &params, const TAppCenter &hub);

} // namespace wx::core
