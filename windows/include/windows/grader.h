#pragma once

#include "windows/window_sizing.h"

#include <QWidget>
#include <array>

class FittingLabel;
class QGroupBox;
class QScreen;
class ScoreBox;
class WrappingPushButton;

// The working window. The user types five quiz scores; "Compute Course Grade" asks the grade rule for the
// course grade and shows its word, "Clear" starts over and "Exit" ends the program. The window keeps no
// data beyond what its controls show, and the controls keep their places when it is resized. Its layout is
// designed for the standard interface font and magnified with a larger one; how large the window makes
// itself is decided by window_sizing.h, from what the window tells it.
class grader : public QWidget
{
    Q_OBJECT

public:
    explicit grader(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void repolishControlsStyledBySheets();
    void createControls();
    void follow(window_sizing::Happening happening);
    void placeControls(qreal magnification);
    QSize desktopFrame() const;
    void followScreen(QScreen *screen);
    void watchFreeAreaOf(QScreen *screen);
    void chainTabOrder();
    void showGrade(const QString &word);
    QString spokenGrade() const;
    void reportOverflow();
    void reportRefusedInsertion(qsizetype insertedLength);
    void warn(const QString &text);

    void computeGradeClicked();
    void clearClicked();
    void exitClicked();

    QGroupBox *Frame1;
    std::array<FittingLabel *, 5> Label1;
    std::array<ScoreBox *, 5> txtQuiz;
    FittingLabel *lblGrade;
    FittingLabel *Label2;
    WrappingPushButton *btnGrade;
    WrappingPushButton *btnClear;
    WrappingPushButton *btnExit;

    window_sizing::Given given;
    QMetaObject::Connection freeAreaWatch;
};
