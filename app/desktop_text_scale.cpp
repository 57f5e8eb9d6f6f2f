#include "app/desktop_text_scale.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <algorithm>
#include <cmath>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString factorKey = QStringLiteral("text-scaling-factor");

// The range GNOME's own settings allow. Another portal backend might hand anything, and a font a thousand
// times the desktop's would only stall the program.
constexpr double smallestFactor = 0.5;
constexpr double largestFactor = 3;

} // namespace

DesktopTextScale::DesktopTextScale(QObject *parent)
    : QObject(parent)
{
}

void DesktopTextScale::follow()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // QtDBus finds the slot's parameter types by their names, which only registered types have.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before the factor is read, so that no change goes unseen in between; the bus passes on
    // only the changes of this one key.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
        { gnomeInterface, factorKey }, QString(), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Read, not the newer ReadOne, which the portals of Debian 12 lack.
    QDBusMessage read = QDBusMessage::createMethodCall(
        portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << gnomeInterface << factorKey;
    auto *answer = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, &DesktopTextScale::readAnswered);
}

std::optional<double> DesktopTextScale::factorIn(const QVariant &answer)
{
    QVariant value = answer;
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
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

void DesktopTextScale::readAnswered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    // A change signalled meanwhile is newer than the answer. A portal without the key, or without the
    // settings, answers with an error, and the font stays as it is.
    if (changeSeen || call->isError())
        return;
    if (const std::optional<double> answered = factorIn(call->reply().arguments().value(0)))
        scaleBy(*answered);
}

void DesktopTextScale::settingChanged(const QString &, const QString &, const QDBusVariant &value)
{
    changeSeen = true;
    if (const std::optional<double> changed = factorIn(QVariant::fromValue(value)))
        scaleBy(*changed);
}

void DesktopTextScale::scaleBy(double newFactor)
{
    factor = newFactor;
    applyToDesktopFont();
}

void DesktopTextScale::applyToDesktopFont()
{
    // At a factor of 1 the desktop's font is left to Qt, as long as the program has not taken it over.
    if (!fontTakenOver && qFuzzyCompare(factor, 1.0))
        return;
    // The platform theme's font: the application font is the scaled one once it is set.
    const QFont font = scaled(QFontDatabase::systemFont(QFontDatabase::GeneralFont), factor);
    if (!fontTakenOver) {
        // From now on Qt no longer gives the application the desktop's font when it changes; the theme
        // changes it comes with are followed here instead.
        qApp->installEventFilter(this);
        fontTakenOver = true;
    }
    if (font != QApplication::font())
        QApplication::setFont(font);
}

bool DesktopTextScale::eventFilter(QObject *watched, QEvent *event)
{
    // Each of the program's windows is told of a theme change; the font is the same for all.
    if (event->type() == QEvent::ThemeChange && watched->isWindowType())
        applyToDesktopFont();
    return QObject::eventFilter(watched, event);
}
