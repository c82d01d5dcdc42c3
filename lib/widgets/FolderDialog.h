#pragma once
// The folder choice dialog.

#include <QString>

class QWidget;

namespace wx {

// Shows the folder browser preset to `folder`; on OK stores the chosen folder in
// `folder` and returns true.
bool SelectFolder(QString &folder, QWidget *parent = nullptr);

} // namespace wx
