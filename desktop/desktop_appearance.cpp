#include "desktop/desktop_appearance.h"

#include "desktop/appearance_choice.h"
#include "desktop/colour_contrast.h"
#include "desktop/strong_edges_style.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace {

// The values of org.freedesktop.appearance's settings, as the portal's documentation gives them.
constexpr uint prefersDark = 1;
constexpr uint highContrast = 1;

// GNOME's dark style's window, button and text box colours.
const QColor darkWindow(0x24, 0x24, 0x24);
const QColor darkButton(0x3a, 0x3a, 0x3a);
const QColor darkField(0x3a, 0x3a, 0x3a);

// WCAG 2.1: texts at 7:1 under high contrast (1.4.6), which the dark palette holds every text to; the
// edges by which a control's state is seen at 3:1 (1.4.11).
constexpr double highContrastText = 7;
constexpr double visibleEdge = 3;

// The portal's documentation: a colour with a component out of the range 0 to 1 is no colour.
std::optional<QColor> accentIn(const QVariant &value)
{
    const QVariantList components = value.toList();
    if (value.metaType() != QMetaType::fromType<QVariantList>() || components.size() != 3)
        return std::nullopt;
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        const double component = components[i].toDouble();
        if (components[i].metaType() != QMetaType::fromType<double>() || !(component >= 0 && component <= 1))
            return std::nullopt;
        rgb[i] = float(component);
    }
    return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
}

std::optional<uint> numberIn(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return value.toUInt();
}

bool isDark(const QPalette &palette)
{
    return relativeLuminance(palette.color(QPalette::Window))
        < relativeLuminance(palette.color(QPalette::WindowText));
}

} // namespace

DesktopAppearance::DesktopAppearance(QObject *parent)
    : QObject(parent)
    , styleSeen(QApplication::style())
{
    // A change of the desktop's theme may bring another palette, which is then the one Qt gives.
    qApp->installEventFilter(this);
}

void DesktopAppearance::followColourScheme(const QVariant &value)
{
    if (const std::optional<uint> scheme = numberIn(value)) {
        darkWanted = *scheme == prefersDark;
        apply();
    }
}

void DesktopAppearance::followContrast(const QVariant &value)
{
    if (const std::optional<uint> contrast = numberIn(value)) {
        contrastWanted = *contrast == highContrast;
        apply();
    }
}

void DesktopAppearance::followGnomeHighContrast(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<bool>()) {
        gnomeHighContrast = value.toBool();
        apply();
    }
}

void DesktopAppearance::followAccentColour(const QVariant &value)
{
    accent = accentIn(value).value_or(defaultAccent);
    apply();
}

const QColor DesktopAppearance::defaultAccent(0x35, 0x84, 0xe4);

// GNOME's dark style: its dark window, view and button colours, and the accent colour, darkened so that a
// selected text stands out as much as the rest.
QPalette DesktopAppearance::darkPalette(const QColor &accent)
{
    const QColor text(Qt::white);
    const QColor selection = shadeStandingOut(accent, Shade::Darker, { text }, highContrastText);
    // Greyed, but still readable at 4.5:1 on the window.
    const QColor disabledText(0xaa, 0xaa, 0xaa);

    QPalette palette(darkButton, darkWindow);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Base, darkField);
        palette.setColor(group, QPalette::AlternateBase, darkWindow);
        palette.setColor(group, QPalette::ToolTipBase, darkButton);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::PlaceholderText, disabledText);
        palette.setColor(group, QPalette::Link, QColor(0x78, 0xae, 0xed));
        palette.setColor(group, QPalette::LinkVisited, QColor(0xc0, 0x61, 0xcb));
    }
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

QColor DesktopAppearance::focusColour(const QColor &accent)
{
    return shadeStandingOut(accent, Shade::Lighter, { darkWindow, darkButton, darkField }, visibleEdge);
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
        && QApplication::style() != styleSeen && !changingLook;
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
    if (ownPaletteSet) {
        ownPaletteSet = false;
        // Qt's palette again, to be looked at afresh; unless a platform theme set one of its own in its
        // place, which is kept.
        if (QApplication::palette() == darkPalette(ownPaletteAccent))
            setApplicationPalette(QPalette());
    }
    apply();
}

void DesktopAppearance::apply()
{
    const AppearanceSteps steps = chooseAppearance({
        .darkWanted = darkWanted,
        .highContrastWanted = contrastWanted || gnomeHighContrast,
        // The program's own is only set over a light one, and any change since has been reviewed.
        .qtPaletteIsDark = !ownPaletteSet && isDark(QApplication::palette()),
        .styleSheetSet = !qApp->styleSheet().isEmpty(),
        .ownPaletteSet = ownPaletteSet,
        .accentChanged = accent != ownPaletteAccent,
        .edgesStyleThere = !edges.isNull(),
    });

    switch (steps.palette) {
    case AppearanceSteps::Palette::Keep:
        break;
    case AppearanceSteps::Palette::SetOwnDark:
        ownPaletteSet = true;
        ownPaletteAccent = accent;
        setApplicationPalette(darkPalette(accent));
        break;
    case AppearanceSteps::Palette::GiveBackQts:
        // A palette without colours of its own gives the application Qt's again, which follows the
        // desktop from then on.
        ownPaletteSet = false;
        setApplicationPalette(QPalette());
        break;
    }

    const std::optional<QColor> focus
        = steps.accentFocusFrame ? std::optional(focusColour(accent)) : std::nullopt;
    if (steps.putEdgesStyleOver) {
        // Kept once made: setting the desktop's style back would delete the style the windows draw with.
        edges = new StrongEdgesStyle(QApplication::style());
        edges->setStrong(steps.strongEdges);
        edges->setFocusColour(focus);
        const QScopedValueRollback ownChange(changingLook, true);
        QApplication::setStyle(edges);
    } else if (edges && (edges->isStrong() != steps.strongEdges || edges->focusColour() != focus)) {
        edges->setStrong(steps.strongEdges);
        edges->setFocusColour(focus);
        for (QWidget *widget : QApplication::allWidgets())
            widget->update();
    }
    styleSeen = QApplication::style();
}

void DesktopAppearance::setApplicationPalette(const QPalette &palette)
{
    const QScopedValueRollback ownChange(changingLook, true);
    QApplication::setPalette(palette);
}
