/*
 * Gives a window Enter-as-Tab: a KeyPreview on the window forwards its keys to FormKeyPress.
 * SetEnterAsTab switches both the flag and the filter, so keys are intercepted only while
 * Enter-as-Tab is on.
 */
#include "lib/widgets/TFormHelper.h"

#include "lib/widgets/FocusNavigation.h"
#include "lib/widgets/KeyPreview.h"

#include <QKeyEvent>
#include <QWidget>

namespace wx {

TFormHelper::TFormHelper(QWidget &form)
    : QObject(&form), m_form(form), m_preview(new KeyPreview(form, [this](QKeyEvent &event) { return FormKeyPress(event); }, this))
{
    SetEnterAsTab(true);
}

void TFormHelper::SetEnterAsTab(bool on)
{
    m_enterAsTab = on;
    m_preview->setEnabled(on);
}

bool TFormHelper::FormKeyPress(QKeyEvent &event)
{
    return m_enterAsTab && MoveFocusOnEnter(m_form, event);
}

} // namespace wx
