#pragma once

// Screen readers announce a window by its role and title. Qt reports a top level made straight from
// QWidget as a client area ("filler" over AT-SPI), which they pass over in silence; this has the
// program's windows reported as windows, named by their titles. Called once, at the program's start,
// before the first window is made.
void reportProgramWindowsAsWindows();
