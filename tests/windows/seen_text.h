#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <utility>

class QImage;
class QWidget;

// Reads a text back from a window's picture, as a person would see it, rather than from the widgets'
// own idea of what they show.
//
// Why `text` is not seen whole in `control` on `picture`, the window's grab, or an empty string when it
// is. The text is looked for as `ink` drawn on `background`, on one line or wrapped at its spaces. It is
// whole when its ink keeps clear of the control's right, top and bottom edges (texts are left-aligned or
// centred, so a cut shows there) and of its left edge where a frame runs along it, and each line of ink
// is as wide as its words are in the control's font family at a size whose ink is as tall, and at least
// 6 points: text shrunk below that is there but not read. A letter lost in the gap of a space shows in
// the width, a descender lost below the edge in the height.
QString whyNotSeenWhole(const QImage &picture, const QWidget *control, const QString &text, const QColor &ink,
    const QColor &background);

// What whyNotSeenWhole finds: why the text is not seen whole (empty when it is), and the size in points
// each line of it is seen drawn at: of the sizes of the control's font family whose ink is as large, the
// one that draws about as much ink: within a quarter of a point or so, as hinting draws runs of sizes
// alike.
struct SeenText
{
    QString whyNotWhole;
    QList<qreal> linePoints;
};

SeenText seeText(const QImage &picture, const QWidget *control, const QString &text, const QColor &ink,
    const QColor &background);

// The colours a control's caption is drawn in and on: a button's text on its bevel, any other control's
// foreground on its background.
std::pair<QColor, QColor> captionColours(const QWidget *control);

// Why a caption of the grading window `window` is not seen whole on `picture`, the window's grab, naming
// the caption; an empty string when every caption is.
QString whyAGraderCaptionIsNotSeenWhole(const QImage &picture, const QWidget *window);
