#include "lib/widgets/FormPlacement.h"

namespace wx {

namespace {

// One dimension: the client size and the frame's near edge fitted to the area.
void fitSpan(int &edge, int &size, int areaStart, int areaSize, int frameBefore, int frameAfter)
{
    const int largest = areaSize - frameBefore - frameAfter;
    if (size < 0 || size > largest)
        size = largest;
    const int areaEnd = areaStart + areaSize;
    if (edge < areaStart || edge >= areaEnd)
        edge = areaStart;
    const int frameSize = frameBefore + size + frameAfter;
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

} // namespace wx
