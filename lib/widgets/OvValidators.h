#pragma once
// Input checks of the data-entry windows. A failing check shows its message in the
// error window, brings the offending field into view (switching tab pages, scrolling
// scroll areas), focuses it and ends the operation with SilentAbort; a passing check
// does nothing. Field captions are plain text and are escaped into the HTML message;
// messages given whole are HTML.

#include <QString>

class QWidget;

namespace wx {

// "Pole <b>caption</b> nie może być puste." when the trimmed value is empty; brings
// the group into view without focusing it.
void EnsureNotEmptyInGroup(const QString &value, const QString &caption, QWidget *group);
// The same message; brings the field into view and focuses it.
void EnsureNotEmpty(const QString &value, const QString &caption, QWidget *item);
// "Pole <b>caption</b> zawiera niepoprawną wartość." when the condition is false.
void EnsureValidValue(bool condition, const QString &caption, QWidget *item);
// The message (none when it is empty); focuses the control when it is enabled.
void EnsureValid(bool condition, const QString &message, QWidget *control);
// The message; brings the field into view and focuses it.
void EnsureValidItem(bool condition, const QString &message, QWidget *item);
// The message; focuses the memo.
void EnsureValidMemo(bool condition, const QString &message, QWidget *memo);
// The message in an error window owned by the application.
void EnsureTrue(bool condition, const QString &message);
// When the value holds characters that code page 1250 cannot hold (the database
// would refuse them): "Pole <b>caption</b> zawiera znaki spoza strony kodowej
// Windows 1250, których program nie może zapisać: " and the characters (left out
// for a masked field); brings the field into view and focuses it.
void EnsureFitsCodePage1250(const QString &value, const QString &caption, QWidget *item, bool listCharacters = true);

// Makes the widget visible inside its window: selects the tab pages and stacked
// pages that hold it and scrolls the scroll areas around it.
void bringIntoView(QWidget *widget);

} // namespace wx
