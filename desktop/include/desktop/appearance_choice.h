#pragma once

// What the desktop asks of the program's look, what Qt gives it, and what the program has set so far.
struct AppearanceSituation
{
    enum class Edges {
        None, // never made, or deleted with the application style they were put over
        Plain, // the style's own edges
        Strong,
    };

    bool darkWanted = false; // the desktop's colour scheme prefers dark
    bool highContrastWanted = false;
    // The palette Qt gives the program, the program's own set aside: the desktop's theme's, or the user's.
    bool qtPaletteIsDark = false;
    bool styleSheetSet = false; // the user's application style sheet
    bool ownPaletteSet = false; // the program's dark palette is the application's
    Edges edges = Edges::None; // the program's edges, over the application style
};

// What the program does to its look next. The palette is the application's; the edges are put over the
// application style, which they take over, and set from then on.
struct AppearanceSteps
{
    enum class Palette { Keep, SetOwnDark, GiveBackQts };
    enum class Edges { Keep, PutOverTheStyle, Strengthen, Soften };

    Palette palette = Palette::Keep;
    Edges edges = Edges::Keep;

    friend bool operator==(const AppearanceSteps &, const AppearanceSteps &) = default;
};

// The program's own dark palette where the desktop prefers dark and Qt gives a light one; strong edges
// where high contrast is wanted, also over a style that replaced the one they were put over. A style
// sheet the user chose always wins, and what Qt has already made dark is not made dark again.
AppearanceSteps chooseAppearance(const AppearanceSituation &situation);
