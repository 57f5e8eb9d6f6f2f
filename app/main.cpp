#include "windows/tarnwick_cover.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick Grader"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));

    auto *welcome = new tarnwick_cover;
    welcome->show();
    return app.exec();
}
