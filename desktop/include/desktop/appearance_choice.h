#pragma once

// What the desktop asks of the program's look, and what the program has been given already.
struct AppearanceWish
{
    bool darkWanted = false; // the desktop's colour scheme prefers dark
    bool highContrastWanted = false;
    bool paletteIsDark = false; // the palette Qt gives the program: the desktop's theme's, or the user's
    bool styleSheetSet = false; // the user's application style sheet
};

struct AppearanceChoice
{
    bool darkPalette = false; // the program's own dark palette, in place of the light one Qt gives
    bool strongEdges = false; // edges of boxes, buttons and frames drawn in the text's colour

    friend bool operator==(const AppearanceChoice &, const AppearanceChoice &) = default;
};

// The look the program takes on. A palette or a style sheet the user chose always wins, and what Qt has
// already made dark is not made dark again.
AppearanceChoice chooseAppearance(const AppearanceWish &wish);
