#pragma once

#include <QColor>
#include <optional>

// What the desktop asks of the program's look, as its portal last published it.
struct DesktopWishes
{
    bool darkWanted = false; // the colour scheme prefers dark
    // Newer portals publish the contrast for every desktop, GNOME's older ones only its own switch.
    bool contrastWanted = false;
    bool gnomeHighContrast = false;
    // None where the desktop publishes no accent colour.
    std::optional<QColor> accent = std::nullopt;
};

// How the edges style draws the controls' edges.
struct EdgesLook
{
    // In the colour of the text, and wider around the control with the focus.
    bool strong = false;
    // The accent colour the focus edge is drawn in; none for the style's own focus edge.
    std::optional<QColor> focusAccent = std::nullopt;

    friend bool operator==(const EdgesLook &, const EdgesLook &) = default;
};

// What the desktop asks, what Qt and the user have set, and what the program holds of the look it set.
struct AppearanceSituation
{
    DesktopWishes desktop = {};
    bool styleSheetSet = false; // the user's application style sheet
    // The application palette: whether it is dark, and whether it still has every colour of the
    // program's own that the program set last (see ownPaletteAccent).
    bool paletteDark = false;
    bool paletteStillOwn = false;
    // Qt told of a change of the desktop's theme, or of a palette a platform theme set: the palette Qt
    // gives, behind the program's own, may be another now.
    bool qtsPaletteMayHaveChanged = false;
    // The look the edges style draws, as the application style or beneath the user's style sheet; none
    // where there is none, as when another style replaced the one it was put over, and Qt deleted it with
    // that.
    std::optional<EdgesLook> edgesDrawn = std::nullopt;
    // The accent colour the program's own dark palette was made with, while the program holds that
    // palette for the application's.
    std::optional<QColor> ownPaletteAccent = std::nullopt;
};

// What the program does to its look next, and what it holds from then on.
struct AppearanceDecision
{
    enum class Palette {
        Keep,
        SetOwnDark, // made with ownPaletteAccent
        ResetToQts,
    };

    Palette palette = Palette::Keep;
    // The accent colour of the program's own palette from now on, while it holds that for the
    // application's; none once it does not.
    std::optional<QColor> ownPaletteAccent = std::nullopt;
    // Put over the application style, which it takes over, where none is in use; set on the one in use
    // where it changed.
    std::optional<EdgesLook> edges = std::nullopt;
    bool putEdgesStyleOver = false;
    // The edges changed in the style the windows already draw with, which Qt does not tell them of.
    bool repaint = false;
    // Decide again once Qt's palette is back, which only then shows whether it is dark.
    bool decideAgain = false;
    // The colour scheme the program shows, which Qt's own decorations, such as its title bars on
    // Wayland, are to follow; otherwise the desktop's stands.
    bool showsDarkScheme = false;

    friend bool operator==(const AppearanceDecision &, const AppearanceDecision &) = default;
};

// The program's own dark palette where the desktop prefers dark and Qt gives a light one, made anew when
// the desktop's accent colour changes (GNOME's blue for none), and with it the focus edge in that
// colour; strong edges where high contrast is wanted, on either of the desktop's switches. The edges
// style goes over a style that replaced the one it was put over. A style sheet the user chose always
// wins, and what Qt has already made dark, with its own accent, is not made dark again. Once Qt may give
// another palette, the program's own is set aside to look at Qt's afresh, unless a platform theme has set
// one in its place, which is then the one Qt gives.
AppearanceDecision chooseAppearance(const AppearanceSituation &situation);
