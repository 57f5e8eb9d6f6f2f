/*
 * Drives a real grading window with mouse, keyboard and clipboard events and compares its widgets,
 * its grabbed pixels and its accessible texts with expected values. Qt Test gives each test
 * function and data row a new window through init() and cleanup(), and the _data functions supply
 * the rows of the test they are named after. Tests that change the application's look first take a
 * guard from keepDesktopLook(), then reopen the window so that it starts under the new look. The
 * helpers that look at pixels return a reason, empty when all is well, which the tests hand to
 * QVERIFY2.
 */
#include "grader_expectations.h"
#include "program_warning.h"
#include "seen_text.h"
#include "windows/grader.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

// Object names in focus order, as focused() returns them. The chain starts where the focus is when
// the window opens.
const QStringList graderTabChain = { "txtQuiz(0)", "txtQuiz(1)", "txtQuiz(2)", "txtQuiz(3)", "txtQuiz(4)",
    "btnGrade", "btnClear", "btnExit" };

// WCAG relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    // Undoes the sRGB gamma of a channel given from 0 to 1: 128 of 255 is 0.502, which becomes
    // about 0.216.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1. The grade label's cyan, 128, 255,
    // 255, gives about 0.83.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    // The lighter colour goes on top whichever argument it is, so the ratio is at least 1. Black
    // on the label's cyan gives 0.883 / 0.05, about 17.7.
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Text that reads on the grade label's light cyan.
constexpr double minimumContrast = 4.5;

// Style sheets of the kinds desktop tools install for every Qt program.
const QString scrollBarSheet = QStringLiteral("QScrollBar { background: palette(dark); }");
// A rule for QWidget matches the grade label too, whose cyan whyAGradeIsNotSeenWhole still demands
// under this sheet.
const QString darkSheet = QStringLiteral("QWidget { background-color: #222020; color: #e0e0e0; }");
// Twice the standard 9 points, so the window is expected at twice its size, 902 by 516.
const QString largeFontSheet = QStringLiteral("QWidget { font: 18pt \"DejaVu Serif\"; }");
// Border and padding take 5 pixels at the left and right and 2 at the top and bottom: a 41 by 17
// caption label would have only 31 by 13 left for its text.
const QString boxedSheet
    = QStringLiteral("QLabel, QPushButton, QLineEdit { border: 1px solid #a8a8a8; padding: 1px 4px; }");

// Without a colour group, setColor sets the active, inactive and disabled colours alike, so the
// look does not depend on which window is active.
QPalette darkDesktopPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(45, 45, 45));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

// The application's look is shared by every test: what one test changes, it puts back.
auto keepDesktopLook()
{
    // The values are read when the guard is made, so it must be taken before the first change, and
    // the caller must hold on to it, as dropping it restores at once. The style is kept by name
    // because setStyle can delete the style object it replaces.
    return qScopeGuard([font = QApplication::font(), palette = QApplication::palette(),
                           styleSheet = qApp->styleSheet(), style = QApplication::style()->name()] {
        qApp->setStyleSheet(styleSheet);
        // The style goes back before the palette and font, as a change of style can alter the
        // application's palette.
        QApplication::setStyle(style);
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    });
}

using DesktopChange = std::function<void()>;

// What the grading window announces to screen readers while a test listens.
QStringList *announcements = nullptr;

// The accessibility update handler is a plain function pointer and can capture nothing, so the
// list it fills is reached through the global pointer. Before Qt 6.8 there are no announcement
// events and the body is empty.
void keepAnnouncement([[maybe_unused]] QAccessibleEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The cast holds only for events of this type, so the type is tested first. A null list means
    // that no test is listening.
    if (announcements && event->type() == QAccessible::Announcement)
        *announcements << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
}

} // namespace

// Lets a DesktopChange travel through addColumn and QFETCH, which carry values by their metatype.
// The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(DesktopChange)

class GraderTest : public QObject
{
    Q_OBJECT

private slots:
    // Run by Qt Test around every test function, and around every row of those with data, so no
    // row sees another's scores.
    void init();
    void cleanup();

    void opensEmptyWithFocusInFirstBox();
    void controlsSitAtTheirPlaces();
    void controlsStayInsideTheirParents();
    void tabVisitsBoxesThenButtonsInOrder();

    void computeShowsTheGradeWord_data();
    void computeShowsTheGradeWord();
    void spaceOnTheFocusedButtonComputesToo();
    void enterAndEscapeInABoxPressNothing();
    void gradeStandsUntilNextComputeOrClear();
    void clearEmptiesEverythingAndFocusesFirstBox();
    void pastedLookalikesCountAsNoNumber_data();
    void pastedLookalikesCountAsNoNumber();
    void pastedLongTextIsKeptWhole();
    void overflowWarnsAndKeepsTheScores_data();
    void overflowWarnsAndKeepsTheScores();
    void resizingLeavesControlsInPlace();

