// Paints the welcome picture: an open gradebook on a desk, a mountain tarn at dusk beyond.
//
// The welcome window opens at 409 x 339 and shows only the top-left corner of the 800 x 600 picture, so
// the name and the gradebook live in that corner; the rest is scenery for anyone who enlarges the window.

#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Logical units rather than pixels: paintWelcome() scales the painter once, and the coordinates
// below are given in this frame whatever the output size.
constexpr int canvasWidth = 800;
constexpr int canvasHeight = 600;
constexpr int jpegQuality = 90;

// The picture's bands from top to bottom: sky to 232, water to 262, desk top to 566, desk front to
// 600. Neighbouring fills share these edges, so moving one leaves no gap. The ridges and the
// things on the desk have fixed coordinates and do not follow.
constexpr qreal horizonY = 232;
constexpr qreal deskTopY = 262;
constexpr qreal deskFrontY = 566;

namespace Colour {
constexpr QColor skyTop { 0x14, 0x1f, 0x3a };
constexpr QColor skyMiddle { 0x27, 0x52, 0x6b };
constexpr QColor skyLow { 0x8f, 0x93, 0x9a };
constexpr QColor skyHorizon { 0xf2, 0xc4, 0x92 };
constexpr QColor duskGlow { 0xff, 0xcf, 0x9a };
constexpr QColor starlight { 0xf4, 0xf1, 0xe4 };
constexpr QColor moon { 0xfb, 0xf3, 0xd8 };

constexpr QColor peakSnow { 0xb9, 0xc9, 0xd0 };
constexpr QColor rangeFar { 0x6a, 0x86, 0x98 };
constexpr QColor rangeMiddle { 0x3e, 0x5f, 0x73 };
constexpr QColor rangeNear { 0x27, 0x44, 0x57 };
constexpr QColor pines { 0x17, 0x30, 0x3e };
constexpr QColor lakeNear { 0x35, 0x5b, 0x6e };

constexpr QColor deskLight { 0x9c, 0x6b, 0x49 };
constexpr QColor deskDark { 0x6b, 0x44, 0x2e };
constexpr QColor deskEdgeLight { 0xc9, 0x95, 0x68 };
constexpr QColor deskFront { 0x4a, 0x2e, 0x1f };
constexpr QColor woodGrain { 0x4f, 0x30, 0x1f };
constexpr QColor shadow { 0x1a, 0x10, 0x0a };

constexpr QColor titleCream { 0xff, 0xf6, 0xe6 };
// Same cyan as the grade shown in the grading window.
constexpr QColor resultCyan { 0x80, 0xff, 0xff };

constexpr QColor coverTeal { 0x1d, 0x6b, 0x74 };
constexpr QColor coverTealDark { 0x13, 0x4a, 0x52 };
constexpr QColor paper { 0xfd, 0xf8, 0xec };
constexpr QColor paperEdge { 0xe9, 0xdd, 0xc4 };
constexpr QColor paperGutter { 0xdc, 0xcc, 0xac };
constexpr QColor ruleBlue { 0xb4, 0xcd, 0xda };
constexpr QColor marginRed { 0xe6, 0xa0, 0x9a };
constexpr QColor ink { 0x23, 0x38, 0x5a };
constexpr QColor inkSoft { 0x5f, 0x6f, 0x86 };
constexpr QColor teal { 0x1f, 0x9a, 0x95 };
constexpr QColor tealLight { 0x5c, 0xcf, 0xca };
constexpr QColor tealDark { 0x15, 0x6f, 0x6c };

constexpr QColor gold { 0xf6, 0xc4, 0x4a };
constexpr QColor goldDark { 0xd4, 0x93, 0x1f };

constexpr QColor pencilYellow { 0xf4, 0xbb, 0x3c };
constexpr QColor pencilYellowDark { 0xd6, 0x91, 0x24 };
constexpr QColor pencilWood { 0xf1, 0xd3, 0xa6 };
constexpr QColor graphite { 0x3b, 0x3b, 0x40 };
constexpr QColor ferrule { 0xc4, 0xc7, 0xcc };
constexpr QColor ferruleDark { 0x8b, 0x8f, 0x97 };
constexpr QColor eraser { 0xea, 0x8c, 0x86 };

constexpr QColor mugCream { 0xf3, 0xec, 0xdf };
constexpr QColor mugShade { 0xcf, 0xc5, 0xb3 };
constexpr QColor tea { 0x6e, 0x3f, 0x22 };
constexpr QColor steam { 0xff, 0xff, 0xff };

constexpr QColor bookRust { 0xb8, 0x55, 0x3f };
constexpr QColor bookSlate { 0x33, 0x5c, 0x7d };
constexpr QColor bookMustard { 0xe0, 0xb8, 0x5a };
constexpr QColor potTerracotta { 0xc7, 0x6b, 0x4a };
constexpr QColor Leaf { 0x5f, 0x9e, 0x6e };
constexpr QColor leafDark { 0x3f, 0x7a, 0x55 };

constexpr QColor card { 0xff, 0xfc, 0xf4 };
constexpr QColor rulerWood { 0xe9, 0xcf, 0x98 };
constexpr QColor paperClip { 0x9e, 0xa6, 0xb0 };
} // namespace Colour

// The colour comes by value, so the shared constants stay as they are. alpha runs from 0,
// invisible, to 1, opaque.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha)); // Qt 6 keeps colours in single precision
    return colour;
}

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range carry on along
// the same line.
QPointF lerp(const QPointF &a, const QPointF &b, qreal t)
{
    return a + (b - a) * t;
}

// Family names as loadFamily() returns them; main() stops before painting if either is empty. Bold
// sans needs no entry of its own, being the same family asked for with a bold weight.
struct Fonts
{
    QString serif;
    QString sans;
};

