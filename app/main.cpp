#include "windows/tarnwick_cover.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick Grader"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));

    auto *welcome = new tarnwick_cover;
    welcome->show();
    return app.exec();
}
