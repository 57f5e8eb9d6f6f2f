#include "desktop/dark_look.h"

#include "desktop/colour_contrast.h"

namespace {

// GNOME's dark style's window, button and text box colours.
const QColor darkWindow(0x24, 0x24, 0x24);
const QColor darkButton(0x3a, 0x3a, 0x3a);
const QColor darkField(0x3a, 0x3a, 0x3a);

// WCAG 2.1: texts at 7:1 under high contrast (1.4.6), which the dark palette holds every text to; the
// edges by which a control's state is seen at 3:1 (1.4.11).
constexpr double highContrastText = 7;
constexpr double visibleEdge = 3;

} // namespace

// GNOME's dark style: its dark window, view and button colours, and the accent colour, darkened so that a
// selected text stands out as much as the rest.
QPalette darkPalette(const QColor &accent)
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

QColor focusColour(const QColor &accent, const QPalette &palette, QList<QColor> beside)
{
    beside << palette.color(QPalette::Window) << palette.color(QPalette::Base);
    return shadeStandingOut(accent, isDark(palette) ? Shade::Lighter : Shade::Darker, beside, visibleEdge);
}

bool isDark(const QPalette &palette)
{
    return relativeLuminance(palette.color(QPalette::Window))
        < relativeLuminance(palette.color(QPalette::WindowText));
}

bool holdsEveryColourOf(const QPalette &palette, const QPalette &own)
{
    // OWN's colours where it sets them, PALETTE's elsewhere: PALETTE itself where it holds all of OWN's.
    return own.resolve(palette) == palette;
}