// The size is in pixels, not points, so the lettering does not depend on the device's DPI. Under
// the painter's scale such a pixel is one canvas unit, and the text grows with the picture.
QFont makeFont(const QString &family, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setStretch(QFont::Unstretched);
    // Unhinted outlines keep the lettering identical whatever the platform's font settings are.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// baseline is the left end of the line the letters stand on, not the top-left corner of the text.
// The font and the pen stay set on the painter afterwards.
void drawText(
    QPainter &p, const QPointF &baseline, const QString &text, const QFont &font, const QColor &colour)
{
    p.setFont(font);
    p.setPen(colour);
    p.drawText(baseline, text);
}

// Rounds a polyline's corners by using its inner vertices as quadratic control points.
QPainterPath roundedRidge(const std::initializer_list<QPointF> &points)
{
    // At least one point is needed, as first() and last() have no answer for an empty list. Each
    // curve ends halfway to the next vertex, heading along that segment, and the next curve sets
    // off in the same direction, so no corner shows. From { 0, 176 }, { 70, 150 }, { 140, 172 }
    // the first curve ends at (105, 161). The ridge therefore passes below its listed inner peaks,
    // not through them.
    const QList<QPointF> pts(points);
    QPainterPath path(pts.first());
    for (qsizetype i = 1; i + 1 < pts.size(); ++i)
        path.quadTo(pts[i], lerp(pts[i], pts[i + 1], 0.5));
    path.lineTo(pts.last());
    return path;
}

// Ten corners, 36 degrees apart, alternate between the outer and the inner radius. As y grows
// downwards, the default start of -90 degrees puts the first point straight up: with radii 9.5 and
// 4 the outline begins at (0, -9.5) from the centre and goes on to about (2.4, -3.2).
QPainterPath starPath(const QPointF &centre, qreal outerRadius, qreal innerRadius, qreal rotationDeg = -90)
{
    constexpr int points = 5;
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const qreal angle = (rotationDeg + i * 180.0 / points) * std::numbers::pi / 180.0;
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

// Three points fitted to the box: in one 10 wide and 9 high the stroke runs from (0, 4.95) down to
// (3.6, 9) and up to (10, 0). The pen's width comes on top, so the drawn mark reaches slightly
// outside the box.
QPainterPath checkMark(const QRectF &box)
{
    QPainterPath path(QPointF(box.left(), box.top() + box.height() * 0.55));
    path.lineTo(box.left() + box.width() * 0.36, box.bottom());
    path.lineTo(box.right(), box.top());
    return path;
}

// The pen is used for this call alone; the painter's own pen and brush stay as the caller set
// them.
void strokePath(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width)
{
    p.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A radial gradient is round, so a circle of radius rx is drawn and squashed vertically by ry /
// rx: rx 200 and ry 20 give a factor of 0.1. rx must not be zero.
void softEllipseShadow(QPainter &p, const QPointF &centre, qreal rx, qreal ry, qreal strength)
{
    QRadialGradient shade(centre, rx);
    shade.setColorAt(0.0, withAlpha(Colour::shadow, strength));
    shade.setColorAt(0.6, withAlpha(Colour::shadow, strength * 0.5));
    shade.setColorAt(1.0, withAlpha(Colour::shadow, 0));
    p.save();
    // Painter transforms apply to a point in reverse order: the centre moves to the origin, the
    // height shrinks there, and the centre moves back. Without the two translations the scaling
    // would also shift the shadow up the picture.
    p.translate(centre);
    p.scale(1.0, ry / rx);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

// ---- Sky and landscape -------------------------------------------------------------------------

void paintSky(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, horizonY);
    sky.setColorAt(0.0, Colour::skyTop);
    sky.setColorAt(0.5, Colour::skyMiddle);
    sky.setColorAt(0.82, Colour::skyLow);
    sky.setColorAt(1.0, Colour::skyHorizon);
    // The gradient ends at the horizon but the fill goes on to the desk. Past its last stop a
    // gradient keeps the last colour, so no bare strip is left there before paintTarn() covers it.
    p.fillRect(QRectF(0, 0, canvasWidth, deskTopY), sky);

    // The sun has just set behind the gradebook; its afterglow lights the book from behind.
    QRadialGradient afterglow(QPointF(220, horizonY), 300);
    afterglow.setColorAt(0.0, withAlpha(Colour::duskGlow, 0.75));
    afterglow.setColorAt(0.45, withAlpha(Colour::duskGlow, 0.22));
    afterglow.setColorAt(1.0, withAlpha(Colour::duskGlow, 0));
    p.fillRect(QRectF(0, 0, canvasWidth, deskTopY), afterglow);
}

void paintStars(QPainter &p)
{
    constexpr int starCount = 90;
    constexpr qreal starfieldBottom = 165;
    // Keeps the name free of specks.
    const QRectF titleArea(18, 14, 370, 100);

    // A fixed seed, so that repeated runs place the same stars.
    QRandomGenerator random(20240611);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < starCount; ++i) {
        const QPointF at(random.bounded(double(canvasWidth)), random.bounded(starfieldBottom));
        // A star dropped here has used two random draws, one that is kept uses three. Changing
        // titleArea therefore moves the later stars as well, not only those beneath the title.
        if (titleArea.contains(at))
            continue;
        // fade falls from 1 at the top to 0 at the starfield's foot, and squaring it dims the
        // stars quickly: the opacity is 0.9 at y = 0, about 0.41 at half height and 0.25 at the
        // bottom.
        const qreal fade = 1.0 - at.y() / starfieldBottom;
        const qreal radius = 0.5 + random.bounded(0.9);
        p.setBrush(withAlpha(Colour::starlight, 0.25 + 0.65 * fade * fade));
        p.drawEllipse(at, radius, radius);
    }

    // A few brighter ones with a soft cross of light.
    const std::array brightStars { QPointF(462, 38), QPointF(548, 92), QPointF(742, 30), QPointF(712, 128) };
    for (const QPointF &at : brightStars) {
        QRadialGradient halo(at, 6);
        halo.setColorAt(0, withAlpha(Colour::starlight, 0.9));
        halo.setColorAt(1, withAlpha(Colour::starlight, 0));
        p.setBrush(halo);
        p.drawEllipse(at, 6, 6);
        p.setPen(QPen(withAlpha(Colour::starlight, 0.45), 0.8));
        p.drawLine(at - QPointF(7, 0), at + QPointF(7, 0));
        p.drawLine(at - QPointF(0, 7), at + QPointF(0, 7));
        // The cross needed a pen; without this reset the next star's halo would get an outline.
        p.setPen(Qt::NoPen);
    }
}

void paintMoon(QPainter &p)
{
    const QPointF centre(655, 78);
    constexpr qreal radius = 22;

    QRadialGradient halo(centre, radius * 4);
    halo.setColorAt(0.0, withAlpha(Colour::moon, 0.28));
    halo.setColorAt(1.0, withAlpha(Colour::moon, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius * 4, radius * 4);

    // The crescent is a disc of radius 22 less one of 19.8 shifted about 10.8 up and to the right,
    // which leaves it about 13 thick at the lower left. Cutting the shape, rather than painting
    // sky over it, lets the halo and the sky show through the dark part.
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(9, -6), radius * 0.9, radius * 0.9);
    p.setBrush(Colour::moon);
    p.drawPath(disc.subtracted(bite));
}

// Closes a ridge down to the horizon so that it can be filled. The ridge must run left to right
// from x = 0 to the canvas width; in the other direction the closing lines would cross the
// picture.
QPainterPath rangeBody(const QPainterPath &ridge)
{
    QPainterPath body = ridge;
    body.lineTo(canvasWidth, horizonY);
    body.lineTo(0, horizonY);
    body.closeSubpath();
    return body;
}

// top is where the shading starts, taken from the highest vertex of the ridge: 84 for the far
// range, whose tallest vertex is { 566, 84 }.
void fillRange(QPainter &p, const QPainterPath &body, const QColor &colour, qreal top)
{
    // Lighter towards the foot: the haze over the water.
    QLinearGradient shade(0, top, 0, horizonY);
    shade.setColorAt(0.0, colour);
    shade.setColorAt(1.0, colour.lighter(125));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(body);
}

// The ranges go from far to near, because each one is filled right down to the horizon and hides
// the foot of the range behind it.
void paintMountains(QPainter &p)
{
    const QPainterPath far = rangeBody(roundedRidge(
        { { 0, 176 }, { 70, 150 }, { 140, 172 }, { 215, 146 }, { 300, 170 }, { 372, 150 }, { 440, 162 },
            { 510, 114 }, { 566, 84 }, { 628, 124 }, { 700, 108 }, { 770, 146 }, { 800, 138 } }));
    fillRange(p, far, Colour::rangeFar, 84);

    // Snow on the high peaks, kept inside the far range's outline.
    p.save();
    // The snow shapes reach above the ridge on purpose; the clip cuts them to its outline. The
    // restore below lifts the clip again, without which the nearer ranges would be cut to the far
    // one's shape.
    p.setClipPath(far);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::peakSnow, 0.85));
    // These outlines are left open: filling joins the last point to the first with a straight
    // line, here along y = 80, above the mountain.
    p.drawPath(roundedRidge(
        { { 500, 80 }, { 548, 104 }, { 556, 98 }, { 570, 112 }, { 582, 103 }, { 600, 118 }, { 640, 80 } }));
    p.drawPath(roundedRidge({ { 680, 96 }, { 690, 118 }, { 700, 113 }, { 712, 122 }, { 730, 96 } }));
    p.restore();

    const QPainterPath middle = rangeBody(roundedRidge({ { 0, 198 }, { 80, 182 }, { 160, 204 }, { 250, 180 },
        { 340, 200 }, { 420, 186 }, { 486, 158 }, { 548, 190 }, { 616, 168 }, { 706, 196 }, { 800, 174 } }));
    fillRange(p, middle, Colour::rangeMiddle, 158);

    const QPainterPath near = rangeBody(roundedRidge({ { 0, 220 }, { 90, 210 }, { 200, 224 }, { 320, 214 },
        { 420, 222 }, { 520, 208 }, { 640, 220 }, { 800, 210 } }));
    fillRange(p, near, Colour::rangeNear, 208);
}