    void everyTextIsSeenWhole_data();
    void everyTextIsSeenWhole();
    void staysWholeThroughLiveChanges_data();
    void staysWholeThroughLiveChanges();
    void screenReadersHearCaptionsAndGrade();
    void screenReadersHearEachGradeOnce_data();
    void screenReadersHearEachGradeOnce();

    // Exit ends the application's event loops for good, so it runs last.
    void exitEndsTheProgramWithStatusZero();

private:
    template <typename Widget = QWidget> Widget *control(const char *name) const
    {
        // findChild looks through all descendants, so the boxes inside Frame1 are found from the
        // window. The type is part of the match: a control of another class counts as missing.
        auto *found = window->findChild<Widget *>(QLatin1StringView(name));
        Q_ASSERT_X(found, "GraderTest::control", name);
        return found;
    }
    // Quizzes count from 0 here and from 1 in the captions: box(0) is txtQuiz(0), captioned Quiz
    // 1.
    QLineEdit *box(int quiz) const
    {
        return control<QLineEdit>(QByteArray("txtQuiz(" + QByteArray::number(quiz) + ")"));
    }
    QLabel *grade() const { return control<QLabel>("lblGrade"); }

    void typeScores(const QStringList &scores);
    void click(const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    // Delivered to the window under the pointer, as a real click is, so that a modal block counts; a
    // widget click would hand it to the widget directly.
    static void clickThroughWindow(QWidget *target)
    {
        QWidget *topLevel = target->window();
        // The position is relative to the top-level window that receives the event, so the
        // target's centre is mapped to it. For the warning's OK button that window is the warning
        // itself.
        QTest::mouseClick(topLevel->windowHandle(), Qt::LeftButton, Qt::NoModifier,
            target->mapTo(topLevel, target->rect().center()));
    }
    QStringList scoresShown() const
    {
        QStringList texts;
        for (int quiz = 0; quiz < 5; ++quiz)
            texts << box(quiz)->text();
        return texts;
    }
    void take(const QString &step, QString &heard);
    // Empty when no widget has the focus, for example while no window of the program is active.
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    bool reopenWindow();
    QString whyAGradeIsNotSeenWhole();
    QString whyTheWindowIsNotSeenWhole(QSize clientArea);

    // Turns null when the window is deleted, so deleting it again does nothing.
    QPointer<grader> window;
};

void GraderTest::init()
{
    window = new grader;
    window->show();
    // Key events are sent to the application's focus widget, which exists only while a window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void GraderTest::cleanup()
{
    delete window;
}

// Types at the cursor without emptying the box first, so callers start from empty boxes. A list
// shorter than five leaves the remaining boxes untouched, and an empty string skips one box.
void GraderTest::typeScores(const QStringList &scores)
{
    for (int quiz = 0; quiz < scores.size(); ++quiz) {
        QTest::mouseClick(box(quiz), Qt::LeftButton);
        QTest::keyClicks(box(quiz), scores[quiz]);
    }
}

void GraderTest::opensEmptyWithFocusInFirstBox()
{
    QCOMPARE(window->windowTitle(), expected::graderTitle);
    // size() leaves out the title bar and the window frame, so it is the client area that is
    // compared.
    QCOMPARE(window->size(), expected::graderClientArea);
    for (const expected::Control &expected : expected::graderControls) {
        const QWidget *shown = control(expected.name);
        QString caption;
        // These classes share no accessor for their text. A control of any other kind leaves the
        // caption empty and so matches only an empty expectation.
        if (const auto *label = qobject_cast<const QLabel *>(shown))
            caption = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(shown))
            caption = button->text();
        else if (const auto *edit = qobject_cast<const QLineEdit *>(shown))
            caption = edit->text();
        QCOMPARE(caption, expected.caption);
    }
    QCOMPARE(focused(), "txtQuiz(0)");
}

// At the standard font every control stands where the window's layout puts it.
void GraderTest::controlsSitAtTheirPlaces()
{
    // geometry() is relative to the parent, as the expected places are: txtQuiz(0) at 24,64 is
    // measured from Frame1's corner, not the window's.
    for (const expected::Control &expected : expected::graderControls)
        QCOMPARE(control(expected.name)->geometry(), expected.place);
}

// Catches a mistyped coordinate in the layout table: nothing sticks out of its parent or covers a sibling.
void GraderTest::controlsStayInsideTheirParents()
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>(Qt::FindChildrenRecursively);
    for (QWidget *control : controls) {
        // Unnamed widgets are left out, and so are separate windows, whose geometry is on the
        // screen rather than in a parent.
        if (control->objectName().isEmpty() || control->isWindow())
            continue;
        QVERIFY2(
            control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
        // Only widgets with the same parent are compared, because geometries under different
        // parents do not share an origin. Rectangles that merely touch do not intersect.
        for (QWidget *sibling : controls) {
            if (sibling != control && sibling->parentWidget() == control->parentWidget()
                && !sibling->objectName().isEmpty() && !sibling->isWindow())
                QVERIFY2(!control->geometry().intersects(sibling->geometry()),
                    qPrintable(control->objectName() + " overlaps " + sibling->objectName()));
        }
    }
}

void GraderTest::tabVisitsBoxesThenButtonsInOrder()
{
    // Notes the focus before the first key and after each one, so eight presses give nine names.
    // Each key goes to whichever widget has the focus by then.
    const auto visit = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QStringList visited { focused() };
        for (int step = 0; step < graderTabChain.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            visited << focused();
        }
        return visited;
    };

