#pragma once

#include "desktop/appearance_choice.h"

#include <QObject>
#include <QPointer>
#include <QStyle>

class QVariant;
class EdgesAndFocusStyle;

// The desktop's colour scheme, contrast and accent colour, as the desktop portal publishes them to
// applications, taken on by the program: a dark palette where the desktop prefers dark and Qt gives the
// program a light one, as Qt does on GNOME, with its selection in the accent colour; the focus edge in
// the accent colour on that palette and on Qt's light one; strong edges around the controls where high
// contrast is wanted. All follow each change at once, in either
// direction, and reach the windows as Qt's own palette and style changes do. What to do is decided by
// chooseAppearance; this gathers what it decides by and does what it says.
class DesktopAppearance : public QObject
{
    Q_OBJECT

public:
    explicit DesktopAppearance(QObject *parent = nullptr);

    // The settings' values, as the portal hands them (see portal_values.h); a value of another type than
    // the setting's own changes nothing, and any value but a colour is no accent colour.
    void followColourScheme(const QVariant &value); // org.freedesktop.appearance color-scheme
    void followContrast(const QVariant &value); // org.freedesktop.appearance contrast
    void followGnomeHighContrast(const QVariant &value); // org.gnome.desktop.a11y.interface high-contrast
    void followAccentColour(const QVariant &value); // org.freedesktop.appearance accent-color

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reviewSoon();
    void review();
    void apply(bool qtsPaletteMayHaveChanged = false);
    void take(const AppearanceDecision &decision);
    void tellQtTheColourScheme(bool dark);

    DesktopWishes desktop;
    std::optional<QColor> ownPaletteAccent;
    // Deleted by Qt with the application style it was put over, when another style replaces it.
    QPointer<EdgesAndFocusStyle> edges;
    // The application style the look was last applied with; none once Qt deleted it.
    QPointer<QStyle> styleApplied;
    bool toldQtDark = false;
    bool reviewPending = false;
    // While the program changes the application's palette or style itself, which Qt reports as it
    // reports the desktop's changes.
    bool changingLook = false;
};
