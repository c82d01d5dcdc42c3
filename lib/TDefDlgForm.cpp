#include "lib/TDefDlgForm.h"

#include "lib/FocusNavigation.h"
#include "lib/FormNaming.h"
#include "lib/KeyPreview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace wx {

TDefDlgForm::TDefDlgForm(QWidget *parent)
    : QDialog(parent), m_preview(new wx::KeyPreview(*this, [this](QKeyEvent &event) { return FormKeyPress(event); }))
{
    setFont(QFont(QStringLiteral("Tahoma"), 12));
}

QString TDefDlgForm::GetIniFileName() const
{
    return FormIniFileName(*this, m_tag);
}

bool TDefDlgForm::KeyPreview() const
{
    return m_preview->isEnabled();
}

void TDefDlgForm::SetKeyPreview(bool on)
{
    m_preview->setEnabled(on);
}

void TDefDlgForm::setVisible(bool visible)
{
    // A focused button is pressed by FormKeyPress instead of being the default.
    if (visible)
        KeepDefaultButtonsExplicit(*this);
    QDialog::setVisible(visible);
}

bool TDefDlgForm::FormKeyPress(QKeyEvent &event)
{
    return MoveFocusOnEnter(*this, event);
}

void TDefDlgForm::keyPressEvent(QKeyEvent *event)
{
    if (FormKeyPress(*event))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void TDefDlgForm::showEvent(QShowEvent *event)
{
    const bool placedByCode = testAttribute(Qt::WA_Moved);
    QDialog::showEvent(event);
    if (event->spontaneous() || placedByCode)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace wx
