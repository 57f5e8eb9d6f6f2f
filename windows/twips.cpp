#include "windows/twips.h"

#include <QWidget>

namespace twips {

void applyLayout(QWidget *window, Size clientArea, std::span<const Placement> layout)
{
    window->resize(toPixels(clientArea));
    for (const Placement &placement : layout)
        placement.control->setGeometry(toPixels(placement));
}

} // namespace twips
