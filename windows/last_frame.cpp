#include "windows/last_frame.h"

#include "windows/on_wayland.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <functional>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A compositor answers a frame as it next repaints. One that has not answered by then is not showing
// the window, and will not answer while the window goes: Qt itself stops waiting after 100 ms.
constexpr auto answerBound = 200ms;

bool mayRaceItsLastFrame(const QWidget *window)
{
    static const bool racingQt = onWayland() && QLibraryInfo::version() < QVersionNumber(6, 8);
    return racingQt && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

// Asks the window for an update, which Qt's Wayland plugin delivers once the compositor has answered the
// frame it was waiting for, or at once when it waits for none. From then on the window paints nothing
// until it is told it may again: a repaint would send another frame to be answered. The first update may
// come of the answer to a frame before the last, which the plugin had still to pass on as the window
// painted once more; the second, asked for when nothing can paint, comes of the last.
class LastFrameWatch : public QObject
{
public:
    LastFrameWatch(QWidget *window, QObject *context, std::function<void()> then)
        : QObject(context)
        , watched(window)
        , whenAnswered(std::move(then))
    {
        window->setUpdatesEnabled(false);
        window->windowHandle()->installEventFilter(this);
        QTimer::singleShot(answerBound, this, &LastFrameWatch::answered);
        window->windowHandle()->requestUpdate();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || !whenAnswered)
            return false;
        if (firstUpdateSeen) {
            answered();
        } else {
            firstUpdateSeen = true;
            watched->windowHandle()->requestUpdate();
        }
        return true;
    }

private:
    void answered()
    {
        if (!whenAnswered)
            return;
        if (watched && watched->windowHandle())
            watched->windowHandle()->removeEventFilter(this);
        deleteLater();
        std::exchange(whenAnswered, {})();
    }

    QPointer<QWidget> watched;
    std::function<void()> whenAnswered;
    bool firstUpdateSeen = false;
};

// Calls THEN once WINDOW's last frame has been answered, unless CONTEXT has gone by then.
void afterLastFrame(QWidget *window, QObject *context, std::function<void()> then)
{
    if (mayRaceItsLastFrame(window))
        new LastFrameWatch(window, context, std::move(then));
    else
        then();
}

// Holds back a window's close until its last frame has been answered, then closes it again.
class ClosingAfterLastFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Close || !window || !window->isWindow() || window == closingNow
            || !mayRaceItsLastFrame(window))
            return false;
        event->ignore();
        afterLastFrame(window, window, [this, window] {
            closingNow = window;
            window->close();
            closingNow = nullptr;
            // Hidden now, it paints nothing; one that stays open after all paints again.
            window->setUpdatesEnabled(true);
        });
        return true;
    }

private:
    QPointer<QWidget> closingNow;
};

} // namespace

void waitForLastFrames(const QList<QWidget *> &windows)
{
    QEventLoop settling;
    qsizetype waiting = windows.size();
    for (QWidget *window : windows) {
        afterLastFrame(window, &settling, [&] {
            if (--waiting == 0)
                settling.quit();
        });
    }
    if (waiting > 0)
        settling.exec();
}

void closeWindowsAfterTheirLastFrame()
{
    qApp->installEventFilter(new ClosingAfterLastFrame(qApp));
}
