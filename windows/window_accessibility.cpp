#include "windows/window_accessibility.h"

#include "windows/grader.h"
#include "windows/tarnwick_cover.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *windowInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    const bool ours = qobject_cast<grader *>(object) || qobject_cast<tarnwick_cover *>(object);
    if (!ours || !widget->isWindow())
        return nullptr;
    // QAccessibleWidget names a window by its title.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void reportProgramWindowsAsWindows()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