    // The ninth name is the first box again: Tab wraps round from Exit. That also puts the focus
    // where the backward pass has to start.
    QCOMPARE(visit(Qt::Key_Tab, Qt::NoModifier), graderTabChain + QStringList { "txtQuiz(0)" });
    const QStringList reversed(graderTabChain.rbegin(), graderTabChain.rend());
    // Qt reports Shift+Tab as Key_Backtab with Shift held. From the first box it wraps straight to
    // Exit and ends at the first box again.
    QCOMPARE(visit(Qt::Key_Backtab, Qt::ShiftModifier), QStringList { "txtQuiz(0)" } + reversed);
}

void GraderTest::computeShowsTheGradeWord_data()
{
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QString>("word");

    QTest::newRow("five empty boxes") << QStringList {} << "Unsatisfactory";
    // 45 / 5 is exactly 9, so the limit itself belongs to Excellent.
    QTest::newRow("average exactly 9") << QStringList { "10", "10", "10", "10", "5" } << "Excellent";
    // Floats near 9 lie about 0.000001 apart, so 8.9999999 becomes 9 when stored in one. Grading
    // in double precision would give an average just below 9, and Good.
    QTest::newRow("just below 9 rounds up in single precision")
        << QStringList { "9", "9", "9", "9", "8.9999999" } << "Excellent";
    // The average is 8.9999, which a float still tells from 9.
    QTest::newRow("clearly below 9") << QStringList { "9", "9", "9", "9", "8.9995" } << "Good";
    // 40 / 5 is 8. Leaving the box out of the average instead would give 10, and Excellent.
    QTest::newRow("letters count as zero") << QStringList { "abc", "10", "10", "10", "10" } << "Good";
    QTest::newRow("average 7") << QStringList { "7", "7", "7", "7", "7" } << "Satisfactory";
    // 30 / 5 is 6. Were the sign lost the average would be 10, and were the score taken as 0 it
    // would be 8, so either mistake changes the word.
    QTest::newRow("negative score") << QStringList { "-10", "10", "10", "10", "10" } << "Unsatisfactory";
}

void GraderTest::computeShowsTheGradeWord()
{
    QFETCH(QStringList, scores);
    QFETCH(QString, word);

    typeScores(scores);
    click("btnGrade");

    QCOMPARE(grade()->text(), word);
    QCOMPARE(focused(), "btnClear");
    // The boxes keep what was typed: an entry that counts as zero, such as abc, is not rewritten.
    for (int quiz = 0; quiz < scores.size(); ++quiz)
        QCOMPARE(box(quiz)->text(), scores[quiz]);
}

void GraderTest::spaceOnTheFocusedButtonComputesToo()
{
    typeScores({ "8", "8", "8", "8", "8" });
    QTest::keyClick(box(4), Qt::Key_Tab);
    QCOMPARE(focused(), "btnGrade");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(grade()->text(), "Good");
    QCOMPARE(focused(), "btnClear");
}

void GraderTest::enterAndEscapeInABoxPressNothing()
{
    typeScores({ "9", "9", "9", "9", "9" });
    // In a QDialog, Return can press a default button and Escape closes the dialog. The checks
    // below would catch either: a grade would appear or the window would go.
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape })
        QTest::keyClick(box(4), key);
    QVERIFY(grade()->text().isEmpty());
    QCOMPARE(box(4)->text(), "9");
    QCOMPARE(focused(), "txtQuiz(4)");
    QVERIFY(window->isVisible());
}

