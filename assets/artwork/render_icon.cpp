// Renders icon.svg at the sizes desktops and window managers ask for, as PNG files named after the icon
// theme's folders (16x16.png, ...). The program shows these, so it never needs Qt SVG at run time. The
// sizes come from cmake/TarnwickIconSizes.cmake, as TARNWICK_ICON_SIZES.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <array>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUTPUT-DIR\n");
        return 2;
    }

    const QDir outputDir(args[2]);
    constexpr std::array sizes { TARNWICK_ICON_SIZES };
    for (const int size : sizes) {
        QImageReader reader(args[1], "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage icon = reader.read();
        if (icon.isNull()) {
            std::fprintf(
                stderr, "Could not render %s: %s\n", qPrintable(args[1]), qPrintable(reader.errorString()));
            return 1;
        }
        const QString file = outputDir.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!icon.save(file)) {
            std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
