#include "windows/twips.h"

#include <QWidget>

namespace twips {

void applyLayout(QWidget *window, Size clientArea, std::span<const Placement> layout, qreal magnification)
{
    window->resize(toPixels(clientArea, magnification));
    for (const Placement &placement : layout)
        placement.control->setGeometry(toPixels(placement, magnification));
}

} // namespace twips
