#include "window_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

QIcon windowIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString &size : sizes.entryList(QDir::Files)) {
        // Read as PNG and nothing else. Left to guess, or even told "PNG" but free to guess, Qt loads
        // every image plugin installed, Qt SVG's among them, to ask whether it reads the file better.
        QImageReader reader(sizes.filePath(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
