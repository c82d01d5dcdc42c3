#include "lib/widgets/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace wx {

namespace {

bool isFramed(const QWidget &window)
{
    return window.isWindow() && !(window.windowFlags() & Qt::FramelessWindowHint)
           && !(window.windowState() & Qt::WindowFullScreen);
}

QMargins knownFrame(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool frameIsKnown(const QWidget &window)
{
    return !isFramed(window) || !knownFrame(window).isNull();
}

void applyPlacement(QWidget &window, const FormPlacement &placement, const QRect &area, const QMargins &frame)
{
    const FormPlacement fitted = FitPlacementToScreen(placement, area, frame);
    window.resize(fitted.width, fitted.height);
    // Before the window exists natively the position is taken as its frame's; after
    // that, and until the window manager has framed it, as its client area's.
    QPoint position(fitted.left, fitted.top);
    if (window.testAttribute(Qt::WA_WState_Created) && !frameIsKnown(window))
        position += QPoint(frame.left(), frame.top());
    window.move(position);
}

// Applies the placement again, with the real frame, as soon as the window manager
// reports it (no event of its own tells; it is known by the next event the window
// gets); gives up when the window is hidden first.
class PlacementWithRealFrame : public QObject {
public:
    PlacementWithRealFrame(QWidget &window, const FormPlacement &placement, const QRect &area)
        : QObject(&window), m_placement(placement), m_area(area)
    {
        setObjectName(kName);
        window.installEventFilter(this);
    }

    // A later placement replaces one still waiting for the frame.
    static void cancelPending(QWidget &window)
    {
        for (QObject *pending : window.findChildren<QObject *>(kName, Qt::FindDirectChildrenOnly)) {
            window.removeEventFilter(pending);
            delete pending;
        }
    }

    static inline const QString kName = QStringLiteral("wxPlacementWithRealFrame");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Hide) {
            deleteLater();
        } else if (!m_done && window->isVisible() && frameIsKnown(*window)) {
            m_done = true;
            window->removeEventFilter(this);
            // The size the window has now: it may have been fitted to its content since.
            FormPlacement placement = m_placement;
            placement.width = window->width();
            placement.height = window->height();
            applyPlacement(*window, placement, m_area, knownFrame(*window));
            deleteLater();
        }
        return false;
    }

private:
    FormPlacement m_placement;
    QRect m_area;
    bool m_done = false;
};

} // namespace

QMargins WindowFrameMargins(const QWidget &window)
{
    if (!isFramed(window))
        return {};
    const QMargins own = knownFrame(window);
    if (!own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !isFramed(*other))
            continue;
        const QMargins frame = knownFrame(*other);
        if (!frame.isNull())
            return frame;
    }
    const QStyle *style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, titleBar + border, border, border};
}

void PlaceWindowOnScreen(QWidget &window, const FormPlacement &placement, const QRect &area)
{
    PlacementWithRealFrame::cancelPending(window);
    const bool estimated = !frameIsKnown(window);
    applyPlacement(window, placement, area, WindowFrameMargins(window));
    if (estimated)
        new PlacementWithRealFrame(window, placement, area);
}

} // namespace wx
