#pragma once
// Checks that a shown window fits the till's screen: its frame no larger than the
// screen, its default button (or, where none is made the default, every push
// button outside a scrolled area) shown whole, its grids' captions whole
// (CaptionFit.h), and no two of its captions answering the same Alt key.

#include <QSize>
#include <QStringList>

class QWidget;

// The smallest screen the program is used on.
inline constexpr QSize kTillScreen(1366, 768);

// One line per fault, naming the window; empty when it fits.
QStringList WindowMisfits(const QWidget &window, QSize screen = kTillScreen);

// The shown captions (buttons, group boxes, labels of fields, tabs) that answer
// the same Alt key, which then reaches none of them at once; one line per key.
QStringList CaptionsSharingAnAltKey(const QWidget &window);
