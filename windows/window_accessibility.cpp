#include "windows/window_accessibility.h"

#include "windows/grader.h"
#include "windows/tarnwick_cover.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Named by class rather than told apart by their base class, so a window keeps its role whatever it is
// built on; every other top level (Qt's dialogs, menus, tool tips) keeps the interface Qt gives it.
bool isProgramWindow(QObject *object)
{
    return qobject_cast<grader *>(object) || qobject_cast<tarnwick_cover *>(object);
}

QAccessibleInterface *windowInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow() || !isProgramWindow(widget))
        return nullptr;
    // QAccessibleWidget names a window by its title.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void reportProgramWindowsAsWindows()
{
    QAccessible::installFactory(windowInterface);
}
