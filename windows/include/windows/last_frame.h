#pragma once

#include <QList>

class QWidget;

// Qt 6.4's Wayland plugin can abort the program as a window goes just after it painted: the window's
// teardown and the plugin's event thread, taking in the compositor's answer to that last frame, may both
// destroy the one request that asked for the answer. Qt 6.8 has them take turns. With an older Qt on
// Wayland, the program's windows go only once their last frame has been answered, which takes no longer
// than the compositor's next repaint, and paint nothing more meanwhile. Elsewhere (on X, with Qt 6.8 or
// later, for a window not on screen) they go at once.

// Runs the event loop until the last frames of WINDOWS have been answered.
void waitForLastFrames(const QList<QWidget *> &windows);

// Has each of the application's windows close, whoever closes it, only once its last frame has been
// answered. Called once, before the first window is made.
void closeWindowsAfterTheirLastFrame();