// baseY is the foot of the trunk. Each tier starts lower and spreads wider than the one above: for
// a height of 40 the top tier spans 40 to 18 above the foot with a half width of 5.7, the lowest
// 22.4 to 2 with 10.9. The caller chooses the pen and the brush.
void paintPine(QPainter &p, qreal x, qreal baseY, qreal height)
{
    constexpr int tiers = 3;
    const qreal halfWidth = height * 0.26;
    QPainterPath tree;
    // The tiers overlap each other and the trunk. Under the default odd-even rule the overlaps
    // would come out as holes.
    tree.setFillRule(Qt::WindingFill);
    for (int tier = 0; tier < tiers; ++tier) {
        const qreal tierTop = baseY - height + tier * height * 0.22;
        const qreal tierBottom = baseY - height * (0.45 - tier * 0.2);
        const qreal tierHalfWidth = halfWidth * (0.55 + tier * 0.25);
        QPolygonF tierShape(
            { { x, tierTop }, { x + tierHalfWidth, tierBottom }, { x - tierHalfWidth, tierBottom } });
        tree.addPolygon(tierShape);
    }
    tree.addRect(QRectF(x - height * 0.03, baseY - height * 0.2, height * 0.06, height * 0.2));
    p.drawPath(tree);
}

void paintShorePines(QPainter &p)
{
    struct Pine
    {
        qreal x;
        qreal height;
    };
    constexpr std::array pines { Pine { 10, 30 }, Pine { 24, 40 }, Pine { 38, 26 }, Pine { 430, 22 },
        Pine { 446, 34 }, Pine { 462, 28 }, Pine { 590, 20 }, Pine { 604, 30 }, Pine { 744, 26 },
        Pine { 760, 40 }, Pine { 776, 32 }, Pine { 792, 24 } };
    // paintPine() draws with whatever is set here. The trees' feet stand one unit below the
    // horizon, inside the dark shoreline that paintTarn() has drawn before.
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::pines);
    for (const Pine &pine : pines)
        paintPine(p, pine.x, horizonY + 1, pine.height);
}

void paintTarn(QPainter &p)
{
    QLinearGradient water(0, horizonY, 0, deskTopY);
    water.setColorAt(0.0, Colour::skyHorizon.darker(108));
    water.setColorAt(1.0, Colour::lakeNear);
    p.fillRect(QRectF(0, horizonY, canvasWidth, deskTopY - horizonY), water);
    p.fillRect(QRectF(0, horizonY, canvasWidth, 1.5), withAlpha(Colour::pines, 0.6));

    // Glints of moonlight and afterglow on the water.
    QRandomGenerator random(7);
    // One column lies under the moon, at its x of 655; the other just right of the gradebook,
    // whose cover ends at x 367 and would hide it further left.
    const std::array glintCentres { 655.0, 392.0 };
    for (const qreal centreX : glintCentres) {
        for (int row = 0; row < 6; ++row) {
            // Six rows from y = 237 to 259.5, which keeps them above the desk at 262. Nearer rows
            // grow longer and fainter, the opacity falling from 0.55 to 0.25.
            const qreal y = horizonY + 5 + row * 4.5;
            const qreal halfLength = 6 + random.bounded(12.0) + row * 2;
            const qreal x = centreX + random.bounded(16.0) - 8;
            p.setPen(QPen(withAlpha(Colour::moon, 0.55 - row * 0.06), 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x - halfLength, y), QPointF(x + halfLength, y));
        }
    }
}

// ---- Desk ---------------------------------------------------------------------------------------

void paintDesk(QPainter &p)
{
    QLinearGradient top(0, deskTopY, 0, deskFrontY);
    top.setColorAt(0.0, Colour::deskLight);
    top.setColorAt(1.0, Colour::deskDark);
    p.fillRect(QRectF(0, deskTopY, canvasWidth, deskFrontY - deskTopY), top);

    // Long, gently wandering grain lines.
    QRandomGenerator random(42);
    // The fixed 17 in the step keeps the lines at least that far apart and makes sure the loop
    // advances, however small the random part is.
    for (qreal y = deskTopY + 16; y < deskFrontY - 6; y += 17 + random.bounded(12.0)) {
        QPainterPath grain(QPointF(-10, y));
        qreal x = -10;
        // Each line starts left of the canvas and runs on until past its right side, so that its
        // round ends are not seen.
        while (x < canvasWidth + 10) {
            const qreal step = 120 + random.bounded(140.0);
            const qreal sway = random.bounded(8.0) - 4;
            grain.cubicTo(x + step * 0.3, y + sway, x + step * 0.7, y - sway, x + step, y);
            x += step;
        }
        strokePath(
            p, grain, withAlpha(Colour::woodGrain, 0.14 + random.bounded(0.14)), 1.0 + random.bounded(1.2));
    }

    p.fillRect(QRectF(0, deskTopY, canvasWidth, 2), Colour::deskEdgeLight);
    p.fillRect(QRectF(0, deskTopY + 2, canvasWidth, 5), withAlpha(Colour::shadow, 0.12));

    QLinearGradient front(0, deskFrontY, 0, canvasHeight);
    // The front is 34 units high and the lighter colour is gone after 15 percent of that, about 5
    // units, which reads as a rounded edge catching the light.
    front.setColorAt(0.0, Colour::deskFront.lighter(130));
    front.setColorAt(0.15, Colour::deskFront);
    front.setColorAt(1.0, Colour::deskFront.darker(130));
    p.fillRect(QRectF(0, deskFrontY, canvasWidth, canvasHeight - deskFrontY), front);
    p.fillRect(QRectF(0, deskFrontY, canvasWidth, 1.5), withAlpha(Colour::deskEdgeLight, 0.8));
}

// ---- The gradebook ------------------------------------------------------------------------------

// Both pages are drawn as the left page, the right one mirrored about the spine.
struct PageEdges
{
    // The four control points of one cubic curve, from the spine at [0] to the outer corner at
    // [3]. pageOutline() and pageLine() rely on that order, and pageLineY() on the inner two lying
    // in the page's flat part.
    std::array<QPointF, 4> top;
    std::array<QPointF, 4> bottom;
};

