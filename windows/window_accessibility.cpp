#include "windows/window_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// The program's windows are its only top levels built straight on QWidget: Qt's own (dialogs, menus,
// tool tips) derive from classes that have interfaces of their own.
QAccessibleInterface *windowInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow() || widget->metaObject()->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    // QAccessibleWidget names a window by its title.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void reportProgramWindowsAsWindows()
{
    QAccessible::installFactory(windowInterface);
}
