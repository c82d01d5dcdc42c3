#pragma once
// The routines around the one information window (TNewInfoForm) that long work in
// the main thread shows: it is made on first use and reused until the program ends.

#include <QString>

#include <functional>

namespace wx::core {

class TNewInfoForm;

// Shows the window in front with the text, starts its animation and lets the
// queued events run so that it paints.
void ShowInfo(const QString &text);
// Changes the shown text and writes it to the log.
void UpdateInfo(const QString &text);
// Hides the window when there is one.
void HideInfo();
// ShowInfo, the work, then HideInfo whatever the work throws (the exception passes on).
void RunWithInfo(const QString &text, const std::function<void()> &work);
// The window; nullptr before the first ShowInfo and after ReleaseInfoWindow.
TNewInfoForm *InfoWindow();
// Frees the window (at the end of the program, before the application object goes).
void ReleaseInfoWindow();

} // namespace wx::core