// Each page reaches 152 units from the spine: the left one from x = 54 to 206, the right one from
// 206 to 358.
constexpr qreal spineX = 206;
constexpr qreal bookTop = 128;
constexpr qreal bookBottom = 294;
constexpr qreal pageWidth = 152;

PageEdges pageEdges(qreal spread)
{
    // spread pushes the outline outwards and downwards for the page block and cover beneath.
    // The paper dips into the gutter and bows up just beside it, as an open book's pages do.
    const qreal outer = spineX - pageWidth - spread;
    // The top rises by less than a third of what the bottom drops, so the layers beneath show
    // mostly below and beside the page. A spread of 9 puts the outer edge at x = 45, the top at
    // 125.3 and the bottom at 303. The spine's x does not move, so the mirrored halves still meet.
    const qreal top = bookTop - spread * 0.3;
    const qreal bottom = bookBottom + spread;
    return { { QPointF(spineX, top + 12), QPointF(spineX - 34, top - 4), QPointF(spineX - 104, top - 5),
                 QPointF(outer, top + 2) },
        { QPointF(spineX, bottom + 8), QPointF(spineX - 34, bottom - 5), QPointF(spineX - 104, bottom - 6),
            QPointF(outer, bottom) } };
}

QPainterPath pageOutline(qreal spread)
{
    const PageEdges edges = pageEdges(spread);
    // Outwards along the top edge, down the outer side, then back along the bottom with its points
    // reversed, and up the spine to close.
    QPainterPath outline(edges.top[0]);
    outline.cubicTo(edges.top[1], edges.top[2], edges.top[3]);
    outline.lineTo(edges.bottom[3]);
    outline.cubicTo(edges.bottom[2], edges.bottom[1], edges.bottom[0]);
    outline.closeSubpath();
    return outline;
}

// A ruled line across the left page, t running from the top edge (0) to the bottom edge (1).
QPainterPath pageLine(qreal t)
{
    // Blending the control points pair by pair blends the curves themselves, so the rules change
    // gradually from the top edge's shape to the bottom edge's.
    const PageEdges edges = pageEdges(0);
    std::array<QPointF, 4> c;
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = lerp(edges.top[i], edges.bottom[i], t);
    QPainterPath line(c[0]);
    line.cubicTo(c[1], c[2], c[3]);
    return line;
}

// height of a rule at x. Across the flat middle of the page the edges hardly curve, so blending
// between their inner control points is close enough to place text on the rules.
qreal pageLineY(qreal t, qreal x)
{
    const PageEdges edges = pageEdges(0);
    const auto edgeY = [x](const std::array<QPointF, 4> &edge) {
        // 0 at the inner control point, x = 172, and 1 at the outer one, x = 102. It is not
        // clamped: the quiz list's margin at x = 78 gives about 1.34 and continues the same
        // straight line. There the top edge comes to 122.7 and the bottom to 287.7, so t = 0.29
        // gives y of about 170.5.
        const qreal along = (x - edge[1].x()) / (edge[2].x() - edge[1].x());
        return edge[1].y() + (edge[2].y() - edge[1].y()) * along;
    };
    const qreal top = edgeY(edges.top);
    return top + (edgeY(edges.bottom) - top) * t;
}

QTransform mirrorAboutSpine()
{
    // Read from the last step to the first: the spine moves to x = 0, x changes its sign, and the
    // spine moves back. In effect x becomes 412 - x, so the left page's outer edge at 54 lands on
    // 358.
    return QTransform::fromTranslate(spineX, 0).scale(-1, 1).translate(-spineX, 0);
}

