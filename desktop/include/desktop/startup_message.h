#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The message that ends a launch's feedback (the busy cursor, the "starting" entry in a task bar) under the
// X11 startup-notification protocol, for the launch named STARTUP_ID: "remove: ID=" and the id. An id that
// holds a space, a quote or a backslash is quoted, with its quotes and backslashes escaped, as the protocol
// asks; a desktop that read it unquoted would wait for an id cut off at its first space. Any other byte,
// UTF-8 beyond ASCII included, goes in as it is.
QByteArray startupRemoveMessage(QByteArrayView startupId);
