#pragma once
// A settings window's layout: its content above, the save and cancel buttons at
// its foot. Save runs the window's save, which closes it only when everything
// was stored; cancel (and Escape) closes it and leaves the settings as they were.

#include <QString>

#include <functional>

class QDialog;
class QLayout;
class QPushButton;

namespace wx::core {

struct SettingsDialogButtons {
    QPushButton *save;
    QPushButton *cancel;
};

SettingsDialogButtons LayOutSettingsDialog(QDialog &dialog, QLayout *content, const QString &saveCaption,
                                           const QString &cancelCaption, std::function<bool()> save);

} // namespace wx::core
