/*
 * Checks two calculations by table: the conversion of twips to whole pixels, and the decision on
 * what client area and magnification a window takes after something happens to it. Rows build a
 * Case or a list of Steps from the constants at the top, situationOf() turns a Case into the input
 * of window_sizing::decide(), and the answer is compared with the sizes worked out here. Single
 * rows start from a given state, while sequences feed each answer into the next step, the way a
 * living window does. No window is made: monitors, frame and positions are plain numbers.
 */
#include "windows/window_sizing.h"

#include <QtTest>

using window_sizing::Happening;

namespace {

// The grading window's design, 451x258 pixels at the standard interface font.
constexpr twips::Size designed { 6765, 3870 };
// At magnification 1 a pixel is 15 twips: 6765 / 15 = 451 and 3870 / 15 = 258.
constexpr QSize standardSize(451, 258);
// What openbox puts around a window: a pixel of border on each side and a title bar.
constexpr QSize frame(2, 24);

// The two monitors side by side.
constexpr QRect largeMonitor(0, 0, 1920, 1200);
// Starts at x = 1920, straight after the large monitor's last column, 1919, so a window can stand
// across both.
constexpr QRect smallMonitor(1920, 0, 1024, 768);
// A dock along the right of the small monitor.
constexpr QRect smallMonitorBesideADock(1920, 0, 960, 768);

constexpr qreal standard = 1;
// 18 points at 96 dots per inch are 24 pixels, twice the standard 12; 24 points are 32.
constexpr qreal at18pt = 2;
// Twice 451x258 exactly, with no rounding.
constexpr QSize sizeAt18pt(902, 516);
// The 32.0 keeps this a floating-point division; 32 / 12 in integers would give 2, the value for
// 18 points.
constexpr qreal at24pt = 32.0 / 12;
// 451 * 32 / 12 = 1202.67, rounded up to 1203; 258 * 32 / 12 = 688 exactly.
constexpr QSize sizeAt24pt(1203, 688);
constexpr qreal at125Percent = 1.25;
// 563.75 becomes 564, and the half pixel in 322.5 goes up to 323.
constexpr QSize sizeAt125Percent(564, 323);
// As large as the room allows: the width of the free area less the frame's.
constexpr qreal onTheSmallMonitor = 1022.0 / 451;
// 1024 - 2 = 1022 wide. The width sets the limit: 1022 / 451 = 2.27, while the height would allow
// 744 / 258 = 2.88. The height follows the width's ratio: 258 * 2.266 = 584.7, rounded to 585.
constexpr QSize sizeOnTheSmallMonitor(1022, 585);
constexpr qreal besideTheDock = 958.0 / 451;
// The dock leaves 960 - 2 = 958 pixels, a magnification of 2.124, and 258 * 2.124 = 548.
constexpr QSize sizeBesideTheDock(958, 548);

// What a shown window gave itself: at the design size for its font, or shrunk to fit.
const window_sizing::Given ownStandard { standardSize, standard, standard, true };
// The values go by position: the size, the magnification it was made at, the magnification the
// font asked for, and whether the window has been shown. The second and third differ once a window
// is shrunk to fit.
const window_sizing::Given ownAt18pt { sizeAt18pt, at18pt, at18pt, true };
const window_sizing::Given ownAt24pt { sizeAt24pt, at24pt, at24pt, true };
// Made at 2.27 though the font asks for 2.67. The difference is what tells a shrunk window that it
// may grow back.
const window_sizing::Given shrunkOnTheSmallMonitor { sizeOnTheSmallMonitor, onTheSmallMonitor, at24pt, true };
const window_sizing::Given shrunkBesideTheDock { sizeBesideTheDock, besideTheDock, at24pt, true };
// Made on the small monitor, not shown yet.
const window_sizing::Given madeOnTheSmallMonitor { sizeOnTheSmallMonitor, onTheSmallMonitor, at24pt, false };

// Holds the design at 125 percent (564x323) but falls just short of it at 18 points (902x516) and
// well short at 24 points (1203x688), so the rows can choose a font that fits this size or one
// that does not.
constexpr QSize userSize(900, 500);
// A row whose window keeps its size.
constexpr QSize keeps;

// A window of its own standard size in its normal state, at the top left of the large monitor, at the
// standard font, unless a row says otherwise.
struct Case
{
    // Rows that name no happening are plain resizes.
    Happening happening = Happening::Resized;
    Qt::WindowStates states = Qt::WindowNoState;
    // Read together with the size in given: equal, or within the leeway, means the window's own
    // size, and anything further off means a size from the user or the desktop. A row that changes
    // one of the two usually has to change the other.
    QSize clientArea = standardSize;
    window_sizing::Given given = ownStandard;
    // The magnification the font asks for, before the room on the monitor limits it.
    qreal wanted = standard;
    QRect freeArea = largeMonitor;
    // The top left corner of the frame, not of the client area, so the room to the right of it has
    // to hold the frame as well.
    QPoint standsAt = largeMonitor.topLeft();
};

// Adds the two things that are the same for every row, the design and the frame, to what the row
// says.
window_sizing::Situation situationOf(const Case &state)
{
    // Designated initialisers have to follow the order in which Situation declares its members, so
    // a reordering there has to be repeated here.
    return {
        .happening = state.happening,
        .states = state.states,
        .clientArea = state.clientArea,
        .given = state.given,
        .designed = designed,
        .wanted = state.wanted,
        .freeArea = state.freeArea,
        .frame = frame,
        .frameTopLeft = state.standsAt,
    };
}

// One step of a sequence: what happens, and where the window stands then. The window has the size it
// gave itself last unless the step gives it one, as the user or the desktop does.
struct Step
{
    // Has no default, unlike in Case: a step has to say what happens.
    Happening happening;
    Qt::WindowStates states = Qt::WindowNoState;
    // Empty leaves the size from the step before. A value stands for a size that came from
    // outside, and decide() then has to tell whose it is.
    std::optional<QSize> clientArea = std::nullopt;
    qreal wanted = standard;
    QRect freeArea = largeMonitor;
    QPoint standsAt = largeMonitor.topLeft();
};

} // namespace

