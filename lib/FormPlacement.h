#pragma once
// A window's size and position as the window state store keeps them, and the rule
// that brings a stored placement back onto the screen.

#include <QSize>

namespace wx {

struct FormPlacement {
    enum State { Normal = 0, Minimised = 1, Maximised = 2 };

    int windowState = Normal;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

// A stored placement of a normal window fitted to the screen: an edge below 0 or
// beyond the screen goes to 0, a size below 0 or beyond the screen becomes the
// screen's size. With a first monitor given (invalid size: none), a left edge beyond
// its width moves the window to its right border and a top edge beyond its height
// goes to 0.
FormPlacement FitPlacementToScreen(FormPlacement placement, QSize screen, QSize firstMonitor);

} // namespace wx
