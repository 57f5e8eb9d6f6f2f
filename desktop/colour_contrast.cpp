/*
 * Rates how far two colours stand apart by their luminance, and moves a colour's lightness until
 * it contrasts enough with every background or the scale ends.
 */
#include "desktop/colour_contrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <ranges>

namespace {

// An sRGB component, 0 to 1, in linear light.
double linear(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &one, const QColor &other)
{
    const double first = relativeLuminance(one);
    const double second = relativeLuminance(other);
    // The flare a screen reflects even where it shows black.
    constexpr double flare = 0.05;
    // The lighter goes on top, so the arguments' order does not matter: equal colours give 1,
    // black and white 1.05 / 0.05 = 21.
    return (std::max(first, second) + flare) / (std::min(first, second) + flare);
}

QColor shadeStandingOut(const QColor &colour, Shade shade, const QList<QColor> &backgrounds, double least)
{
    const auto standsOut = [&](const QColor &candidate) {
        return std::ranges::all_of(backgrounds,
            [&](const QColor &background) { return contrastRatio(candidate, background) >= least; });
    };
    // In steps of one of the 256 levels of lightness.
    const int step = shade == Shade::Lighter ? 1 : -1;
    const QColor hsl = colour.toHsl();
    int lightness = hsl.lightness();
    QColor candidate = colour.toRgb();
    // A colour that already stands out keeps its shade. At lightness 0 or 255 the search stops, so
    // the result may still fall short of LEAST.
    while (!standsOut(candidate) && lightness + step >= 0 && lightness + step <= 255) {
        lightness += step;
        candidate = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
    }
    return candidate;
}
