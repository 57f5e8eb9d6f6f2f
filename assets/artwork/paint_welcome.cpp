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

constexpr int CanvasWidth = 800;
constexpr int CanvasHeight = 600;
constexpr int JpegQuality = 90;

constexpr qreal HorizonY = 232;
constexpr qreal DeskTopY = 262;
constexpr qreal DeskFrontY = 566;

namespace Colour {
constexpr QColor SkyTop { 0x14, 0x1f, 0x3a };
constexpr QColor SkyMiddle { 0x27, 0x52, 0x6b };
constexpr QColor SkyLow { 0x8f, 0x93, 0x9a };
constexpr QColor SkyHorizon { 0xf2, 0xc4, 0x92 };
constexpr QColor DuskGlow { 0xff, 0xcf, 0x9a };
constexpr QColor Starlight { 0xf4, 0xf1, 0xe4 };
constexpr QColor Moon { 0xfb, 0xf3, 0xd8 };

constexpr QColor PeakSnow { 0xb9, 0xc9, 0xd0 };
constexpr QColor RangeFar { 0x6a, 0x86, 0x98 };
constexpr QColor RangeMiddle { 0x3e, 0x5f, 0x73 };
constexpr QColor RangeNear { 0x27, 0x44, 0x57 };
constexpr QColor Pines { 0x17, 0x30, 0x3e };
constexpr QColor LakeNear { 0x35, 0x5b, 0x6e };

constexpr QColor DeskLight { 0x9c, 0x6b, 0x49 };
constexpr QColor DeskDark { 0x6b, 0x44, 0x2e };
constexpr QColor DeskEdgeLight { 0xc9, 0x95, 0x68 };
constexpr QColor DeskFront { 0x4a, 0x2e, 0x1f };
constexpr QColor WoodGrain { 0x4f, 0x30, 0x1f };
constexpr QColor Shadow { 0x1a, 0x10, 0x0a };

constexpr QColor TitleCream { 0xff, 0xf6, 0xe6 };
// Same cyan as the grade shown in the grading window.
constexpr QColor ResultCyan { 0x80, 0xff, 0xff };

constexpr QColor CoverTeal { 0x1d, 0x6b, 0x74 };
constexpr QColor CoverTealDark { 0x13, 0x4a, 0x52 };
constexpr QColor Paper { 0xfd, 0xf8, 0xec };
constexpr QColor PaperEdge { 0xe9, 0xdd, 0xc4 };
constexpr QColor PaperGutter { 0xdc, 0xcc, 0xac };
constexpr QColor RuleBlue { 0xb4, 0xcd, 0xda };
constexpr QColor MarginRed { 0xe6, 0xa0, 0x9a };
constexpr QColor Ink { 0x23, 0x38, 0x5a };
constexpr QColor InkSoft { 0x5f, 0x6f, 0x86 };
constexpr QColor Teal { 0x1f, 0x9a, 0x95 };
constexpr QColor TealLight { 0x5c, 0xcf, 0xca };
constexpr QColor TealDark { 0x15, 0x6f, 0x6c };

constexpr QColor Gold { 0xf6, 0xc4, 0x4a };
constexpr QColor GoldDark { 0xd4, 0x93, 0x1f };

constexpr QColor PencilYellow { 0xf4, 0xbb, 0x3c };
constexpr QColor PencilYellowDark { 0xd6, 0x91, 0x24 };
constexpr QColor PencilWood { 0xf1, 0xd3, 0xa6 };
constexpr QColor Graphite { 0x3b, 0x3b, 0x40 };
constexpr QColor Ferrule { 0xc4, 0xc7, 0xcc };
constexpr QColor FerruleDark { 0x8b, 0x8f, 0x97 };
constexpr QColor Eraser { 0xea, 0x8c, 0x86 };

constexpr QColor MugCream { 0xf3, 0xec, 0xdf };
constexpr QColor MugShade { 0xcf, 0xc5, 0xb3 };
constexpr QColor Tea { 0x6e, 0x3f, 0x22 };
constexpr QColor Steam { 0xff, 0xff, 0xff };

constexpr QColor BookRust { 0xb8, 0x55, 0x3f };
constexpr QColor BookSlate { 0x33, 0x5c, 0x7d };
constexpr QColor BookMustard { 0xe0, 0xb8, 0x5a };
constexpr QColor PotTerracotta { 0xc7, 0x6b, 0x4a };
constexpr QColor Leaf { 0x5f, 0x9e, 0x6e };
constexpr QColor LeafDark { 0x3f, 0x7a, 0x55 };

constexpr QColor Card { 0xff, 0xfc, 0xf4 };
constexpr QColor RulerWood { 0xe9, 0xcf, 0x98 };
constexpr QColor PaperClip { 0x9e, 0xa6, 0xb0 };
} // namespace Colour

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

QPointF lerp(const QPointF &a, const QPointF &b, qreal t)
{
    return a + (b - a) * t;
}

struct Fonts
{
    QString serif;
    QString sans;
};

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
    const QList<QPointF> pts(points);
    QPainterPath path(pts.first());
    for (qsizetype i = 1; i + 1 < pts.size(); ++i)
        path.quadTo(pts[i], lerp(pts[i], pts[i + 1], 0.5));
    path.lineTo(pts.last());
    return path;
}

