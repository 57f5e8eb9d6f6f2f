#pragma once

// What the program does around its windows, between creating the QApplication and returning from main.

class QByteArray;
class QWidget;

// Gives the application its names, its window icon and its windows' reports to screen readers, and has
// its colours and font follow the desktop's settings (see followDesktopSettings). Called once, before the
// first window is made.
void prepareApplication();

// Shows WINDOW, the program's first, as the end of the launch STARTUP_ID (see takeStartupId), which the
// launcher's feedback then ends with.
void showFirstWindow(QWidget *window, const QByteArray &startupId);

// Runs the application's event loop until the program ends, then deletes the windows still open, as the
// grading window is after Exit, while the application is still there, once their last frames have been
// answered (see last_frame.h); returns the loop's exit status.
// Each window is hidden before it is destroyed. Left to the application's own teardown, which destroys
// them while shown, Qt 6.4's Wayland plugin writes into the freed title bar of the window that has the
// keyboard focus.
int runUntilExit();
