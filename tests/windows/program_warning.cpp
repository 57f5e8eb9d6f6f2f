/*
 * Tests a message box one property at a time and returns the first mismatch as a sentence, or an
 * empty string when there is none; the null check comes first because the later checks all read
 * the box.
 */
#include "program_warning.h"

#include <QAccessible>
#include <QMessageBox>

namespace {

// Screen readers read an alert's text from the labels in it that take no focus, as Orca does.
bool readAsAlertText(const QMessageBox *message)
{
    // queryAccessibleInterface takes a non-const object, hence the cast; the box is only read
    // here.
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(const_cast<QMessageBox *>(message));
    for (int i = 0; i < alert->childCount(); ++i) {
        const QAccessibleInterface *child = alert->child(i);
        if (child->role() == QAccessible::StaticText && child->text(QAccessible::Name) == message->text()
            && !child->state().focusable)
            return true;
    }
    return false;
}

} // namespace

QString whyNotAProgramWarning(const QMessageBox *message)
{
    if (!message)
        return QStringLiteral("there is no warning");
    if (!message->isVisible())
        return QStringLiteral("the warning is not shown");
    if (message->windowTitle() != QLatin1StringView("Tarnwick Grader"))
        return QStringLiteral("the warning is titled \"%1\"").arg(message->windowTitle());
    if (message->icon() != QMessageBox::Warning)
        return QStringLiteral("the warning does not show the warning icon");
    // Qt::ApplicationModal would block the program's other windows too, so it fails here just as
    // no modality does.
    if (message->windowModality() != Qt::WindowModal)
        return QStringLiteral("the warning does not block the grading window alone");
    if (!readAsAlertText(message))
        return QStringLiteral("screen readers skip the warning's text, which takes the focus");
    return {};
}
