#pragma once

#include <QLineEdit>

class QMimeData;

// A box for one quiz score. Typing is never limited, but text that comes in whole, by a paste (keys,
// context menu, the X selection's middle click) or a drop, goes in whole or not at all: an insertion that
// would make the box longer than insertionLimit is refused before QLineEdit sees it, the box keeps what
// it had, and insertionRefused tells the window, which explains it to the user. Cutting a score silently
// to fit would change the grade behind the user's back.
class ScoreBox : public QLineEdit
{
    Q_OBJECT

public:
    // QLineEdit lays out its whole line on every edit and focus change, and keeps one undo step per
    // inserted character, so each key costs more the longer the box. At this length every key still
    // answers with a wide margin below the time a user would take for a hang; the measurements behind it
    // are in docs/performance.md, "Huge pastes".
    static constexpr qsizetype insertionLimit = 200'000;

    explicit ScoreBox(QWidget *parent = nullptr);

signals:
    void insertionRefused(qsizetype insertedLength);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool admits(qsizetype insertedLength, qsizetype replacedLength);
    void pasteIfItFits();
};