QPainterPath starPath(const QPointF &centre, qreal outerRadius, qreal innerRadius, qreal rotationDeg = -90)
{
    constexpr int Points = 5;
    QPainterPath path;
    for (int i = 0; i < Points * 2; ++i) {
        const qreal radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const qreal angle = (rotationDeg + i * 180.0 / Points) * std::numbers::pi / 180.0;
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

QPainterPath checkMark(const QRectF &box)
{
    QPainterPath path(QPointF(box.left(), box.top() + box.height() * 0.55));
    path.lineTo(box.left() + box.width() * 0.36, box.bottom());
    path.lineTo(box.right(), box.top());
    return path;
}

void strokePath(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width)
{
    p.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void softEllipseShadow(QPainter &p, const QPointF &centre, qreal rx, qreal ry, qreal strength)
{
    QRadialGradient shade(centre, rx);
    shade.setColorAt(0.0, withAlpha(Colour::Shadow, strength));
    shade.setColorAt(0.6, withAlpha(Colour::Shadow, strength * 0.5));
    shade.setColorAt(1.0, withAlpha(Colour::Shadow, 0));
    p.save();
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
    QLinearGradient sky(0, 0, 0, HorizonY);
    sky.setColorAt(0.0, Colour::SkyTop);
    sky.setColorAt(0.5, Colour::SkyMiddle);
    sky.setColorAt(0.82, Colour::SkyLow);
    sky.setColorAt(1.0, Colour::SkyHorizon);
    p.fillRect(QRectF(0, 0, CanvasWidth, DeskTopY), sky);

    // The sun has just set behind the gradebook; its afterglow lights the book from behind.
    QRadialGradient afterglow(QPointF(220, HorizonY), 300);
    afterglow.setColorAt(0.0, withAlpha(Colour::DuskGlow, 0.75));
    afterglow.setColorAt(0.45, withAlpha(Colour::DuskGlow, 0.22));
    afterglow.setColorAt(1.0, withAlpha(Colour::DuskGlow, 0));
    p.fillRect(QRectF(0, 0, CanvasWidth, DeskTopY), afterglow);
}

void paintStars(QPainter &p)
{
    constexpr int StarCount = 90;
    constexpr qreal StarfieldBottom = 165;
    // Keeps the name free of specks.
    const QRectF titleArea(18, 14, 370, 100);

    QRandomGenerator random(20240611);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < StarCount; ++i) {
        const QPointF at(random.bounded(double(CanvasWidth)), random.bounded(StarfieldBottom));
        if (titleArea.contains(at))
            continue;
        const qreal fade = 1.0 - at.y() / StarfieldBottom;
        const qreal radius = 0.5 + random.bounded(0.9);
        p.setBrush(withAlpha(Colour::Starlight, 0.25 + 0.65 * fade * fade));
        p.drawEllipse(at, radius, radius);
    }

    // A few brighter ones with a soft cross of light.
    const std::array brightStars { QPointF(462, 38), QPointF(548, 92), QPointF(742, 30), QPointF(712, 128) };
    for (const QPointF &at : brightStars) {
        QRadialGradient halo(at, 6);
        halo.setColorAt(0, withAlpha(Colour::Starlight, 0.9));
        halo.setColorAt(1, withAlpha(Colour::Starlight, 0));
        p.setBrush(halo);
        p.drawEllipse(at, 6, 6);
        p.setPen(QPen(withAlpha(Colour::Starlight, 0.45), 0.8));
        p.drawLine(at - QPointF(7, 0), at + QPointF(7, 0));
        p.drawLine(at - QPointF(0, 7), at + QPointF(0, 7));
        p.setPen(Qt::NoPen);
    }
}

void paintMoon(QPainter &p)
{
    const QPointF centre(655, 78);
    constexpr qreal Radius = 22;

    QRadialGradient halo(centre, Radius * 4);
    halo.setColorAt(0.0, withAlpha(Colour::Moon, 0.28));
    halo.setColorAt(1.0, withAlpha(Colour::Moon, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, Radius * 4, Radius * 4);

    QPainterPath disc;
    disc.addEllipse(centre, Radius, Radius);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(9, -6), Radius * 0.9, Radius * 0.9);
    p.setBrush(Colour::Moon);
    p.drawPath(disc.subtracted(bite));
}

QPainterPath rangeBody(const QPainterPath &ridge)
{
    QPainterPath body = ridge;
    body.lineTo(CanvasWidth, HorizonY);
    body.lineTo(0, HorizonY);
    body.closeSubpath();
    return body;
}

void fillRange(QPainter &p, const QPainterPath &body, const QColor &colour, qreal top)
{
    // Lighter towards the foot: the haze over the water.
    QLinearGradient shade(0, top, 0, HorizonY);
    shade.setColorAt(0.0, colour);
    shade.setColorAt(1.0, colour.lighter(125));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(body);
}

void paintMountains(QPainter &p)
{
    const QPainterPath far = rangeBody(roundedRidge(
        { { 0, 176 }, { 70, 150 }, { 140, 172 }, { 215, 146 }, { 300, 170 }, { 372, 150 }, { 440, 162 },
            { 510, 114 }, { 566, 84 }, { 628, 124 }, { 700, 108 }, { 770, 146 }, { 800, 138 } }));
    fillRange(p, far, Colour::RangeFar, 84);

    // Snow on the high peaks, kept inside the far range's outline.
    p.save();
    p.setClipPath(far);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::PeakSnow, 0.85));
    p.drawPath(roundedRidge(
        { { 500, 80 }, { 548, 104 }, { 556, 98 }, { 570, 112 }, { 582, 103 }, { 600, 118 }, { 640, 80 } }));
    p.drawPath(roundedRidge({ { 680, 96 }, { 690, 118 }, { 700, 113 }, { 712, 122 }, { 730, 96 } }));
    p.restore();

    const QPainterPath middle = rangeBody(roundedRidge({ { 0, 198 }, { 80, 182 }, { 160, 204 }, { 250, 180 },
        { 340, 200 }, { 420, 186 }, { 486, 158 }, { 548, 190 }, { 616, 168 }, { 706, 196 }, { 800, 174 } }));
    fillRange(p, middle, Colour::RangeMiddle, 158);

    const QPainterPath near = rangeBody(roundedRidge({ { 0, 220 }, { 90, 210 }, { 200, 224 }, { 320, 214 },
        { 420, 222 }, { 520, 208 }, { 640, 220 }, { 800, 210 } }));
    fillRange(p, near, Colour::RangeNear, 208);
}

