/*
 * Hands the fields' widget to a resizable scroll area and, on the first show the program itself
 * causes, grows the enclosing window by what the area's size hint lacks, within the screen's work
 * area less the window frame. The size hint asks for the fields' whole size plus room for a
 * vertical scroll bar, while the minimum allows a few lines, so only a short screen makes the area
 * scroll. Focus changes anywhere in the application arrive at focusMoved, which scrolls only a
 * widget inside the fields into view.
 */
#include "lib/widgets/FieldScrollArea.h"

#include "lib/widgets/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace wx {

FieldScrollArea::FieldScrollArea(QWidget *fields, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("FieldScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(fields);
    // The signal is the application's, so every focus change reaches this lambda; `this` as
    // context ends the connection with the area.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

QSize FieldScrollArea::sizeHint() const
{
    const QWidget *fields = widget();
    if (!fields)
        return QScrollArea::sizeHint();
    const QMargins frame = contentsMargins();
    // Room for a vertical scroll bar, so that a shorter screen does not also cut the width.
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    return fields->sizeHint() + QSize(frame.left() + frame.right() + scrollBar, frame.top() + frame.bottom());
}

QSize FieldScrollArea::minimumSizeHint() const
{
    const QWidget *fields = widget();
    const int lines = 6;
    // Two font heights per line: with a 16-pixel font, 16 * 2 * 6 = 192 pixels.
    const int height = fontMetrics().height() * 2 * lines;
    // Never wider than 320, narrower when the fields can live with less.
    const int width = fields ? std::min(fields->minimumSizeHint().width(), 320) : 320;
    return {width, height};
}

bool FieldScrollArea::event(QEvent *event)
{
    // A spontaneous show (the system restoring the window) and any later show leave the window's
    // size to the user.
    if (event->type() == QEvent::Show && !event->spontaneous() && !m_shownOnce) {
        m_shownOnce = true;
        growWindowToFields();
    }
    return QScrollArea::event(event);
}

void FieldScrollArea::growWindowToFields()
{
    QWidget &window = *this->window();
    // Clamped per dimension, so an area already larger in one direction never shrinks the window
    // in that direction.
    const QSize missing = (sizeHint() - size()).expandedTo(QSize(0, 0));
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (missing.isNull() || !screen || window.isMaximized() || window.isFullScreen())
        return;
    const QSize room = screen->availableGeometry().size().shrunkBy(WindowFrameMargins(window));
    // The window never shrinks: 600x400 with 0x150 missing and 1200x500 of room becomes 600x500.
    const QSize wanted = (window.size() + missing).boundedTo(room).expandedTo(window.size());
    if (wanted != window.size())
        window.resize(wanted);
}

void FieldScrollArea::focusMoved(QWidget *now)
{
    // Focus landing in another window or outside the fields does not scroll.
    if (now && widget() && widget()->isAncestorOf(now))
        ensureWidgetVisible(now);
}

} // namespace wx
