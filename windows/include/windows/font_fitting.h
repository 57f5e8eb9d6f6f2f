#pragma once

#include <QFont>
#include <functional>

// The largest font no larger than `preferred`, same family, for which `fits` holds. A window laid out for
// a compact interface font must still show every text whole under a wider or larger desktop font, or
// inside the padding and borders of a style sheet, so texts shrink rather than get cut. Returns the
// smallest size tried when nothing fits.
QFont largestFittingFont(const QFont &preferred, const std::function<bool(const QFont &)> &fits);
