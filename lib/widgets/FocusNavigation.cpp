#include "lib/widgets/FocusNavigation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace wx {

namespace {

bool hasArmedDefaultButton(const QWidget &form)
{
    const QList<QPushButton *> buttons = form.findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        if (button->isDefault() && button->isVisible() && button->isEnabled() && button->window() == form.window())
            return true;
    }
    return false;
}

} // namespace

bool IsEnterKey(const QKeyEvent &event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool MoveFocusOnEnter(QWidget &form, const QKeyEvent &event)
{
    if (!IsEnterKey(event))
        return false;
    // A push button is pressed; a check box or radio button is a field like any other.
    if (auto *button = qobject_cast<QPushButton *>(form.focusWidget())) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (hasArmedDefaultButton(form))
        return false;
    FocusNextControl(form);
    return true;
}

void FocusNextControl(QWidget &form)
{
    // The window moves the focus on a Tab of its own (QWidget::event), which is
    // what a user's Tab does once the focused control has passed it up.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(form.window(), &tab);
}

void KeepDefaultButtonsExplicit(QWidget &form)
{
    const QList<QPushButton *> buttons = form.findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setAutoDefault(false);
}

} // namespace wx
