#pragma once
// The base of the list windows that show one working day: a date bar with the
// shown date and the moves to the previous, next and current working day and to a
// picked day, a client area for the descendant's lists and a status bar. Shown
// modally by its creator; its placement is kept in the window state store.
//
// Set-up runs in two steps because a constructor cannot call the descendant's
// RefreshData: the descendant builds its widgets and data in its constructor, then
// Initialize() restores the placement and moves to the working date, which runs the
// first RefreshData(false). The creator may call Initialize() itself; otherwise
// showing the window does, before it appears.
//
// Keys: Esc closes, F11 / "-" the previous working day, F12 / "+" the next, Alt+D /
// "*" the current one, Ctrl+D picks a day. "*", "-" and "+" work wherever the focus is.

#include "src/core/workdays/IWorkDayCalendar.h"

#include <QDate>
#include <QDialog>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QStatusBar;

namespace wx {
class KeyPreview;
}

namespace wx::core {

class TMDIForm : public QDialog {
    Q_OBJECT
public:
    explicit TMDIForm(IWorkDayCalendar &calendar, QWidget *parent = nullptr);
    // Stores the placement when the window was set up.
    ~TMDIForm() override;

    // The second step of set-up (see above); runs once.
    void Initialize();
    bool IsInitialized() const { return m_initialized; }

    // The shown working day; null until set.
    QDate Date() const { return m_date; }
    // Shows the date and refreshes the data for it; the date already shown does nothing.
    void SetDate(const QDate &date);

    bool DateBarVisible() const;
    void SetDateBarVisible(bool visible);

    // Tells apart the uses of one window class; each use keeps its own ini file.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    // `<exe folder>local/<form name>.ini` (with "_<Tag>" when Tag is not 0), where
    // descendants keep their grid layouts.
    QString GetIniFileName() const;

    // The date moves behind the actions: the nearest later or earlier working day
    // (a beep when there is none), the working date (refreshed, forced, when it is
    // already shown) and a day picked in the work-day picker.
    void GotoNextDayExecute();
    void GotoPriorDayExecute();
    void GotoTodayExecute();
    void GotoDateExecute();

    QAction *CloseWin() const { return m_closeWin; }
    QAction *GotoDate() const { return m_gotoDate; }
    QAction *GotoPriorDay() const { return m_gotoPriorDay; }
    QAction *GotoNextDay() const { return m_gotoNextDay; }
    QAction *GotoToday() const { return m_gotoToday; }

    QFrame *cxGroupBox1() const { return m_dateBar; }
    QLabel *lbDate() const { return m_lbDate; }
    QStatusBar *StatusBar1() const { return m_statusBar; }
    QPushButton *btnCloseWin() const { return m_btnCloseWin; }
    QPushButton *btnGotoDate() const { return m_btnGotoDate; }
    QPushButton *btnGotoPriorDay() const { return m_btnGotoPriorDay; }
    QPushButton *btnGotoNextDay() const { return m_btnGotoNextDay; }
    QPushButton *btnGotoToday() const { return m_btnGotoToday; }
    // Where the descendant puts its lists.
    QWidget *ClientArea() const { return m_clientArea; }

    // Showing sets the window up first (Initialize) when its creator has not.
    void setVisible(bool visible) override;

protected:
    // Reloads the descendant's data for Date(); `force` is set when the user asks
    // for the current working day while it is already shown.
    virtual void RefreshData(bool force) = 0;
    // Tells the user that there is no further working day that way.
    virtual void Beep();
    // The window's key handler, offered every key pressed in the window before the
    // focused control sees it; returns true when it used the key.
    virtual bool FormKeyPress(QKeyEvent &event);

    IWorkDayCalendar &Calendar() const { return m_calendar; }

    bool event(QEvent *event) override;

private:
    QAction *makeAction(const QString &text, const QKeySequence &shortcut, void (TMDIForm::*execute)());
    QPushButton *makeButton(QAction *action);
    // Moves to the nearest working day after (later) or before the shown date.
    void moveByWorkDay(bool later);

    IWorkDayCalendar &m_calendar;
    QDate m_date;
    int m_tag = 0;
    bool m_initialized = false;

    QFrame *m_dateBar;
    QLabel *m_lbDate;
    QWidget *m_clientArea;
    QStatusBar *m_statusBar;
    QAction *m_closeWin;
    QAction *m_gotoDate;
    QAction *m_gotoPriorDay;
    QAction *m_gotoNextDay;
    QAction *m_gotoToday;
    QPushButton *m_btnCloseWin;
    QPushButton *m_btnGotoDate;
    QPushButton *m_btnGotoPriorDay;
    QPushButton *m_btnGotoNextDay;
    QPushButton *m_btnGotoToday;
    wx::KeyPreview *m_keyPreview;
};

} // namespace wx::core
