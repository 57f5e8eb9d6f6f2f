#pragma once

#include <QColor>
#include <QList>
#include <QPalette>

// The colours of the program's own look: its dark palette, after GNOME's dark style, and the focus edge in
// the desktop's accent colour.

// GNOME's blue, which its dark style has where the desktop publishes no accent colour.
inline const QColor defaultAccent(0x35, 0x84, 0xe4);

// The program's dark palette: every text at 7:1 or more against what it is drawn on, greyed text at
// 4.5:1; the selection in a dark shade of ACCENT.
QPalette darkPalette(const QColor &accent = defaultAccent);

// The focus edge on PALETTE: a shade of ACCENT, lightened on a dark palette and darkened on a light one as
// far as needed to stand out at 3:1 or more from the window, the text boxes and each of BESIDE, what else
// is painted next to it, as the guidelines ask of what shows a control's state (WCAG 2.1, 1.4.11).
QColor focusColour(const QColor &accent, const QPalette &palette, QList<QColor> beside);

// Whether PALETTE's window is darker than its text.
bool isDark(const QPalette &palette);

// Whether PALETTE has every colour that OWN sets, as Qt keeps a palette the program set: a platform theme
// may fill in the roles it leaves open, or set another palette in its place.
bool holdsEveryColourOf(const QPalette &palette, const QPalette &own);
