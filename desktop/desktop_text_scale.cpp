#include "desktop/desktop_text_scale.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

// The range GNOME's own settings allow. Another portal backend might hand anything, and a font a thousand
// times the desktop's would only stall the program.
constexpr double smallestFactor = 0.5;
constexpr double largestFactor = 3;

} // namespace

DesktopTextScale::DesktopTextScale(QObject *parent)
    : QObject(parent)
{
}

void DesktopTextScale::follow(const QVariant &value)
{
    if (const std::optional<double> newFactor = factorIn(value)) {
        factor = *newFactor;
        apply();
    }
}

std::optional<double> DesktopTextScale::factorIn(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<double>())
        return std::nullopt;
    const double factor = value.toDouble();
    if (!std::isfinite(factor) || factor <= 0)
        return std::nullopt;
    return std::clamp(factor, smallestFactor, largestFactor);
}

QFont DesktopTextScale::scaled(const QFont &font, double factor)
{
    QFont scaledFont = font;
    if (font.pixelSize() > 0)
        scaledFont.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    else
        scaledFont.setPointSizeF(font.pointSizeF() * factor);
    return scaledFont;
}

void DesktopTextScale::apply()
{
    if (!desktopFont) {
        // At a factor of 1 the desktop's font is left to Qt, as long as the program has not taken it over.
        if (qFuzzyCompare(factor, 1.0))
            return;
        // From now on Qt no longer gives the application the desktop's font when it changes; the changes
        // are followed here instead.
        desktopFont = QApplication::font();
        qApp->installEventFilter(this);
    }
    fontSet = scaled(*desktopFont, factor);
    if (fontSet != QApplication::font())
        QApplication::setFont(fontSet);
}

bool DesktopTextScale::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ThemeChange:
        // Each of the program's windows is told of a change of the desktop's theme, which Qt no longer
        // passes on to the application font: the theme's font is the desktop's now.
        if (watched->isWindowType()) {
            desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
            apply();
        }
        break;
    case QEvent::ApplicationFontChange:
        // A platform theme that sets the application font itself (qt6ct when its settings change, KDE's)
        // sets the desktop's new font, unscaled.
        if (watched == qApp && QApplication::font() != fontSet) {
            desktopFont = QApplication::font();
            apply();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
