#pragma once

#include "windows/twips.h"

#include <QWidget>

class grader;
class QLabel;
class QTimer;

// The welcome window the program starts with. It shows the cover picture for eight seconds, then hands
// over to the grading window and closes for good, taking its timer with it, once the grading window has
// the focus (or a moment later at most).
class tarnwick_cover : public QWidget
{
    Q_OBJECT

public:
    explicit tarnwick_cover(QWidget *parent = nullptr);

    // The client area it opens with. Public so that the start-up benchmark's floor opens at the same size.
    static constexpr twips::Size clientArea { 6135, 5085 };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handOverToGrader();
    void waitForFocusOf(grader *window);

    QLabel *Image1;
    QTimer *Timer1;
};
