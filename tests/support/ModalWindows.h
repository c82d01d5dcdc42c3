#pragma once
// Driving modal windows in widget tests on the offscreen platform.

#include <QString>

#include <functional>

class QWidget;

// Calls `open`, which shows a modal window and returns when it closes; as soon as the
// window is up and active, `act` gets it (to check it and to close it). A window
// still open after the hang limit (HangLimit.h) is closed and the test fails, so a
// forgotten click never hangs the test run. Returns what `open` returned.
int withModalWindow(const std::function<void(QWidget *window)> &act, const std::function<int()> &open);

// Sends a key press and release to the widget's focused child (or the widget itself),
// letting unhandled keys travel up to the window as typed keys do.
void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types the text into the widget's focused child (or the widget itself) key by
// key, as a user does.
void typeText(QWidget *widget, const QString &text);
