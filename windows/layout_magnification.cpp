#include "windows/layout_magnification.h"

#include <QFont>
#include <QSize>
#include <algorithm>

namespace {

constexpr qreal designPoints = 9;
constexpr qreal designDotsPerInch = 96;
constexpr qreal pointsPerInch = 72;

// A font's size as 96-dpi pixels, whether the user gave it in points or, as some desktops do, in pixels.
qreal designPixels(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * designDotsPerInch / pointsPerInch;
}

} // namespace

qreal magnificationForFont(const QFont &font)
{
    QFont design = font;
    design.setPointSizeF(designPoints);
    return std::max(1.0, designPixels(font) / designPixels(design));
}

qreal magnificationThatFits(qreal wanted, QSize designed, QSize room)
{
    const qreal widest = qreal(room.width()) / designed.width();
    const qreal tallest = qreal(room.height()) / designed.height();
    return std::max(1.0, std::min({ wanted, widest, tallest }));
}