void GraderTest::gradeStandsUntilNextComputeOrClear()
{
    typeScores({ "9", "9", "9", "9", "9" });
    click("btnGrade");
    click("btnGrade");
    QCOMPARE(grade()->text(), "Excellent");

    QTest::mouseClick(box(2), Qt::LeftButton);
    // Turns the third 9 into 0. The scores now average 36 / 5 = 7.2, yet the old word has to stay
    // until Compute is pressed.
    QTest::keyClick(box(2), Qt::Key_Backspace);
    QTest::keyClicks(box(2), "0");
    QCOMPARE(grade()->text(), "Excellent");

    click("btnGrade");
    QCOMPARE(grade()->text(), "Satisfactory");
}

void GraderTest::clearEmptiesEverythingAndFocusesFirstBox()
{
    // Clear must also work on a new window with nothing to empty, and still bring the focus to the
    // first box.
    click("btnClear");
    QCOMPARE(focused(), "txtQuiz(0)");

    // These average 7, so there is a grade word in the label for Clear to remove.
    typeScores({ "9", "8", "7", "6", "5" });
    click("btnGrade");
    click("btnClear");

    for (int quiz = 0; quiz < 5; ++quiz)
        QVERIFY(box(quiz)->text().isEmpty());
    QVERIFY(grade()->text().isEmpty());
    QCOMPARE(focused(), "txtQuiz(0)");
}

void GraderTest::pastedLookalikesCountAsNoNumber_data()
{
    // Pasted into Quiz 1 beside four scores of 10: read as no number the average is 8, Good; read as
    // -10 it would be Unsatisfactory, read as 10 Excellent.
    QTest::addColumn<QString>("pasted");
    QTest::newRow("U+2212 minus sign") << QStringLiteral("\u221210");
    QTest::newRow("full-width digits") << QStringLiteral("\uff11\uff10");
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0660");
    QTest::newRow("leading byte-order mark") << QStringLiteral("\ufeff10");
}

void GraderTest::pastedLookalikesCountAsNoNumber()
{
    QFETCH(QString, pasted);

    typeScores({ "", "10", "10", "10", "10" });
    QApplication::clipboard()->setText(pasted);
    QTest::mouseClick(box(0), Qt::LeftButton);
    QTest::keyClick(box(0), Qt::Key_V, Qt::ControlModifier);
    // Shows that the paste arrived before it is graded. An empty box would also average 8 and give
    // Good, so without this check a failed paste would pass.
    QCOMPARE(box(0)->text(), pasted);
    click("btnGrade");

    QCOMPARE(grade()->text(), "Good");
}

