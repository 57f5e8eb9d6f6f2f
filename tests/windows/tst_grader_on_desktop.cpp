#include "grader_expectations.h"
#include "windows/grader.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace {

// The monitors of the private desktop, side by side (see CMakeLists.txt): a large one on the left, a
// small one on its right, each with its own room for a magnified window.
constexpr QRect largeMonitor(0, 0, 1920, 1200);
constexpr QRect smallMonitor(1920, 0, 1024, 768);
// Where the user let go of the window: across the boundary, so that its centre lies on the small
// monitor at the large monitor's size, and on the large one at the small monitor's.
constexpr int acrossTheBoundary = 1390;
// Where a window stands wholly on each monitor, clear of its edges.
constexpr QPoint onTheLargeMonitor(100, 100);
constexpr QPoint onTheSmallMonitor = smallMonitor.topLeft() + QPoint(1, 1);
// The grading window at 24 points, as large as its font asks on the large monitor, and as large as fits
// on the small one: as wide as the monitor less the frame's two pixels of border.
constexpr QSize sizeAt24pt(1203, 688);
constexpr QSize shrunkOnTheSmallMonitor(1022, 585);
// A desktop panel along the bottom of the screen.
constexpr int dockHeight = 40;
// How long the window must keep still to count as settled.
constexpr int settledMs = 1500;

