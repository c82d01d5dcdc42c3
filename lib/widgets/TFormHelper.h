#pragma once
// A keyboard helper that any window can own: with EnterAsTab on, Enter moves the
// focus from control to control (FocusNavigation.h) wherever the focus is.

#include <QObject>

class QKeyEvent;
class QWidget;

namespace wx {

class KeyPreview;

class TFormHelper : public QObject {
    Q_OBJECT
public:
    // Owned by the window it serves; EnterAsTab starts on.
    explicit TFormHelper(QWidget &form);

    QWidget &Form() const { return m_form; }
    bool EnterAsTab() const { return m_enterAsTab; }
    // On: the helper sees the window's keys before its controls do; off: it no longer does.
    void SetEnterAsTab(bool on);

    // True when the key was an Enter that moved the focus on (or pressed a button).
    bool FormKeyPress(QKeyEvent &event);

private:
    QWidget &m_form;
    KeyPreview *m_preview;
    bool m_enterAsTab = false;
};

} // namespace wx
