#pragma once

#include <QRect>
#include <QSize>
#include <span>

class QWidget;

// Window layouts are written in twips, 1440 to the inch: each window's table gives every position and
// size in the unit its layout is designed in, and only this file turns them into pixels. At 96 dots per
// inch 15 twips make one device-independent pixel; Qt scales those pixels on high-DPI screens, so nothing
// else needs to know about the screen.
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

constexpr QSize toPixels(Size size)
{
    return { size.width / perPixel, size.height / perPixel };
}

constexpr QRect toPixels(const Placement &placement)
{
    return { placement.left / perPixel, placement.top / perPixel, placement.width / perPixel,
        placement.height / perPixel };
}

// Sizes the window's client area and moves each control of the layout into place.
void applyLayout(QWidget *window, Size clientArea, std::span<const Placement> layout);

} // namespace twips
