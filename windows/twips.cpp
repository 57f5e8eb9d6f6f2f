/*
 * Sizes a window and places its controls at one shared magnification, so their proportions hold.
 */
#include "windows/twips.h"

#include <QWidget>

namespace twips {

// Leaves the window's own size as it is.
void placeControls(std::span<const Placement> layout, qreal magnification)
{
    for (const Placement &placement : layout)
        placement.control->setGeometry(toPixels(placement, magnification));
}

void applyLayout(QWidget *window, Size clientArea, std::span<const Placement> layout, qreal magnification)
{
    window->resize(toPixels(clientArea, magnification));
    placeControls(layout, magnification);
}

} // namespace twips
