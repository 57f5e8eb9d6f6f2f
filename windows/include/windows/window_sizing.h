#pragma once

#include "windows/twips.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <optional>

// How large a window whose layout is magnified with its font makes itself, and at which magnification it
// lays its controls out. The window tells what has just happened and where it stands, in plain values;
// `decide` answers, and the window applies the answer. The rules:
//
// - Maximised or full screen, the window's size is the desktop's: the controls are magnified as far as
//   the font asks and that size holds them, and the window never resizes itself.
// - Created, shown for the first time, or under a font it was not sized for (one that came while it was
//   maximised too), a window of its own size takes the design size at the font's magnification, as large
//   as the screen's free area allows. Qt shows a window again when it comes back from being minimised:
//   that is no appearance, and the window stays where and as large as it was.
// - Any other time (a move to another screen, a change of the free area, a return to the normal state,
//   a resize by someone else), a window of its own size shrinks to fit its screen's room, and grows back
//   towards the font's magnification as far as the free area reaches from where the window stands.
// - A size the user gave stays. The controls take the font's magnification within the screen's room;
//   only a font whose controls no longer fit that size gives the window the design size: a new font, or
//   one that came while the window was maximised, once the window is back in the normal state. Once a
//   size of the user's has held a font's controls, any size the user gives later is kept under that font,
//   even one that cuts them.
//
// None of this can start a loop of resizes. Qt gives a window the screen its centre is on, so a window
// that grew past its screen's edge could be moved by its growth onto another screen, shrink there, come
// back, and grow again. Here a window grows past where it stands only once for each font, and when it
// appears; otherwise it grows only within its screen's free area, so its screen and the free area stay,
// and nothing that follows asks for another size. A shrink may move the window's centre onto another
// screen, where it shrinks further or grows only within that screen: sizes only get smaller until one
// holds still.
namespace window_sizing {

// A window manager may answer a requested size with one a pixel or two off, rounding it to its size
// increments or its tiling grid. A size this close to the one the window gave itself is still the
// window's own, and keeps following the screen; one farther off is the user's.
inline constexpr int windowManagerLeeway = 3;

enum class Happening {
    Created,
    Shown,
    FontChanged,
    ScreenChanged,
    FreeAreaChanged,
    StateChanged,
    // By the user or the desktop. The window's own resizes change nothing, being what it decided.
    Resized,
};

// The client area the window last gave itself and the magnification it was made for; empty before the
// first. The magnification the font asked for when the window last sized itself, or when a size the user
// gave last held a new font's controls. Whether it has been shown, and the client area the desktop last
// gave it, maximised or full screen.
struct Given
{
    QSize clientArea;
    qreal magnification = 1;
    qreal wanted = 0;
    bool hasBeenShown = false;
    QSize desktopsSize {};
};

struct Situation
{
    Happening happening;
    Qt::WindowStates states;
    QSize clientArea;
    Given given;
    twips::Size designed; // the client area at the standard interface font
    qreal wanted; // the magnification the window's font asks for
    QRect freeArea; // of the screen the window is on
    QSize frame; // what the desktop's frame adds to the client area
    QPoint frameTopLeft; // where the window stands
};

struct Decision
{
    // The size the window gives itself, made for `magnification` and the font's `wanted`; none where
    // the window keeps its size.
    std::optional<QSize> clientArea;
    qreal magnification;
    // What the window has given itself from now on, for the next decision.
    Given given;
};

Decision decide(const Situation &situation);

} // namespace window_sizing
