/*
 * ShowTextPreview hands the lines to the window function held in a file-local slot, or only logs
 * their count while the slot is empty.
 */
#include "src/printing/TextPreview.h"

#include "lib/base/AppLog.h"

namespace wx::printing {

namespace {
TextPreviewWindow g_window; // main thread only
}

void ShowTextPreview(const QStringList &lines, IPreviewedOutput *output)
{
    if (g_window) {
        g_window(lines, output);
        return;
    }
    LogMsg(QStringLiteral("Podgląd pliku (%1 wierszy): brak okna podglądu").arg(lines.size()));
}

TextPreviewWindow SetTextPreviewWindow(TextPreviewWindow window)
{
    // After the swap `window` holds the previous function, which is returned.
    std::swap(g_window, window);
    return window;
}

} // namespace wx::printing
