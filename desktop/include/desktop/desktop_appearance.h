#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QVariant;
class QStyle;
class StrongEdgesStyle;

// The desktop's colour scheme, contrast and accent colour, as the desktop portal publishes them to
// applications, taken on by the program: a dark palette where the desktop prefers dark and Qt gives the
// program a light one, as Qt does on GNOME, with its selection and focus in the accent colour; strong
// edges around the controls where high contrast is wanted. All follow each change at once, in either
// direction, and reach the windows as Qt's own palette and style changes do.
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
    // org.freedesktop.appearance accent-color: its red, green and blue from 0 to 1, as a list; any other
    // value is no accent colour, for which the desktop's own stands.
    void followAccentColour(const QVariant &value);

    // GNOME's blue, which its dark style has where the desktop publishes no accent colour.
    static const QColor defaultAccent;

    // The program's dark palette: every text at 7:1 or more against what it is drawn on, greyed text at
    // 4.5:1; the selection in a dark shade of ACCENT.
    static QPalette darkPalette(const QColor &accent = defaultAccent);
    // The focus edge on the dark palette: a shade of ACCENT at 3:1 or more against the window and the
    // text boxes and buttons, as the guidelines ask of what shows a control's state (WCAG 2.1, 1.4.11).
    static QColor focusColour(const QColor &accent = defaultAccent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void reviewSoon();
    void review();
    void setApplicationPalette(const QPalette &palette);

    bool darkWanted = false;
    // Newer portals publish the contrast for every desktop, GNOME's older ones only its own setting.
    bool contrastWanted = false;
    bool gnomeHighContrast = false;
    QColor accent = defaultAccent;
    // Whether the application palette is the program's own, which is only ever set over a light one, and
    // the accent colour it was made with.
    bool ownPaletteSet = false;
    QColor ownPaletteAccent;
    // Deleted by Qt with the application style it was put over, when another style replaces it.
    QPointer<StrongEdgesStyle> edges;
    // The application style when the look was last applied; none once deleted.
    QPointer<QStyle> styleSeen;
    bool reviewPending = false;
    // While the program changes the application's palette or style itself, which Qt reports as it
    // reports the desktop's changes.
    bool changingLook = false;
};
