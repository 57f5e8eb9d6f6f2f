/*
 * Ties each portal setting to the object that applies it: a handler stored by follow() passes
 * every value on to the look or the text scale. All follow() calls come before the queued start(),
 * because the portal's pending reads keep references into its list of settings, which a later
 * addition could move.
 */
#include "desktop/desktop_settings.h"

#include "desktop/desktop_appearance.h"
#include "desktop/desktop_portal.h"
#include "desktop/desktop_text_scale.h"

#include <QApplication>
#include <QTimer>

namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");

} // namespace

void followDesktopSettings()
{
    // The application owns the portal, and the portal owns the objects its handlers capture, so
    // those plain pointers stay valid while it delivers values.
    auto *portal = new DesktopPortal(qApp);
    auto *look = new DesktopAppearance(portal);
    portal->follow(appearance, QStringLiteral("color-scheme"),
        [look](const QVariant &value) { look->followColourScheme(value); });
    portal->follow(appearance, QStringLiteral("contrast"),
        [look](const QVariant &value) { look->followContrast(value); });
    portal->follow(appearance, QStringLiteral("accent-color"),
        [look](const QVariant &value) { look->followAccentColour(value); });

    if (namesGnome(qEnvironmentVariable("XDG_CURRENT_DESKTOP"))) {
        portal->follow(QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast"),
            [look](const QVariant &value) { look->followGnomeHighContrast(value); });
        // A prefix match, as Qt's Wayland platform names include variants such as "wayland-egl";
        // under Xwayland the name is "xcb".
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            auto *textScale = new DesktopTextScale(portal);
            portal->follow(QStringLiteral("org.gnome.desktop.interface"),
                QStringLiteral("text-scaling-factor"),
                [textScale](const QVariant &value) { textScale->follow(value); });
        }
    }
    // Opening the session bus may take long; it waits until the first window is shown and the event loop
    // runs.
    QTimer::singleShot(0, portal, &DesktopPortal::start);
}

bool namesGnome(const QString &currentDesktops)
{
    // Whole entries are compared: "ubuntu:GNOME" gives "ubuntu" and "GNOME" and matches, "X-GNOME"
    // alone does not, and an unset variable gives no entries, so false.
    const QStringList desktops = currentDesktops.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
}
