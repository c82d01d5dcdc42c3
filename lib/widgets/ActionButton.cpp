/*
 * Builds a push button that mirrors a QAction: a click triggers the action, and each change of the
 * action updates the button's enabled state, visibility and tooltip.
 */
#include "lib/widgets/ActionButton.h"

#include <QAction>
#include <QPushButton>

namespace wx {

QPushButton *MakeActionButton(QAction *action, QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(objectName);
    button->setToolTip(action->toolTip());
    const auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
        button->setToolTip(action->toolTip());
    };
    // Applied once here so that the button starts in the action's current state; the text is set
    // only at creation.
    follow();
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, follow);
    return button;
}

} // namespace wx
