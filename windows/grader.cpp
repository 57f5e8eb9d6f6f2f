#include "windows/grader.h"

#include "grading/course_grade.h"
#include "windows/font_fitting.h"
#include "windows/score_box.h"
#include "windows/twips.h"
#include "windows/wrapping_push_button.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>
#include <string_view>

namespace {

// clang-format off
constexpr twips::Size clientArea{6765, 3870};

// Quiz captions and boxes are placed relative to Frame1. The fifth column is deliberately not on the
// even spacing of the first four.
constexpr twips::Placement placements[] = {
    // control       left   top  width  height
    {"Frame1",        360,   360, 5655,  1935},
    {"Label1(0)",     360,   600,  615,   255},
    {"Label1(1)",    1440,   600,  615,   255},
    {"Label1(2)",    2520,   600,  615,   255},
    {"Label1(3)",    3600,   600,  615,   255},
    {"Label1(4)",    4560,   600,  615,   255},
    {"txtQuiz(0)",    360,   960,  615,   495},
    {"txtQuiz(1)",   1440,   960,  615,   495},
    {"txtQuiz(2)",   2520,   960,  615,   495},
    {"txtQuiz(3)",   3600,   960,  615,   495},
    {"txtQuiz(4)",   4560,   960,  615,   495},
    {"lblGrade",     4920,  3000, 1215,   375},
    {"Label2",       4920,  2640, 1215,   255},
    {"btnGrade",      240,  2880, 1215,   495},
    {"btnClear",     1800,  2880, 1215,   495},
    {"btnExit",      3360,  2880, 1215,   495},
};
// clang-format on

const QColor gradeBackground(128, 255, 255);
// Dark text on the light cyan stays readable whatever the desktop palette, a dark one included.
const QColor gradeText(Qt::black);

QString arrayMemberName(const char *array, std::size_t index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(array)).arg(index);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool fitsOnOneLine(const QFontMetrics &metrics, const QString &text, const QLabel *label)
{
    const QSize needed = metrics.size(Qt::TextSingleLine, text);
    const QRect available = label->contentsRect();
    return needed.width() <= available.width() && needed.height() <= available.height();
}

} // namespace

grader::grader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("grader"));
    setWindowTitle(tr("Tarnwick Grader"));
    setAttribute(Qt::WA_DeleteOnClose);

    createControls();
    twips::applyLayout(this, clientArea, placements);
    chainTabOrder();
    fitTextsToControls();
    txtQuiz[0]->setFocus();
}

void grader::createControls()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    for (std::size_t quiz = 0; quiz < txtQuiz.size(); ++quiz) {
        Label1[quiz] = new QLabel(tr("Quiz %1").arg(quiz + 1), Frame1);
        Label1[quiz]->setObjectName(arrayMemberName("Label1", quiz));

        txtQuiz[quiz] = new ScoreBox(Frame1);
        txtQuiz[quiz]->setObjectName(arrayMemberName("txtQuiz", quiz));
        connect(txtQuiz[quiz], &ScoreBox::insertionRefused, this, &grader::reportRefusedInsertion);
        // The caption names its box for screen readers.
        Label1[quiz]->setBuddy(txtQuiz[quiz]);
    }

    lblGrade = new QLabel(this);
    lblGrade->setObjectName(QStringLiteral("lblGrade"));
    lblGrade->setAutoFillBackground(true);
    QPalette gradePalette = lblGrade->palette();
    gradePalette.setColor(QPalette::Window, gradeBackground);
    gradePalette.setColor(QPalette::WindowText, gradeText);
    lblGrade->setPalette(gradePalette);
    // The accessible name follows the word shown, so a screen reader reads the grade itself.
    lblGrade->setAccessibleDescription(tr("Course Grade"));

    Label2 = new QLabel(tr("Course Grade"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    btnGrade = new WrappingPushButton(tr("Compute Course Grade"), this);
    btnGrade->setObjectName(QStringLiteral("btnGrade"));
    btnClear = new QPushButton(tr("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnExit = new QPushButton(tr("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));

    connect(btnGrade, &QPushButton::clicked, this, &grader::computeGradeClicked);
    connect(btnClear, &QPushButton::clicked, this, &grader::clearClicked);
    connect(btnExit, &QPushButton::clicked, this, &grader::exitClicked);
}

void grader::chainTabOrder()
{
    QWidget *const order[]
        = { txtQuiz[0], txtQuiz[1], txtQuiz[2], txtQuiz[3], txtQuiz[4], btnGrade, btnClear, btnExit };
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The layout was drawn for a compact interface font. Under a wider or larger one, the window's texts
// shrink to the largest size at which every caption and every grade word is seen whole.
void grader::fitTextsToControls()
{
    setFont(largestFittingFont(QApplication::font(this), [this](const QFontMetrics &metrics) {
        for (const QLabel *caption : Label1) {
            if (!fitsOnOneLine(metrics, caption->text(), caption))
                return false;
        }
        if (!fitsOnOneLine(metrics, Label2->text(), Label2))
            return false;
        for (const auto grade : { grading::CourseGrade::Excellent, grading::CourseGrade::Good,
                 grading::CourseGrade::Satisfactory, grading::CourseGrade::Unsatisfactory }) {
            if (!fitsOnOneLine(metrics, fromUtf8(grading::displayWord(grade)), lblGrade))
                return false;
        }
        return true;
    }));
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
        lblGrade->setText(fromUtf8(grading::displayWord(grading::computeCourseGrade(scores))));
    } catch (const std::overflow_error &) {
        // No earlier grade may stand as if it were the answer to these scores.
        lblGrade->clear();
        reportOverflow();
        return;
    }
    btnClear->setFocus();
}

void grader::clearClicked()
{
    for (ScoreBox *box : txtQuiz)
        box->clear();
    lblGrade->clear();
    txtQuiz[0]->setFocus();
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

void grader::reportRefusedInsertion(qsizetype insertedLength)
{
    warn(tr("The text was not inserted: it has %L1 characters, and a score box holds at most %L2 characters "
            "in all. The box keeps what it had.")
             .arg(insertedLength)
             .arg(ScoreBox::insertionLimit));
}

// Window-modal, so the grading window stays where it was and the warning cannot hide behind it.
void grader::warn(const QString &text)
{
    auto *message = new QMessageBox(QMessageBox::Warning, tr("Tarnwick Grader"), text, QMessageBox::Ok, this);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}