void paintBookBase(QPainter &p)
{
    softEllipseShadow(p, QPointF(spineX + 6, bookBottom + 20), 200, 20, 0.45);

    const QTransform mirror = mirrorAboutSpine();
    const QPainterPath cover = pageOutline(9);
    p.setPen(Qt::NoPen);
    QLinearGradient coverShade(spineX - pageWidth, 0, spineX + pageWidth, 0);
    coverShade.setColorAt(0.0, Colour::coverTealDark);
    coverShade.setColorAt(0.5, Colour::coverTeal);
    coverShade.setColorAt(1.0, Colour::coverTealDark);
    p.setBrush(coverShade);
    // Uniting both halves gives one outline, so that no seam shows along the spine.
    p.drawPath(cover.united(mirror.map(cover)));

    // The edges of the pages underneath the open spread.
    const std::array<qreal, 3> stack { 6.0, 4.0, 2.0 };
    // Widest first, as each layer covers all but a narrow rim of the one before it. The wider
    // layers are also darker, 112, 108 and 104 percent, which makes the stack recede.
    for (const qreal spread : stack) {
        const QPainterPath block = pageOutline(spread);
        p.setBrush(Colour::paperEdge.darker(100 + int(spread * 2)));
        p.drawPath(block);
        p.drawPath(mirror.map(block));
        p.setPen(QPen(withAlpha(Colour::paperGutter, 0.8), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(block);
        p.drawPath(mirror.map(block));
        // The outline's pen must go before the next layer is filled.
        p.setPen(Qt::NoPen);
    }
}

void paintPaper(QPainter &p, const QPainterPath &page, qreal outerX)
{
    // The gradient runs from the spine to outerX, whichever side that is, so one function serves
    // both pages. The gutter's shade fades out over 16 percent of the page, about 24 units.
    QLinearGradient paper(spineX, 0, outerX, 0);
    paper.setColorAt(0.0, Colour::paperGutter);
    paper.setColorAt(0.16, Colour::paper);
    paper.setColorAt(1.0, Colour::paper);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawPath(page);
}

// Also the length of the score array in paintQuizList(), which needs one score for each quiz.
constexpr int quizCount = 5;
// Fractions of the page's height, for pageLine() and pageLineY(). Five rows end at 0.29 + 4 *
// 0.145 = 0.87; a sixth would come to 1.015, below the page.
constexpr qreal headingT = 0.15;
constexpr qreal firstRowT = 0.29;
constexpr qreal rowStepT = 0.145;

// Position of a row's rule down the page, as used by pageLine().
constexpr qreal rowT(int row)
{
    return firstRowT + rowStepT * row;
}

// Draws the rules from firstRow to lastRow, both included, in left-page coordinates. For the right
// page the caller mirrors the painter first.
void paintRules(QPainter &p, int firstRow, int lastRow)
{
    // The rules stop short of the gutter and of the page edge.
    constexpr qreal gutterGap = 10;
    constexpr qreal edgeGap = 6;
    p.save();
    // pageLine() spans the whole page, and this clip shortens its curves to x = 60 to 196 without
    // altering their bend. The clip follows the painter's transform, so it fits the mirrored page
    // too.
    p.setClipRect(QRectF(QPointF(spineX - pageWidth + edgeGap, bookTop - 20),
                      QPointF(spineX - gutterGap, bookBottom + 20)),
        Qt::IntersectClip);
    for (int row = firstRow; row <= lastRow; ++row)
        strokePath(p, pageLine(rowT(row)), withAlpha(Colour::ruleBlue, 0.9), 0.9);
    p.restore();
}

void paintQuizList(QPainter &p, const Fonts &fonts)
{
    const qreal marginX = spineX - pageWidth + 24;
    p.setPen(QPen(withAlpha(Colour::marginRed, 0.9), 1.0));
    p.drawLine(QPointF(marginX - 6, bookTop + 6), QPointF(marginX - 6, bookBottom - 4));

    paintRules(p, 0, quizCount - 1);

    drawText(p, QPointF(marginX, pageLineY(headingT, marginX)), QStringLiteral("Quizzes"),
        makeFont(fonts.serif, 14, QFont::Bold), Colour::ink);

    // A little bar chart of the five scores, each one ticked off.
    const std::array<qreal, quizCount> scores { 0.92, 0.84, 0.97, 0.88, 0.94 };
    const QFont rowFont = makeFont(fonts.sans, 11);
    constexpr qreal barWidth = 44;
    constexpr qreal barHeight = 5;
    // With the margin at x = 78 the bars start at 122 and end at 166 at the most; the check marks
    // take 175 to 185, short of the gutter where the rules stop at 196.
    const qreal barX = marginX + 44;
    const qreal checkX = barX + barWidth + 9;
    for (int i = 0; i < quizCount; ++i) {
        // Three units above the rule, so that the letters do not stand on the line. The bar and
        // the check mark are placed from this baseline as well and move with the row.
        const qreal baseline = pageLineY(rowT(i), marginX) - 3;
        drawText(p, QPointF(marginX, baseline), QStringLiteral("Quiz %1").arg(i + 1), rowFont, Colour::ink);

        const QRectF track(barX, baseline - 7, barWidth, barHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Colour::ruleBlue, 0.55));
        p.drawRoundedRect(track, barHeight / 2, barHeight / 2);
        p.setBrush(Colour::teal);
        // A score is a share of the track's length: 0.92 fills 40.5 of the 44 units and leaves the
        // pale track showing at the end.
        p.drawRoundedRect(
            QRectF(track.topLeft(), QSizeF(barWidth * scores[i], barHeight)), barHeight / 2, barHeight / 2);

        strokePath(p, checkMark(QRectF(checkX, baseline - 10, 10, 9)), Colour::teal, 2.0);
    }
}

void paintRosette(QPainter &p, const QPointF &centre)
{
    constexpr qreal radius = 21;
    constexpr int scallops = 14;

    // Two ribbon tails with notched ends.
    const auto tail = [&](qreal direction) {
        QPainterPath ribbon(centre + QPointF(direction * 5, 4));
        ribbon.lineTo(centre + QPointF(direction * 14, 44));
        ribbon.lineTo(centre + QPointF(direction * 8, 39));
        ribbon.lineTo(centre + QPointF(direction * 3, 47));
        ribbon.lineTo(centre + QPointF(direction * -5, 8));
        ribbon.closeSubpath();
        return ribbon;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::tealDark);
    p.drawPath(tail(-1));
    p.setBrush(Colour::teal);
    p.drawPath(tail(1));

    softEllipseShadow(p, centre + QPointF(2, 4), radius + 5, radius + 3, 0.25);

    QPainterPath scalloped;
    // The small circles overlap their neighbours and the large one that fills the middle; the
    // default rule would punch holes where they do. Each is centred 17 from the middle with a
    // radius of 5.5, so the edge waves out to 22.5.
    scalloped.setFillRule(Qt::WindingFill);
    for (int i = 0; i < scallops; ++i) {
        const qreal angle = 2 * std::numbers::pi * i / scallops;
        scalloped.addEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * (radius - 4), 5.5, 5.5);
    }
    scalloped.addEllipse(centre, radius - 3, radius - 3);
    QRadialGradient rim(centre - QPointF(6, 6), radius * 1.6);
    rim.setColorAt(0.0, Colour::tealLight);
    rim.setColorAt(1.0, Colour::tealDark);
    p.setBrush(rim);
    p.drawPath(scalloped);

    p.setBrush(Colour::paper);
    p.drawEllipse(centre, radius - 7, radius - 7);
    p.setPen(QPen(withAlpha(Colour::teal, 0.6), 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - 9.5, radius - 9.5);

    const QPainterPath star = starPath(centre + QPointF(0, 0.5), 9.5, 4.0);
    p.setPen(QPen(Colour::goldDark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Colour::gold);
    p.drawPath(star);
}

void paintCourseGrade(QPainter &p, const Fonts &fonts)
{
    constexpr int gradeRow = 2;
    constexpr int noteRow = 3;
    // The grade is written large across the rows above its own, so those stay unruled.
    p.save();
    // The second argument adds the mirroring to the painter's present transform; without it the
    // output scale would be lost. The text comes after the restore, or it would be written
    // backwards.
    p.setTransform(mirrorAboutSpine(), true);
    paintRules(p, gradeRow, quizCount - 1);
    p.restore();

    const qreal textX = spineX + 20;
    const qreal rowMiddleX = spineX - 60; // pageLineY() works in left-page coordinates.
    drawText(p, QPointF(textX, pageLineY(headingT, rowMiddleX)), QStringLiteral("Course grade"),
        makeFont(fonts.sans, 12), Colour::inkSoft);

    // The pages mirror each other, so the height found at x = 146 on the left holds at x = 266 on
    // the right. Row 2 lies at about y = 219, and the grade stands 8 above it.
    const qreal gradeRuleY = pageLineY(rowT(gradeRow), rowMiddleX);
    const qreal gradeBaseline = gradeRuleY - 8;
    const QFont gradeFont = makeFont(fonts.serif, 23, QFont::Bold);
    const QString grade = QStringLiteral("Excellent");
    drawText(p, QPointF(textX, gradeBaseline), grade, gradeFont, Colour::ink);

    // A quick flourish along the rule, the way a teacher underlines a grade.
    const qreal gradeWidth = QFontMetricsF(gradeFont).horizontalAdvance(grade);
    QPainterPath flourish(QPointF(textX - 3, gradeRuleY + 4));
    flourish.cubicTo(textX + gradeWidth * 0.3, gradeRuleY, textX + gradeWidth * 0.7, gradeRuleY - 1,
        textX + gradeWidth + 4, gradeRuleY + 2);
    strokePath(p, flourish, Colour::teal, 2.6);

    drawText(p, QPointF(textX, pageLineY(rowT(noteRow), rowMiddleX) - 3), QStringLiteral("From five quizzes"),
        makeFont(fonts.sans, 11), Colour::inkSoft);

    paintRosette(p, QPointF(spineX + pageWidth - 22, bookTop + 14));
}

void paintBookmark(QPainter &p)
{
    QPainterPath ribbon(QPointF(spineX - 3, bookBottom + 4));
    ribbon.cubicTo(spineX - 2, bookBottom + 14, spineX + 6, bookBottom + 20, spineX + 4, bookBottom + 30);
    ribbon.lineTo(spineX + 9, bookBottom + 26);
    ribbon.lineTo(spineX + 12, bookBottom + 32);
    ribbon.cubicTo(spineX + 14, bookBottom + 20, spineX + 5, bookBottom + 12, spineX + 4, bookBottom + 4);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::teal);
    p.drawPath(ribbon);
}

void paintGradebook(QPainter &p, const Fonts &fonts)
{
    // The bookmark goes first: the cover, which reaches y = 311 at the spine, then hides its top
    // at 298, and only the end hangs out below, tinted by the book's shadow.
    paintBookmark(p);
    paintBookBase(p);

    const QPainterPath leftPage = pageOutline(0);
    const QPainterPath rightPage = mirrorAboutSpine().map(leftPage);
    paintPaper(p, leftPage, spineX - pageWidth);
    paintPaper(p, rightPage, spineX + pageWidth);

    paintQuizList(p, fonts);
    paintCourseGrade(p, fonts);

    // The crease where the pages meet.
    QLinearGradient gutter(spineX - 6, 0, spineX + 6, 0);
    gutter.setColorAt(0.0, withAlpha(Colour::shadow, 0));
    gutter.setColorAt(0.5, withAlpha(Colour::shadow, 0.22));
    gutter.setColorAt(1.0, withAlpha(Colour::shadow, 0));
    // A band 12 units wide about the spine, cut to the pages' shape so that the shading does not
    // spill onto the desk above or below the book. It is painted after the writing and darkens the
    // paper only near the fold.
    QPainterPath creaseBand;
    creaseBand.addRect(QRectF(spineX - 6, bookTop - 10, 12, bookBottom - bookTop + 30));
    p.fillPath(leftPage.united(rightPage).intersected(creaseBand), gutter);
}

// ---- Pencil -------------------------------------------------------------------------------------

void paintPencil(QPainter &p, const QPointF &tip, const QPointF &end)
{
    constexpr qreal width = 11;
    constexpr qreal coneLength = 18;
    constexpr qreal leadLength = 5;
    constexpr qreal ferruleLength = 11;
    constexpr qreal eraserLength = 9;

    const QLineF axis(tip, end);
    const qreal length = axis.length();

    p.save();
    // shadow first, cast down and to the right on the page.
    p.save();
    // The offset comes before the rotation and so is measured on the picture: the shadow falls
    // down and to the right whichever way the pencil points.
    p.translate(QPointF(4, 5));
    p.translate(tip);
    // QLineF measures angles anticlockwise, while the painter turns clockwise, hence the minus.
    // For the pencil in the picture the line is about 306 degrees, and turning by -306 is the same
    // as 54 clockwise.
    p.rotate(-axis.angle());
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::shadow, 0.18));
    p.drawRoundedRect(QRectF(coneLength, -width / 2, length - coneLength, width), 3, 3);
    QPolygonF coneShadow({ { 0, 0 }, { coneLength, -width / 2 }, { coneLength, width / 2 } });
    p.drawPolygon(coneShadow);
    p.restore();

    // Draw along +x from the tip.
    p.translate(tip);
    p.rotate(-axis.angle());
    p.setPen(Qt::NoPen);

    const qreal bodyStart = coneLength;
    // The body takes what the fixed parts leave. At the picture's length of about 81.6 it runs
    // from 18 to 61.6 along the axis.
    const qreal bodyEnd = length - ferruleLength - eraserLength;
    QLinearGradient facets(0, -width / 2, 0, width / 2);
    facets.setColorAt(0.0, Colour::pencilYellow.lighter(112));
    // The stops at 0.33 and 0.34, and at 0.66 and 0.67, almost coincide, which makes hard edges
    // between three facets instead of a smooth roundness.
    facets.setColorAt(0.33, Colour::pencilYellow);
    facets.setColorAt(0.34, Colour::pencilYellowDark.lighter(108));
    facets.setColorAt(0.66, Colour::pencilYellow);
    facets.setColorAt(0.67, Colour::pencilYellowDark);
    facets.setColorAt(1.0, Colour::pencilYellowDark);
    p.setBrush(facets);
    p.drawRect(QRectF(bodyStart, -width / 2, bodyEnd - bodyStart, width));

    // The wood starts one unit behind the point, and the lead drawn over it later forms the tip
    // itself.
    QPainterPath cone(QPointF(leadLength * 0.2, 0));
    cone.lineTo(bodyStart, -width / 2);
    cone.cubicTo(bodyStart - 2, -width / 6, bodyStart - 2, width / 6, bodyStart, width / 2);
    cone.closeSubpath();
    p.setBrush(Colour::pencilWood);
    p.drawPath(cone);

    // The lead's half width is the pencil's, reduced in the ratio of the two lengths: 5.5 * 5 /
    // 18, about 1.5. That keeps its sides at the slope of the cone.
    QPolygonF lead({ { 0, 0 }, { leadLength, -width / 2 * leadLength / coneLength },
        { leadLength, width / 2 * leadLength / coneLength } });
    p.setBrush(Colour::graphite);
    p.drawPolygon(lead);

    QLinearGradient metal(0, -width / 2, 0, width / 2);
    metal.setColorAt(0.0, Colour::ferrule.lighter(115));
    metal.setColorAt(0.5, Colour::ferrule);
    metal.setColorAt(1.0, Colour::ferruleDark);
    p.setBrush(metal);
    p.drawRect(QRectF(bodyEnd, -width / 2 - 0.5, ferruleLength, width + 1));
    p.setPen(QPen(Colour::ferruleDark, 0.8));
    for (qreal x = bodyEnd + 3; x < bodyEnd + ferruleLength - 1; x += 3)
        p.drawLine(QPointF(x, -width / 2), QPointF(x, width / 2));
    p.setPen(Qt::NoPen);

    p.setBrush(Colour::eraser);
    // The eraser begins one unit inside the ferrule so that no gap shows at the joint, and is one
    // unit longer to make up for it, ending exactly at the pencil's length.
    p.drawRoundedRect(QRectF(bodyEnd + ferruleLength - 1, -width / 2, eraserLength + 1, width), 3.5, 3.5);
    p.restore();
}

