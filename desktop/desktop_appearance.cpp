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

// GNOME's dark style: its dark window, view and button colours, and its blue, darkened so that a selected
// text stands out as much as the rest.
QPalette DesktopAppearance::darkPalette()
{
    const QColor window(0x24, 0x24, 0x24);
    const QColor button(0x3a, 0x3a, 0x3a);
    const QColor field(0x3a, 0x3a, 0x3a);
    const QColor selection(0x15, 0x53, 0x9e);
    const QColor text(Qt::white);
    // Greyed, but still readable at 4.5:1 on the window.
    const QColor disabledText(0xaa, 0xaa, 0xaa);

    QPalette palette(button, window);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Base, field);
        palette.setColor(group, QPalette::AlternateBase, window);
        palette.setColor(group, QPalette::ToolTipBase, button);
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
        if (QApplication::palette() == darkPalette())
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
        .edges = edgesNow(),
    });

    switch (steps.palette) {
    case AppearanceSteps::Palette::Keep:
        break;
    case AppearanceSteps::Palette::SetOwnDark:
        ownPaletteSet = true;
        setApplicationPalette(darkPalette());
        break;
    case AppearanceSteps::Palette::GiveBackQts:
        // A palette without colours of its own gives the application Qt's again, which follows the
        // desktop from then on.
        ownPaletteSet = false;
        setApplicationPalette(QPalette());
        break;
    }

    switch (steps.edges) {
    case AppearanceSteps::Edges::Keep:
        break;
    case AppearanceSteps::Edges::PutOverTheStyle: {
        // Kept once made: setting the desktop's style back would delete the style the windows draw with.
        edges = new StrongEdgesStyle(QApplication::style());
        edges->setStrong(true);
        const QScopedValueRollback ownChange(changingLook, true);
        QApplication::setStyle(edges);
        break;
    }
    case AppearanceSteps::Edges::Strengthen:
    case AppearanceSteps::Edges::Soften:
        edges->setStrong(steps.edges == AppearanceSteps::Edges::Strengthen);
        for (QWidget *widget : QApplication::allWidgets())
            widget->update();
        break;
    }
    styleSeen = QApplication::style();
}

AppearanceSituation::Edges DesktopAppearance::edgesNow() const
{
    using Edges = AppearanceSituation::Edges;
    if (!edges)
        return Edges::None;
    return edges->isStrong() ? Edges::Strong : Edges::Plain;
}

void DesktopAppearance::setApplicationPalette(const QPalette &palette)
{
    const QScopedValueRollback ownChange(changingLook, true);
    QApplication::setPalette(palette);
}
