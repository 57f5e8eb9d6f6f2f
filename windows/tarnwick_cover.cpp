#include "windows/tarnwick_cover.h"

#include "windows/grader.h"
#include "windows/on_wayland.h"
#include "windows/twips.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto welcomeTime = 8000ms;
// How long the welcome window waits at most, once the grading window is on screen, for it to take the
// focus: long enough for a desktop to focus it under load, short enough that a desktop which keeps the
// focus elsewhere does not leave the welcome window on screen to be noticed. Counted from then, not from
// the hand-over: until the grading window is on screen, the welcome window is the program's only one.
constexpr auto focusHandOverBound = 1000ms;
// Desktops focus a new window of the focused program as they map it. On Wayland, where Qt 6.4 does not
// ask the compositor for a window's activation as it shows it, the grading window asks where it is still
// without the focus this long after it is on screen. On X the window manager alone decides: asked by Qt
// 6.8 for a window it is about to focus, openbox shows no window active for a moment.
constexpr auto focusAskedAfter = 200ms;

// The picture's natural size in logical pixels; screens with more device pixels get more detail, not a
// larger picture.
constexpr QSize pictureSize(800, 600);

grader *existingGrader()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<grader *>(window))
            return found;
    }
    return nullptr;
}

} // namespace

tarnwick_cover::tarnwick_cover(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tarnwick_cover"));
    setWindowTitle(tr("Welcome to Tarnwick Grader"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The eight seconds count from the window's creation, not from the end of decoding its picture.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may fire up to 5 % early or late; a precise one keeps the welcome within a few
    // milliseconds of eight seconds.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &tarnwick_cover::handOverToGrader);
    Timer1->start(welcomeTime);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // QIcon also loads welcome@2x.jpg, painted at twice the detail, when the screens have more than one
    // device pixel to a logical pixel, and hands out the version that suits this screen.
    Image1->setPixmap(QIcon(QStringLiteral(":/welcome.jpg")).pixmap(pictureSize, devicePixelRatioF()));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAccessibleName(tr("Tarnwick Grader cover picture"));
    Image1->setAccessibleDescription(tr("An open gradebook on a desk, five quizzes ticked off and the course "
                                        "grade Excellent, below the night sky over a mountain lake."));

    // clang-format off
    // The picture is larger than the window (clientArea, in the header): a bigger window shows more of it.
    const twips::Placement placements[] = {
        // control   left  top  width   height
        {Image1,        0,   0, 12000,  9000},
    };
    // clang-format on
    twips::applyLayout(this, clientArea, placements);
}

// The grading window opens before the welcome window closes, so the program never runs out of windows, and
// the welcome window stays until the grading window has the focus: gone earlier, it would leave the
// desktop without a window of the program's to focus, and the desktop would hand the focus to another
// program's window meanwhile, which a screen reader would name and a key typed then would reach. On
// Wayland the focused welcome window is also what lets the desktop hand the focus on: Qt asks the
// compositor for the grading window's activation on behalf of the focused window.
void tarnwick_cover::handOverToGrader()
{
    grader *window = existingGrader();
    if (!window)
        window = new grader;
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, window](const QWindow *focused) {
        if (focused && focused == window->windowHandle())
            close();
    });
    window->show();
    QWindow *shown = window->windowHandle();
    if (window->isActiveWindow())
        close();
    else if (shown->isExposed())
        waitForFocusOf(window);
    else
        shown->installEventFilter(this);
}

void tarnwick_cover::waitForFocusOf(grader *window)
{
    if (onWayland()) {
        QTimer::singleShot(focusAskedAfter, window, [window] {
            if (!window->isActiveWindow())
                window->activateWindow();
        });
    }
    QTimer::singleShot(focusHandOverBound, this, &QWidget::close);
}

bool tarnwick_cover::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QWindow *>(watched);
    if (window && event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        if (grader *shown = existingGrader())
            waitForFocusOf(shown);
    }
    return QWidget::eventFilter(watched, event);
}
