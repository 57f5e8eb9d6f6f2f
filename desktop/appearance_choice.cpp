#include "desktop/appearance_choice.h"

AppearanceChoice chooseAppearance(const AppearanceWish &wish)
{
    // A style sheet draws what it styles with its own colours and edges, and leaves the rest to the
    // palette it was written against: a palette changed under it would set its light texts on dark.
    if (wish.styleSheetSet)
        return {};
    return { .darkPalette = wish.darkWanted && !wish.paletteIsDark, .strongEdges = wish.highContrastWanted };
}
