#pragma once

class QString;

// Has the program follow the desktop's settings that the desktop portal publishes: the colour scheme, the
// contrast and the accent colour on every desktop (see DesktopAppearance), and GNOME's own settings where
// the desktop is
// GNOME: its high-contrast switch, which its older portals publish instead of the contrast, and on Wayland
// its text-scaling factor (see DesktopTextScale). The portal is asked once the event loop runs, so that
// nothing of it holds up the first window. Called once, with the application made.
void followDesktopSettings();

// Whether CURRENT_DESKTOPS, the desktops the session names itself after (XDG_CURRENT_DESKTOP, such as
// "ubuntu:GNOME"), include GNOME.
bool namesGnome(const QString &currentDesktops);
