#pragma once

#include <QColor>
#include <optional>

class QVariant;

// The values of the appearance settings as the desktop portal hands them, read as its documentation gives
// them. A value of another type than the setting's own is none.

// org.freedesktop.appearance color-scheme: whether the desktop prefers dark; no preference and light are
// not.
std::optional<bool> darkPreferredIn(const QVariant &value);

// org.freedesktop.appearance contrast: whether the desktop asks for high contrast.
std::optional<bool> highContrastIn(const QVariant &value);

// A switch of GNOME's own, such as org.gnome.desktop.a11y.interface high-contrast.
std::optional<bool> switchIn(const QVariant &value);

// org.freedesktop.appearance accent-color: its red, green and blue, each from 0 to 1, as a list. None for
// any other value, and for a component out of that range, by which the portal tells of no accent colour.
std::optional<QColor> accentIn(const QVariant &value);
