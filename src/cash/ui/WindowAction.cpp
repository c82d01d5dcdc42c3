#include "src/cash/ui/WindowAction.h"

#include <QAction>
#include <QWidget>

namespace wx::cash {

QAction *AddWindowAction(QWidget &window, const QString &name, const QString &caption, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(caption, &window);
    action->setObjectName(name);
    action->setToolTip(caption);
    action->setShortcuts(keys);
    window.addAction(action);
    return action;
}

} // namespace wx::cash
