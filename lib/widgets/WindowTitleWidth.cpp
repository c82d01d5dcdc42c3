#include "lib/widgets/WindowTitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace wx {

namespace {

// The icon and the minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 4;

} // namespace

int WindowTitleWidth(const QWidget &window)
{
    const QString title = window.windowTitle();
    if (title.isEmpty())
        return 0;
    // Window managers draw titles in bold more often than not; the larger is safe.
    QFont font = QApplication::font();
    font.setBold(true);
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(font).horizontalAdvance(title) + (kTitleBarButtons + 1) * button;
}

void WidenToTitle(QWidget &window)
{
    const int width = std::min(WindowTitleWidth(window), window.maximumWidth());
    if (window.width() < width)
        window.resize(width, window.height());
}

} // namespace wx
