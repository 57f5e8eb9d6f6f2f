#include "windows/twips.h"

#include <QWidget>

namespace twips {

QSize toPixels(Size size)
{
    return { size.width / perPixel, size.height / perPixel };
}

QRect toPixels(const Placement &placement)
{
    return { placement.left / perPixel, placement.top / perPixel, placement.width / perPixel,
        placement.height / perPixel };
}

void applyLayout(QWidget *window, Size clientArea, std::span<const Placement> layout)
{
    window->resize(toPixels(clientArea));
    for (const Placement &placement : layout) {
        auto *control = window->findChild<QWidget *>(QLatin1StringView(placement.control));
        Q_ASSERT_X(control, "twips::applyLayout", placement.control);
        control->setGeometry(toPixels(placement));
    }
}

} // namespace twips
