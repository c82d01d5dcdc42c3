/*
 * Fits placements to a screen area one dimension at a time, and picks where a tool window opens
 * relative to the main window. fitSpan caps the client size, then the near edge, then pulls the
 * frame back inside; PlaceToolWindow tries besideMainWindow first and otherwise falls back to the
 * stored or corner placement, pushed below the main window's controls.
 */
#include "lib/widgets/FormPlacement.h"

#include <algorithm>
#include <utility>

namespace wx {

namespace {

// One dimension: the client size and the frame's near edge fitted to the area.
void fitSpan(int &edge, int &size, int areaStart, int areaSize, int frameBefore, int frameAfter)
{
    // The largest client span once both frame edges fit: an area of 1000 with frames of 8 and 8
    // gives 984.
    const int largest = areaSize - frameBefore - frameAfter;
    if (size < 0 || size > largest)
        size = largest;
    const int areaEnd = areaStart + areaSize;
    // An edge counts as inside from areaStart up to, but not including, areaEnd.
    if (edge < areaStart || edge >= areaEnd)
        edge = areaStart;
    const int frameSize = frameBefore + size + frameAfter;
    // Edge 900, size 300, frames 8 and 8: the frame spans 316 and would end at 1216 in an area
    // ending at 1000, so the edge moves to 684.
    if (edge + frameSize > areaEnd)
        edge = areaEnd - frameSize;
}

} // namespace

FormPlacement FitPlacementToScreen(FormPlacement placement, const QRect &area, const QMargins &frame)
{
    fitSpan(placement.left, placement.width, area.left(), area.width(), frame.left(), frame.right());
    fitSpan(placement.top, placement.height, area.top(), area.height(), frame.top(), frame.bottom());
    return placement;
}

namespace {

// The client width that fits beside the main window on the better side, and its left edge.
std::optional<std::pair<int, int>> besideMainWindow(int width, int leastWidth, const ToolWindowSurroundings &around,
                                                    const QMargins &frame)
{
    const int frameWidth = frame.left() + frame.right();
    // Free width between the main window's right edge and the work area's right edge; `left` is
    // the same on the left.
    const int right = around.area.x() + around.area.width() - (around.mainFrame.x() + around.mainFrame.width());
    const int left = around.mainFrame.x() - around.area.x();
    const int roomRight = right - frameWidth;
    const int roomLeft = left - frameWidth;
    if (roomRight >= width)
        return std::pair(width, around.mainFrame.x() + around.mainFrame.width());
    if (roomLeft >= width)
        return std::pair(width, around.mainFrame.x() - width - frameWidth);
    // Neither side fits the full width: the wider side takes the window narrowed to it, if that is
    // at least leastWidth.
    const int room = std::max(roomRight, roomLeft);
    if (room < leastWidth)
        return std::nullopt;
    if (roomRight >= roomLeft)
        return std::pair(room, around.mainFrame.x() + around.mainFrame.width());
    // The narrowed window on the left starts at the area's edge, and its frame then ends at the
    // main window's left edge.
    return std::pair(room, around.area.x());
}

} // namespace

FormPlacement PlaceToolWindow(QSize size, const std::optional<FormPlacement> &userPlaced, int leastWidth,
                              const ToolWindowSurroundings &around, const QMargins &frame)
{
    FormPlacement placement;
    placement.width = size.width();
    placement.height = size.height();
    // An empty main frame (main window not shown) skips the side placement.
    if (!around.mainFrame.isEmpty()) {
        if (const auto beside = besideMainWindow(size.width(), leastWidth, around, frame)) {
            placement.width = beside->first;
            placement.left = beside->second;
            placement.top = around.mainFrame.y();
            return FitPlacementToScreen(placement, around.area, frame);
        }
    }
    if (userPlaced) {
        placement = *userPlaced;
        // A stored minimised or maximised state is not restored for a tool window.
        placement.windowState = FormPlacement::Normal;
    } else {
        // Client size plus frame ends exactly at the work area's bottom right corner.
        placement.left = around.area.x() + around.area.width() - frame.left() - size.width() - frame.right();
        placement.top = around.area.y() + around.area.height() - frame.top() - size.height() - frame.bottom();
    }
    placement = FitPlacementToScreen(placement, around.area, frame);
    const QRect covered(placement.left, placement.top, frame.left() + placement.width + frame.right(),
                        frame.top() + placement.height + frame.bottom());
    if (covered.intersects(around.mainControls)) {
        placement.top = around.mainControls.y() + around.mainControls.height();
        const int room = around.area.y() + around.area.height() - placement.top - frame.top() - frame.bottom();
        // At least 1 even when the controls leave no room below them.
        placement.height = std::max(1, std::min(placement.height, room));
    }
    return placement;
}

} // namespace wx
