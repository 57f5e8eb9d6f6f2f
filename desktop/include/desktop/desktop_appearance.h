#pragma once

#include "desktop/appearance_choice.h"

#include <QObject>
#include <QPalette>
#include <QPointer>

class QVariant;
class QStyle;
class StrongEdgesStyle;

// The desktop's colour scheme and contrast, as the desktop portal publishes them to applications, taken
// on by the program: a dark palette where the desktop prefers dark and Qt gives the program a light one,
// as Qt does on GNOME; strong edges around the controls where high contrast is wanted. Both follow each
// change at once, in either direction, and reach the windows as Qt's own palette and style changes do.
// A palette or style sheet the user chose is left as it is, and a style the desktop sets in place of the
// one the edges were put over gets them too (see chooseAppearance).
class DesktopAppearance : public QObject
{
    Q_OBJECT

public:
    explicit DesktopAppearance(QObject *parent = nullptr);

    // The settings' values, as the portal hands them; a value of another type than the setting's own
    // changes nothing.
    void followColourScheme(const QVariant &value); // org.freedesktop.appearance color-scheme
    void followContrast(const QVariant &value); // org.freedesktop.appearance contrast
    void followGnomeHighContrast(const QVariant &value); // org.gnome.desktop.a11y.interface high-contrast

    // The program's dark palette: every text at 7:1 or more against what it is drawn on, greyed text at
    // 4.5:1.
    static QPalette darkPalette();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void reviewSoon();
    void review();
    AppearanceSituation::Edges edgesNow() const;
    void setApplicationPalette(const QPalette &palette);

    bool darkWanted = false;
    // Newer portals publish the contrast for every desktop, GNOME's older ones only its own setting.
    bool contrastWanted = false;
    bool gnomeHighContrast = false;
    // Whether the application palette is the program's own, which is only ever set over a light one.
    bool ownPaletteSet = false;
    // Deleted by Qt with the application style it was put over, when another style replaces it.
    QPointer<StrongEdgesStyle> edges;
    // The application style when the look was last applied; none once deleted.
    QPointer<QStyle> styleSeen;
    bool reviewPending = false;
    // While the program changes the application's palette or style itself, which Qt reports as it
    // reports the desktop's changes.
    bool changingLook = false;
};
