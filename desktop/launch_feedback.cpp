#include "desktop/launch_feedback.h"

#include "desktop/startup_message.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// The protocol's messages travel in client messages of 20 bytes each, the first of one type, the rest of
// another, and end with a NUL byte.
constexpr qsizetype chunkSize = 20;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_get_geometry_cookie_t cookie = xcb_get_geometry(connection, window);
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(connection, cookie, nullptr);
    const xcb_window_t root = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return root;
}

// Sent to the root window, where the desktop listens for property changes, from a window of the program's.
void sendStartupMessage(xcb_connection_t *connection, xcb_window_t from, const QByteArray &message)
{
    const xcb_window_t root = rootOf(connection, from);
    if (root == XCB_WINDOW_NONE)
        return;
    const xcb_atom_t first = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t further = atom(connection, "_NET_STARTUP_INFO");
    const QByteArray bytes = message + '\0';
    for (qsizetype at = 0; at < bytes.size(); at += chunkSize) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = at == 0 ? first : further;
        std::memcpy(event.data.data8, bytes.constData() + at, size_t(qMin(chunkSize, bytes.size() - at)));
        const auto *raw = reinterpret_cast<const char *>(&event);
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, raw);
    }
    xcb_flush(connection);
}

// Ends the launch as the window it watches is first exposed, that is on screen, then goes.
class LaunchEnd : public QObject
{
public:
    LaunchEnd(QWindow *shown, xcb_connection_t *x11, const QByteArray &launch)
        : QObject(shown)
        , window(shown)
        , connection(x11)
        , startupId(launch)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            sendStartupMessage(connection, xcb_window_t(window->winId()), startupRemoveMessage(startupId));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow *window;
    xcb_connection_t *connection;
    QByteArray startupId;
};

} // namespace

QByteArray takeStartupId()
{
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    qunsetenv("DESKTOP_STARTUP_ID");
    return startupId;
}

void endLaunchWhenShown(QWidget *window, const QByteArray &startupId)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (startupId.isEmpty() || !x11)
        return;
    window->winId(); // its QWindow, made now so that its first exposure can be watched
    new LaunchEnd(window->windowHandle(), x11->connection(), startupId);
}
