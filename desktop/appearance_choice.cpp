#include "desktop/appearance_choice.h"

#include "desktop/dark_look.h"

namespace {

using Palette = AppearanceDecision::Palette;

AppearanceDecision paletteAfresh(const AppearanceSituation &situation)
{
    // A palette set in place of the program's own is a platform theme's, and kept as Qt gives it.
    if (!situation.paletteStillOwn)
        return { .decideAgain = true };
    return { .palette = Palette::ResetToQts, .decideAgain = true };
}

} // namespace

AppearanceDecision chooseAppearance(const AppearanceSituation &situation)
{
    const bool ownPaletteHeld = situation.ownPaletteAccent.has_value();
    if (ownPaletteHeld && situation.qtsPaletteMayHaveChanged)
        return paletteAfresh(situation);

    // A style sheet draws what it styles with its own colours and edges, and leaves the rest to the
    // palette it was written against: a palette changed under it would set its light texts on dark.
    const DesktopWishes &desktop = situation.desktop;
    const bool styledByTheUser = situation.styleSheetSet;
    // Qt's palette is the application's unless the program holds its own.
    const bool qtsPaletteDark = !ownPaletteHeld && situation.paletteDark;
    const bool ownPaletteWanted = !styledByTheUser && desktop.darkWanted && !qtsPaletteDark;
    const QColor accent = desktop.accent.value_or(defaultAccent);

    AppearanceDecision decision;
    if (ownPaletteWanted) {
        decision.ownPaletteAccent = accent;
        if (situation.ownPaletteAccent != accent)
            decision.palette = Palette::SetOwnDark;
    } else if (ownPaletteHeld) {
        decision.palette = Palette::ResetToQts;
    }

    const EdgesLook edges {
        .strong = !styledByTheUser && (desktop.contrastWanted || desktop.gnomeHighContrast),
        // The focus edge in the desktop's accent colour, on a light palette as on the program's own: the
        // one a style derives from the selection colour is faint on a button's face, and on a dark palette,
        // which keeps the selection dark for the white text on it, on the window too.
        .focusAccent = !styledByTheUser && !qtsPaletteDark ? std::optional(accent) : std::nullopt,
    };
    if (situation.edgesDrawn) {
        if (*situation.edgesDrawn != edges) {
            decision.edges = edges;
            decision.repaint = true;
        }
    } else if (edges != EdgesLook {}) {
        // Never made where nothing asks for it: the style it would go over draws its own edges. Kept once
        // made: setting the desktop's style back would delete the style the windows draw with.
        decision.edges = edges;
        decision.putEdgesStyleOver = true;
    }
    decision.showsDarkScheme = !styledByTheUser && desktop.darkWanted;
    return decision;
}