void GraderTest::pastedLongTextIsKeptWhole()
{
    // A QLineEdit cuts its text at 32767 characters unless its maximum length is raised, so these
    // 100001 would come back shorter.
    const QString longScore = "9" + QString(100'000, '0');
    QApplication::clipboard()->setText(longScore);
    QTest::mouseClick(box(0), Qt::LeftButton);
    QTest::keyClick(box(0), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box(0)->text().size(), longScore.size());
}

void GraderTest::overflowWarnsAndKeepsTheScores_data()
{
    // Qt::Key_unknown stands for a mouse click on the warning's OK button.
    QTest::addColumn<int>("answer");
    QTest::newRow("OK clicked") << int(Qt::Key_unknown);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Space on the focused OK") << int(Qt::Key_Space);
}

void GraderTest::overflowWarnsAndKeepsTheScores()
{
    QFETCH(int, answer);
    const QStringList scores = { "9", "9e400", "9", "9", "9" };

    // A grade is shown first, so that the check for an empty label further down has something to
    // find gone.
    typeScores({ "9", "9", "9", "9", "9" });
    click("btnGrade");
    QCOMPARE(grade()->text(), "Excellent");
    // The click leaves the cursor after the lone 9, so typing e400 makes 9e400, far above the
    // largest double, about 1.8e308.
    QTest::mouseClick(box(1), Qt::LeftButton);
    QTest::keyClicks(box(1), "e400");
    // The test counts on this click returning while the warning is open: a warning run with exec()
    // would hold the test here until somebody answered it.
    click("btnGrade");

    QMessageBox *message = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (message = window->findChild<QMessageBox *>()) && message->isVisible(); }));
    const QString why = whyNotAProgramWarning(message);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(message->text(), "Overflow: a score, their sum or their average is too large to grade.");
    // No earlier grade may stand as if it were the answer to these scores.
    QVERIFY(grade()->text().isEmpty());

    // The grading window is blocked until the warning is answered: a click on Clear behind it is lost.
    clickThroughWindow(control("btnClear"));
    // The same single warning as before: a click that got through must not have opened another.
    QCOMPARE(window->findChildren<QMessageBox *>(), QList<QMessageBox *> { message });
    QCOMPARE(scoresShown(), scores);

    // Turns null when the warning is destroyed, which lets the wait below see a deletion that
    // happens only once events are processed.
    QPointer<QMessageBox> dismissed = message;
    if (answer == Qt::Key_unknown) {
        clickThroughWindow(message->button(QMessageBox::Ok));
    } else {
        // Keys go to the focus widget, which is the warning's only after the warning has become
        // active.
        QVERIFY(QTest::qWaitFor([&] { return message->isActiveWindow(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(answer));
    }
    // Each overflow opens a warning of its own, so an answered one must not stay behind in memory.
    QVERIFY(QTest::qWaitFor([&] { return !dismissed; }));
    QCOMPARE(scoresShown(), scores);
    QVERIFY(grade()->text().isEmpty());

    // The window carries on: a corrected score grades as usual.
    window->activateWindow();
    QTest::mouseClick(box(1), Qt::LeftButton);
    QTest::keyClick(box(1), Qt::Key_End);
    // Takes e400 off the end and leaves 9, so all five scores are 9 again.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(box(1), Qt::Key_Backspace);
    click("btnGrade");
    QCOMPARE(grade()->text(), "Excellent");
}

void GraderTest::resizingLeavesControlsInPlace()
{
    QMap<QString, QRect> before;
    for (const QWidget *control : window->findChildren<QWidget *>())
        before.insert(control->objectName(), control->geometry());

    // One size is larger and one smaller than 451 by 258 in both directions. At 200 wide the grade
    // label, which starts at 328, lies outside the window and still must not move.
    for (const QSize size : { QSize(900, 600), QSize(200, 120) }) {
        window->resize(size);
        // The window system may carry out a resize later, so the geometry is read only once the
        // new size has arrived.
        QVERIFY(QTest::qWaitFor([&] { return window->size() == size; }));
        for (const QWidget *control : window->findChildren<QWidget *>())
            QCOMPARE(control->geometry(), before.value(control->objectName()));
    }
}

bool GraderTest::reopenWindow()
{
    // init() opened its window before the test changed the look, so a new one is needed to see how
    // the window starts under it. Pointers to the old window's controls are dead after this.
    delete window;
    window = new grader;
    window->show();
    return QTest::qWaitForWindowActive(window);
}

// Every caption and grade word whole, in a window of the size its font gives it.
QString GraderTest::whyTheWindowIsNotSeenWhole(QSize clientArea)
{
    const QString caption = whyAGraderCaptionIsNotSeenWhole(window->grab().toImage(), window);
    if (!caption.isEmpty())
        return caption;
    // Comes after the captions because it types scores and leaves the last grade word in the
    // label.
    if (const QString grade = whyAGradeIsNotSeenWhole(); !grade.isEmpty())
        return grade;
    if (window->size() != clientArea)
        return QStringLiteral("the window is %1x%2, not %3x%4")
            .arg(window->width())
            .arg(window->height())
            .arg(clientArea.width())
            .arg(clientArea.height());
    return {};
}

// Shows each grade word in turn, as the user gets it, and looks at the grade label each time: its own
// cyan, dark text that reads on it, and the word whole.
QString GraderTest::whyAGradeIsNotSeenWhole()
{
    // One score in the first box: 45, 40 and 35 average 9, 8 and 7; an empty box averages 0.
    const std::pair<const char *, QString> gradings[]
        = { { "45", expected::gradeWords[0] }, { "40", expected::gradeWords[1] },
              { "35", expected::gradeWords[2] }, { "", expected::gradeWords[3] } };
    const QRect area(grade()->mapTo(window, QPoint(0, 0)), grade()->size());
    for (const auto &[score, word] : gradings) {
        // Selecting all and deleting replaces the previous score in this box only. The other four
        // must be empty on entry, or the averages would not be those listed above.
        QTest::mouseClick(box(0), Qt::LeftButton);
        QTest::keyClick(box(0), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box(0), Qt::Key_Delete);
        QTest::keyClicks(box(0), score);
        click("btnGrade");
        if (grade()->text() != word)
            return QStringLiteral("%1 shows \"%2\" rather than \"%3\"").arg(score, grade()->text(), word);

        // The whole window is grabbed, not just the label, because whyNotSeenWhole finds a control
        // by its place in the window.
        const QImage picture = window->grab().toImage();
        const QImage label = picture.copy(area);
        const QRgb corners[] = { label.pixel(0, 0), label.pixel(label.width() - 1, 0),
            label.pixel(0, label.height() - 1), label.pixel(label.width() - 1, label.height() - 1) };
        // A border, rounded corners or a background that does not fill the label shows in at least
        // one corner.
        for (const QRgb corner : corners) {
            if (QColor(corner) != expected::gradeBackground)
                return QStringLiteral("%1: the label's corner is %2").arg(word, QColor(corner).name());
        }
        // Smoothed edges lie between the text's colour and the cyan, so the darkest pixel stands
        // for the ink. Starting from the background gives a contrast of 1, which fails, when no
        // text is drawn.
        QRgb darkest = expected::gradeBackground.rgb();
        qsizetype background = 0;
        for (int y = 0; y < label.height(); ++y) {
            for (int x = 0; x < label.width(); ++x) {
                const QRgb pixel = label.pixel(x, y);
                background += QColor(pixel) == expected::gradeBackground;
                if (luminance(pixel) < luminance(darkest))
                    darkest = pixel;
            }
        }
        // At least half of the label must be the exact cyan: of 81 by 25, or 2025 pixels, 1013
        // will do and 1012 will not.
        if (background * 2 < qsizetype(label.width()) * label.height())
            return QStringLiteral("%1: only %2 of the label's pixels are its cyan").arg(word).arg(background);
        if (contrast(darkest, expected::gradeBackground) < minimumContrast)
            return QStringLiteral("%1: its text %2 contrasts %3:1 with the cyan")
                .arg(word, QColor(darkest).name())
                .arg(contrast(darkest, expected::gradeBackground), 0, 'f', 1);
        // The ink colour is the one measured above, so the check does not rely on what the label's
        // palette claims.
        const QString why = whyNotSeenWhole(picture, grade(), word, darkest, expected::gradeBackground);
        if (!why.isEmpty())
            return QStringLiteral("%1: %2").arg(word, why);
    }
    return {};
}

void GraderTest::everyTextIsSeenWhole_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("darkPalette");
    QTest::addColumn<QFont>("desktopFont");
    QTest::addColumn<QSize>("clientArea");

    const struct
    {
        const char *name;
        QString styleSheet;
        bool darkPalette;
    } looks[] = {
        { "Qt's own look", QString(), false },
        { "a one-rule sheet", scrollBarSheet, false },
        { "a dark palette and a one-rule sheet", scrollBarSheet, true },
        { "a dark sheet", darkSheet, false },
        { "a sheet boxing the controls", boxedSheet, false },
    };
    // A font larger than the standard 9 points magnifies the window; a smaller one leaves it as it is.
    const struct
    {
        const char *name;
        QFont font;
        // The standard size times the font's points over 9, rounded: 16 points give 801.8 by
        // 458.7, so 802 by 459, and 12 points give 601.3 by 344. At 7 points the factor would be
        // below 1 and is not applied.
        QSize clientArea;
    } fonts[] = {
        { "DejaVu Sans 9", QFont("DejaVu Sans", 9), QSize(451, 258) },
        { "small DejaVu Sans 7", QFont("DejaVu Sans", 7), QSize(451, 258) },
        { "large DejaVu Sans 16", QFont("DejaVu Sans", 16), QSize(802, 459) },
        { "wide DejaVu Serif 12", QFont("DejaVu Serif", 12), QSize(601, 344) },
    };
    // Pairs each look with each font, 5 by 4, for 20 rows.
    for (const auto &look : looks) {
        for (const auto &font : fonts) {
            QTest::addRow("%s, %s", look.name, font.name)
                << look.styleSheet << look.darkPalette << font.font << font.clientArea;
        }
    }
}

void GraderTest::everyTextIsSeenWhole()
{
    QFETCH(QString, styleSheet);
    QFETCH(bool, darkPalette);
    QFETCH(QFont, desktopFont);
    QFETCH(QSize, clientArea);
    // Taken before anything changes. It also restores the look when a failed QVERIFY leaves the
    // function early.
    const auto restore = keepDesktopLook();

    qApp->setStyleSheet(styleSheet);
    if (darkPalette)
        QApplication::setPalette(darkDesktopPalette());
    QApplication::setFont(desktopFont);
    QVERIFY(reopenWindow());

    const QString why = whyTheWindowIsNotSeenWhole(clientArea);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void GraderTest::staysWholeThroughLiveChanges_data()
{
    QTest::addColumn<QString>("styleSheetAtStart");
    QTest::addColumn<DesktopChange>("change");
    QTest::addColumn<QSize>("clientArea");

    const DesktopChange darkenPalette = [] { QApplication::setPalette(darkDesktopPalette()); };
    const DesktopChange enlargeFont = [] { QApplication::setFont(QFont("DejaVu Sans", 16)); };
    const QSize standard(451, 258);
    const QSize atSixteenPoints(802, 459);

    // Changes of palette and font are tried with and without a sheet, because Qt paints through a
    // style sheet style of its own once the application has a sheet.
    QTest::newRow("palette turns dark") << QString() << darkenPalette << standard;
    QTest::newRow("palette turns dark under a one-rule sheet") << scrollBarSheet << darkenPalette << standard;
    QTest::newRow("font grows") << QString() << enlargeFont << atSixteenPoints;
    QTest::newRow("font grows under a one-rule sheet") << scrollBarSheet << enlargeFont << atSixteenPoints;
    QTest::newRow("dark sheet comes")
        << QString() << DesktopChange([] { qApp->setStyleSheet(darkSheet); }) << standard;
    QTest::newRow("sheet boxing the controls comes")
        << scrollBarSheet << DesktopChange([] { qApp->setStyleSheet(boxedSheet); }) << standard;
    QTest::newRow("sheet with a large font comes")
        << QString() << DesktopChange([] { qApp->setStyleSheet(largeFontSheet); }) << QSize(902, 516);
    // The reverse case: none of the dark colours may linger once the sheet is gone.
    QTest::newRow("dark sheet goes") << darkSheet << DesktopChange([] { qApp->setStyleSheet(QString()); })
                                     << standard;
    // The Windows style is built into Qt Widgets on every platform, so the row does not depend on
    // a style plugin.
    QTest::newRow("widget style changes")
        << QString() << DesktopChange([] { QApplication::setStyle(QStringLiteral("Windows")); }) << standard;
}

void GraderTest::staysWholeThroughLiveChanges()
{
    QFETCH(QString, styleSheetAtStart);
    QFETCH(DesktopChange, change);
    QFETCH(QSize, clientArea);
    const auto restore = keepDesktopLook();

    qApp->setStyleSheet(styleSheetAtStart);
    QVERIFY(reopenWindow());
    typeScores({ "9", "9", "9", "9", "9" });
    click("btnGrade");
    QCOMPARE(grade()->text(), "Excellent");
    // Empties the boxes, which the grade check further down relies on: with 9 left in the other
    // four, an empty first box would average 7.2 and show Satisfactory, not Unsatisfactory.
    click("btnClear");

    change();
    // Lets events that the change has posted, such as layout and repaint requests, reach the
    // window before it is looked at.
    QCoreApplication::processEvents();

    const QString why = whyTheWindowIsNotSeenWhole(clientArea);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void GraderTest::screenReadersHearCaptionsAndGrade()
{
    // The captions are labels of their own, so a box has a name for screen readers only if one is
    // given to it or linked from its label.
    for (int quiz = 0; quiz < 5; ++quiz)
        QCOMPARE(QAccessible::queryAccessibleInterface(box(quiz))->text(QAccessible::Name),
            QStringLiteral("Quiz %1").arg(quiz + 1));
    QCOMPARE(QAccessible::queryAccessibleInterface(control("btnGrade"))->text(QAccessible::Name),
        "Compute Course Grade");

    typeScores({ "7", "7", "7", "7", "7" });
    click("btnGrade");
    QAccessibleInterface *result = QAccessible::queryAccessibleInterface(grade());
    QCOMPARE(result->text(QAccessible::Name), "Satisfactory");
    QCOMPARE(result->text(QAccessible::Description), "Course Grade");
}

// A screen reader hears a control's name and description when the control gets the focus, and whatever is
// announced. Both are gathered here, so that a grade heard twice or not at all shows, whichever way the
// window hands it over.
void GraderTest::take(const QString &step, QString &heard)
{
    QStringList said;
    announcements = &said;
    // The handler is installed as the guard is made, and the guard keeps the one it replaced.
    // Declared after the list, the guard goes first, so the global pointer is null before the list
    // dies, also when a QVERIFY below returns early.
    const auto stopListening = qScopeGuard([previous = QAccessible::installUpdateHandler(keepAnnouncement)] {
        QAccessible::installUpdateHandler(previous);
        announcements = nullptr;
    });

    // For a typing step the first word is the command and the next five are the scores, so
    // words.value(1) belongs to box 0.
    const QStringList words = step.split(' ');
    if (step == "Compute") {
        click("btnGrade");
    } else if (step == "Clear") {
        click("btnClear");
    } else if (step == "Tab" || step == "Shift+Tab") {
        QTest::keyClick(QApplication::focusWidget(), step == "Tab" ? Qt::Key_Tab : Qt::Key_Backtab,
            step == "Tab" ? Qt::NoModifier : Qt::ShiftModifier);
    } else if (step == "Return on the warning") {
        QMessageBox *message = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (message = window->findChild<QMessageBox *>()) && message->isActiveWindow(); }));
        QPointer<QMessageBox> answered = message;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The step ends only when the warning is destroyed and the grading window is active again.
        // Otherwise the next step's Tab might find no focus widget to go to.
        QVERIFY(QTest::qWaitFor([&] { return !answered; }));
        window->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return window->isActiveWindow(); }));
    } else if (words.first() == "type") {
        for (int quiz = 0; quiz < 5; ++quiz) {
            QTest::mouseClick(box(quiz), Qt::LeftButton);
            QTest::keyClick(box(quiz), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box(quiz), Qt::Key_Delete);
            // value() gives an empty string past the end of the list, so a step naming fewer
            // scores leaves the remaining boxes empty.
            QTest::keyClicks(box(quiz), words.value(quiz + 1));
        }
    } else {
        // Ends the whole run, as a misspelt step is a mistake in the table and not a result to
        // report.
        qFatal("no such step: %s", qPrintable(step));
    }

    // The description joins whatever was announced: a grade given both ways reads Course Grade:
    // Good / Course Grade: Good and fails the comparison.
    if (QWidget *focus = QApplication::focusWidget()) {
        const QString description
            = QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Description);
        if (!description.isEmpty())
            said << description;
    }
    // Replaces what the step before left there, so after a series of steps only the last one's
    // speech remains.
    heard = said.join(" / ");
}