void paintPine(QPainter &p, qreal x, qreal baseY, qreal height)
{
    constexpr int Tiers = 3;
    const qreal halfWidth = height * 0.26;
    QPainterPath tree;
    tree.setFillRule(Qt::WindingFill);
    for (int tier = 0; tier < Tiers; ++tier) {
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
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::Pines);
    for (const Pine &pine : pines)
        paintPine(p, pine.x, HorizonY + 1, pine.height);
}

void paintTarn(QPainter &p)
{
    QLinearGradient water(0, HorizonY, 0, DeskTopY);
    water.setColorAt(0.0, Colour::SkyHorizon.darker(108));
    water.setColorAt(1.0, Colour::LakeNear);
    p.fillRect(QRectF(0, HorizonY, CanvasWidth, DeskTopY - HorizonY), water);
    p.fillRect(QRectF(0, HorizonY, CanvasWidth, 1.5), withAlpha(Colour::Pines, 0.6));

    // Glints of moonlight and afterglow on the water.
    QRandomGenerator random(7);
    const std::array glintCentres { 655.0, 392.0 };
    for (const qreal centreX : glintCentres) {
        for (int row = 0; row < 6; ++row) {
            const qreal y = HorizonY + 5 + row * 4.5;
            const qreal halfLength = 6 + random.bounded(12.0) + row * 2;
            const qreal x = centreX + random.bounded(16.0) - 8;
            p.setPen(QPen(withAlpha(Colour::Moon, 0.55 - row * 0.06), 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x - halfLength, y), QPointF(x + halfLength, y));
        }
    }
}

// ---- Desk ---------------------------------------------------------------------------------------

void paintDesk(QPainter &p)
{
    QLinearGradient top(0, DeskTopY, 0, DeskFrontY);
    top.setColorAt(0.0, Colour::DeskLight);
    top.setColorAt(1.0, Colour::DeskDark);
    p.fillRect(QRectF(0, DeskTopY, CanvasWidth, DeskFrontY - DeskTopY), top);

    // Long, gently wandering grain lines.
    QRandomGenerator random(42);
    for (qreal y = DeskTopY + 16; y < DeskFrontY - 6; y += 17 + random.bounded(12.0)) {
        QPainterPath grain(QPointF(-10, y));
        qreal x = -10;
        while (x < CanvasWidth + 10) {
            const qreal step = 120 + random.bounded(140.0);
            const qreal sway = random.bounded(8.0) - 4;
            grain.cubicTo(x + step * 0.3, y + sway, x + step * 0.7, y - sway, x + step, y);
            x += step;
        }
        strokePath(
            p, grain, withAlpha(Colour::WoodGrain, 0.14 + random.bounded(0.14)), 1.0 + random.bounded(1.2));
    }

    p.fillRect(QRectF(0, DeskTopY, CanvasWidth, 2), Colour::DeskEdgeLight);
    p.fillRect(QRectF(0, DeskTopY + 2, CanvasWidth, 5), withAlpha(Colour::Shadow, 0.12));

    QLinearGradient front(0, DeskFrontY, 0, CanvasHeight);
    front.setColorAt(0.0, Colour::DeskFront.lighter(130));
    front.setColorAt(0.15, Colour::DeskFront);
    front.setColorAt(1.0, Colour::DeskFront.darker(130));
    p.fillRect(QRectF(0, DeskFrontY, CanvasWidth, CanvasHeight - DeskFrontY), front);
    p.fillRect(QRectF(0, DeskFrontY, CanvasWidth, 1.5), withAlpha(Colour::DeskEdgeLight, 0.8));
}

// ---- The gradebook ------------------------------------------------------------------------------

// Both pages are drawn as the left page, the right one mirrored about the spine.
struct PageEdges
{
    std::array<QPointF, 4> top;
    std::array<QPointF, 4> bottom;
};

constexpr qreal SpineX = 206;
constexpr qreal BookTop = 128;
constexpr qreal BookBottom = 294;
constexpr qreal PageWidth = 152;

