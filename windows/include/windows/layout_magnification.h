#pragma once

#include <QtGlobal>

class QFont;
class QSize;

// The grading window's layout is designed for Qt's own default interface font, 9 points at 96 dots per
// inch. Under a larger font the whole layout is magnified by the ratio of the two sizes, as a higher DPI
// magnifies it, so that every text keeps the room it was designed with instead of shrinking to fit it.
// Never less than the design: a smaller font leaves the window as it is.
qreal magnificationForFont(const QFont &font);

// `wanted`, or the largest magnification below it at which a window `designed` that size still fits
// into `room`; never below 1, even where the design itself does not fit.
qreal magnificationThatFits(qreal wanted, QSize designed, QSize room);