// ---- Title --------------------------------------------------------------------------------------

void paintTitle(QPainter &p, const Fonts &fonts)
{
    constexpr qreal left = 28;
    constexpr qreal titleBaseline = 60;

    // The letters are taken as outlines, not drawn as text, because the shadow has to be both
    // stroked and filled from the same shape.
    QPainterPath title;
    title.addText(QPointF(left, titleBaseline), makeFont(fonts.serif, 38, QFont::Bold),
        QStringLiteral("Tarnwick Grader"));

    // A soft shadow built from widening, fading strokes.
    const QPainterPath shadow = QTransform::fromTranslate(0, 2).map(title);
    // Widths of 8, 6, 4 and 2 lie over each other, each at a tenth of full opacity. Close to the
    // letters all four add up to about a third; at 4 units away only the widest is left.
    for (int i = 4; i >= 1; --i)
        strokePath(p, shadow, withAlpha(Colour::skyTop, 0.10), i * 2.0);
    p.fillPath(shadow, withAlpha(Colour::skyTop, 0.5));
    p.fillPath(title, Colour::titleCream);

    p.setPen(Qt::NoPen);
    p.setBrush(Colour::resultCyan);
    p.drawRoundedRect(QRectF(left + 1, titleBaseline + 14, 44, 3), 1.5, 1.5);

    QFont subtitleFont = makeFont(fonts.sans, 15);
    subtitleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    drawText(p, QPointF(left + 1, titleBaseline + 36), QStringLiteral("Five quizzes. One course grade."),
        subtitleFont, withAlpha(Colour::resultCyan, 0.92));
}

// ---- Beyond the opening window: mug, books, quiz cards ----------------------------------------

