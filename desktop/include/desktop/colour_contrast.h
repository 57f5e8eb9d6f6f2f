#pragma once

#include <QList>

class QColor;

// The measures of the Web Content Accessibility Guidelines (WCAG 2.1), by which the program tells a dark
// palette from a light one, and its tests how well a text or an edge stands out.

// The colour's relative luminance, from 0 for black to 1 for white.
double relativeLuminance(const QColor &colour);

// How far two colours stand apart, from 1 (the same) to 21 (black and white).
double contrastRatio(const QColor &one, const QColor &other);

enum class Shade { Lighter, Darker };

// COLOUR, made lighter or darker step by step, keeping its hue, until it stands out from each of
// BACKGROUNDS at LEAST:1 or more; it as it is where it does already. White or black at the last.
QColor shadeStandingOut(const QColor &colour, Shade shade, const QList<QColor> &backgrounds, double least);
