#include "window_icon.h"
#include "windows/tarnwick_cover.h"

#include <QApplication>
#include <QPointer>

namespace {

// Windows still open when the event loop ends, as the grading window is after Exit, are deleted while
// the application is still there, so each is hidden before it is destroyed. Left to the application's
// own teardown, which destroys them while shown, Qt 6.4's Wayland plugin writes into the freed title
// bar of the window that has the keyboard focus.
void deleteOpenWindows()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *window : QApplication::topLevelWidgets())
        open << window;
    for (const QPointer<QWidget> &window : open)
        delete window.data(); // null when it went with a window it belonged to
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick Grader"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    QApplication::setWindowIcon(windowIcon());

    auto *welcome = new tarnwick_cover;
    welcome->show();
    const int status = app.exec();
    deleteOpenWindows();
    return status;
}
