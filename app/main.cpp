/*
 * Opens the welcome window and runs until the program ends.
 */
#include "app/program.h"
#include "desktop/launch_feedback.h"
#include "windows/tarnwick_cover.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QByteArray startupId = takeStartupId(); // before Qt's X11 plugin reads it
    QApplication app(argc, argv);
    prepareApplication();

    // On the heap, since runUntilExit deletes whichever top-level windows remain.
    auto *welcome = new tarnwick_cover;
    showFirstWindow(welcome, startupId);
    return runUntilExit();
}
