#include "windows/score_box.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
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
    // The menu's Paste is the action wired to QLineEdit::paste; it is found by that wire rather than by
    // its translated caption. QLineEdit wires it by the slot's name.
    for (QAction *action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this, &ScoreBox::pasteIfItFits);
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
