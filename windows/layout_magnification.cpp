/*
 * Measures a font against the 12-pixel design size and caps the resulting magnification to the
 * room available.
 */
#include "windows/layout_magnification.h"

#include <QFont>
#include <QSize>
#include <algorithm>

namespace {

constexpr qreal designPoints = 9;
constexpr qreal designDotsPerInch = 96;
constexpr qreal pointsPerInch = 72;
constexpr qreal designPixels = designPoints * designDotsPerInch / pointsPerInch;

} // namespace

qreal magnificationForFont(const QFont &font, qreal dotsPerInch)
{
    // pixelSize() is -1 for a font set in points.
    const qreal pixels
        = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dotsPerInch / pointsPerInch;
    return std::max(1.0, pixels / designPixels);
}

qreal magnificationThatFits(qreal wanted, QSize designed, QSize room)
{
    const qreal widest = qreal(room.width()) / designed.width();
    const qreal tallest = qreal(room.height()) / designed.height();
    // The floor of 1 wins even where the room is smaller than the design.
    return std::max(1.0, std::min({ wanted, widest, tallest }));
}