void paintMug(QPainter &p)
{
    constexpr qreal left = 478;
    constexpr qreal top = 286;
    constexpr qreal width = 50;
    constexpr qreal height = 56;
    constexpr qreal rimDepth = 6;

    softEllipseShadow(p, QPointF(left + width / 2 + 8, top + height + 2), 42, 8, 0.45);

    p.setPen(QPen(Colour::mugShade, 6.5));
    p.setBrush(Qt::NoBrush);
    // The handle is a full ring drawn before the body, which then covers its inner part and leaves
    // an ear at the right.
    p.drawEllipse(QPointF(left + width + 2, top + height * 0.45), 11, 14);

    QLinearGradient body(left, 0, left + width, 0);
    body.setColorAt(0.0, Colour::mugShade);
    body.setColorAt(0.35, Colour::mugCream);
    body.setColorAt(1.0, Colour::mugShade);
    QPainterPath mug(QPointF(left, top));
    mug.lineTo(left, top + height - rimDepth);
    mug.quadTo(left, top + height, left + width / 2, top + height);
    mug.quadTo(left + width, top + height, left + width, top + height - rimDepth);
    mug.lineTo(left + width, top);
    mug.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(mug);

    p.setBrush(Colour::teal);
    p.drawRect(QRectF(left, top + 20, width, 7));

    p.setBrush(Colour::mugCream);
    p.drawEllipse(QRectF(left, top - rimDepth, width, rimDepth * 2));
    p.setBrush(Colour::tea);
    p.drawEllipse(QRectF(left + 3, top - rimDepth + 2, width - 6, rimDepth * 2 - 3));

    // steam curling up against the lake.
    for (int i = 0; i < 3; ++i) {
        // Each wisp starts 11 units further right, rises 4 higher and is fainter than the last:
        // 0.32, 0.26, then 0.20.
        const qreal x = left + 14 + i * 11;
        QPainterPath steam(QPointF(x, top - 10));
        steam.cubicTo(x - 8, top - 24, x + 8, top - 34, x, top - 48 - i * 4);
        strokePath(p, steam, withAlpha(Colour::steam, 0.32 - i * 0.06), 2.2);
    }
}

void paintClosedBook(QPainter &p, const QRectF &block, const QColor &cover)
{
    constexpr qreal coverThickness = 2.5;
    p.setPen(Qt::NoPen);
    p.setBrush(cover);
    p.drawRoundedRect(block, 2.5, 2.5);
    p.setBrush(Colour::paperEdge);
    // The paper leaves 8 units of cover at the left for the spine and 2.5 on the other sides. The
    // page lines below keep within this block.
    p.drawRect(block.adjusted(8, coverThickness, -coverThickness, -coverThickness));
    p.setPen(QPen(withAlpha(Colour::paperGutter, 0.9), 0.7));
    for (qreal y = block.top() + coverThickness + 2.5; y < block.bottom() - coverThickness; y += 2.5)
        p.drawLine(QPointF(block.left() + 10, y), QPointF(block.right() - coverThickness - 1, y));
    p.setPen(QPen(cover.lighter(140), 1.2));
    p.drawLine(QPointF(block.left() + 3, block.top() + 4), QPointF(block.left() + 3, block.bottom() - 4));
}

// base is the middle of the pot's foot, so the caller can stand the plant on a surface.
void paintPlant(QPainter &p, const QPointF &base)
{
    struct Leaf
    {
        qreal angle;
        qreal length;
    };
    constexpr std::array leaves { Leaf { -150, 26 }, Leaf { -125, 34 }, Leaf { -100, 38 }, Leaf { -78, 36 },
        Leaf { -55, 30 }, Leaf { -32, 24 } };
    for (size_t i = 0; i < leaves.size(); ++i) {
        p.save();
        p.translate(base + QPointF(0, -20));
        // Angles turn clockwise from pointing right, so -90 would be upright and the longest
        // leaves, at -100 and -78, stand nearly so. The stems meet 20 above the base, inside the
        // pot, which is drawn afterwards and hides the joint.
        p.rotate(leaves[i].angle);
        QPainterPath leaf(QPointF(0, 0));
        leaf.quadTo(leaves[i].length * 0.5, -7, leaves[i].length, 0);
        leaf.quadTo(leaves[i].length * 0.5, 7, 0, 0);
        p.setPen(Qt::NoPen);
        // Colour::Leaf is the green; plain Leaf in this function is the struct above.
        p.setBrush(i % 2 ? Colour::Leaf : Colour::leafDark);
        p.drawPath(leaf);
        p.restore();
    }

    QPainterPath pot(base + QPointF(-17, -22));
    pot.lineTo(base + QPointF(17, -22));
    pot.lineTo(base + QPointF(13, 0));
    pot.lineTo(base + QPointF(-13, 0));
    pot.closeSubpath();
    p.setBrush(Colour::potTerracotta);
    p.drawPath(pot);
    p.setBrush(Colour::potTerracotta.lighter(112));
    p.drawRoundedRect(QRectF(base + QPointF(-19, -26), QSizeF(38, 7)), 2, 2);
}

void paintBookStack(QPainter &p)
{
    constexpr qreal base = 372;
    softEllipseShadow(p, QPointF(700, base + 2), 100, 9, 0.45);
    // Each book's lower edge is the upper edge of the one beneath: heights of 26, 22 and 18 add up
    // to the 66 at which the plant stands. Changing one height means moving everything above it.
    paintClosedBook(p, QRectF(612, base - 26, 172, 26), Colour::bookRust);
    paintClosedBook(p, QRectF(624, base - 48, 150, 22), Colour::bookSlate);
    paintClosedBook(p, QRectF(634, base - 66, 128, 18), Colour::bookMustard);
    paintPlant(p, QPointF(712, base - 66));
}

void paintQuizCard(QPainter &p, const Fonts &fonts, const QPointF &centre, qreal angle, int number)
{
    constexpr QSizeF size(104, 68);
    // The card is laid out around the origin, so that the rotation turns it about its own centre
    // and the writing turns with it. A positive angle tilts it clockwise.
    const QRectF card(-size.width() / 2, -size.height() / 2, size.width(), size.height());

    p.save();
    p.translate(centre);
    p.rotate(angle);

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::shadow, 0.22));
    p.drawRoundedRect(card.translated(3, 4), 3, 3);
    p.setBrush(Colour::card);
    p.drawRoundedRect(card, 3, 3);

    p.setPen(QPen(withAlpha(Colour::marginRed, 0.9), 1.0));
    p.drawLine(QPointF(card.left() + 6, card.top() + 20), QPointF(card.right() - 6, card.top() + 20));
    p.setPen(QPen(withAlpha(Colour::ruleBlue, 0.9), 0.8));
    for (int row = 1; row <= 3; ++row) {
        const qreal y = card.top() + 20 + row * 11;
        p.drawLine(QPointF(card.left() + 6, y), QPointF(card.right() - 6, y));
    }

    drawText(p, card.topLeft() + QPointF(8, 15), QStringLiteral("Quiz %1").arg(number),
        makeFont(fonts.sans, 11, QFont::Bold), Colour::ink);
    strokePath(p, checkMark(QRectF(card.right() - 30, card.top() + 32, 18, 16)), Colour::teal, 3.0);
    p.restore();
}

QPainterPath paperClipPath()
{
    // One continuous wire: up the inner leg at x = 4, over the top to x = -4, down the long side,
    // around the bottom to x = 8, and up the outer leg. Arc angles run anticlockwise from the
    // right, and arcTo() first draws a line to where its arc begins, which finishes the inner leg
    // at y = 0.
    QPainterPath clip(QPointF(4, 26));
    clip.lineTo(4, 4);
    clip.arcTo(QRectF(-4, -4, 8, 8), 0, 180);
    clip.lineTo(-4, 30);
    clip.arcTo(QRectF(-4, 26, 12, 8), 180, 180);
    clip.lineTo(8, 0);
    return clip;
}

