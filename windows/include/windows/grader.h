#pragma once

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
// designed for the standard interface font and magnified with a larger one, within the screen's room; the
// size and state the user gives the window are kept.
class grader : public QWidget
{
    Q_OBJECT

public:
    explicit grader(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    // How far laying the window out again may change its size.
    enum class Sizing {
        ToTheDesign, // the magnified design size, unless the desktop sizes the window
        OnlyToFit, // smaller, where the window at its own size no longer fits the screen's room
    };

    void repolishControlsStyledBySheets();
    void createControls();
    void layOut(Sizing sizing);
    void placeControls();
    QSize roomOnScreen() const;
    void followScreen(QScreen *screen);
    void watchRoomOn(QScreen *screen);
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

    qreal magnification = 1;
    // The client area the window last gave itself; any other size in its normal state is the user's.
    QSize sizeGiven;
    QMetaObject::Connection screenWatch;
};
