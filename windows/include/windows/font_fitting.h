#pragma once

#include <QFont>
#include <functional>

class QFontMetrics;

// The largest font no larger than `preferred`, same family, for which `fits` holds. Layouts drawn for
// a compact interface font must still show every text whole under a wider or larger desktop font, so
// texts shrink rather than get clipped. Returns the smallest size tried when nothing fits.
QFont largestFittingFont(const QFont &preferred, const std::function<bool(const QFontMetrics &)> &fits);
