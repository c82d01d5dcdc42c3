#pragma once
// A window's size and position as the window state store keeps them, and the rule
// that brings a stored placement back onto the screen.

#include <QMargins>
#include <QRect>

namespace wx {

// Left and Top place the window's frame (its title bar included); Width and Height
// are the size of its client area.
struct FormPlacement {
    enum State { Normal = 0, Minimised = 1, Maximised = 2 };

    int windowState = Normal;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

// A stored placement of a normal window fitted to the screen's available area, the
// frame around the client area counted: a size below 0, or one whose frame would not
// fit, becomes the largest that fits; an edge outside the area goes to the area's
// edge; a window that would reach beyond the right or bottom edge is moved back until
// its frame fits.
FormPlacement FitPlacementToScreen(FormPlacement placement, const QRect &area, const QMargins &frame);

} // namespace wx
