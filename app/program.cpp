/*
 * Sets the application up, shows its first window and, once the event loop has ended, deletes the
 * remaining windows while the QApplication still exists.
 */
#include "app/program.h"

#include "app/window_icon.h"
#include "desktop/desktop_settings.h"
#include "desktop/launch_feedback.h"
#include "windows/last_frame.h"
#include "windows/window_accessibility.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tarnwick Grader"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    reportProgramWindowsAsWindows();
    closeWindowsAfterTheirLastFrame();
    followDesktopSettings();
}

void showFirstWindow(QWidget *window, const QByteArray &startupId)
{
    endLaunchWhenShown(window, startupId);
    window->show();
}

int runUntilExit()
{
    const int status = QApplication::exec();
    waitForLastFrames(QApplication::topLevelWidgets());
    // Guarded pointers, since deleting a window also deletes its child windows, which may come
    // later in this list; their entries turn null, and deleting null does nothing.
    QList<QPointer<QWidget>> open;
    for (QWidget *window : QApplication::topLevelWidgets())
        open << window;
    for (const QPointer<QWidget> &window : open)
        delete window.data(); // null when it went with a window it belonged to
    // The loop's own status, kept from before the clean-up.
    return status;
}