PageEdges pageEdges(qreal spread)
{
    // spread pushes the outline outwards and downwards for the page block and cover beneath.
    // The paper dips into the gutter and bows up just beside it, as an open book's pages do.
    const qreal outer = SpineX - PageWidth - spread;
    const qreal top = BookTop - spread * 0.3;
    const qreal bottom = BookBottom + spread;
    return { { QPointF(SpineX, top + 12), QPointF(SpineX - 34, top - 4), QPointF(SpineX - 104, top - 5),
                 QPointF(outer, top + 2) },
        { QPointF(SpineX, bottom + 8), QPointF(SpineX - 34, bottom - 5), QPointF(SpineX - 104, bottom - 6),
            QPointF(outer, bottom) } };
}

QPainterPath pageOutline(qreal spread)
{
    const PageEdges edges = pageEdges(spread);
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
    const PageEdges edges = pageEdges(0);
    std::array<QPointF, 4> c;
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = lerp(edges.top[i], edges.bottom[i], t);
    QPainterPath line(c[0]);
    line.cubicTo(c[1], c[2], c[3]);
    return line;
}

// Height of a rule at x. Across the flat middle of the page the edges hardly curve, so blending
// between their inner control points is close enough to place text on the rules.
qreal pageLineY(qreal t, qreal x)
{
    const PageEdges edges = pageEdges(0);
    const auto edgeY = [x](const std::array<QPointF, 4> &edge) {
        const qreal along = (x - edge[1].x()) / (edge[2].x() - edge[1].x());
        return edge[1].y() + (edge[2].y() - edge[1].y()) * along;
    };
    const qreal top = edgeY(edges.top);
    return top + (edgeY(edges.bottom) - top) * t;
}

QTransform mirrorAboutSpine()
{
    return QTransform::fromTranslate(SpineX, 0).scale(-1, 1).translate(-SpineX, 0);
}

