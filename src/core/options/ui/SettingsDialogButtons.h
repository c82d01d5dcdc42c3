#pragma once
// The save and cancel buttons at the foot of a settings window: save runs the
// window's save, which closes it only when everything was stored; cancel (and
// Escape) closes it and leaves the settings as they were.

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace wx::core {

struct SettingsDialogButtons {
    QPushButton *save;
    QPushButton *cancel;
    QHBoxLayout *row;
};

SettingsDialogButtons AddSettingsButtons(QDialog &dialog, const QString &saveCaption, const QString &cancelCaption,
                                         std::function<bool()> save);

} // namespace wx::core
