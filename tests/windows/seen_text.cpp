#include "seen_text.h"

#include "grader_expectations.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The sizes a text is compared at run from well below a readable size up to a little above its control's
// font: the windows shrink a text to fit, never enlarge it.
constexpr qreal smallestPoints = 3.0;
constexpr qreal pointsAboveTheFont = 1.0;
constexpr qreal pointStep = 0.05;
// Glyphs start between pixels as often as on one: the text is compared at these offsets.
constexpr qreal pixelFractions[] = { 0.0, 0.25, 0.5, 0.75 };
constexpr int widthLeeway = 1;
// Fainter pixels than this are the background's own shading, a button's gradient, not ink.
constexpr double faintestInk = 0.1;
// Amounts of ink this close are the same drawing.
constexpr double sameAmount = 0.01;
// Below this a screen font's letters run together: text shrunk smaller to fit is there but not legible.
// No desktop font the windows are checked under asks for less.
constexpr qreal readablePoints = 6.0;
// A line of ink along nearly the whole of a control's edge is its frame, not its text.
constexpr double frameShare = 0.9;

// A pixel is ink when its brightness has gone at least a third of the way from the background towards
// the text: a thin stroke that falls between two pixels leaves a half-tone in each.
class InkTest
{
public:
    InkTest(const QColor &ink, const QColor &paper)
        : background(qGray(paper.rgb()))
        , span(qGray(ink.rgb()) - background)
    {
    }

    bool contrasts() const { return span != 0; }
    bool operator()(QRgb pixel) const { return 3 * (qGray(pixel) - background) * span >= span * span; }
    // How much of the pixel the text covers, from 0 on bare background to 1 for solid ink.
    double coverage(QRgb pixel) const
    {
        const double share = std::clamp(double(qGray(pixel) - background) / span, 0.0, 1.0);
        return share >= faintestInk ? share : 0.0;
    }

private:
    int background;
    int span;
};

// The bounding boxes of the bands of rows that hold ink, top to bottom: one per line of text.
QList<QRect> inkLines(const QImage &picture, const QRect &area, const InkTest &isInk)
{
    QList<QRect> lines;
    QRect line;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRect row;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(picture.pixel(x, y)))
                row |= QRect(x, y, 1, 1);
        }
        if (row.isNull() && !line.isNull()) {
            lines << line;
            line = {};
        }
        line |= row;
    }
    if (!line.isNull())
        lines << line;
    return lines;
}

int inkAlong(const QImage &picture, QPoint from, QPoint step, int length, const InkTest &isInk)
{
    int inked = 0;
    for (QPoint at = from; length > 0; at += step, --length)
        inked += isInk(picture.pixel(at));
    return inked;
}

// The area inside the frame lines a style draws along a control's edges in the text's colour.
QRect insideFrame(const QImage &picture, QRect area, const InkTest &isInk)
{
    const auto isFrame = [&](QPoint from, QPoint step, int length) {
        return inkAlong(picture, from, step, length, isInk) >= frameShare * length;
    };
    QRect peeled;
    while (peeled != area && area.width() > 2 && area.height() > 2) {
        peeled = area;
        if (isFrame(area.topLeft(), { 1, 0 }, area.width()))
            area.setTop(area.top() + 1);
        if (isFrame(area.bottomLeft(), { 1, 0 }, area.width()))
            area.setBottom(area.bottom() - 1);
        if (isFrame(area.topLeft(), { 0, 1 }, area.height()))
            area.setLeft(area.left() + 1);
        if (isFrame(area.topRight(), { 0, 1 }, area.height()))
            area.setRight(area.right() - 1);
    }
    return area;
}

// The colour most of a column of the outline has, and how many of its pixels have it.
std::pair<QRgb, int> commonestColour(const QImage &picture, const QRect &outline, int x)
{
    QHash<QRgb, int> colours;
    for (int y = outline.top(); y <= outline.bottom(); ++y)
        ++colours[picture.pixel(x, y)];
    const auto commonest = std::max_element(colours.cbegin(), colours.cend());
    return { commonest.key(), commonest.value() };
}

// Whether a frame line of any colour runs along the outline's left edge, set off from what lies inside
// it: a style sheet's border, a style's bevel. Letters that run into it may cover some of its pixels.
bool hasFrameAlongLeft(const QImage &picture, const QRect &outline)
{
    const auto [edge, count] = commonestColour(picture, outline, outline.left());
    return 2 * count > outline.height()
        && edge != commonestColour(picture, outline, outline.left() + 2).first;
}