void paintBookBase(QPainter &p)
{
    softEllipseShadow(p, QPointF(SpineX + 6, BookBottom + 20), 200, 20, 0.45);

    const QTransform mirror = mirrorAboutSpine();
    const QPainterPath cover = pageOutline(9);
    p.setPen(Qt::NoPen);
    QLinearGradient coverShade(SpineX - PageWidth, 0, SpineX + PageWidth, 0);
    coverShade.setColorAt(0.0, Colour::CoverTealDark);
    coverShade.setColorAt(0.5, Colour::CoverTeal);
    coverShade.setColorAt(1.0, Colour::CoverTealDark);
    p.setBrush(coverShade);
    p.drawPath(cover.united(mirror.map(cover)));

    // The edges of the pages underneath the open spread.
    const std::array<qreal, 3> stack { 6.0, 4.0, 2.0 };
    for (const qreal spread : stack) {
        const QPainterPath block = pageOutline(spread);
        p.setBrush(Colour::PaperEdge.darker(100 + int(spread * 2)));
        p.drawPath(block);
        p.drawPath(mirror.map(block));
        p.setPen(QPen(withAlpha(Colour::PaperGutter, 0.8), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(block);
        p.drawPath(mirror.map(block));
        p.setPen(Qt::NoPen);
    }
}

void paintPaper(QPainter &p, const QPainterPath &page, qreal outerX)
{
    QLinearGradient paper(SpineX, 0, outerX, 0);
    paper.setColorAt(0.0, Colour::PaperGutter);
    paper.setColorAt(0.16, Colour::Paper);
    paper.setColorAt(1.0, Colour::Paper);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawPath(page);
}

constexpr int QuizCount = 5;
constexpr qreal HeadingT = 0.15;
constexpr qreal FirstRowT = 0.29;
constexpr qreal RowStepT = 0.145;

// Position of a row's rule down the page, as used by pageLine().
constexpr qreal rowT(int row)
{
    return FirstRowT + RowStepT * row;
}

void paintRules(QPainter &p, int firstRow, int lastRow)
{
    // The rules stop short of the gutter and of the page edge.
    constexpr qreal GutterGap = 10;
    constexpr qreal EdgeGap = 6;
    p.save();
    p.setClipRect(QRectF(QPointF(SpineX - PageWidth + EdgeGap, BookTop - 20),
                      QPointF(SpineX - GutterGap, BookBottom + 20)),
        Qt::IntersectClip);
    for (int row = firstRow; row <= lastRow; ++row)
        strokePath(p, pageLine(rowT(row)), withAlpha(Colour::RuleBlue, 0.9), 0.9);
    p.restore();
}

void paintQuizList(QPainter &p, const Fonts &fonts)
{
    const qreal marginX = SpineX - PageWidth + 24;
    p.setPen(QPen(withAlpha(Colour::MarginRed, 0.9), 1.0));
    p.drawLine(QPointF(marginX - 6, BookTop + 6), QPointF(marginX - 6, BookBottom - 4));

    paintRules(p, 0, QuizCount - 1);

    drawText(p, QPointF(marginX, pageLineY(HeadingT, marginX)), QStringLiteral("Quizzes"),
        makeFont(fonts.serif, 14, QFont::Bold), Colour::Ink);

    // A little bar chart of the five scores, each one ticked off.
    const std::array<qreal, QuizCount> scores { 0.92, 0.84, 0.97, 0.88, 0.94 };
    const QFont rowFont = makeFont(fonts.sans, 11);
    constexpr qreal BarWidth = 44;
    constexpr qreal BarHeight = 5;
    const qreal barX = marginX + 44;
    const qreal checkX = barX + BarWidth + 9;
    for (int i = 0; i < QuizCount; ++i) {
        const qreal baseline = pageLineY(rowT(i), marginX) - 3;
        drawText(p, QPointF(marginX, baseline), QStringLiteral("Quiz %1").arg(i + 1), rowFont, Colour::Ink);

        const QRectF track(barX, baseline - 7, BarWidth, BarHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Colour::RuleBlue, 0.55));
        p.drawRoundedRect(track, BarHeight / 2, BarHeight / 2);
        p.setBrush(Colour::Teal);
        p.drawRoundedRect(
            QRectF(track.topLeft(), QSizeF(BarWidth * scores[i], BarHeight)), BarHeight / 2, BarHeight / 2);

        strokePath(p, checkMark(QRectF(checkX, baseline - 10, 10, 9)), Colour::Teal, 2.0);
    }
}

void paintRosette(QPainter &p, const QPointF &centre)
{
    constexpr qreal Radius = 21;
    constexpr int Scallops = 14;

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
    p.setBrush(Colour::TealDark);
    p.drawPath(tail(-1));
    p.setBrush(Colour::Teal);
    p.drawPath(tail(1));

    softEllipseShadow(p, centre + QPointF(2, 4), Radius + 5, Radius + 3, 0.25);

    QPainterPath scalloped;
    scalloped.setFillRule(Qt::WindingFill);
    for (int i = 0; i < Scallops; ++i) {
        const qreal angle = 2 * std::numbers::pi * i / Scallops;
        scalloped.addEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * (Radius - 4), 5.5, 5.5);
    }
    scalloped.addEllipse(centre, Radius - 3, Radius - 3);
    QRadialGradient rim(centre - QPointF(6, 6), Radius * 1.6);
    rim.setColorAt(0.0, Colour::TealLight);
    rim.setColorAt(1.0, Colour::TealDark);
    p.setBrush(rim);
    p.drawPath(scalloped);

    p.setBrush(Colour::Paper);
    p.drawEllipse(centre, Radius - 7, Radius - 7);
    p.setPen(QPen(withAlpha(Colour::Teal, 0.6), 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, Radius - 9.5, Radius - 9.5);

    const QPainterPath star = starPath(centre + QPointF(0, 0.5), 9.5, 4.0);
    p.setPen(QPen(Colour::GoldDark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Colour::Gold);
    p.drawPath(star);
}

void paintCourseGrade(QPainter &p, const Fonts &fonts)
{
    constexpr int GradeRow = 2;
    constexpr int NoteRow = 3;
    // The grade is written large across the rows above its own, so those stay unruled.
    p.save();
    p.setTransform(mirrorAboutSpine(), true);
    paintRules(p, GradeRow, QuizCount - 1);
    p.restore();

    const qreal textX = SpineX + 20;
    const qreal rowMiddleX = SpineX - 60; // pageLineY() works in left-page coordinates.
    drawText(p, QPointF(textX, pageLineY(HeadingT, rowMiddleX)), QStringLiteral("Course grade"),
        makeFont(fonts.sans, 12), Colour::InkSoft);

    const qreal gradeRuleY = pageLineY(rowT(GradeRow), rowMiddleX);
    const qreal gradeBaseline = gradeRuleY - 8;
    const QFont gradeFont = makeFont(fonts.serif, 23, QFont::Bold);
    const QString grade = QStringLiteral("Excellent");
    drawText(p, QPointF(textX, gradeBaseline), grade, gradeFont, Colour::Ink);

    // A quick flourish along the rule, the way a teacher underlines a grade.
    const qreal gradeWidth = QFontMetricsF(gradeFont).horizontalAdvance(grade);
    QPainterPath flourish(QPointF(textX - 3, gradeRuleY + 4));
    flourish.cubicTo(textX + gradeWidth * 0.3, gradeRuleY, textX + gradeWidth * 0.7, gradeRuleY - 1,
        textX + gradeWidth + 4, gradeRuleY + 2);
    strokePath(p, flourish, Colour::Teal, 2.6);

    drawText(p, QPointF(textX, pageLineY(rowT(NoteRow), rowMiddleX) - 3), QStringLiteral("From five quizzes"),
        makeFont(fonts.sans, 11), Colour::InkSoft);

    paintRosette(p, QPointF(SpineX + PageWidth - 22, BookTop + 14));
}

void paintBookmark(QPainter &p)
{
    QPainterPath ribbon(QPointF(SpineX - 3, BookBottom + 4));
    ribbon.cubicTo(SpineX - 2, BookBottom + 14, SpineX + 6, BookBottom + 20, SpineX + 4, BookBottom + 30);
    ribbon.lineTo(SpineX + 9, BookBottom + 26);
    ribbon.lineTo(SpineX + 12, BookBottom + 32);
    ribbon.cubicTo(SpineX + 14, BookBottom + 20, SpineX + 5, BookBottom + 12, SpineX + 4, BookBottom + 4);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::Teal);
    p.drawPath(ribbon);
}

void paintGradebook(QPainter &p, const Fonts &fonts)
{
    paintBookmark(p);
    paintBookBase(p);

    const QPainterPath leftPage = pageOutline(0);
    const QPainterPath rightPage = mirrorAboutSpine().map(leftPage);
    paintPaper(p, leftPage, SpineX - PageWidth);
    paintPaper(p, rightPage, SpineX + PageWidth);

    paintQuizList(p, fonts);
    paintCourseGrade(p, fonts);

    // The crease where the pages meet.
    QLinearGradient gutter(SpineX - 6, 0, SpineX + 6, 0);
    gutter.setColorAt(0.0, withAlpha(Colour::Shadow, 0));
    gutter.setColorAt(0.5, withAlpha(Colour::Shadow, 0.22));
    gutter.setColorAt(1.0, withAlpha(Colour::Shadow, 0));
    QPainterPath creaseBand;
    creaseBand.addRect(QRectF(SpineX - 6, BookTop - 10, 12, BookBottom - BookTop + 30));
    p.fillPath(leftPage.united(rightPage).intersected(creaseBand), gutter);
}

// ---- Pencil -------------------------------------------------------------------------------------

void paintPencil(QPainter &p, const QPointF &tip, const QPointF &end)
{
    constexpr qreal Width = 11;
    constexpr qreal ConeLength = 18;
    constexpr qreal LeadLength = 5;
    constexpr qreal FerruleLength = 11;
    constexpr qreal EraserLength = 9;

    const QLineF axis(tip, end);
    const qreal length = axis.length();

    p.save();
    // Shadow first, cast down and to the right on the page.
    p.save();
    p.translate(QPointF(4, 5));
    p.translate(tip);
    p.rotate(-axis.angle());
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::Shadow, 0.18));
    p.drawRoundedRect(QRectF(ConeLength, -Width / 2, length - ConeLength, Width), 3, 3);
    QPolygonF coneShadow({ { 0, 0 }, { ConeLength, -Width / 2 }, { ConeLength, Width / 2 } });
    p.drawPolygon(coneShadow);
    p.restore();

    // Draw along +x from the tip.
    p.translate(tip);
    p.rotate(-axis.angle());
    p.setPen(Qt::NoPen);

    const qreal bodyStart = ConeLength;
    const qreal bodyEnd = length - FerruleLength - EraserLength;
    QLinearGradient facets(0, -Width / 2, 0, Width / 2);
    facets.setColorAt(0.0, Colour::PencilYellow.lighter(112));
    facets.setColorAt(0.33, Colour::PencilYellow);
    facets.setColorAt(0.34, Colour::PencilYellowDark.lighter(108));
    facets.setColorAt(0.66, Colour::PencilYellow);
    facets.setColorAt(0.67, Colour::PencilYellowDark);
    facets.setColorAt(1.0, Colour::PencilYellowDark);
    p.setBrush(facets);
    p.drawRect(QRectF(bodyStart, -Width / 2, bodyEnd - bodyStart, Width));

    QPainterPath cone(QPointF(LeadLength * 0.2, 0));
    cone.lineTo(bodyStart, -Width / 2);
    cone.cubicTo(bodyStart - 2, -Width / 6, bodyStart - 2, Width / 6, bodyStart, Width / 2);
    cone.closeSubpath();
    p.setBrush(Colour::PencilWood);
    p.drawPath(cone);

    QPolygonF lead({ { 0, 0 }, { LeadLength, -Width / 2 * LeadLength / ConeLength },
        { LeadLength, Width / 2 * LeadLength / ConeLength } });
    p.setBrush(Colour::Graphite);
    p.drawPolygon(lead);

    QLinearGradient metal(0, -Width / 2, 0, Width / 2);
    metal.setColorAt(0.0, Colour::Ferrule.lighter(115));
    metal.setColorAt(0.5, Colour::Ferrule);
    metal.setColorAt(1.0, Colour::FerruleDark);
    p.setBrush(metal);
    p.drawRect(QRectF(bodyEnd, -Width / 2 - 0.5, FerruleLength, Width + 1));
    p.setPen(QPen(Colour::FerruleDark, 0.8));
    for (qreal x = bodyEnd + 3; x < bodyEnd + FerruleLength - 1; x += 3)
        p.drawLine(QPointF(x, -Width / 2), QPointF(x, Width / 2));
    p.setPen(Qt::NoPen);

    p.setBrush(Colour::Eraser);
    p.drawRoundedRect(QRectF(bodyEnd + FerruleLength - 1, -Width / 2, EraserLength + 1, Width), 3.5, 3.5);
    p.restore();
}