QFont dejaVuSans(qreal points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

// Runs one of the desktop's tools as a person's action reaches the window: through the window manager.
bool desktopTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    return tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString windowId(const QWidget *window)
{
    return QString::number(window->winId());
}

QRect designedPlace(const char *name)
{
    for (const expected::Control &control : expected::graderControls) {
        if (qstrcmp(control.name, name) == 0)
            return control.place;
    }
    qFatal("no control %s in the grading window", name);
}

// A panel that reserves room at the bottom of the large monitor, as a dock or a taskbar does, through
// the struts the window manager reads.
class Dock
{
public:
    Dock()
    {
        panel.setWindowTitle(QStringLiteral("dock"));
        panel.setGeometry(
            largeMonitor.left(), largeMonitor.bottom() + 1 - dockHeight, largeMonitor.width(), dockHeight);
        panel.show();
        const QString strut = QStringLiteral("0,0,0,%1,0,0,0,0,0,0,%2,%3")
                                  .arg(dockHeight)
                                  .arg(largeMonitor.left())
                                  .arg(largeMonitor.right());
        reserved = desktopTool(QStringLiteral("xprop"),
            { QStringLiteral("-id"), windowId(&panel), QStringLiteral("-f"),
                QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"), QStringLiteral("-set"),
                QStringLiteral("_NET_WM_STRUT_PARTIAL"), strut });
    }

    bool reserved = false;

private:
    QWidget panel;
};

// Counts the resizes of the window it watches. A window that resizes itself without end floods the event
// loop so that no test could go on: past a bound the counter hides it, which ends the loop, and the count
// tells.
class ResizeCounter : public QObject
{
public:
    int resizes = 0;
    QElapsedTimer sinceLastResize;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        constexpr int surelyALoop = 20;
        if (event->type() == QEvent::Resize) {
            sinceLastResize.restart();
            if (++resizes == surelyALoop)
                static_cast<QWidget *>(watched)->hide();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Waits for the desktop's answer, then compares, so that a failure shows what was seen. (QTRY_COMPARE does
// both, but its timing trips -Wconversion on Qt 6.8.)
#define AWAIT_COMPARE(actual, expected)                                                                      \
    do {                                                                                                     \
        [[maybe_unused]] const bool arrived = QTest::qWaitFor([&] { return (actual) == (expected); });       \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)

// The grading window on a real desktop, under a window manager, with two monitors: it takes its size
// when it appears and when its font changes, and otherwise keeps the size and state the user and the
// desktop give it.
class GraderOnDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settlesAfterAMoveAcrossMonitors();
    void keepsTheMaximisedStateWhenTheFreeAreaChanges();
    void keepsTheSizeTheUserGave();
    void restoresTheSizeTheUserGave();
    void takesTheNewDesignSizeBackFromTheDesktopsSize_data();
    void takesTheNewDesignSizeBackFromTheDesktopsSize();
    void growsBackOnTheLargeMonitor();
    void keepsTheSizeTheUserGaveThroughATripToTheSmallMonitor();

private:
    bool open();
    bool setDesktopSized(Qt::WindowState state, bool on);
    bool moveTo(QPoint topLeft);
    bool resizeByHand(QSize size);
    QRect placeOf(const char *control) const;

    QPointer<grader> window;
    QFont desktopFont;
};

void GraderOnDesktopTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors << screen->geometry();
    QVERIFY2(monitors == (QList<QRect> { largeMonitor, smallMonitor }),
        "runs on a desktop of two monitors, 1920x1200 and 1024x768 side by side");
    desktopFont = QApplication::font();
}

void GraderOnDesktopTest::init()
{
    QApplication::setFont(dejaVuSans(9));
}

void GraderOnDesktopTest::cleanup()
{
    delete window;
    QApplication::setFont(desktopFont);
}

bool GraderOnDesktopTest::open()
{
    window = new grader;
    window->move(largeMonitor.topLeft());
    window->show();
    return QTest::qWaitForWindowActive(window);
}

// Maximises the window or makes it full screen, or restores it, and waits for both the new state and the
// new size: Qt 6.8 may report the state before the size the window manager gives with it.
bool GraderOnDesktopTest::setDesktopSized(Qt::WindowState state, bool on)
{
    const QString change = on ? QStringLiteral("add") : QStringLiteral("remove");
    const QString properties = state == Qt::WindowFullScreen
        ? QStringLiteral("fullscreen")
        : QStringLiteral("maximized_vert,maximized_horz");
    const QSize before = window->size();
    return desktopTool(QStringLiteral("wmctrl"),
               { QStringLiteral("-i"), QStringLiteral("-r"), windowId(window), QStringLiteral("-b"),
                   change + QLatin1Char(',') + properties })
        && QTest::qWaitFor(
            [&] { return window->windowState().testFlag(state) == on && window->size() != before; });
}

// Moves the window as a user drags it by its title bar, and waits until the window manager has: by the
// gravity Qt last asked for, the window manager puts either the frame or the client area there.
bool GraderOnDesktopTest::moveTo(QPoint topLeft)
{
    return desktopTool(QStringLiteral("xdotool"),
               { QStringLiteral("windowmove"), windowId(window), QString::number(topLeft.x()),
                   QString::number(topLeft.y()) })
        && QTest::qWaitFor([&] {
               return window->frameGeometry().topLeft() == topLeft || window->geometry().topLeft() == topLeft;
           });
}

// Resizes the window as a user drags its edge, and waits until the window manager has.
bool GraderOnDesktopTest::resizeByHand(QSize size)
{
    return desktopTool(QStringLiteral("xdotool"),
               { QStringLiteral("windowsize"), windowId(window), QString::number(size.width()),
                   QString::number(size.height()) })
        && QTest::qWaitFor([&] { return window->size() == size; });
}

QRect GraderOnDesktopTest::placeOf(const char *control) const
{
    return window->findChild<QWidget *>(QLatin1StringView(control))->geometry();
}

// Qt gives a window the screen its centre is on. Shrunk to fit the small monitor, the window's centre goes
// back to the large one, where a window that grew again would put it on the small one once more.
void GraderOnDesktopTest::settlesAfterAMoveAcrossMonitors()
{
    QApplication::setFont(dejaVuSans(24));
    QVERIFY(open());
    AWAIT_COMPARE(window->size(), sizeAt24pt);
    QCOMPARE(window->screen()->geometry(), largeMonitor);

    ResizeCounter counter;
    window->installEventFilter(&counter);
    QVERIFY(moveTo(QPoint(acrossTheBoundary, largeMonitor.top())));
    counter.sinceLastResize.start();
    // A window that never settles shows in the count.
    [[maybe_unused]] const bool settled
        = QTest::qWaitFor([&] { return counter.sinceLastResize.elapsed() > settledMs; }, 10 * settledMs);

    QVERIFY2(
        counter.resizes <= 1, qPrintable(QStringLiteral("%1 resizes for one move").arg(counter.resizes)));
    const QSize room = smallMonitor.size();
    QVERIFY2(
        window->frameGeometry().width() <= room.width() && window->frameGeometry().height() <= room.height(),
        "the window no longer fits the small monitor");
}

void GraderOnDesktopTest::keepsTheMaximisedStateWhenTheFreeAreaChanges()
{
    QVERIFY(open());
    QVERIFY(setDesktopSized(Qt::WindowMaximized, true));
    const QSize maximised = window->size();
    QVERIFY(maximised.width() > expected::graderClientArea.width());

    Dock dock;
    QVERIFY(dock.reserved);
    AWAIT_COMPARE(window->screen()->availableGeometry().height(), largeMonitor.height() - dockHeight);
    AWAIT_COMPARE(window->size().height(), maximised.height() - dockHeight);
    QVERIFY(window->isMaximized());
    QCOMPARE(window->size().width(), maximised.width());
    QCOMPARE(placeOf("lblGrade"), designedPlace("lblGrade"));
}

// A size the user gave is kept through changes of the screen's free area, and the controls keep their
// places in it.
void GraderOnDesktopTest::keepsTheSizeTheUserGave()
{
    constexpr QSize chosen(700, 420);
    QVERIFY(open());
    QVERIFY(resizeByHand(chosen));

    {
        Dock dock;
        QVERIFY(dock.reserved);
        AWAIT_COMPARE(window->screen()->availableGeometry().height(), largeMonitor.height() - dockHeight);
    }
    AWAIT_COMPARE(window->screen()->availableGeometry(), largeMonitor);
    QCOMPARE(window->size(), chosen);
    for (const expected::Control &control : expected::graderControls)
        QCOMPARE(placeOf(control.name), control.place);
}

void GraderOnDesktopTest::takesTheNewDesignSizeBackFromTheDesktopsSize_data()
{
    QTest::addColumn<Qt::WindowState>("state");

    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

// Maximised while the free area and the font change, the window comes back at the size the user gave it,
// with its controls magnified for the new font. The window manager restores it, and may tell the window
// its state before its size. Made smaller than those controls by hand then, it keeps that size too, as it
// would had the font come while it was restored.
void GraderOnDesktopTest::restoresTheSizeTheUserGave()
{
    constexpr QSize chosen(700, 420);
    QVERIFY(open());
    QVERIFY(resizeByHand(chosen));
    QVERIFY(setDesktopSized(Qt::WindowMaximized, true));

    Dock dock;
    QVERIFY(dock.reserved);
    AWAIT_COMPARE(window->screen()->availableGeometry().height(), largeMonitor.height() - dockHeight);
    QApplication::setFont(dejaVuSans(12));
    QVERIFY(setDesktopSized(Qt::WindowMaximized, false));

    AWAIT_COMPARE(window->size(), chosen);
    // 12 points are 16 pixels, 4/3 of the standard 12.
    constexpr qreal magnification = 4.0 / 3;
    const QRect designed = designedPlace("lblGrade");
    const QRect magnified(designed.topLeft() * magnification, designed.size() * magnification);
    QCOMPARE(placeOf("lblGrade"), magnified);

    constexpr QSize cuttingTheControls(500, 300);
    [[maybe_unused]] const bool reached = resizeByHand(cuttingTheControls);
    QCOMPARE(window->size(), cuttingTheControls);
    QCOMPARE(placeOf("lblGrade"), magnified);
}

// A font change while the desktop sizes the window lays the controls out anew and leaves the window as the
// desktop has it; back in its normal state the window takes the size the new font gives it.
void GraderOnDesktopTest::takesTheNewDesignSizeBackFromTheDesktopsSize()
{
    QFETCH(Qt::WindowState, state);
    QVERIFY(open());
    QVERIFY(setDesktopSized(state, true));
    const QSize desktopSize = window->size();

    QApplication::setFont(dejaVuSans(18));
    // 18 points are 24 pixels, twice the standard 12.
    const QRect designed = designedPlace("lblGrade");
    AWAIT_COMPARE(placeOf("lblGrade"), QRect(designed.topLeft() * 2, designed.size() * 2));
    QVERIFY(window->windowState().testFlag(state));
    QCOMPARE(window->size(), desktopSize);

    QVERIFY(setDesktopSized(state, false));
    AWAIT_COMPARE(window->size(), QSize(902, 516));
}

// Shrunk to fit the small monitor, the window takes its whole size back on the large one.
void GraderOnDesktopTest::growsBackOnTheLargeMonitor()
{
    QApplication::setFont(dejaVuSans(24));
    QVERIFY(open());
    AWAIT_COMPARE(window->size(), sizeAt24pt);

    QVERIFY(moveTo(onTheSmallMonitor));
    AWAIT_COMPARE(window->size(), shrunkOnTheSmallMonitor);
    QVERIFY(moveTo(onTheLargeMonitor));
    AWAIT_COMPARE(window->size(), sizeAt24pt);
}

// Smaller than the font asks for, and small enough for either monitor, a size the user gave is neither
// shrunk nor grown on the way.
void GraderOnDesktopTest::keepsTheSizeTheUserGaveThroughATripToTheSmallMonitor()
{
    constexpr QSize chosen(900, 500);
    QApplication::setFont(dejaVuSans(24));
    QVERIFY(open());
    AWAIT_COMPARE(window->size(), sizeAt24pt);
    QVERIFY(resizeByHand(chosen));

    QVERIFY(moveTo(onTheSmallMonitor));
    AWAIT_COMPARE(window->screen()->geometry(), smallMonitor);
    QCOMPARE(window->size(), chosen);
    QVERIFY(moveTo(onTheLargeMonitor));
    AWAIT_COMPARE(window->screen()->geometry(), largeMonitor);
    QCOMPARE(window->size(), chosen);
}

QTEST_MAIN(GraderOnDesktopTest)
#include "tst_grader_on_desktop.moc"
