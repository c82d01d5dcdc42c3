#pragma once
// The controls of a settings window bound to the settings of its draft: each
// control is named "param" + code, loaded from the draft when the window opens
// and written back to it before a save. Windows build their controls here so
// that loading and storing is one loop rather than a line per control.

#include "src/core/options/SettingsDraft.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace wx::core {

class DraftControls {
public:
    explicit DraftControls(SettingsDraft &draft) : m_draft(draft) {}

    QCheckBox *Check(int code, const QString &caption, QWidget *parent);
    QLineEdit *Text(int code, QWidget *parent);
    QSpinBox *Integer(int code, int minimum, int maximum, QWidget *parent);
    QDoubleSpinBox *Float(int code, int decimals, double minimum, double maximum, QWidget *parent);
    // A choice whose items carry the stored value as their data. No item chosen
    // stores `none` (when it is valid); an empty list stores nothing.
    QComboBox *Choice(int code, const QVariant &none, QWidget *parent);
    // A group of buttons whose ids are the stored values.
    void Group(int code, QButtonGroup *group);
    // A radio or check button that stores whether it is on.
    void Toggle(int code, QAbstractButton *button);

    // Controls from the draft, and back.
    void Load() const;
    void Store() const;

    SettingsDraft &Draft() const { return m_draft; }

private:
    struct Binding {
        std::function<void()> load;
        std::function<void()> store;
    };
    template <typename Control>
    Control *named(Control *control, int code);

    SettingsDraft &m_draft;
    std::vector<Binding> m_bindings;
};

// Keeps `dependent` enabled exactly while `switcher` is checked.
void EnableWhileChecked(QAbstractButton *switcher, QWidget *dependent);

} // namespace wx::core
