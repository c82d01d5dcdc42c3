/*
 * Base dialog for windows bound to one date: a bar with prior, next, today and choose buttons
 * above a client area and a status bar. Each navigation is a window-wide QAction with a shortcut,
 * and the bar buttons only trigger those actions. The keys +, - and * reach the same handlers
 * through the key preview. Every date change goes through SetDate, which updates the label and
 * calls RefreshData only on a real change. Setup runs once, when the window is first shown:
 * placement is restored, the bar is shown and the calendar's working date is taken. The destructor
 * saves placement only when that setup has run.
 */
#include "src/core/workdays/ui/TMDIForm.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/FocusNavigation.h"
#include "lib/widgets/FormNaming.h"
#include "lib/widgets/KeyPreview.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/workdays/ui/TWorkDaysForm.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include <optional>

namespace wx::core {

namespace {

// Column of the cached days row set that holds each working day's date.
const QString kDateField = QStringLiteral("DATA");

} // namespace

// Keys that FormKeyPress reports as handled are taken by the preview; the others go on to the
// dialog.
TMDIForm::TMDIForm(IWorkDayCalendar &calendar, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint),
      m_calendar(calendar),
      m_dateBar(new QFrame(this)),
      m_lbDate(new QLabel(m_dateBar)),
      m_clientArea(new QWidget(this)),
      m_statusBar(new QStatusBar(this)),
      m_keyPreview(new wx::KeyPreview(*this, [this](QKeyEvent &event) { return FormKeyPress(event); }))
{
    // Escape closes through reject, so no guarded handler is passed.
    m_closeWin = makeAction(QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape), nullptr);
    connect(m_closeWin, &QAction::triggered, this, &QDialog::reject);
    m_gotoPriorDay = makeAction(QStringLiteral("<<"), QKeySequence(Qt::Key_F11), &TMDIForm::GotoPriorDayExecute);
    m_gotoNextDay = makeAction(QStringLiteral(">>"), QKeySequence(Qt::Key_F12), &TMDIForm::GotoNextDayExecute);
    m_gotoToday = makeAction(QStringLiteral("Dzisiaj"), QKeySequence(Qt::ALT | Qt::Key_D), &TMDIForm::GotoTodayExecute);
    m_gotoDate = makeAction(QStringLiteral("Wybierz dzień"), QKeySequence(Qt::CTRL | Qt::Key_D),
                            &TMDIForm::GotoDateExecute);

    m_dateBar->setObjectName(QStringLiteral("cxGroupBox1"));
    m_dateBar->setFrameShape(QFrame::StyledPanel);
    m_lbDate->setObjectName(QStringLiteral("lbDate"));
    m_lbDate->setMinimumWidth(120);
    m_lbDate->setAlignment(Qt::AlignCenter);
    QFont dateFont = m_lbDate->font();
    dateFont.setBold(true);
    m_lbDate->setFont(dateFont);

    m_btnGotoPriorDay = makeButton(m_gotoPriorDay);
    m_btnGotoNextDay = makeButton(m_gotoNextDay);
    m_btnGotoToday = makeButton(m_gotoToday);
    m_btnGotoDate = makeButton(m_gotoDate);
    m_btnCloseWin = makeButton(m_closeWin);
    auto *bar = new QHBoxLayout(m_dateBar);
    bar->addWidget(m_btnGotoPriorDay);
    bar->addWidget(m_lbDate);
    bar->addWidget(m_btnGotoNextDay);
    bar->addWidget(m_btnGotoToday);
    bar->addWidget(m_btnGotoDate);
    bar->addStretch();
    bar->addWidget(m_btnCloseWin);

    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_dateBar);
    layout->addWidget(m_clientArea, 1);
    layout->addWidget(m_statusBar);

    m_keyPreview->setEnabled(true);
}

TMDIForm::~TMDIForm()
{
    // A window that was never set up has no placement worth keeping.
    if (m_initialized)
        SaveFormPlacement(*this);
}

QAction *TMDIForm::makeAction(const QString &text, const QKeySequence &shortcut, void (TMDIForm::*execute)())
{
    auto *action = new QAction(text, this);
    action->setShortcut(shortcut);
    // The WindowShortcut context lets the key fire from any widget in this window, not only the
    // focused one.
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the dialog is what makes its shortcut active.
    QWidget::addAction(action);
    if (execute)
        connectGuarded(action, &QAction::triggered, this, execute, text);
    return action;
}

