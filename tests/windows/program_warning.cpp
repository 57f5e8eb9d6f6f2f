#include "program_warning.h"

#include <QMessageBox>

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
    if (message->windowModality() != Qt::WindowModal)
        return QStringLiteral("the warning does not block the grading window alone");
    return {};
}
