#pragma once
// Lets a window see the key presses meant for any of its controls before the
// focused control does, so that a window-wide key works wherever the focus is.
// Keys for other windows (dialogs it opens, drop-down lists) pass untouched.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace wx {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // Returns true when it has dealt with the key; the control then never sees it.
    using Handler = std::function<bool(QKeyEvent &)>;

    // Owned by `owner` (the window when none is given); off until switched on.
    KeyPreview(QWidget &form, Handler handler, QObject *owner = nullptr);
    ~KeyPreview() override;

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_form;
    Handler m_handler;
    bool m_enabled = false;
};

} // namespace wx
