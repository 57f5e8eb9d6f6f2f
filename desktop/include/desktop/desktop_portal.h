#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QDBusPendingCallWatcher;
class QDBusVariant;
class QVariant;

// The program's one reader of the settings that the desktop portal hands to applications on the session
// bus (org.freedesktop.portal.Settings): the colour scheme, the contrast, the accent colour, GNOME's text
// scale. Each setting
// followed is read once the reading starts, without waiting for the answer, and its later changes are
// followed as the portal signals them; its handler receives each value as it comes, freed of the variants
// the portal wraps it in. Where no portal answers, or the portal has no such setting, its handler is never
// called. A portal that comes onto the bus later, back after it ended (an update, a crash), or in the
// place of another, is read anew: its settings may have changed meanwhile without a signal the program
// could see. An answer is taken only where nothing newer came before it.
class DesktopPortal : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QVariant &value)>;

    explicit DesktopPortal(QObject *parent = nullptr);

    // Hands each value of KEY in NAMESPACE to HANDLER. Called before start().
    void follow(const QString &nameSpace, const QString &key, Handler handler);

    // Subscribes to the portal's changes and its arrivals on the bus, then asks it for every setting
    // followed.
    void start();

    // The value in a portal's answer, which wraps it in one variant or, from the older Read, in two; a
    // structure as a list of its members.
    static QVariant unwrapped(const QVariant &answer);

private slots:
    // Connected by name: QtDBus subscribes a slot to a bus signal only through its signature.
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    struct Setting
    {
        QString nameSpace;
        QString key;
        Handler handler;
        // The readings asked for, counted; those up to readingsOutdated are older than a change signalled
        // or an answer taken, and their answers are not.
        int readingsAsked = 0;
        int readingsOutdated = 0;
    };

    void readAll();
    void readAnswered(Setting &setting, int reading, QDBusPendingCallWatcher *call);

    std::vector<Setting> settings;
};
