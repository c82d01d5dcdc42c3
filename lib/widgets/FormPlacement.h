#pragma once
// A window's size and position as the window state store keeps them, and the rule
// that brings a stored placement back onto the screen.

#include <QMargins>
#include <QRect>

#include <optional>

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

// What a tool window of the main window must keep to, on the screen, frames included.
struct ToolWindowSurroundings {
    QRect area;         // the screen's work area
    QRect mainFrame;    // the main window; empty while it is not shown
    QRect mainControls; // the strip of the main window's own controls across its top
};

// Where a tool window of the main window opens, its client area of the given size:
// beside the main window, level with its top, where the work area has room (the
// right side first; a side narrower than the window but with room for leastWidth
// takes the window narrowed to it); else where the user last put it, else in the
// work area's bottom right corner, in both cases below the main window's controls
// (made lower when the room there is lower than the window). Always fitted to the
// work area.
FormPlacement PlaceToolWindow(QSize size, const std::optional<FormPlacement> &userPlaced, int leastWidth,
                              const ToolWindowSurroundings &around, const QMargins &frame);

} // namespace wx
