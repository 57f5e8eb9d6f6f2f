#pragma once

#include <QtGlobal>

class QFont;
class QSize;

// The grading window's layout is designed for Qt's own default interface font, 9 points at 96 dots per
// inch: 12 pixels. Under a larger font the whole layout is magnified by the ratio of the pixels the font
// is drawn at to those 12, as a higher DPI magnifies it, so that every text keeps the room it was
// designed with instead of shrinking to fit it. A font in points is drawn at `dotsPerInch`, the window's
// logical DPI: 96 wherever Qt scales the window for the screen, the screen's own where Qt does not, so
// that a 9-point font drawn 15 pixels high on a 120-dpi screen magnifies the layout as Qt's scaling would.
// Never less than the design: a smaller font leaves the window as it is.
qreal magnificationForFont(const QFont &font, qreal dotsPerInch);

// `wanted`, or the largest magnification below it at which a window `designed` that size still fits
// into `room`; never below 1, even where the design itself does not fit.
qreal magnificationThatFits(qreal wanted, QSize designed, QSize room);