// Specialises a Qt template for Case, so it stands at global scope, outside the unnamed namespace,
// and after Case is complete.
Q_DECLARE_METATYPE(Case)

// The rules a window that magnifies its layout with its font sizes itself by, one row each.
class WindowSizingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by name: the slot ending in _data runs first, then the
    // test runs once for each row. Rename both or neither.
    void twipsBecomePixelsRounded_data();
    void twipsBecomePixelsRounded();
    void decides_data();
    void decides();
    void decidesThroughSequences_data();
    void decidesThroughSequences();
};

// Rounded to the nearest pixel, not cut down: a layout magnified keeps its proportions, and a control's
// far edge is rounded on its own, so that controls that line up still do.
void WindowSizingTest::twipsBecomePixelsRounded_data()
{
    QTest::addColumn<twips::Placement>("placement");
    QTest::addColumn<qreal>("magnification");
    QTest::addColumn<QRect>("pixels");

    // The near and far edges all fall on whole pixels: 360 / 15 = 24, and (360 + 615) / 15 = 65,
    // which leaves a width of 41.
    QTest::newRow("whole pixels") << twips::Placement { nullptr, 360, 960, 615, 495 } << 1.0
                                  << QRect(24, 64, 41, 33);
    // The far edge is 46 / 15 = 3.07, so 3, and the width is 3 - 2 = 1. Rounding the width by
    // itself would give 2.
    QTest::newRow("1.53 pixels: 2") << twips::Placement { nullptr, 23, 23, 23, 23 } << 1.0
                                    << QRect(2, 2, 1, 1);
    // 150 * 1.25 / 15 = 12.5 goes up to 13, while the far edge, 300 * 1.25 / 15, is exactly 25.
    // That leaves a width of 12 rather than 13.
    QTest::newRow("magnified to 12.5 pixels: 13")
        << twips::Placement { nullptr, 150, 0, 150, 15 } << 1.25 << QRect(13, 0, 12, 1);
    // Both 7 twips round to 0 on their own, but together they are 14 / 15 = 0.93, which rounds to
    // 1, so the control keeps a pixel of width.
    QTest::newRow("the far edge rounded on its own")
        << twips::Placement { nullptr, 7, 0, 7, 15 } << 1.0 << QRect(0, 0, 1, 1);
}