void paintQuizCards(QPainter &p, const Fonts &fonts)
{
    struct Placement
    {
        QPointF centre;
        qreal angle;
    };
    const std::array placements { Placement { { 92, 468 }, -9 }, Placement { { 196, 452 }, -3 },
        Placement { { 300, 462 }, 4 }, Placement { { 404, 450 }, -5 }, Placement { { 508, 470 }, 8 } };
    // The cards are painted left to right, so a later one lies on top where their corners meet.
    // Their numbers follow the order of the placements, starting at 1.
    for (size_t i = 0; i < placements.size(); ++i)
        paintQuizCard(p, fonts, placements[i].centre, placements[i].angle, int(i) + 1);

    // A paper clip holding the last card.
    p.save();
    p.translate(528, 428);
    // The same tilt as the last card's, so that the clip sits squarely across its top edge; the
    // two angles have to change together.
    p.rotate(8);
    strokePath(p, paperClipPath(), Colour::paperClip, 1.6);
    p.restore();
}

void paintRuler(QPainter &p)
{
    constexpr QSizeF size(210, 28);
    constexpr qreal tickSpacing = 7;
    const QRectF ruler(-size.width() / 2, -size.height() / 2, size.width(), size.height());

    p.save();
    p.translate(680, 508);
    p.rotate(-11);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::shadow, 0.25));
    p.drawRoundedRect(ruler.translated(3, 5), 2, 2);
    QLinearGradient wood(0, ruler.top(), 0, ruler.bottom());
    wood.setColorAt(0.0, Colour::rulerWood.lighter(106));
    wood.setColorAt(1.0, Colour::rulerWood.darker(108));
    p.setBrush(wood);
    p.drawRoundedRect(ruler, 2, 2);

    p.setPen(QPen(withAlpha(Colour::woodGrain, 0.75), 0.9));
    // Counted apart from x, so that every fifth mark is a long one wherever the ruler's first mark
    // is put. The spacing gives 28 marks.
    int tick = 0;
    for (qreal x = ruler.left() + 8; x < ruler.right() - 6; x += tickSpacing, ++tick) {
        const qreal length = (tick % 5 == 0) ? 10 : 5;
        p.drawLine(QPointF(x, ruler.top()), QPointF(x, ruler.top() + length));
    }
    p.restore();
}

void paintVignette(QPainter &p)
{
    // The radius is 576 and the darkening starts at 0.6 of it, 345.6 from the centre. The middles
    // of the top and bottom edges, 300 away, stay clear, while the corners, 500 away, reach an
    // opacity of about 0.19.
    QRadialGradient vignette(QPointF(canvasWidth / 2.0, canvasHeight / 2.0), canvasWidth * 0.72);
    vignette.setColorAt(0.6, withAlpha(Colour::shadow, 0));
    vignette.setColorAt(1.0, withAlpha(Colour::shadow, 0.28));
    p.fillRect(QRectF(0, 0, canvasWidth, canvasHeight), vignette);
}

// SCALE pixels to each unit of the 800 x 600 drawing: the same picture, with SCALE times the detail for
// screens with that many device pixels to a logical one.
QImage paintWelcome(const Fonts &fonts, int scale)
{
    // No alpha channel, as a JPEG stores none. A new QImage holds undefined pixels, so it is
    // filled before anything is painted.
    QImage image(canvasWidth * scale, canvasHeight * scale, QImage::Format_RGB32);
    image.fill(Colour::skyTop);

    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);

    // Back to front, since each layer covers the one before: the water goes over the sky's lower
    // edge, the trees over the shoreline, and the desk over the water's lower edge.
    paintSky(p);
    paintStars(p);
    paintMoon(p);
    paintMountains(p);
    paintTarn(p);
    paintShorePines(p);
    paintDesk(p);

    paintMug(p);
    paintBookStack(p);
    paintQuizCards(p, fonts);
    paintRuler(p);

    paintGradebook(p, fonts);
    // From a point on the right page to one beyond its corner on the desk; it has to follow the
    // gradebook to lie on top of it.
    paintPencil(p, QPointF(spineX + 134, bookTop + 114), QPointF(spineX + 182, bookBottom + 14));
    paintTitle(p, fonts);
    // Last, so that it darkens everything near the corners alike.
    paintVignette(p);

    // Painting is finished before the image is handed to the caller.
    p.end();
    return image;
}

QString loadFamily(const QString &fontFile)
{
    // A file that cannot be loaded gives the id -1, which has no families, so failure reaches
    // main() as an empty name.
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

int main(int argc, char *argv[])
{
    // Render without a display and without the desktop's font settings.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is built, so the variable has to be set
    // before it; the fonts, too, can be loaded only once it exists.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the Tarnwick Grader welcome picture."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("Where to write the JPEG."));
    const QCommandLineOption fontDirOption(QStringLiteral("font-dir"),
        QStringLiteral("Directory holding the DejaVu TrueType fonts."), QStringLiteral("dir"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu"));
    parser.addOption(fontDirOption);
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
        QStringLiteral(
            "Device pixels to a logical one: 2 paints the 1600 x 1200 picture for high-DPI screens."),
        QStringLiteral("factor"), QStringLiteral("1"));
    parser.addOption(scaleOption);
    // Handles --help and unknown options itself by printing a message and ending the program.
    parser.process(app);
    bool scaleIsNumber = false;
    // The flag tells a bad value from a number: text such as "2.5" turns into 0 and leaves the
    // flag false. showHelp() below does not return, so painting starts only with one output path
    // and a scale of 1 or more.
    const int scale = parser.value(scaleOption).toInt(&scaleIsNumber);
    if (parser.positionalArguments().size() != 1 || !scaleIsNumber || scale < 1)
        parser.showHelp(2);

    // Only these files are drawn with, so the picture comes out the same whatever else is installed.
    const QDir fontDir(parser.value(fontDirOption));
    const Fonts fonts { loadFamily(fontDir.filePath(QStringLiteral("DejaVuSerif-Bold.ttf"))),
        loadFamily(fontDir.filePath(QStringLiteral("DejaVuSans.ttf"))) };
    // The name is only checked, but loading the file matters: it gives the sans family its bold
    // face, which paintQuizCard() asks for through fonts.sans.
    const QString sansBold = loadFamily(fontDir.filePath(QStringLiteral("DejaVuSans-Bold.ttf")));
    if (fonts.serif.isEmpty() || fonts.sans.isEmpty() || sansBold.isEmpty()) {
        std::fprintf(
            stderr, "DejaVu fonts not found in %s (install fonts-dejavu-core)\n", qPrintable(fontDir.path()));
        return 1;
    }

    const QImage picture = paintWelcome(fonts, scale);

    // The format is named outright, so the picture is written as a JPEG whatever the output file's
    // suffix.
    QImageWriter writer(parser.positionalArguments().first(), "jpg");
    writer.setQuality(jpegQuality);
    // Baseline, not progressive: the simplest JPEG any decoder reads.
    writer.setProgressiveScanWrite(false);
    // Spends extra time on the compression tables for a smaller file; the pixels are the same.
    writer.setOptimizedWrite(true);
    // Fails, for instance, when the output directory does not exist; the exit status of 1 lets a
    // calling script notice.
    if (!writer.write(picture)) {
        std::fprintf(stderr, "Could not write %s: %s\n", qPrintable(writer.fileName()),
            qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
