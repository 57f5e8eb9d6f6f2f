#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QObject>
#include <optional>
#include <utility>

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

inline QVariant wrapped(const QVariant &value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

// The desktop portal's settings as a test wants them answered, on the test's private session bus, on a
// connection of its own, so that the program's side meets it as it meets the real portal: under a name
// that another connection owns.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortal(const QString &connectionName)
        : connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    {
    }

    // Its object on its connection; the name is the caller's to take.
    bool serves()
    {
        return connection.isConnected()
            && connection.registerObject(portalPath, this, QDBusConnection::ExportAllSlots);
    }

    // What Read answers for each setting, by "namespace key", as it goes on the bus; a setting without an
    // answer gets the portal's error for a setting it does not have.
    QHash<QString, QVariant> answers;
    // A change the portal signals while a Read is under way, before it answers, as a busy portal may.
    std::optional<std::pair<QString, QVariant>> changeDuringRead;
    // The setting, by "namespace key", whose answers wait for answerHeldNewestFirst(), as a busy portal's
    // may come late.
    QString holdAnswersOf;
    int reads = 0;

    QDBusConnection connection;

    void change(const QString &nameSpace, const QString &key, const QVariant &value) const
    {
        QDBusMessage changed
            = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        changed << nameSpace << key << wrapped(value);
        connection.send(changed);
    }

    void answerHeldNewestFirst()
    {
        while (!held.isEmpty())
            connection.send(held.takeLast());
    }

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        ++reads;
        const QString name = nameSpace + ' ' + key;
        if (changeDuringRead && changeDuringRead->first == name)
            change(nameSpace, key, changeDuringRead->second);
        const QVariant answer = answers.value(name);
        if (!answer.isValid()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                QStringLiteral("Requested setting not found"));
            return {};
        }
        if (name == holdAnswersOf) {
            setDelayedReply(true);
            held.append(message().createReply(wrapped(answer)));
            return {};
        }
        return QDBusVariant(answer);
    }

private:
    QList<QDBusMessage> held;
};
