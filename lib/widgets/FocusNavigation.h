#pragma once
// Enter as a field-to-field key, the way data-entry windows of this program work:
// Enter moves the focus to the next control in tab order. A focused button is
// pressed instead, and a dialog's default button keeps its Enter.

class QKeyEvent;
class QWidget;

namespace wx {

// Enter or Return (also from the keypad) without Shift, Ctrl or Alt.
bool IsEnterKey(const QKeyEvent &event);

// For an Enter key pressed in the window: presses the focused button or moves the
// focus on, and returns true (the key is used up). Returns false for other keys
// and when the window's default button is to take the Enter.
bool MoveFocusOnEnter(QWidget &form, const QKeyEvent &event);

// Moves the focus to the next control in the window's tab order.
void FocusNextControl(QWidget &form);

// Qt makes a dialog's first auto-default button the default when it shows, and a
// focused one while it has the focus, so Enter in any field would press a button.
// The program's windows press only a button made the default on purpose; called
// before a dialog shows, this switches the habit off for its buttons.
void KeepDefaultButtonsExplicit(QWidget &form);

} // namespace wx
