#pragma once

#include <QGuiApplication>

// Whether the program runs as a Wayland client, through Qt's wayland platform or one of its variants
// (wayland-egl).
inline bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
