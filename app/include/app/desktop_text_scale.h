#pragma once

#include <QObject>
#include <optional>

class QDBusPendingCallWatcher;
class QDBusVariant;
class QFont;
class QVariant;

// GNOME's Large Text, as GNOME publishes it to applications on Wayland: the text-scaling factor in the
// desktop portal's settings. Qt reads GNOME's font name there but not the factor, so the program scales
// the desktop's font by it itself and makes that the application font; the grading window magnifies its
// layout with it, and the warnings are written in it.
//
// For Wayland alone. On X11 and Xwayland GNOME hands the factor to Qt as the font DPI already, and
// scaling the font as well would count it twice.
//
// The portal is asked once the event loop runs, without waiting for it; its answer, and each later change
// it signals, takes effect when it comes. Where no portal answers, the font stays as the desktop gave it.
class DesktopTextScale : public QObject
{
    Q_OBJECT

public:
    explicit DesktopTextScale(QObject *parent = nullptr);

    // Asks the portal for the factor, and subscribes to its changes, on the session bus.
    void follow();

    // The factor in a portal's answer, which wraps it in one variant or, from the older Read, in two;
    // none unless it is a finite, positive number.
    static std::optional<double> factorIn(const QVariant &answer);

    // FONT scaled by FACTOR, in the unit it was given in, points or pixels.
    static QFont scaled(const QFont &font, double factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Connected by name: QtDBus subscribes a slot to a bus signal only through its signature.
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void readAnswered(QDBusPendingCallWatcher *call);
    void scaleBy(double factor);
    void applyToDesktopFont();

    double factor = 1;
    bool changeSeen = false;
    bool fontTakenOver = false;
};
