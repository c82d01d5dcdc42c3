#pragma once
// A push button that stands for an action: it shows the action's text and tip,
// triggers it, and follows its enabled and visible state.

#include <QString>

class QAction;
class QPushButton;
class QWidget;

namespace wx {

QPushButton *MakeActionButton(QAction *action, QWidget *parent, const QString &objectName);

} // namespace wx