QPushButton *TMDIForm::makeButton(QAction *action)
{
    auto *button = new QPushButton(action->text(), m_dateBar);
    // The tooltip shows the text and the native shortcut, for example "<< (F11)".
    button->setToolTip(action->text() + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText)
                       + QLatin1Char(')'));
    // NoFocus keeps keyboard focus in the client area when a bar button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

void TMDIForm::Initialize()
{
    // Repeated shows do nothing after the first setup.
    if (m_initialized)
        return;
    m_initialized = true;
    RestoreFormPlacement(*this);
    SetDateBarVisible(true);
    SetDate(m_calendar.WorkDate());
}

void TMDIForm::SetDate(const QDate &date)
{
    // An unchanged date causes no refresh, which is why GotoTodayExecute forces one itself.
    if (date == m_date)
        return;
    m_lbDate->setText(formatShortDate(date));
    // m_date is set before RefreshData, so the refresh sees the new date.
    m_date = date;
    RefreshData(false);
}

bool TMDIForm::DateBarVisible() const
{
    // isHidden rather than isVisible, so the answer holds even before the dialog itself is shown.
    return !m_dateBar->isHidden();
}

void TMDIForm::SetDateBarVisible(bool visible)
{
    m_dateBar->setVisible(visible);
}

QString TMDIForm::GetIniFileName() const
{
    return FormIniFileName(*this, m_tag);
}

void TMDIForm::moveByWorkDay(bool later)
{
    // The nearest working day on that side of the shown date, whether or not the
    // shown date is itself a working day.
    std::optional<QDate> nearest;
    const db::RowSet &days = m_calendar.Days();
    // A missing column gives a negative index. The loop then does not run, nothing is found, and
    // the window beeps.
    const int field = days.fieldIndex(kDateField);
    for (int row = 0; field >= 0 && row < days.rowCount(); ++row) {
        const QDate day = days.value(row, field).toDate();
        if (!day.isValid())
            continue;
        // With no shown date, every valid day qualifies when moving later and none qualifies when
        // moving earlier, so moving back from no date beeps.
        const bool onThatSide = !m_date.isValid() ? later : (later ? day > m_date : day < m_date);
        // Example: with days 3, 5 and 9 and the shown day 6, moving later keeps 9 and moving
        // earlier keeps the larger of 3 and 5, which is 5.
        if (onThatSide && (!nearest || (later ? day < *nearest : day > *nearest)))
            nearest = day;
    }
    if (nearest)
        SetDate(*nearest);
    else
        Beep();
}

void TMDIForm::GotoNextDayExecute()
{
    moveByWorkDay(true);
}

void TMDIForm::GotoPriorDayExecute()
{
    moveByWorkDay(false);
}

void TMDIForm::GotoTodayExecute()
{
    const QDate workDate = m_calendar.WorkDate();
    // When the shown date is already the working date, the data is reloaded instead.
    if (workDate != m_date)
        SetDate(workDate);
    else
        RefreshData(true);
}

void TMDIForm::GotoDateExecute()
{
    // The picker is a modal child of this window; a cancel leaves the shown date unchanged.
    TWorkDaysForm picker(m_calendar, this);
    if (picker.exec() == QDialog::Accepted)
        SetDate(picker.ChosenDate());
}

void TMDIForm::Beep()
{
    QApplication::beep();
}

bool TMDIForm::FormKeyPress(QKeyEvent &event)
{
    // "+", "-" and "*" from either the main keys (with Shift where the layout
    // needs it) or the keypad.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Plus:
        GotoNextDayExecute();
        return true;
    case Qt::Key_Minus:
        GotoPriorDayExecute();
        return true;
    case Qt::Key_Asterisk:
        GotoTodayExecute();
        return true;
    default:
        // Returning false lets other keys continue normally.
        return false;
    }
}

bool TMDIForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips are shown in this dialog's own status bar and consumed here.
        m_statusBar->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TMDIForm::setVisible(bool visible)
{
    if (visible) {
        // Set up before the window appears, so that it opens at its stored place.
        Initialize();
        KeepDefaultButtonsExplicit(*this);
    }
    QDialog::setVisible(visible);
}

} // namespace wx::core
