#include "windows/font_fitting.h"

#include <QFontInfo>

namespace {
constexpr qreal sizeStep = 0.25;
constexpr qreal smallestPointSize = 4.0;
} // namespace

QFont largestFittingFont(const QFont &preferred, const std::function<bool(const QFont &)> &fits)
{
    QFont font = preferred;
    if (font.pointSizeF() <= 0) // a pixel-sized font: carry on in points so the steps stay even
        font.setPointSizeF(QFontInfo(preferred).pointSizeF());

    while (!fits(font) && font.pointSizeF() - sizeStep >= smallestPointSize)
        font.setPointSizeF(font.pointSizeF() - sizeStep);
    return font;
}
