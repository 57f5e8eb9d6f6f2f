#include "windows/grader.h"

#include "grading/course_grade.h"
#include "windows/fitting_label.h"
#include "windows/layout_magnification.h"
#include "windows/score_box.h"
#include "windows/twips.h"
#include "windows/window_sizing.h"
#include "windows/wrapping_push_button.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <stdexcept>
#include <string_view>

namespace {

// The grade label's own look, whatever the desktop's palette or style sheet: light cyan over its whole
// place, free of any border or padding a sheet gives labels, with dark text that reads on it. A widget's
// own style sheet outranks the application's, and style sheets outrank palettes, so only here are these
// colours kept.
const QString gradeLook = QStringLiteral(
    "background-color: rgb(128, 255, 255); color: black; border: none; padding: 0px; margin: 0px;");

QString arrayMemberName(const char *array, std::size_t index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(array)).arg(index);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QSize frameAround(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

// The window's client area as designed, at the standard interface font.
constexpr twips::Size designedClientArea { 6765, 3870 };

} // namespace

grader::grader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("grader"));
    setWindowTitle(tr("Tarnwick Grader"));
    setAttribute(Qt::WA_DeleteOnClose);

    createControls();
    follow(window_sizing::Happening::Created);
    chainTabOrder();
    txtQuiz[0]->setFocus();
}

// What the desktop does to the window, passed on as it happens: a change of its colours or font reaches
// the controls styled by sheets, and whatever may change the window's size or magnification (its font,
// its appearing, its state, its size) reaches the sizing rules, whose answer the window applies.
bool grader::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
        repolishControlsStyledBySheets();
        break;
    case QEvent::FontChange:
        repolishControlsStyledBySheets();
        follow(window_sizing::Happening::FontChanged);
        break;
    case QEvent::Show:
        connect(windowHandle(), &QWindow::screenChanged, this, &grader::followScreen, Qt::UniqueConnection);
        watchFreeAreaOf(windowHandle()->screen());
        follow(window_sizing::Happening::Shown);
        break;
    case QEvent::WindowStateChange:
        follow(window_sizing::Happening::StateChanged);
        break;
    case QEvent::Resize:
        follow(window_sizing::Happening::Resized);
        break;
    default:
        break;
    }
    return handled;
}

// Qt's style sheet style (QStyleSheetStyle) works out a control's colours and font when it polishes the
// control, from the desktop's at that moment, and sets them on the control as if the program had: when
// the desktop's colours or font change later, the control keeps the old ones, dark captions on a
// background turned dark. Only controls a sheet styles are touched: the grade label, which has a sheet of
// its own, or every control when the desktop gives the application a sheet. Polished again, they take on
// the new colours and font.
void grader::repolishControlsStyledBySheets()
{
    const QList<QWidget *> styled
        = qApp->styleSheet().isEmpty() ? QList<QWidget *> { lblGrade } : findChildren<QWidget *>();
    for (QWidget *control : styled) {
        control->style()->unpolish(control);
        control->style()->polish(control);
    }
}

void grader::createControls()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    for (std::size_t quiz = 0; quiz < txtQuiz.size(); ++quiz) {
        Label1[quiz] = new FittingLabel(tr("Quiz %1").arg(quiz + 1), Frame1);
        Label1[quiz]->setObjectName(arrayMemberName("Label1", quiz));

        txtQuiz[quiz] = new ScoreBox(Frame1);
        txtQuiz[quiz]->setObjectName(arrayMemberName("txtQuiz", quiz));
        connect(txtQuiz[quiz], &ScoreBox::insertionRefused, this, &grader::reportRefusedInsertion);
        // The caption names its box for screen readers.
        Label1[quiz]->setBuddy(txtQuiz[quiz]);
    }

    lblGrade = new FittingLabel(QString(), this);
    lblGrade->setObjectName(QStringLiteral("lblGrade"));
    lblGrade->setStyleSheet(gradeLook);
    // The accessible name follows the word shown, so a screen reader reads the grade itself.
    lblGrade->setAccessibleDescription(tr("Course Grade"));

    Label2 = new FittingLabel(tr("Course Grade"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    btnGrade = new WrappingPushButton(tr("Compute Course Grade"), this);
    btnGrade->setObjectName(QStringLiteral("btnGrade"));
    btnClear = new WrappingPushButton(tr("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnExit = new WrappingPushButton(tr("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));

    connect(btnGrade, &QPushButton::clicked, this, &grader::computeGradeClicked);
    connect(btnClear, &QPushButton::clicked, this, &grader::clearClicked);
    connect(btnExit, &QPushButton::clicked, this, &grader::exitClicked);
}

// The answer is taken as given before the window resizes: the resize comes back here at once, and finds
// the window at its own size.
void grader::follow(window_sizing::Happening happening)
{
    const qreal wanted = magnificationForFont(font(), logicalDpiY());
    const window_sizing::Decision decision = window_sizing::decide({
        .happening = happening,
        .states = windowState(),
        .clientArea = size(),
        .given = given,
        .designed = designedClientArea,
        .wanted = wanted,
        .freeArea = screen()->availableGeometry(),
        .frame = desktopFrame(),
        .frameTopLeft = frameGeometry().topLeft(),
    });
    given = decision.given;
    if (decision.clientArea)
        resize(*decision.clientArea);
    placeControls(decision.magnification);
}

// Quiz captions and boxes are placed relative to Frame1. The first four columns stand 1080 twips apart;
// the fifth starts at 4560, 120 twips short of that spacing. That is the window's layout, not a slip.
void grader::placeControls(qreal magnification)
{
    // clang-format off
    const twips::Placement placements[] = {
        // control       left   top  width  height
        {Frame1,          360,   360, 5655,  1935},
        {Label1[0],       360,   600,  615,   255},
        {Label1[1],      1440,   600,  615,   255},
        {Label1[2],      2520,   600,  615,   255},
        {Label1[3],      3600,   600,  615,   255},
        {Label1[4],      4560,   600,  615,   255},
        {txtQuiz[0],      360,   960,  615,   495},
        {txtQuiz[1],     1440,   960,  615,   495},
        {txtQuiz[2],     2520,   960,  615,   495},
        {txtQuiz[3],     3600,   960,  615,   495},
        {txtQuiz[4],     4560,   960,  615,   495},
        {lblGrade,       4920,  3000, 1215,   375},
        {Label2,         4920,  2640, 1215,   255},
        {btnGrade,        240,  2880, 1215,   495},
        {btnClear,       1800,  2880, 1215,   495},
        {btnExit,        3360,  2880, 1215,   495},
    };
    // clang-format on
    twips::placeControls(placements, magnification);
}

// The frame the desktop puts around a window, as seen on the program's shown windows: the welcome window
// has one when the grading window is made, before this one is framed.
QSize grader::desktopFrame() const
{
    QSize frame(0, 0);
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            frame = frame.expandedTo(frameAround(window));
    }
    return frame;
}