// The ink's extent, and how much ink there is: the sum of each pixel's coverage. Ink sizes alone leave a
// short text's size uncertain by a point or more, as hinting keeps its outline still while its strokes
// thicken; the amount of ink tells such sizes apart to about a quarter of a point.
struct Ink
{
    QSize size;
    double amount = 0;
};

double inkAmount(const QImage &picture, const QRect &area, const InkTest &isInk)
{
    double amount = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            amount += isInk.coverage(picture.pixel(x, y));
    }
    return amount;
}

Ink inkOf(const QFont &font, const QString &text, qreal startFraction, qreal devicePixelRatio)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage canvas(
        (QSizeF(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin) * devicePixelRatio).toSize(),
        QImage::Format_RGB32);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(margin + startFraction, margin + metrics.ascent()), text);
    }
    const InkTest isInk(Qt::black, Qt::white);
    QRect ink;
    for (const QRect &line : inkLines(canvas, canvas.rect(), isInk))
        ink |= line;
    return { ink.size(), inkAmount(canvas, canvas.rect(), isInk) };
}

// The ink of `text` in `font`'s family, weight and slant at `points`, drawn from `startFraction` of a
// pixel; worked out once.
Ink knownInk(
    const QFont &font, const QString &text, qreal points, qreal startFraction, qreal devicePixelRatio)
{
    static QHash<QString, Ink> known;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(font.family())
                            .arg(font.weight())
                            .arg(font.style())
                            .arg(points)
                            .arg(startFraction)
                            .arg(devicePixelRatio)
                            .arg(text);
    auto found = known.find(key);
    if (found == known.end()) {
        QFont sized = font;
        sized.setPointSizeF(points);
        found = known.insert(key, inkOf(sized, text, startFraction, devicePixelRatio));
    }
    return *found;
}

// How closely a line's size is looked for: the largest size whose ink is as large is enough to tell
// whether a line is the text, while the size a text is drawn at takes the amount of ink as well.
enum class Reading { Words, Size };

// The size at which `text` in `font`'s family draws ink like that seen, if any does: of the sizes whose
// ink is as large, the largest, or when reading the size, the one whose amount of ink is nearest the
// seen. Looked for from the top down, where a text drawn at its control's font is found at once.
std::optional<qreal> pointsDrawnAt(
    const Ink &seen, const QFont &font, const QString &text, qreal devicePixelRatio, Reading reading)
{
    const auto pointsAt = [](int step) { return smallestPoints + step * pointStep; };
    const qreal largest = QFontInfo(font).pointSizeF() + pointsAboveTheFont;
    int top = int((largest - smallestPoints) / pointStep);
    // A whole point at a time past sizes whose ink is taller than seen: ink grows with the size, so no
    // size between two such is as small as the ink seen, and none below one shorter is as large. Texts
    // shrunk far below their font are found quickly so.
    const int stepsPerPoint = qRound(1 / pointStep);
    const auto inkHeightAt = [&](int step) {
        return knownInk(font, text, pointsAt(step), pixelFractions[0], devicePixelRatio).size.height();
    };
    while (top >= stepsPerPoint && inkHeightAt(top - stepsPerPoint) > seen.size.height())
        top -= stepsPerPoint;
    // Hinting draws a run of sizes alike: the middle of the run that matches best is the nearest guess.
    std::optional<std::pair<qreal, qreal>> nearest;
    double nearestGap = 0;
    for (int step = top; step >= 0 && inkHeightAt(step) >= seen.size.height(); --step) {
        const qreal points = pointsAt(step);
        for (const qreal fraction : pixelFractions) {
            const Ink drawn = knownInk(font, text, points, fraction, devicePixelRatio);
            if (drawn.size.height() != seen.size.height()
                || std::abs(drawn.size.width() - seen.size.width()) > widthLeeway)
                continue;
            if (reading == Reading::Words)
                return points;
            const double gap = std::abs(drawn.amount - seen.amount);
            if (!nearest || gap < nearestGap - sameAmount) {
                nearest = { points, points };
                nearestGap = gap;
            } else if (gap <= nearestGap + sameAmount) {
                nearest->first = points;
            }
            break;
        }
    }
    if (!nearest)
        return std::nullopt;
    return (nearest->first + nearest->second) / 2;
}

QString describe(const QRect &line, const QRect &area)
{
    return QStringLiteral("%1x%2 pixels at %3,%4 of its %5x%6")
        .arg(line.width())
        .arg(line.height())
        .arg(line.left() - area.left())
        .arg(line.top() - area.top())
        .arg(area.width())
        .arg(area.height());
}

