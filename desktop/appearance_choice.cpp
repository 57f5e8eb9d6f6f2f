#include "desktop/appearance_choice.h"

namespace {

using Edges = AppearanceSituation::Edges;
using PaletteStep = AppearanceSteps::Palette;
using EdgesStep = AppearanceSteps::Edges;

PaletteStep paletteStep(bool ownWanted, bool ownSet)
{
    if (ownWanted == ownSet)
        return PaletteStep::Keep;
    return ownWanted ? PaletteStep::SetOwnDark : PaletteStep::GiveBackQts;
}

EdgesStep edgesStep(bool strongWanted, Edges edges)
{
    if (strongWanted) {
        switch (edges) {
        case Edges::None:
            return EdgesStep::PutOverTheStyle;
        case Edges::Plain:
            return EdgesStep::Strengthen;
        case Edges::Strong:
            return EdgesStep::Keep;
        }
    }
    // Edges never made stay unmade: the style they would go over draws its own.
    return edges == Edges::Strong ? EdgesStep::Soften : EdgesStep::Keep;
}

} // namespace

AppearanceSteps chooseAppearance(const AppearanceSituation &situation)
{
    // A style sheet draws what it styles with its own colours and edges, and leaves the rest to the
    // palette it was written against: a palette changed under it would set its light texts on dark.
    const bool styledByTheUser = situation.styleSheetSet;
    const bool ownPaletteWanted = !styledByTheUser && situation.darkWanted && !situation.qtPaletteIsDark;
    const bool strongEdgesWanted = !styledByTheUser && situation.highContrastWanted;
    return {
        .palette = paletteStep(ownPaletteWanted, situation.ownPaletteSet),
        .edges = edgesStep(strongEdgesWanted, situation.edges),
    };
}
