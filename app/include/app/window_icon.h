#pragma once

#include <QIcon>

// The program's icon for its windows' title bars and task bars: the PNG files that assets/make-artwork.sh
// renders from icon.svg, one per size, built into the program. PNG rather than the SVG itself, so that
// starting the program loads no SVG renderer.
QIcon windowIcon();
