#include "app/window_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

QIcon windowIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/" TARNWICK_APP_ID "/window-icon"));
    for (const QString &size : sizes.entryList(QDir::Files)) {
        // Read as PNG and nothing else. Left to guess, or even told "PNG" but free to guess, Qt loads
        // every image plugin installed, Qt SVG's among them, to ask whether it reads the file better.
        QImageReader reader(sizes.filePath(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        // The program still runs without an icon, but a missing size must show in its tests.
        if (image.isNull())
            qWarning("The window icon %s could not be read: %s", qPrintable(reader.fileName()),
                qPrintable(reader.errorString()));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
