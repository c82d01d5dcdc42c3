#pragma once
// The openers of the board settings windows, as the board setup's
// "&Ustawienia" calls them; each window is modal and saves its own changes
// (the HTML monitor's wait for the board setup's "Gotowe").

#include <QString>

class QWidget;

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

// THadesSetupForm for "Hades" with "hades.ini" or "Nautica" with "nautica.ini".
void ShowHadesSetup(const QString &section, const QString &iniPath, QWidget *parent);
void ShowPezetSetup(core::TAppParams &params, QWidget *parent);
void ShowNestecSetup(core::TAppParams &params, QWidget *parent);
void ShowHtmlSetup(core::TAppParams &params, QWidget *parent);

} // namespace wx::trading
