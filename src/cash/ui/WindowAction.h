#pragma once
// An action of a cash window, found by its object name and reached by its keys
// wherever the focus is in the window.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace wx::cash {

QAction *AddWindowAction(QWidget &window, const QString &name, const QString &caption,
                         const QList<QKeySequence> &keys = {});

} // namespace wx::cash
