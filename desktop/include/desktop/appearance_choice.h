#pragma once

// What the desktop asks of the program's look, what Qt gives it, and what the program has set so far.
struct AppearanceSituation
{
    bool darkWanted = false; // the desktop's colour scheme prefers dark
    bool highContrastWanted = false;
    // The palette Qt gives the program, the program's own set aside: the desktop's theme's, or the user's.
    bool qtPaletteIsDark = false;
    bool styleSheetSet = false; // the user's application style sheet
    bool ownPaletteSet = false; // the program's dark palette is the application's
    // The desktop's accent colour is another than the one the program's palette was made with.
    bool accentChanged = false;
    // The program's edges style is over the application style; Qt deletes it with the style it was put
    // over when another replaces that.
    bool edgesStyleThere = false;
};

// What the program does to its look next. The palette is the application's; the edges style is put over
// the application style, which it takes over, and draws the strong edges or the focus frame it is told.
struct AppearanceSteps
{
    enum class Palette {
        Keep,
        SetOwnDark, // made with the desktop's accent colour
        GiveBackQts,
    };

    Palette palette = Palette::Keep;
    bool putEdgesStyleOver = false;
    bool strongEdges = false;
    // The focus frame in the accent colour, where the program's own palette would give a faint one.
    bool accentFocusFrame = false;

    friend bool operator==(const AppearanceSteps &, const AppearanceSteps &) = default;
};

// The program's own dark palette where the desktop prefers dark and Qt gives a light one, made anew when
// the desktop's accent colour changes, and with it the focus frame in that colour; strong edges where
// high contrast is wanted. The edges style goes over a style that replaced the one it was put over. A
// style sheet the user chose always wins, and what Qt has already made dark, with its own accent, is not
// made dark again.
AppearanceSteps chooseAppearance(const AppearanceSituation &situation);
