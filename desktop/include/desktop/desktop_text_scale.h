#pragma once

#include <QFont>
#include <QObject>
#include <optional>

class QVariant;

// GNOME's Large Text, as GNOME publishes it to applications on Wayland: the text-scaling factor in the
// desktop portal's settings. Qt reads GNOME's font name there but not the factor, so the program scales
// the desktop's font by it itself and makes that the application font; the grading window magnifies its
// layout with it, and the warnings are written in it.
//
// For GNOME on Wayland alone. On X11 and Xwayland GNOME hands the factor to Qt as the font DPI already,
// and other desktops (KDE's GTK settings write the key for GTK programs) give Qt their own sizes: scaling
// the font as well would count the factor twice.
class DesktopTextScale : public QObject
{
    Q_OBJECT

public:
    explicit DesktopTextScale(QObject *parent = nullptr);

    // Scales the desktop's font by the factor in VALUE, the setting's value as the portal hands it;
    // anything but a factor is ignored.
    void follow(const QVariant &value);

    // The factor in a setting's value: a finite, positive number, within GNOME's own range.
    static std::optional<double> factorIn(const QVariant &value);

    // FONT scaled by FACTOR, in the unit it was given in, points or pixels.
    static QFont scaled(const QFont &font, double factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    double factor = 1;
    // The desktop's font, unscaled; none while the program has left the application font to Qt.
    std::optional<QFont> desktopFont;
    QFont fontSet;
};
