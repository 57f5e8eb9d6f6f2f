#include "desktop/desktop_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <algorithm>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

} // namespace

DesktopPortal::DesktopPortal(QObject *parent)
    : QObject(parent)
{
}

void DesktopPortal::follow(const QString &nameSpace, const QString &key, Handler handler)
{
    settings.push_back({ nameSpace, key, std::move(handler) });
}

void DesktopPortal::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (settings.empty() || !bus.isConnected())
        return;
    // QtDBus finds the slot's parameter types by their names, which only registered types have.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before anything is read, so that no change goes unseen in between. QtDBus follows the
    // portal's name to whichever process owns it.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Every new owner: one that comes onto the bus, or one that takes the name over from another, as a
    // portal started with --replace does.
    auto *owners
        = new QDBusServiceWatcher(portalService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &, const QString &, const QString &newOwner) {
            if (!newOwner.isEmpty())
                readAll();
        });
    readAll();
}

void DesktopPortal::readAll()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // No setting is added once the reading has started, so each stays where it is.
    for (Setting &setting : settings) {
        const int reading = ++setting.readingsAsked;
        // Read, not the newer ReadOne, which the portals of Debian 12 lack.
        QDBusMessage read = QDBusMessage::createMethodCall(
            portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        read << setting.nameSpace << setting.key;
        auto *answer = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this, &setting, reading](
                QDBusPendingCallWatcher *call) { readAnswered(setting, reading, call); });
    }
}

QVariant DesktopPortal::unwrapped(const QVariant &answer)
{
    QVariant value = answer;
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return value;
    // A structure, as the accent colour's three numbers, comes still in the bus's own form.
    const QDBusArgument structure = value.value<QDBusArgument>();
    if (structure.currentType() != QDBusArgument::StructureType)
        return value;
    QVariantList members;
    structure.beginStructure();
    while (!structure.atEnd())
        members << structure.asVariant();
    structure.endStructure();
    return members;
}

void DesktopPortal::settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    const auto setting = std::find_if(settings.begin(), settings.end(),
        [&](const Setting &followed) { return followed.nameSpace == nameSpace && followed.key == key; });
    if (setting == settings.end())
        return;
    // Whatever was asked until now may be answered with the value before the change.
    setting->readingsOutdated = setting->readingsAsked;
    setting->handler(unwrapped(QVariant::fromValue(value)));
}

void DesktopPortal::readAnswered(Setting &setting, int reading, QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    // A portal without the setting, or without settings at all, answers with an error.
    if (reading <= setting.readingsOutdated || call->isError())
        return;
    // An answer to an earlier reading, coming later still, is older than this one.
    setting.readingsOutdated = reading;
    setting.handler(unwrapped(call->reply().arguments().value(0)));
}
