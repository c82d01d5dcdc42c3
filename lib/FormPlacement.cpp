#include "lib/FormPlacement.h"

namespace wx {

FormPlacement FitPlacementToScreen(FormPlacement placement, QSize screen, QSize firstMonitor)
{
    if (placement.top < 0 || placement.top > screen.height())
        placement.top = 0;
    if (placement.left < 0 || placement.left > screen.width())
        placement.left = 0;
    if (placement.width < 0 || placement.width > screen.width())
        placement.width = screen.width();
    if (placement.height < 0 || placement.height > screen.height())
        placement.height = screen.height();
    if (firstMonitor.isValid()) {
        if (placement.left > firstMonitor.width())
            placement.left = firstMonitor.width() - placement.width;
        if (placement.top > firstMonitor.height())
            placement.top = 0;
    }
    return placement;
}

} // namespace wx