// ---- Title --------------------------------------------------------------------------------------

void paintTitle(QPainter &p, const Fonts &fonts)
{
    constexpr qreal Left = 28;
    constexpr qreal TitleBaseline = 60;

    QPainterPath title;
    title.addText(QPointF(Left, TitleBaseline), makeFont(fonts.serif, 38, QFont::Bold),
        QStringLiteral("Tarnwick Grader"));

    // A soft shadow built from widening, fading strokes.
    const QPainterPath shadow = QTransform::fromTranslate(0, 2).map(title);
    for (int i = 4; i >= 1; --i)
        strokePath(p, shadow, withAlpha(Colour::SkyTop, 0.10), i * 2.0);
    p.fillPath(shadow, withAlpha(Colour::SkyTop, 0.5));
    p.fillPath(title, Colour::TitleCream);

    p.setPen(Qt::NoPen);
    p.setBrush(Colour::ResultCyan);
    p.drawRoundedRect(QRectF(Left + 1, TitleBaseline + 14, 44, 3), 1.5, 1.5);

    QFont subtitleFont = makeFont(fonts.sans, 15);
    subtitleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    drawText(p, QPointF(Left + 1, TitleBaseline + 36), QStringLiteral("Five quizzes. One course grade."),
        subtitleFont, withAlpha(Colour::ResultCyan, 0.92));
}

