#include "desktop/startup_message.h"

#include <string_view>

namespace {

// The protocol separates its key-value pairs by white space, and reads quotes and backslashes as quoting.
constexpr std::string_view specialCharacters = " \t\n\r\v\f\"\\";

// An empty id is quoted too, so that the message still says that it is empty.
bool needsQuoting(QByteArrayView value)
{
    if (value.isEmpty())
        return true;
    for (const char c : value) {
        if (specialCharacters.find(c) != std::string_view::npos)
            return true;
    }
    return false;
}

QByteArray quoted(QByteArrayView value)
{
    QByteArray out;
    out.reserve(value.size() + 2);
    out += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace

QByteArray startupRemoveMessage(QByteArrayView startupId)
{
    const QByteArray value = needsQuoting(startupId) ? quoted(startupId) : startupId.toByteArray();
    return QByteArrayLiteral("remove: ID=") + value;
}
