#include "desktop/appearance_choice.h"

namespace {

using Palette = AppearanceSteps::Palette;

Palette paletteStep(bool ownWanted, const AppearanceSituation &situation)
{
    if (ownWanted && (!situation.ownPaletteSet || situation.accentChanged))
        return Palette::SetOwnDark;
    if (!ownWanted && situation.ownPaletteSet)
        return Palette::GiveBackQts;
    return Palette::Keep;
}

} // namespace

AppearanceSteps chooseAppearance(const AppearanceSituation &situation)
{
    // A style sheet draws what it styles with its own colours and edges, and leaves the rest to the
    // palette it was written against: a palette changed under it would set its light texts on dark.
    const bool styledByTheUser = situation.styleSheetSet;
    const bool ownPaletteWanted = !styledByTheUser && situation.darkWanted && !situation.qtPaletteIsDark;
    const bool strongEdges = !styledByTheUser && situation.highContrastWanted;
    const bool accentFocusFrame = ownPaletteWanted;
    return {
        .palette = paletteStep(ownPaletteWanted, situation),
        // Never made where nothing asks for it: the style it would go over draws its own edges.
        .putEdgesStyleOver = !situation.edgesStyleThere && (strongEdges || accentFocusFrame),
        .strongEdges = strongEdges,
        .accentFocusFrame = accentFocusFrame,
    };
}
