#pragma once
// The frame (title bar and border) that the window manager draws around a window,
// and placing a window with its frame on the screen.

#include "lib/widgets/FormPlacement.h"

#include <QMargins>

class QWidget;

namespace wx {

// The frame around the window's client area. Before the window manager has framed
// the window, the frame of another framed window of the program, or else an
// estimate from the style's title bar height, so that a window never counts as
// frameless only because it is not shown yet.
QMargins WindowFrameMargins(const QWidget &window);

// Fits the placement to the area with the window's frame (FitPlacementToScreen) and
// applies it: the client area gets the size, the frame's top left corner the
// position. Where the frame was only estimated, the placement is applied once more
// when the window manager has framed the window.
void PlaceWindowOnScreen(QWidget &window, const FormPlacement &placement, const QRect &area);

} // namespace wx
