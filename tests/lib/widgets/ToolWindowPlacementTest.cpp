// Where a tool window of the main window opens on a 1366 x 768 screen: beside the
// main window where there is room, else where it was last or in the bottom right
// corner, and never over the main window's own controls.
#include "lib/widgets/FormPlacement.h"

#include <gtest/gtest.h>

namespace {

using wx::FormPlacement;

TEST(ToolWindowPlacement, BesideTheMainWindowWhereThereIsRoomElseNeverOverItsControls)
{
    const QRect area(0, 0, 1366, 768);
    const QMargins frame(1, 20, 1, 1);
    const QSize size(360, 300);
    const int least = 240;
    // The main window's frame and the strip of its controls down to its page tabs.
    const auto mainAt = [&](QRect mainFrame) {
        return wx::ToolWindowSurroundings{area, mainFrame, QRect(mainFrame.x(), mainFrame.y(), mainFrame.width(), 150)};
    };
    const FormPlacement lastAtTopLeft{0, 1, 20, 360, 300};
    struct Case {
        const char *what;
        wx::ToolWindowSurroundings around;
        std::optional<FormPlacement> last;
        FormPlacement expected;
    };
    const Case cases[] = {
        {"room on the right", mainAt({0, 0, 802, 722}), std::nullopt, {0, 0, 802, 360, 300}},
        {"room on the left only", mainAt({566, 10, 800, 722}), lastAtTopLeft, {0, 10, 204, 360, 300}},
        {"a narrower room on the right", mainAt({0, 0, 1026, 722}), std::nullopt, {0, 0, 1026, 338, 300}},
        {"a narrower room on the left", mainAt({300, 0, 1066, 722}), std::nullopt, {0, 0, 0, 298, 300}},
        {"no room: the bottom right corner", mainAt({170, 20, 1026, 722}), std::nullopt, {0, 447, 1004, 360, 300}},
        {"no room: where it was last, below the controls", mainAt({170, 20, 1026, 722}), lastAtTopLeft,
         {0, 170, 20, 360, 300}},
        {"a maximised main window", mainAt(area), FormPlacement{0, 100, 1000, 360, 600},
         {0, 150, 1000, 360, 597}},
        {"the main window not shown yet", wx::ToolWindowSurroundings{area, {}, {}}, lastAtTopLeft, lastAtTopLeft},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FormPlacement placed = wx::PlaceToolWindow(size, c.last, least, c.around, frame);
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.width, c.expected.width);
        EXPECT_EQ(placed.height, c.expected.height);
        const QRect covered(placed.left, placed.top, placed.width + 2, placed.height + 21);
        EXPECT_FALSE(covered.intersects(c.around.mainControls));
        EXPECT_TRUE(area.contains(covered));
    }
}

} // namespace
