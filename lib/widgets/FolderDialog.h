#pragma once
// The folder choice dialog.

#include <QString>

class QWidget;

namespace wx {

// Shows the folder browser preset to `folder`, with `caption` as its title when
// given; on OK stores the chosen folder in `folder` and returns true.
bool SelectFolder(QString &folder, QWidget *parent = nullptr, const QString &caption = {});

} // namespace wx
