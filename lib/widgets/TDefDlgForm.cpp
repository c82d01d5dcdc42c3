/*
 * The dialog's keys go through one handler, FormKeyPress. The KeyPreview filter reaches it when
 * preview is on, and keyPressEvent reaches it for keys a control passes up; both paths end in
 * MoveFocusOnEnter. Before showing, implicit default buttons are stripped. On a show made by the
 * program, the dialog is resized to fit its title, its grids' columns and its wrapped labels
 * within the screen's work area. It is then centred, unless code placed it first.
 */
#include "lib/widgets/TDefDlgForm.h"

#include "lib/widgets/FocusNavigation.h"
#include "lib/widgets/FormNaming.h"
#include "lib/widgets/KeyPreview.h"
#include "lib/widgets/WindowFrame.h"
#include "lib/widgets/WindowTitleWidth.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace wx {

// No owner is given, so the dialog owns the preview, which starts switched off.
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

void TDefDlgForm::fitToCaptionsAndScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QMargins frame = WindowFrameMargins(*this);
    // Without any screen the room is unbounded, and only the content decides the size.
    const QSize room = screen ? screen->availableGeometry().size().shrunkBy(frame) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    WidenToTitle(*this);
    // A grid whose columns (and their captions) run past its right edge widens the
    // window.
    int missing = 0;
    // Grids inside separate top-level windows that are children of this dialog are skipped.
    for (const QTableView *grid : findChildren<QTableView *>()) {
        if (grid->isVisible() && grid->window() == this)
            missing = std::max(missing, grid->horizontalHeader()->length() - grid->viewport()->width());
    }
    int wanted = width() + missing;
    // A top-level window does not grow by itself for a wrapped label's lines.
    int wantedHeight = height();
    if (layout() && layout()->hasHeightForWidth())
        wantedHeight = std::max(wantedHeight, layout()->totalHeightForWidth(std::min(wanted, room.width())));
    // Never beyond the screen, frame included.
    wanted = std::max(minimumWidth(), std::min(wanted, room.width()));
    wantedHeight = std::max(minimumHeight(), std::min(wantedHeight, room.height()));
    if (QSize(wanted, wantedHeight) != size())
        resize(wanted, wantedHeight);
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
    // Read before the base show, so it reflects placement by the caller.
    const bool placedByCode = testAttribute(Qt::WA_Moved);
    QDialog::showEvent(event);
    // Shows from the window system, such as restoring a minimised window, keep the size and
    // position the user has.
    if (event->spontaneous())
        return;
    fitToCaptionsAndScreen();
    if (placedByCode)
        return;
    // Centred on the primary screen's work area, not on the parent.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace wx