// Why `text` is not seen whole, as whyNotSeenWhole says; when `linePoints` is given, the size of each line
// read goes there.
QString readLines(const QImage &picture, const QWidget *control, const QString &text, const QColor &ink,
    const QColor &background, QList<qreal> *linePoints)
{
    const InkTest isInk(ink, background);
    if (!isInk.contrasts())
        return QStringLiteral("its text colour %1 is as bright as its background %2")
            .arg(ink.name(), background.name());

    const qreal ratio = picture.devicePixelRatio();
    const QRect logical(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    const QRect outline(logical.topLeft() * ratio, logical.size() * ratio);
    const QRect area = insideFrame(picture, outline, isInk);
    if (area.width() * 2 < outline.width() || area.height() * 2 < outline.height())
        return QStringLiteral("it is filled with its text colour %1").arg(ink.name());
    const QList<QRect> lines = inkLines(picture, area, isInk);
    if (lines.isEmpty())
        return QStringLiteral("no ink of %1 on %2 is seen").arg(ink.name(), background.name());

    // A left-aligned text may start at the very edge of a control without a frame, but not on a frame.
    const bool framedOnTheLeft = hasFrameAlongLeft(picture, outline);
    for (const QRect &line : lines) {
        if (line.right() == area.right() || line.top() == area.top() || line.bottom() == area.bottom()
            || (framedOnTheLeft && line.left() <= outline.left() + 1))
            return QStringLiteral("its ink runs into the edge: %1").arg(describe(line, area));
    }

    const QStringList words = text.split(QLatin1Char(' '));
    qsizetype next = 0;
    const Reading reading = linePoints ? Reading::Size : Reading::Words;
    for (const QRect &line : lines) {
        // A stroke's faint edge may lie just outside the pixels that count as ink.
        const Ink seen { line.size(), inkAmount(picture, line.adjusted(-1, -1, 1, 1) & area, isInk) };
        qsizetype count = 1;
        std::optional<qreal> points;
        while (next + count <= words.size()
            && !(points = pointsDrawnAt(
                     seen, control->font(), words.mid(next, count).join(QLatin1Char(' ')), ratio, reading)))
            ++count;
        if (next + count > words.size()) {
            return QStringLiteral("a line of %1 is not \"%2\" nor its start")
                .arg(describe(line, area), words.mid(next).join(QLatin1Char(' ')));
        }
        if (*points < readablePoints) {
            return QStringLiteral("\"%1\" is drawn at %2 points, too small to read")
                .arg(words.mid(next, count).join(QLatin1Char(' ')))
                .arg(*points, 0, 'f', 2);
        }
        if (linePoints)
            *linePoints << *points;
        next += count;
    }
    if (next < words.size())
        return QStringLiteral("\"%1\" is missing").arg(words.mid(next).join(QLatin1Char(' ')));
    return {};
}

} // namespace

QString whyNotSeenWhole(const QImage &picture, const QWidget *control, const QString &text, const QColor &ink,
    const QColor &background)
{
    return readLines(picture, control, text, ink, background, nullptr);
}

SeenText seeText(const QImage &picture, const QWidget *control, const QString &text, const QColor &ink,
    const QColor &background)
{
    SeenText seen;
    seen.whyNotWhole = readLines(picture, control, text, ink, background, &seen.linePoints);
    if (!seen.whyNotWhole.isEmpty())
        seen.linePoints.clear();
    return seen;
}

std::pair<QColor, QColor> captionColours(const QWidget *control)
{
    const QPalette &colours = control->palette();
    if (qobject_cast<const QPushButton *>(control))
        return { colours.color(QPalette::ButtonText), colours.color(QPalette::Button) };
    return { colours.color(control->foregroundRole()), colours.color(control->backgroundRole()) };
}

QString whyAGraderCaptionIsNotSeenWhole(const QImage &picture, const QWidget *window)
{
    for (const expected::Control &expected : expected::graderControls) {
        if (expected.caption.isEmpty())
            continue;
        const auto *shown = window->findChild<const QWidget *>(QLatin1StringView(expected.name));
        if (!shown)
            return QStringLiteral("%1 is missing").arg(expected.name);
        const auto [ink, background] = captionColours(shown);
        const QString why = whyNotSeenWhole(picture, shown, expected.caption, ink, background);
        if (!why.isEmpty())
            return QStringLiteral("%1 \"%2\": %3").arg(expected.name, expected.caption, why);
    }
    return {};
}
