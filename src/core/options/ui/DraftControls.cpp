/*
 * Builds each control together with a binding, which is a pair of functions that copies one coded
 * setting from the draft into the control and back. The bindings are kept in creation order, and
 * Load and Store run every one of them in that order, so a window builds all its controls first
 * and then calls Load once. The bindings keep raw pointers to the controls and to this object, so
 * Load and Store may run only while both exist.
 */
#include "src/core/options/ui/DraftControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace wx::core {

template <typename Control>
Control *DraftControls::named(Control *control, int code)
{
    control->setObjectName(QStringLiteral("param%1").arg(code));
    return control;
}

QCheckBox *DraftControls::Check(int code, const QString &caption, QWidget *parent)
{
    auto *box = named(new QCheckBox(caption, parent), code);
    Toggle(code, box);
    return box;
}

void DraftControls::Toggle(int code, QAbstractButton *button)
{
    // Check has already named its box, so only a button passed in directly is named here.
    if (button->objectName().isEmpty())
        named(button, code);
    m_bindings.push_back({[this, code, button] { button->setChecked(m_draft.Boolean(code)); },
                          [this, code, button] { m_draft.Set(code, button->isChecked()); }});
}

QLineEdit *DraftControls::Text(int code, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), code);
    m_bindings.push_back({[this, code, edit] { edit->setText(m_draft.Text(code)); },
                          [this, code, edit] { m_draft.Set(code, edit->text()); }});
    return edit;
}

QSpinBox *DraftControls::Integer(int code, int minimum, int maximum, QWidget *parent)
{
    auto *spin = named(new QSpinBox(parent), code);
    spin->setRange(minimum, maximum);
    // QSpinBox clamps the loaded value to the range given above.
    m_bindings.push_back({[this, code, spin] { spin->setValue(m_draft.Integer(code)); },
                          [this, code, spin] { m_draft.Set(code, spin->value()); }});
    return spin;
}

QDoubleSpinBox *DraftControls::Float(int code, int decimals, double minimum, double maximum, QWidget *parent)
{
    auto *spin = named(new QDoubleSpinBox(parent), code);
    spin->setDecimals(decimals);
    spin->setRange(minimum, maximum);
    m_bindings.push_back({[this, code, spin] { spin->setValue(m_draft.Float(code)); },
                          [this, code, spin] { m_draft.Set(code, spin->value()); }});
    return spin;
}

QComboBox *DraftControls::Choice(int code, const QVariant &none, QWidget *parent)
{
    auto *combo = named(new QComboBox(parent), code);
    m_bindings.push_back(
        {[this, code, combo] {
             const QVariant value = m_draft.Value(code);
             int index = -1;
             // Items are matched by the string form of their data, so a stored 2 matches an item
             // whose data is the integer 2 or the text "2". With no match the index stays -1 and
             // no item is shown as chosen.
             for (int i = 0; i < combo->count() && index < 0; ++i)
                 if (combo->itemData(i).toString() == value.toString())
                     index = i;
             combo->setCurrentIndex(index);
         },
         [this, code, combo, none] {
             if (combo->currentIndex() >= 0)
                 m_draft.Set(code, combo->currentData());
             // An empty list (no printer, no storage) keeps the stored value.
             else if (none.isValid() && combo->count() > 0)
                 m_draft.Set(code, none);
         }});
    return combo;
}

void DraftControls::Group(int code, QButtonGroup *group)
{
    group->setObjectName(QStringLiteral("param%1").arg(code));
    m_bindings.push_back({[this, code, group] {
                              // A stored value with no button of that id leaves the group's
                              // current choice as it is.
                              if (QAbstractButton *button = group->button(m_draft.Integer(code)))
                                  button->setChecked(true);
                          },
                          [this, code, group] {
                              // checkedId is -1 when no button is on, and the stored value then
                              // stays.
                              if (group->checkedId() >= 0)
                                  m_draft.Set(code, group->checkedId());
                          }});
}

void DraftControls::Load() const
{
    for (const Binding &binding : m_bindings)
        binding.load();
}

void DraftControls::Store() const
{
    for (const Binding &binding : m_bindings)
        binding.store();
}

void EnableWhileChecked(QAbstractButton *switcher, QWidget *dependent)
{
    // toggled fires only on a change, so the starting state has to be set here.
    dependent->setEnabled(switcher->isChecked());
    QObject::connect(switcher, &QAbstractButton::toggled, dependent, &QWidget::setEnabled);
}

} // namespace wx::core