void GraderTest::screenReadersHearEachGradeOnce_data()
{
    // Steps are done in turn; what is heard of the window's own doing through the last one is compared.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("heard");
    // An empty name means that the focus is not compared, as when it is in the warning.
    QTest::addColumn<QString>("focus");

    // The scores average 41 / 5 = 8.2.
    const QStringList good = { "type 9 8 8 8 8", "Compute" };
    // Excellent is computed before the overflow, so a grade left over in the label or in Clear's
    // description would be heard.
    const QStringList overflow = { "type 9 9 9 9 9", "Compute", "type 9 9e400 9 9 9", "Compute" };
    const QString nothing;
    QTest::newRow("Compute") << good << QStringLiteral("Course Grade: Good") << "btnClear";
    QTest::newRow("Compute of five empty boxes")
        << QStringList { "Compute" } << QStringLiteral("Course Grade: Unsatisfactory") << "btnClear";
    QTest::newRow("Compute again after new scores")
        << good + QStringList { "type 9 9 9 9 9", "Compute" } << QStringLiteral("Course Grade: Excellent")
        << "btnClear";
    QTest::newRow("overflow: only the warning speaks") << overflow << nothing << "";
    // One Tab is enough to reach Clear only if the focus went back to Compute when the warning
    // closed.
    QTest::newRow("back to Clear after an overflow")
        << overflow + QStringList { "Return on the warning", "Tab" } << nothing << "btnClear";
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The grade was announced once, as Compute moved the focus to Clear.
    const QString heardBackAtClear = nothing;
#else
    // Without announcements, Clear's description carries the grade, and is read at every return to it.
    const QString heardBackAtClear = QStringLiteral("Course Grade: Good");
#endif
    QTest::newRow("back to Clear while a grade is shown")
        << good + QStringList { "Shift+Tab", "Tab" } << heardBackAtClear << "btnClear";
    QTest::newRow("Clear") << good + QStringList { "Clear" } << nothing << "txtQuiz(0)";
    // Clear moves the focus to the first box, from where two steps back wrap round to Exit and
    // then reach Clear.
    QTest::newRow("back to Clear after Clear")
        << good + QStringList { "Clear", "Shift+Tab", "Shift+Tab" } << nothing << "btnClear";
}

void GraderTest::screenReadersHearEachGradeOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, heard);
    QFETCH(QString, focus);

    QString heardLast;
    for (const QString &step : steps) {
        take(step, heardLast);
        // A QVERIFY that fails inside take() returns from take() alone, so the loop has to stop
        // itself.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(heardLast, heard);
    if (!focus.isEmpty())
        QCOMPARE(focused(), focus);
}

void GraderTest::exitEndsTheProgramWithStatusZero()
{
    typeScores({ "9", "9", "9", "9", "9" });
    click("btnGrade");

    // Stands in for the application's main loop: quitting ends the event loops running in the
    // thread, and this one returns the exit code.
    QEventLoop program;
    constexpr int stillRunning = 1;
    // Fires once the loop below is running, as quitting before then would not end it.
    QTimer::singleShot(0, this, [this] { click("btnExit"); });
    // Should Exit do nothing, the loop ends after five seconds with 1 and the comparison fails
    // instead of hanging. With the loop as its context, the timer cannot fire after the loop is
    // gone.
    QTimer::singleShot(5s, &program, [&program] { program.exit(stillRunning); });
    QCOMPARE(program.exec(), 0);
}

QTEST_MAIN(GraderTest)
#include "tst_grader.moc"
