#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The welcome window the program starts with. It shows the cover picture for eight seconds, then hands
// over to the grading window and closes for good, taking its timer with it.
class tarnwick_cover : public QWidget
{
    Q_OBJECT

public:
    explicit tarnwick_cover(QWidget *parent = nullptr);

private:
    void handOverToGrader();

    QLabel *Image1;
    QTimer *Timer1;
};
