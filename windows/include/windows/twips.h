#pragma once

#include <QRect>
#include <QSize>
#include <span>

class QWidget;

// Window layouts are written in twips, 1440 to the inch: each window's table gives every position and
// size in the unit its layout is designed in, and only this file turns them into pixels. At 96 dots per
// inch and the standard interface font 15 twips make one device-independent pixel. A window laid out for
// a larger font is the same layout magnified, as a higher DPI magnifies it; Qt scales the pixels on
// high-DPI screens, so nothing else needs to know about the screen.
namespace twips {

inline constexpr int perPixel = 15;

struct Size
{
    int width;
    int height;
};

// Where one control goes, relative to its parent: the window's client area, or the frame it sits in.
struct Placement
{
    QWidget *control;
    int left;
    int top;
    int width;
    int height;
};

// At a magnification of 1 every place is exact, as every figure in the tables is a whole number of
// pixels. Magnified, each edge is rounded on its own, so that controls that line up at the standard
// size still line up.
constexpr int toPixels(int twips, qreal magnification = 1)
{
    return qRound(twips * magnification / perPixel);
}

constexpr QSize toPixels(Size size, qreal magnification = 1)
{
    return { toPixels(size.width, magnification), toPixels(size.height, magnification) };
}

constexpr QRect toPixels(const Placement &placement, qreal magnification = 1)
{
    const QPoint topLeft(toPixels(placement.left, magnification), toPixels(placement.top, magnification));
    const QPoint end(toPixels(placement.left + placement.width, magnification),
        toPixels(placement.top + placement.height, magnification));
    return { topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()) };
}

// Moves each control of the layout into place.
void placeControls(std::span<const Placement> layout, qreal magnification = 1);

// Sizes the window's client area and moves each control of the layout into place.
void applyLayout(
    QWidget *window, Size clientArea, std::span<const Placement> layout, qreal magnification = 1);

} // namespace twips
