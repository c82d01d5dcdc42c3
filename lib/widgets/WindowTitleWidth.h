#pragma once
// Room for a window's title in the title bar that the window manager draws.

class QWidget;

namespace wx {

// The width the window needs for its whole title: the title's text in a bold
// version of the application's font, and room for the window icon and the three
// title bar buttons. 0 for a window without a title.
int WindowTitleWidth(const QWidget &window);

// Widens a window narrower than its title's width (up to its maximum width).
void WidenToTitle(QWidget &window);

} // namespace wx
