#include "window_icon.h"
#include "windows/tarnwick_cover.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick Grader"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    QApplication::setWindowIcon(windowIcon());

    auto *welcome = new tarnwick_cover;
    welcome->show();
    return app.exec();
}
