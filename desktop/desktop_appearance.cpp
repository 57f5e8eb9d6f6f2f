#include "desktop/desktop_appearance.h"

#include "desktop/dark_look.h"
#include "desktop/edges_and_focus_style.h"
#include "desktop/portal_values.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QTimer>
#include <QVariant>
#include <QWidget>

DesktopAppearance::DesktopAppearance(QObject *parent)
    : QObject(parent)
{
    // A change of the desktop's theme may bring another palette, which is then the one Qt gives.
    qApp->installEventFilter(this);
    // Qt's own look, taken on as it is where no desktop portal publishes anything; once the event loop
    // runs, so that the first window is shown as soon as it can be.
    QTimer::singleShot(0, this, [this] { apply(); });
}

void DesktopAppearance::followColourScheme(const QVariant &value)
{
    if (const std::optional<bool> dark = darkPreferredIn(value)) {
        desktop.darkWanted = *dark;
        apply();
    }
}

void DesktopAppearance::followContrast(const QVariant &value)
{
    if (const std::optional<bool> high = highContrastIn(value)) {
        desktop.contrastWanted = *high;
        apply();
    }
}

void DesktopAppearance::followGnomeHighContrast(const QVariant &value)
{
    if (const std::optional<bool> high = switchIn(value)) {
        desktop.gnomeHighContrast = *high;
        apply();
    }
}

void DesktopAppearance::followAccentColour(const QVariant &value)
{
    desktop.accent = accentIn(value);
    apply();
}

bool DesktopAppearance::eventFilter(QObject *watched, QEvent *event)
{
    // A change of the desktop's theme, of which each of the program's windows is told, or a platform
    // theme that sets the application palette itself (qt6ct when its settings change, KDE's): the palette
    // Qt gives may be another now.
    const bool themeChanged = event->type() == QEvent::ThemeChange && watched->isWindowType();
    const bool paletteReplaced
        = event->type() == QEvent::ApplicationPaletteChange && watched == qApp && !changingLook;
    // Another application style, of which each widget is told: set by a platform theme (KDE's, when the
    // user picks one), which deletes the edges with the style they were put over, or made for the user's
    // style sheet. A widget's own style sheet, as the grade's, tells it the same.
    const bool styleReplaced = event->type() == QEvent::StyleChange && watched->isWidgetType()
        && QApplication::style() != styleApplied && !changingLook;
    if (themeChanged || paletteReplaced || styleReplaced)
        reviewSoon();
    return QObject::eventFilter(watched, event);
}

// Once for all the windows told, and after Qt has dealt with the change itself.
void DesktopAppearance::reviewSoon()
{
    if (!reviewPending) {
        reviewPending = true;
        QTimer::singleShot(0, this, &DesktopAppearance::review);
    }
}

void DesktopAppearance::review()
{
    reviewPending = false;
    apply(true);
}

void DesktopAppearance::apply(bool qtsPaletteMayHaveChanged)
{
    const QPalette palette = QApplication::palette();
    const AppearanceDecision decision = chooseAppearance({
        .desktop = desktop,
        .styleSheetSet = !qApp->styleSheet().isEmpty(),
        .paletteDark = isDark(palette),
        .paletteStillOwn = ownPaletteAccent && holdsEveryColourOf(palette, darkPalette(*ownPaletteAccent)),
        .qtsPaletteMayHaveChanged = qtsPaletteMayHaveChanged,
        .edgesDrawn = edges ? std::optional(edges->look()) : std::nullopt,
        .ownPaletteAccent = ownPaletteAccent,
    });
    take(decision);
    styleApplied = QApplication::style();
    if (decision.decideAgain)
        apply();
    else
        tellQtTheColourScheme(decision.showsDarkScheme);
}

void DesktopAppearance::take(const AppearanceDecision &decision)
{
    ownPaletteAccent = decision.ownPaletteAccent;
    const QScopedValueRollback ownChange(changingLook, true);
    switch (decision.palette) {
    case AppearanceDecision::Palette::Keep:
        break;
    case AppearanceDecision::Palette::SetOwnDark:
        QApplication::setPalette(darkPalette(*decision.ownPaletteAccent));
        break;
    case AppearanceDecision::Palette::ResetToQts:
        // A palette without colours of its own gives the application Qt's again, which follows the
        // desktop from then on.
        QApplication::setPalette(QPalette());
        break;
    }

    if (decision.putEdgesStyleOver) {
        edges = new EdgesAndFocusStyle(QApplication::style());
        edges->setLook(*decision.edges);
        QApplication::setStyle(edges);
    } else if (decision.edges) {
        edges->setLook(*decision.edges);
    }
    if (decision.repaint) {
        for (QWidget *widget : QApplication::allWidgets())
            widget->update();
    }
}

// Qt 6.8 and later draw their own decorations, such as the title bars of Wayland windows, by the colour
// scheme the platform theme reports, which knows nothing of the program's own palette; Qt 6.4's keep a
// look of their own.
void DesktopAppearance::tellQtTheColourScheme(bool dark)
{
    if (dark == toldQtDark)
        return;
    toldQtDark = dark;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const QScopedValueRollback ownChange(changingLook, true);
    QGuiApplication::styleHints()->setColorScheme(dark ? Qt::ColorScheme::Dark : Qt::ColorScheme::Unknown);
#endif
}
