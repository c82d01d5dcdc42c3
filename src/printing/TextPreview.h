#pragma once
// "Podgląd pliku": with the DEV switch a receipt or document is shown on screen
// instead of being printed. The window layer installs the window
// (SetTextPreviewWindow); without one the preview is only written to the log.

#include <QStringList>

#include <functional>

namespace wx::printing {

// What the preview's print button prints: the receipt manager's output with
// the feed lines and the cut code that the preview does not show.
class IPreviewedOutput {
public:
    virtual ~IPreviewedOutput() = default;
    virtual void FinishOutput() = 0;
};

// Shows `lines` modally; the print button is there only when `output` is given.
void ShowTextPreview(const QStringList &lines, IPreviewedOutput *output);

using TextPreviewWindow = std::function<void(const QStringList &lines, IPreviewedOutput *output)>;
// Replaces the window; an empty function removes it. Returns the one replaced.
TextPreviewWindow SetTextPreviewWindow(TextPreviewWindow window);

} // namespace wx::printing
