#include "lib/widgets/KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace wx {

KeyPreview::KeyPreview(QWidget &form, Handler handler, QObject *owner)
    : QObject(owner ? owner : &form), m_form(form), m_handler(std::move(handler))
{
}

KeyPreview::~KeyPreview()
{
    setEnabled(false);
}

void KeyPreview::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // Key events go to the focused control first; only a filter on the application
    // sees them before that control, whichever it is.
    if (on)
        application->installEventFilter(this);
    else
        application->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target != &m_form && !m_form.isAncestorOf(target))
        return false;
    // An unhandled key travels on to the parents of the control; the window looks
    // at it once, when it is delivered to the control that has the focus.
    QWidget *focused = m_form.focusWidget();
    if (target != (focused ? focused : &m_form))
        return false;
    return m_handler(*static_cast<QKeyEvent *>(event));
}

} // namespace wx