void WindowSizingTest::twipsBecomePixelsRounded()
{
    QFETCH(twips::Placement, placement);
    QFETCH(qreal, magnification);
    QFETCH(QRect, pixels);
    QCOMPARE(twips::toPixels(placement, magnification), pixels);
}

void WindowSizingTest::decides_data()
{
    // The columns are the state before, the size asked for, and the magnification of the controls.
    // An expected size of keeps means that decide() asks for no resize at all, which is not the
    // same as asking for the present size.
    QTest::addColumn<Case>("before");
    QTest::addColumn<QSize>("resizedTo");
    QTest::addColumn<qreal>("magnification");

    // Its own size: the design size for the font, within the room.
    QTest::newRow("created: the design size at the font's magnification") << Case {
        .happening = Happening::Created, .clientArea = QSize(640, 480), .given = {}, .wanted = at24pt
    } << sizeAt24pt << at24pt;
    // The font asks for 1203 pixels of width and the monitor has 1022, so the answer is cut to
    // 1022 / 451.
    QTest::newRow("shown on a monitor too small for the font: as large as its room allows")
        << Case { .happening = Happening::Shown,
               .clientArea = sizeAt24pt,
               .given = ownAt24pt,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << sizeOnTheSmallMonitor << onTheSmallMonitor;
    // From x = 1500 only 1920 - 1500 - 2 = 418 pixels are left to the right, yet the position does
    // not count on a first appearance: the size is measured against the whole free area.
    QTest::newRow("shown for the first time near the monitor's right edge: the whole design size")
        << Case { .happening = Happening::Shown,
               .clientArea = sizeOnTheSmallMonitor,
               .given = madeOnTheSmallMonitor,
               .wanted = at24pt,
               .standsAt = QPoint(1500, 100) }
        << sizeAt24pt << at24pt;
    // Differs from the row above only in that the window has been shown before. Now the position
    // does count, and 418 pixels are no room to grow in.
    QTest::newRow("shown again, back from being minimised: no appearance, grows only within its room")
        << Case { .happening = Happening::Shown,
               .clientArea = sizeOnTheSmallMonitor,
               .given = shrunkOnTheSmallMonitor,
               .wanted = at24pt,
               .standsAt = QPoint(1500, 100) }
        << keeps << onTheSmallMonitor;
    QTest::newRow("the font grows: the design size for it")
        << Case { .happening = Happening::FontChanged, .wanted = at18pt } << sizeAt18pt << at18pt;
    // The large monitor would hold 1203x688, but the font asks for the same 2.67 as before, so
    // there is nothing to work out again.
    QTest::newRow("a new font at the same magnification: the size shrunk to fit stays") << Case { .happening
        = Happening::FontChanged,
        .clientArea = sizeOnTheSmallMonitor,
        .given = shrunkOnTheSmallMonitor,
        .wanted = at24pt,
        .standsAt = QPoint(1390, 0) } << keeps << onTheSmallMonitor;
    // The font now asks for 5.33 and the result is still 1022x585. The size is expected outright,
    // not as keeps, so the answer has to name it although the window already has it.
    QTest::newRow("a font larger than the room allows, after one that filled it: the same size, made for it")
        << Case { .happening = Happening::FontChanged,
               .clientArea = sizeOnTheSmallMonitor,
               .given = shrunkOnTheSmallMonitor,
               .wanted = 2 * at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << sizeOnTheSmallMonitor << onTheSmallMonitor;
    QTest::newRow("the font shrinks back: the smaller design size")
        << Case { .happening = Happening::FontChanged, .clientArea = sizeAt18pt, .given = ownAt18pt }
        << standardSize << standard;
    // The window's corner is at (1819, 1099), about 100 pixels from either edge. A font change is
    // answered with the full size even where part of it goes past the monitor.
    QTest::newRow(
        "the font grows with the window near the monitor's corner: the whole design size all the same")
        << Case { .happening = Happening::FontChanged,
               .wanted = at18pt,
               .standsAt = largeMonitor.bottomRight() - QPoint(100, 100) }
        << sizeAt18pt << at18pt;

    // Its own size on a move or a change of the free area: shrinks to fit, grows back where it stands.
    QTest::newRow("moved onto a smaller monitor: shrinks to fit")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = sizeAt24pt,
               .given = ownAt24pt,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() + QPoint(50, 50) }
        << sizeOnTheSmallMonitor << onTheSmallMonitor;
    // With its frame the grown window ends at 100 + 1205 = 1305 across and 100 + 712 = 812 down,
    // inside 1920x1200, so nothing holds it back.
    QTest::newRow("moved back wholly onto the large monitor: grows back") << Case { .happening
        = Happening::ScreenChanged,
        .clientArea = sizeOnTheSmallMonitor,
        .given = shrunkOnTheSmallMonitor,
        .wanted = at24pt,
        .standsAt = QPoint(100, 100) } << sizeAt24pt << at24pt;
    // 1920 - 800 - 2 = 1118 pixels are left to the right, between the present 1022 and the full
    // 1203. The height follows: 258 * 1118 / 451 = 639.6, so 640.
    QTest::newRow("back on the large monitor near its right edge: grows as far as the free area reaches")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = sizeOnTheSmallMonitor,
               .given = shrunkOnTheSmallMonitor,
               .wanted = at24pt,
               .standsAt = QPoint(800, 100) }
        << QSize(1118, 640) << 1118.0 / 451;
    // Grown, it would stand with its centre on the small monitor again, and shrink once more.
    QTest::newRow("shrunk across the boundary, its centre now on the large monitor: stays")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = sizeOnTheSmallMonitor,
               .given = shrunkOnTheSmallMonitor,
               .wanted = at24pt,
               .standsAt = QPoint(1390, 0) }
        << keeps << onTheSmallMonitor;
    // The free area starts at y = 30 and the window at y = 0, so it does not stand inside the area
    // it would grow in.
    QTest::newRow("standing above the free area, under a panel at the top: does not grow")
        << Case { .happening = Happening::FreeAreaChanged,
               .clientArea = sizeOnTheSmallMonitor,
               .given = shrunkOnTheSmallMonitor,
               .wanted = at24pt,
               .freeArea = largeMonitor.adjusted(0, 30, 0, 0) }
        << keeps << onTheSmallMonitor;
    QTest::newRow("a dock takes room beside it: shrinks to the room left") << Case { .happening
        = Happening::FreeAreaChanged,
        .clientArea = sizeOnTheSmallMonitor,
        .given = shrunkOnTheSmallMonitor,
        .wanted = at24pt,
        .freeArea = smallMonitorBesideADock,
        .standsAt = smallMonitor.topLeft() } << sizeBesideTheDock << besideTheDock;
    // From the monitor's corner the full 1022 pixels are free again. The font would like 1203, so
    // the window stays a shrunk one.
    QTest::newRow("the dock goes away: grows back") << Case { .happening = Happening::FreeAreaChanged,
        .clientArea = sizeBesideTheDock,
        .given = shrunkBesideTheDock,
        .wanted = at24pt,
        .freeArea = smallMonitor,
        .standsAt = smallMonitor.topLeft() } << sizeOnTheSmallMonitor
                                                    << onTheSmallMonitor;
    // The width is off by the whole leeway, the largest difference that still counts as the
    // window's own size.
    QTest::newRow("a few pixels off, as a window manager answers: still its own, shrinks to fit")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = sizeAt24pt - QSize(window_sizing::windowManagerLeeway, 1),
               .given = ownAt24pt,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << sizeOnTheSmallMonitor << onTheSmallMonitor;
    // The grading window answers each resize with another decision, so asking again for the exact
    // size could go round without end where the window manager rounds it every time.
    QTest::newRow("the window manager's answer a few pixels off the request: not asked for again")
        << Case { .clientArea = standardSize + QSize(1, window_sizing::windowManagerLeeway) } << keeps
        << standard;

    // A size the user gave.
    QTest::newRow("a pixel more than a window manager's rounding: the user's, kept on a smaller monitor")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = sizeAt24pt - QSize(window_sizing::windowManagerLeeway + 1, 0),
               .given = ownAt24pt,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << keeps << onTheSmallMonitor;
    // One direction beyond the leeway is enough to make the size the user's. The magnification is
    // still limited by the monitor's room, 1022 / 451, though the window stays wider than that.
    QTest::newRow("shortened by hand a pixel beyond the leeway, in height alone: the user's, kept")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = sizeAt24pt - QSize(0, window_sizing::windowManagerLeeway + 1),
               .given = ownAt24pt,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << keeps << onTheSmallMonitor;
    QTest::newRow("resized by the user: kept, and the controls stay")
        << Case { .clientArea = userSize } << keeps << standard;
    // The limit on the controls comes from the monitor, 1022 / 451, and not from the 900 pixels of
    // the window.
    QTest::newRow("the user's size on a move to a smaller monitor: kept, the controls as large as fit")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = userSize,
               .given = ownAt24pt,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << keeps << onTheSmallMonitor;
    QTest::newRow("the user's size back on the large monitor: kept, the controls at the font's size")
        << Case { .happening = Happening::ScreenChanged,
               .clientArea = userSize,
               .given = ownAt24pt,
               .wanted = at24pt,
               .standsAt = QPoint(100, 100) }
        << keeps << at24pt;
    // 900x500 is well off the 958x548 the window gave itself, so it counts as the user's; only the
    // controls follow the wider room, from 2.12 to 2.27.
    QTest::newRow("the user's size through a change of the free area: kept") << Case { .happening
        = Happening::FreeAreaChanged,
        .clientArea = userSize,
        .given = shrunkBesideTheDock,
        .wanted = at24pt,
        .freeArea = smallMonitor,
        .standsAt = smallMonitor.topLeft() } << keeps << onTheSmallMonitor;
    // The controls need 564x323, which 900x500 holds.
    QTest::newRow("a late font whose controls the user's size holds: kept, the controls magnified")
        << Case { .happening = Happening::FontChanged, .clientArea = userSize, .wanted = at125Percent }
        << keeps << at125Percent;
    // The font asks for the same magnification as before, but 400x200 is less than the 451x258 the
    // controls need. An unchanged magnification protects a size the window gave itself, not a
    // user's size that cuts the controls.
    QTest::newRow("another font of the same size, whose controls the user's size cuts: the design size")
        << Case { .happening = Happening::FontChanged, .clientArea = QSize(400, 200) } << standardSize
        << standard;
    QTest::newRow("a late font whose controls the user's size cannot hold: the design size")
        << Case { .happening = Happening::FontChanged, .clientArea = QSize(500, 300), .wanted = at125Percent }
        << sizeAt125Percent << at125Percent;
    // 600 is enough for 564 but 300 is not for 323. With the next row this shows that both
    // directions have to hold the controls.
    QTest::newRow("a late font whose controls the user's size holds in width alone: the design size")
        << Case { .happening = Happening::FontChanged, .clientArea = QSize(600, 300), .wanted = at125Percent }
        << sizeAt125Percent << at125Percent;
    QTest::newRow("a late font whose controls the user's size holds in height alone: the design size")
        << Case { .happening = Happening::FontChanged, .clientArea = QSize(500, 400), .wanted = at125Percent }
        << sizeAt125Percent << at125Percent;
    // The controls are first limited to what the monitor holds, 1022x585, and 900x500 is then too
    // small even for those.
    QTest::newRow("a late font too large for the user's size and the monitor: as large as the room allows")
        << Case { .happening = Happening::FontChanged,
               .clientArea = userSize,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << sizeOnTheSmallMonitor << onTheSmallMonitor;

    // Maximised or full screen: the desktop's size, which the controls are magnified within.
    QTest::newRow("maximised, the free area shrinks: the desktop's size") << Case { .happening
        = Happening::FreeAreaChanged,
        .states = Qt::WindowMaximized,
        .clientArea = QSize(1918, 1136),
        .freeArea = largeMonitor.adjusted(0, 0, 0, -40) } << keeps << standard;
    // 1918x1176 is the large monitor less the frame, and the 902x516 of the design at 18 points
    // fits within it.
    QTest::newRow("maximised, the font grows: the desktop's size, the controls magnified")
        << Case { .happening = Happening::FontChanged,
               .states = Qt::WindowMaximized,
               .clientArea = QSize(1918, 1176),
               .wanted = at18pt }
        << keeps << at18pt;
    QTest::newRow("maximised on a monitor too small for the font: the controls as large as fit")
        << Case { .happening = Happening::FontChanged,
               .states = Qt::WindowMaximized,
               .clientArea = QSize(1022, 744),
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << keeps << onTheSmallMonitor;
    // No frame is taken off here: the client area is the whole 1920x1200.
    QTest::newRow("full screen, the font grows: the desktop's size, the controls magnified")
        << Case { .happening = Happening::FontChanged,
               .states = Qt::WindowFullScreen,
               .clientArea = largeMonitor.size(),
               .wanted = at18pt }
        << keeps << at18pt;
    // The whole monitor is the window's, not only the free area that other windows leave.
    QTest::newRow(
        "full screen on a monitor too small for the font: the controls as large as the monitor holds")
        << Case { .happening = Happening::FontChanged,
               .states = Qt::WindowFullScreen,
               .clientArea = smallMonitor.size(),
               .wanted = at24pt,
               .freeArea = smallMonitorBesideADock,
               .standsAt = smallMonitor.topLeft() }
        << keeps << 1024.0 / 451;
    // Fitting 400 pixels would take a magnification of 400 / 451 = 0.89, but the controls are
    // expected at 1 and no smaller.
    QTest::newRow("full screen on a monitor smaller than the design: the desktop's size even so")
        << Case { .happening = Happening::FontChanged,
               .states = Qt::WindowFullScreen,
               .clientArea = QSize(400, 240),
               .wanted = at18pt,
               .freeArea = QRect(0, 0, 400, 240) }
        << keeps << standard;
    // The client area still has the old monitor's 1203x688, and that is what a full-screen window
    // is measured by, so 24 points still fit. The small free area does not count.
    QTest::newRow("full screen, on another monitor before its new size arrives: no size of its own")
        << Case { .happening = Happening::ScreenChanged,
               .states = Qt::WindowFullScreen,
               .clientArea = sizeAt24pt,
               .given = ownAt24pt,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << keeps << at24pt;

    // Back to the normal state.
    QTest::newRow(
        "restored to the user's size after the free area changed while maximised: as the user left it")
        << Case { .happening = Happening::StateChanged,
               .clientArea = userSize,
               .given = shrunkBesideTheDock,
               .wanted = at24pt,
               .freeArea = smallMonitor,
               .standsAt = smallMonitor.topLeft() }
        << keeps << onTheSmallMonitor;
    // 1918x1176 is far from the 451x258 the window gave itself, and it holds the controls at 18
    // points, so nothing is asked for until the real size comes.
    QTest::newRow(
        "restored before the desktop gives the size back: the maximised size is not taken for its own")
        << Case { .happening = Happening::StateChanged, .clientArea = QSize(1918, 1176), .wanted = at18pt }
        << keeps << at18pt;
    // A plain resize, yet it leads to a new size: the window is back at 451x258, which was made
    // for magnification 1, and the font now asks for 2.
    QTest::newRow("its own size given back after the font grew while maximised: the design size for the font")
        << Case { .wanted = at18pt } << sizeAt18pt << at18pt;
    // Unlike the window under a panel, this one may grow although it starts outside the free area,
    // because the font changed since its size was made.
    QTest::newRow(
        "restored a pixel beyond the free area's corner after the font grew: the design size all the same")
        << Case { .happening = Happening::StateChanged, .wanted = at18pt, .standsAt = QPoint(-1, -1) }
        << sizeAt18pt << at18pt;
    QTest::newRow("restored to its own size after the font shrank while maximised: the smaller design size")
        << Case { .happening = Happening::StateChanged, .clientArea = sizeAt18pt, .given = ownAt18pt }
        << standardSize << standard;
}

// An empty answer is turned into keeps, an invalid size that no real answer equals, so one column
// covers both outcomes. QCOMPARE compares the magnifications with Qt's tolerance for floating
// point. What decide() returns as given is not checked here; the sequences test it through its
// effect on later steps.
void WindowSizingTest::decides()
{
    QFETCH(Case, before);
    QFETCH(QSize, resizedTo);
    QFETCH(qreal, magnification);

    const window_sizing::Decision decision = window_sizing::decide(situationOf(before));
    QCOMPARE(decision.clientArea.value_or(keeps), resizedTo);
    QCOMPARE(decision.magnification, magnification);
}

// Each step decided with what the step before left: the size the window gave itself, or the one given
// to it, and what it takes itself to have given.
void WindowSizingTest::decidesThroughSequences_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QSize>("clientArea");
    QTest::addColumn<qreal>("magnification");
    // Takes the steps as a typed parameter so that rows can write them as a braced list, which
    // operator<< does not accept.
    const auto row = [](const char *name, QList<Step> steps, QSize clientArea, qreal magnification) {
        QTest::newRow(name) << steps << clientArea << magnification;
    };
    constexpr QSize maximised(1918, 1176);
    // Holds the standard design, 451x258, but not the one at 24 points, 1203x688.
    constexpr QSize usersSmallerSize(700, 420);
    const Step created { .happening = Happening::Created, .clientArea = QSize(640, 480) };
    const Step shown { .happening = Happening::Shown };
    const auto resizedByTheUser = [](QSize size, qreal wanted = standard) {
        return Step { .happening = Happening::Resized, .clientArea = size, .wanted = wanted };
    };
    const Step maximise {
        .happening = Happening::StateChanged, .states = Qt::WindowMaximized, .clientArea = maximised
    };
    // The state is named again because a step replaces it: one that leaves it out puts the window
    // back in its normal state.
    const auto fontWhileMaximised = [maximised](qreal wanted) {
        return Step { .happening = Happening::FontChanged,
            .states = Qt::WindowMaximized,
            .clientArea = maximised,
            .wanted = wanted };
    };
    const auto restoredTo = [](QSize size, qreal wanted) {
        return Step { .happening = Happening::StateChanged, .clientArea = size, .wanted = wanted };
    };

    row("made and shown: the design size", { created, shown }, standardSize, standard);
    row("the user's size, maximised, the font grown to 24 pt, restored: holds the controls",
        { created, shown, resizedByTheUser(usersSmallerSize), maximise, fontWhileMaximised(at24pt),
            restoredTo(usersSmallerSize, at24pt) },
        sizeAt24pt, at24pt);
    // The maximised size holds 1203x688 and is kept for the moment. The 700x420 that follows
    // arrives as a plain resize and still has to be enlarged, so the step between must not mark
    // the new font as dealt with.
    row("the same, the maximised size coming first on the restore",
        { created, shown, resizedByTheUser(usersSmallerSize), maximise, fontWhileMaximised(at24pt),
            restoredTo(maximised, at24pt), resizedByTheUser(usersSmallerSize, at24pt) },
        sizeAt24pt, at24pt);
    row("the user's size, maximised, a font it holds, restored: kept",
        { created, shown, resizedByTheUser(userSize), maximise, fontWhileMaximised(at125Percent),
            restoredTo(userSize, at125Percent) },
        userSize, at125Percent);
    // 500x300 is too small for the 564x323 of the controls, as 700x420 was in the rows above. Here
    // the font was already settled at 900x500, so the smaller size is the user's choice and stays.
    row("the user's size holds a font that came while maximised, then the user makes it smaller: kept",
        { created, shown, resizedByTheUser(userSize), maximise, fontWhileMaximised(at125Percent),
            restoredTo(userSize, at125Percent), resizedByTheUser(QSize(500, 300), at125Percent) },
        QSize(500, 300), at125Percent);
    // The same outcome without maximising: the font change itself settles the font.
    row("the user's size holds a new font, then the user makes it smaller than the controls: kept",
        { created, shown, resizedByTheUser(userSize),
            { .happening = Happening::FontChanged, .wanted = at125Percent },
            resizedByTheUser(QSize(500, 300), at125Percent) },
        QSize(500, 300), at125Percent);

    // Shrunk to the small monitor, then standing across the boundary with its centre on the large one,
    // where it could grow only back onto the small monitor.
    const auto onTheSmallOne = [](Happening happening) {
        return Step { .happening = happening,
            .wanted = at24pt,
            .freeArea = smallMonitor,
            .standsAt = smallMonitor.topLeft() };
    };
    // Shrunk, the frame is 1024 wide and its centre at 1390 + 512 = 1902, on the large monitor. At
    // full size it would be 1205 wide with its centre near 1992, on the small one, and the window
    // would go back and forth between two sizes.
    const auto acrossTheBoundary = [](Happening happening, Qt::WindowStates states = Qt::WindowNoState) {
        return Step {
            .happening = happening, .states = states, .wanted = at24pt, .standsAt = QPoint(1390, 0)
        };
    };
    row("made on the small monitor, first shown near the large one's right edge: the whole design size",
        { onTheSmallOne(Happening::Created),
            { .happening = Happening::Shown, .wanted = at24pt, .standsAt = QPoint(1500, 100) } },
        sizeAt24pt, at24pt);
    // Five happenings follow the creation and none may change the size. The last, Shown, must not
    // pass for a first appearance, or the window would take its whole design size.
    row("made on the small monitor, moved across to the large one, minimised and back: stays",
        { onTheSmallOne(Happening::Created), onTheSmallOne(Happening::Shown),
            acrossTheBoundary(Happening::ScreenChanged),
            acrossTheBoundary(Happening::StateChanged, Qt::WindowMinimized),
            acrossTheBoundary(Happening::StateChanged), acrossTheBoundary(Happening::Shown) },
        sizeOnTheSmallMonitor, onTheSmallMonitor);
}

void WindowSizingTest::decidesThroughSequences()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QSize, clientArea);
    QFETCH(qreal, magnification);

    // Nothing is given yet, as before a window is made. A first step without a size starts from
    // the standard size that Case sets.
    Case now { .given = {} };
    qreal magnificationNow = 0;
    for (const Step &step : steps) {
        now.happening = step.happening;
        now.states = step.states;
        // The size and what was given are all that pass from one step to the next; the other
        // members are replaced by the step.
        now.clientArea = step.clientArea.value_or(now.clientArea);
        now.wanted = step.wanted;
        now.freeArea = step.freeArea;
        now.standsAt = step.standsAt;
        const window_sizing::Decision decision = window_sizing::decide(situationOf(now));
        // Plays the window's part: it takes the size asked for, or stays as it is, and keeps the
        // new given for the next decision. Without given, a later step could not tell its own size
        // from the user's.
        now.clientArea = decision.clientArea.value_or(now.clientArea);
        now.given = decision.given;
        magnificationNow = decision.magnification;
    }
    // Compares the end of the sequence alone; a wrong step in between shows only if it changes the
    // outcome.
    QCOMPARE(now.clientArea, clientArea);
    QCOMPARE(magnificationNow, magnification);
}

// Makes no application object, which is enough because the tests use no widget, screen or event
// loop. The moc output is included after it because the class with Q_OBJECT is defined in this
// source file.
QTEST_APPLESS_MAIN(WindowSizingTest)
#include "tst_window_sizing.moc"
