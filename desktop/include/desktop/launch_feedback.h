#pragma once

#include <QByteArray>

class QWidget;

// The launch feedback a launcher shows until the program's first window is on screen, on X11. (On
// Wayland the launcher hands the program an activation token, which Qt's Wayland plugin uses as the first
// window is shown.)
//
// Takes the launcher's startup id (DESKTOP_STARTUP_ID) out of the environment and returns it. Called
// before the QApplication is made: Qt's X11 plugin would read it there and end the launch with a message
// that leaves the id unquoted, which desktops misread when the id holds a space, as GNOME's ids do (they
// hold the program's name); GNOME then keeps its busy feedback until it gives up on the launch.
QByteArray takeStartupId();

// Ends the launch STARTUP_ID once WINDOW, the program's first, is on screen, as Qt would have, but with a
// message quoted as the protocol asks. Does nothing when the id is empty or the program runs on no X
// server. Called before the window is shown.
void endLaunchWhenShown(QWidget *window, const QByteArray &startupId);
