// The least a Qt Widgets program that opens on an 800x600 picture can do before its first window is up:
// one window, one label, the same embedded JPEG as the welcome window. measure-startup.sh holds the
// program's start-up time and memory against this.
#include "windows/tarnwick_cover.h"
#include "windows/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr QRect pictureArea { 0, 0, 800, 600 };
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Start-up floor"));
    window.resize(twips::toPixels(tarnwick_cover::clientArea));
    auto *picture = new QLabel(&window);
    picture->setPixmap(QPixmap(QStringLiteral(":/welcome.jpg")));
    picture->setGeometry(pictureArea);
    window.show();

    return app.exec();
}