// ---- Beyond the opening window: mug, books, quiz cards ----------------------------------------

void paintMug(QPainter &p)
{
    constexpr qreal Left = 478;
    constexpr qreal Top = 286;
    constexpr qreal Width = 50;
    constexpr qreal Height = 56;
    constexpr qreal RimDepth = 6;

    softEllipseShadow(p, QPointF(Left + Width / 2 + 8, Top + Height + 2), 42, 8, 0.45);

    p.setPen(QPen(Colour::MugShade, 6.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(Left + Width + 2, Top + Height * 0.45), 11, 14);

    QLinearGradient body(Left, 0, Left + Width, 0);
    body.setColorAt(0.0, Colour::MugShade);
    body.setColorAt(0.35, Colour::MugCream);
    body.setColorAt(1.0, Colour::MugShade);
    QPainterPath mug(QPointF(Left, Top));
    mug.lineTo(Left, Top + Height - RimDepth);
    mug.quadTo(Left, Top + Height, Left + Width / 2, Top + Height);
    mug.quadTo(Left + Width, Top + Height, Left + Width, Top + Height - RimDepth);
    mug.lineTo(Left + Width, Top);
    mug.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(mug);

    p.setBrush(Colour::Teal);
    p.drawRect(QRectF(Left, Top + 20, Width, 7));

    p.setBrush(Colour::MugCream);
    p.drawEllipse(QRectF(Left, Top - RimDepth, Width, RimDepth * 2));
    p.setBrush(Colour::Tea);
    p.drawEllipse(QRectF(Left + 3, Top - RimDepth + 2, Width - 6, RimDepth * 2 - 3));

    // Steam curling up against the lake.
    for (int i = 0; i < 3; ++i) {
        const qreal x = Left + 14 + i * 11;
        QPainterPath steam(QPointF(x, Top - 10));
        steam.cubicTo(x - 8, Top - 24, x + 8, Top - 34, x, Top - 48 - i * 4);
        strokePath(p, steam, withAlpha(Colour::Steam, 0.32 - i * 0.06), 2.2);
    }
}

void paintClosedBook(QPainter &p, const QRectF &block, const QColor &cover)
{
    constexpr qreal CoverThickness = 2.5;
    p.setPen(Qt::NoPen);
    p.setBrush(cover);
    p.drawRoundedRect(block, 2.5, 2.5);
    p.setBrush(Colour::PaperEdge);
    p.drawRect(block.adjusted(8, CoverThickness, -CoverThickness, -CoverThickness));
    p.setPen(QPen(withAlpha(Colour::PaperGutter, 0.9), 0.7));
    for (qreal y = block.top() + CoverThickness + 2.5; y < block.bottom() - CoverThickness; y += 2.5)
        p.drawLine(QPointF(block.left() + 10, y), QPointF(block.right() - CoverThickness - 1, y));
    p.setPen(QPen(cover.lighter(140), 1.2));
    p.drawLine(QPointF(block.left() + 3, block.top() + 4), QPointF(block.left() + 3, block.bottom() - 4));
}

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
        p.rotate(leaves[i].angle);
        QPainterPath leaf(QPointF(0, 0));
        leaf.quadTo(leaves[i].length * 0.5, -7, leaves[i].length, 0);
        leaf.quadTo(leaves[i].length * 0.5, 7, 0, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? Colour::Leaf : Colour::LeafDark);
        p.drawPath(leaf);
        p.restore();
    }

    QPainterPath pot(base + QPointF(-17, -22));
    pot.lineTo(base + QPointF(17, -22));
    pot.lineTo(base + QPointF(13, 0));
    pot.lineTo(base + QPointF(-13, 0));
    pot.closeSubpath();
    p.setBrush(Colour::PotTerracotta);
    p.drawPath(pot);
    p.setBrush(Colour::PotTerracotta.lighter(112));
    p.drawRoundedRect(QRectF(base + QPointF(-19, -26), QSizeF(38, 7)), 2, 2);
}

void paintBookStack(QPainter &p)
{
    constexpr qreal Base = 372;
    softEllipseShadow(p, QPointF(700, Base + 2), 100, 9, 0.45);
    paintClosedBook(p, QRectF(612, Base - 26, 172, 26), Colour::BookRust);
    paintClosedBook(p, QRectF(624, Base - 48, 150, 22), Colour::BookSlate);
    paintClosedBook(p, QRectF(634, Base - 66, 128, 18), Colour::BookMustard);
    paintPlant(p, QPointF(712, Base - 66));
}

