/*
 * Keeps one lazily made information window in a function-local static and offers show, update,
 * hide and release routines over it. UpdateInfo and HideInfo leave a window that was never made
 * alone, and RunWithInfo pairs the show and the hide through a scope guard.
 */
#include "src/core/mainwindow/ui/InfoWindow.h"

#include "lib/base/AppLog.h"
#include "lib/base/TPackedLog.h"
#include "src/core/mainwindow/ui/TNewInfoForm.h"

#include <QCoreApplication>

#include <memory>

namespace wx::core {

namespace {

std::unique_ptr<TNewInfoForm> &window()
{
    // Owned here until ReleaseInfoWindow resets it; a later ShowInfo then makes a new one.
    static std::unique_ptr<TNewInfoForm> instance;
    return instance;
}

// The level the shown texts are logged with: above the ordinary messages' filter.
constexpr int kInfoLogLevel = 1;

} // namespace

void ShowInfo(const QString &text)
{
    if (!window())
        window() = std::make_unique<TNewInfoForm>();
    TNewInfoForm &form = *window();
    form.show();
    form.raise();
    form.SetText(text);
    form.repaint();
    form.StartAnimation();
    QCoreApplication::processEvents();
}

void UpdateInfo(const QString &text)
{
    if (window()) {
        window()->SetText(text);
        window()->repaint();
    }
    // The text is logged even when no window exists.
    if (TPackedLog *log = AppLog())
        log->Log(text, kInfoLogLevel);
}

void HideInfo()
{
    if (window())
        window()->hide();
}

void RunWithInfo(const QString &text, const std::function<void()> &work)
{
    ShowInfo(text);
    QCoreApplication::processEvents();
    struct Hide {
        ~Hide() { HideInfo(); }
    } hide;
    work();
}

TNewInfoForm *InfoWindow()
{
    return window().get();
}

void ReleaseInfoWindow()
{
    window().reset();
}

} // namespace wx::core