void grader::followScreen(QScreen *screen)
{
    watchFreeAreaOf(screen);
    follow(window_sizing::Happening::ScreenChanged);
}

void grader::watchFreeAreaOf(QScreen *screen)
{
    disconnect(freeAreaWatch);
    freeAreaWatch = connect(screen, &QScreen::availableGeometryChanged, this,
        [this] { follow(window_sizing::Happening::FreeAreaChanged); });
}

void grader::chainTabOrder()
{
    QWidget *const order[]
        = { txtQuiz[0], txtQuiz[1], txtQuiz[2], txtQuiz[3], txtQuiz[4], btnGrade, btnClear, btnExit };
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void grader::computeGradeClicked()
{
    std::array<QByteArray, 5> texts;
    std::array<std::string_view, 5> scores;
    for (std::size_t quiz = 0; quiz < txtQuiz.size(); ++quiz) {
        texts[quiz] = txtQuiz[quiz]->text().toUtf8();
        scores[quiz] = std::string_view(texts[quiz].constData(), std::size_t(texts[quiz].size()));
    }

    try {
        showGrade(fromUtf8(grading::displayWord(grading::computeCourseGrade(scores))));
    } catch (const std::overflow_error &) {
        // No earlier grade may stand as if it were the answer to these scores. The warning says what
        // happened, so nothing else is spoken.
        showGrade(QString());
        reportOverflow();
        return;
    }
    btnClear->setFocus();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Sent after the move to Clear: a screen reader cuts short what it is saying when the focus moves, and
    // reads the announcement after the button's name.
    QAccessibleAnnouncementEvent announcement(lblGrade, spokenGrade());
    QAccessible::updateAccessibility(&announcement);
#endif
}

// The focus goes first. With the boxes emptied first, Orca takes the move to Quiz 1 for no change and
// stays silent, and the user does not learn where the typing goes.
void grader::clearClicked()
{
    txtQuiz[0]->setFocus();
    for (ScoreBox *box : txtQuiz)
        box->clear();
    showGrade(QString());
}

// Orca reads nothing of a label that changes without the focus, so the grade word would never be heard.
// From Qt 6.8 on it is announced outright once Compute has moved the focus to Clear. Older Qt cannot
// announce, so Clear's description names the grade instead: Orca reads it with the button's name when
// the focus arrives, and whenever the user comes back to Clear while the grade is shown.
void grader::showGrade(const QString &word)
{
    lblGrade->setText(word);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    btnClear->setAccessibleDescription(word.isEmpty() ? QString() : spokenGrade());
#endif
}

QString grader::spokenGrade() const
{
    return tr("Course Grade: %1").arg(lblGrade->text());
}

void grader::exitClicked()
{
    QCoreApplication::exit(0);
}

// The scores stay as typed so the user can correct the one that is too large.
void grader::reportOverflow()
{
    warn(tr("Overflow: a score, their sum or their average is too large to grade."));
}

// The message is English, so its numbers are grouped the English way whatever the user's locale: an
// English reader takes "200.001 characters" for two hundred.
void grader::reportRefusedInsertion(qsizetype insertedLength)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString text = tr("The text was not inserted: it has %1 characters, and a score box holds at most "
                            "%2 characters in all. The box keeps what it had.");
    warn(text.arg(english.toString(insertedLength), english.toString(ScoreBox::insertionLimit)));
}

// Window-modal, so the grading window stays where it was and the warning cannot hide behind it.
void grader::warn(const QString &text)
{
    auto *message = new QMessageBox(QMessageBox::Warning, tr("Tarnwick Grader"), text, QMessageBox::Ok, this);
    // Text that a click can select takes the focus, and newer Orca releases (51, in Debian testing) read
    // no such label as a warning's text: they would say only its title and its button.
    message->setTextInteractionFlags(Qt::NoTextInteraction);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}