void paintQuizCard(QPainter &p, const Fonts &fonts, const QPointF &centre, qreal angle, int number)
{
    constexpr QSizeF Size(104, 68);
    const QRectF card(-Size.width() / 2, -Size.height() / 2, Size.width(), Size.height());

    p.save();
    p.translate(centre);
    p.rotate(angle);

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::Shadow, 0.22));
    p.drawRoundedRect(card.translated(3, 4), 3, 3);
    p.setBrush(Colour::Card);
    p.drawRoundedRect(card, 3, 3);

    p.setPen(QPen(withAlpha(Colour::MarginRed, 0.9), 1.0));
    p.drawLine(QPointF(card.left() + 6, card.top() + 20), QPointF(card.right() - 6, card.top() + 20));
    p.setPen(QPen(withAlpha(Colour::RuleBlue, 0.9), 0.8));
    for (int row = 1; row <= 3; ++row) {
        const qreal y = card.top() + 20 + row * 11;
        p.drawLine(QPointF(card.left() + 6, y), QPointF(card.right() - 6, y));
    }

    drawText(p, card.topLeft() + QPointF(8, 15), QStringLiteral("Quiz %1").arg(number),
        makeFont(fonts.sans, 11, QFont::Bold), Colour::Ink);
    strokePath(p, checkMark(QRectF(card.right() - 30, card.top() + 32, 18, 16)), Colour::Teal, 3.0);
    p.restore();
}

QPainterPath paperClipPath()
{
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
    for (size_t i = 0; i < placements.size(); ++i)
        paintQuizCard(p, fonts, placements[i].centre, placements[i].angle, int(i) + 1);

    // A paper clip holding the last card.
    p.save();
    p.translate(528, 428);
    p.rotate(8);
    strokePath(p, paperClipPath(), Colour::PaperClip, 1.6);
    p.restore();
}

void paintRuler(QPainter &p)
{
    constexpr QSizeF Size(210, 28);
    constexpr qreal TickSpacing = 7;
    const QRectF ruler(-Size.width() / 2, -Size.height() / 2, Size.width(), Size.height());

    p.save();
    p.translate(680, 508);
    p.rotate(-11);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Colour::Shadow, 0.25));
    p.drawRoundedRect(ruler.translated(3, 5), 2, 2);
    QLinearGradient wood(0, ruler.top(), 0, ruler.bottom());
    wood.setColorAt(0.0, Colour::RulerWood.lighter(106));
    wood.setColorAt(1.0, Colour::RulerWood.darker(108));
    p.setBrush(wood);
    p.drawRoundedRect(ruler, 2, 2);

    p.setPen(QPen(withAlpha(Colour::WoodGrain, 0.75), 0.9));
    int tick = 0;
    for (qreal x = ruler.left() + 8; x < ruler.right() - 6; x += TickSpacing, ++tick) {
        const qreal length = (tick % 5 == 0) ? 10 : 5;
        p.drawLine(QPointF(x, ruler.top()), QPointF(x, ruler.top() + length));
    }
    p.restore();
}

void paintVignette(QPainter &p)
{
    QRadialGradient vignette(QPointF(CanvasWidth / 2.0, CanvasHeight / 2.0), CanvasWidth * 0.72);
    vignette.setColorAt(0.6, withAlpha(Colour::Shadow, 0));
    vignette.setColorAt(1.0, withAlpha(Colour::Shadow, 0.28));
    p.fillRect(QRectF(0, 0, CanvasWidth, CanvasHeight), vignette);
}

// SCALE pixels to each unit of the 800 x 600 drawing: the same picture, with SCALE times the detail for
// screens with that many device pixels to a logical one.
QImage paintWelcome(const Fonts &fonts, int scale)
{
    QImage image(CanvasWidth * scale, CanvasHeight * scale, QImage::Format_RGB32);
    image.fill(Colour::SkyTop);

    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);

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
    paintPencil(p, QPointF(SpineX + 134, BookTop + 114), QPointF(SpineX + 182, BookBottom + 14));
    paintTitle(p, fonts);
    paintVignette(p);

    p.end();
    return image;
}

QString loadFamily(const QString &fontFile)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

int main(int argc, char *argv[])
{
    // Render without a display and without the desktop's font settings.
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    parser.process(app);
    bool scaleIsNumber = false;
    const int scale = parser.value(scaleOption).toInt(&scaleIsNumber);
    if (parser.positionalArguments().size() != 1 || !scaleIsNumber || scale < 1)
        parser.showHelp(2);

    // Only these files are drawn with, so the picture comes out the same whatever else is installed.
    const QDir fontDir(parser.value(fontDirOption));
    const Fonts fonts { loadFamily(fontDir.filePath(QStringLiteral("DejaVuSerif-Bold.ttf"))),
        loadFamily(fontDir.filePath(QStringLiteral("DejaVuSans.ttf"))) };
    const QString sansBold = loadFamily(fontDir.filePath(QStringLiteral("DejaVuSans-Bold.ttf")));
    if (fonts.serif.isEmpty() || fonts.sans.isEmpty() || sansBold.isEmpty()) {
        std::fprintf(
            stderr, "DejaVu fonts not found in %s (install fonts-dejavu-core)\n", qPrintable(fontDir.path()));
        return 1;
    }

    const QImage picture = paintWelcome(fonts, scale);

    QImageWriter writer(parser.positionalArguments().first(), "jpg");
    writer.setQuality(JpegQuality);
    // Baseline, not progressive: the simplest JPEG any decoder reads.
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(true);
    if (!writer.write(picture)) {
        std::fprintf(stderr, "Could not write %s: %s\n", qPrintable(writer.fileName()),
            qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
