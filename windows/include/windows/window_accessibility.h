#pragma once

// Screen readers announce a window by its role and title. Qt reports a plain QWidget top level as a
// client area ("filler" over AT-SPI), which they pass over in silence; this has our two windows reported
// as windows, named by their titles. Safe to call more than once.
void reportProgramWindowsAsWindows();
