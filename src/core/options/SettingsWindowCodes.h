#pragma once
// Which coded settings each settings window edits, in the order the window
// writes them back. A window loads a copy of exactly these (SettingsDraft) and
// writes them only when its save button is pressed.

#include <span>

namespace wx::core {

enum class SettingsWindow {
    Local,      // "Ustawienia lokalne"; the desk number besides these
    Behavior,   // "Ustawienia funkcjonalne"
    Nbp,        // "Ustawienia związane z NBP"
    Program,    // "Funkjonalność aplikacji"
    Headers,    // "Nagłówki i klauzule RODO"; the two GDPR files besides these
};

inline constexpr SettingsWindow kSettingsWindows[] = {SettingsWindow::Local, SettingsWindow::Behavior,
                                                      SettingsWindow::Nbp, SettingsWindow::Program,
                                                      SettingsWindow::Headers};

std::span<const int> SettingsWindowCodes(SettingsWindow window);

} // namespace wx::core
