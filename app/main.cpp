/*
 * Shows the welcome window on a prepared application and returns the event loop's status.
 */
#include "app/program.h"
#include "windows/tarnwick_cover.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication();

    auto *welcome = new tarnwick_cover;
    welcome->show();
    return runUntilExit();
}
