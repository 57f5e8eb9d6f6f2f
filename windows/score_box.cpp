#include "windows/score_box.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <limits>

namespace {

QString clipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

// The standard menu's Paste, by the object name newer Qt versions give it, or else by its caption as
// Qt itself translates it, which is the same in every language the user may run the program in.
QAction *pasteAction(const QMenu *menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1StringView("edit-paste")
            || action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

ScoreBox::ScoreBox(QWidget *parent)
    : QLineEdit(parent)
{
    // QLineEdit would stop typing at 32767 characters, and cut a longer paste there without a word.
    setMaxLength(std::numeric_limits<int>::max());
}

bool ScoreBox::admits(qsizetype insertedLength, qsizetype replacedLength)
{
    if (text().size() - replacedLength + insertedLength <= insertionLimit)
        return true;
    emit insertionRefused(insertedLength);
    return false;
}

void ScoreBox::pasteIfItFits()
{
    if (admits(clipboardText(QClipboard::Clipboard).size(), selectedText().size()))
        paste();
}

void ScoreBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteIfItFits();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// On X11 a middle click pastes the selection where the cursor was put by the press.
void ScoreBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()
        && !admits(clipboardText(QClipboard::Selection).size(), 0)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void ScoreBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    if (QAction *paste = pasteAction(menu)) {
        // Qt wires its Paste to QLineEdit::paste, by the slot's name in some versions and by a pointer in
        // others: whatever is connected goes, so that no version pastes unchecked.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &ScoreBox::pasteIfItFits);
    } else if (!isReadOnly()) {
        qWarning("ScoreBox: the context menu's Paste was not found, so it is not checked against the "
                 "length limit");
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// A drop inserts at the point it lands and replaces no selection.
void ScoreBox::dropEvent(QDropEvent *event)
{
    if (!isReadOnly() && !admits(event->mimeData()->text().size(), 0)) {
        // Ignored, the drop leaves the text where it came from, even when it was dragged to be moved.
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}
