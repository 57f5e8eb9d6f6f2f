#include "windows/grader.h"
#include "windows/wrapping_push_button.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <chrono>

using namespace std::chrono_literals;

namespace {

const QStringList graderTabChain = { "txtQuiz(0)", "txtQuiz(1)", "txtQuiz(2)", "txtQuiz(3)", "txtQuiz(4)",
    "btnGrade", "btnClear", "btnExit" };

const QStringList gradeWords = { "Excellent", "Good", "Satisfactory", "Unsatisfactory" };

// WCAG relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool showsWholeOnOneLine(const QLabel *label, const QString &text)
{
    const QSize needed = QFontMetrics(label->font()).size(Qt::TextSingleLine, text);
    return needed.width() <= label->contentsRect().width()
        && needed.height() <= label->contentsRect().height();
}

} // namespace

class GraderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensEmptyWithFocusInFirstBox();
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
    void gradeStaysReadableUnderADarkPalette();
    void screenReadersHearCaptionsAndGrade();

    // Exit ends the application's event loops for good, so it runs last.
    void exitEndsTheProgramWithStatusZero();

private:
    template <typename Widget = QWidget> Widget *control(const char *name) const
    {
        auto *found = window->findChild<Widget *>(QLatin1StringView(name));
        Q_ASSERT_X(found, "GraderTest::control", name);
        return found;
    }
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
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    QPointer<grader> window;
};

void GraderTest::init()
{
    window = new grader;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void GraderTest::cleanup()
{
    delete window;
}

void GraderTest::typeScores(const QStringList &scores)
{
    for (int quiz = 0; quiz < scores.size(); ++quiz) {
        QTest::mouseClick(box(quiz), Qt::LeftButton);
        QTest::keyClicks(box(quiz), scores[quiz]);
    }
}

void GraderTest::opensEmptyWithFocusInFirstBox()
{
    QCOMPARE(window->windowTitle(), "Tarnwick Grader");
    QCOMPARE(window->size(), QSize(451, 258));
    for (int quiz = 0; quiz < 5; ++quiz)
        QVERIFY(box(quiz)->text().isEmpty());
    QVERIFY(grade()->text().isEmpty());
    QCOMPARE(focused(), "txtQuiz(0)");
}

// Catches a mistyped coordinate in the layout table: nothing sticks out of its parent or covers a sibling.
void GraderTest::controlsStayInsideTheirParents()
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>(Qt::FindChildrenRecursively);
    for (QWidget *control : controls) {
        if (control->objectName().isEmpty() || control->isWindow())
            continue;
        QVERIFY2(
            control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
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
    const auto visit = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QStringList visited { focused() };
        for (int step = 0; step < graderTabChain.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            visited << focused();
        }
        return visited;
    };

    QCOMPARE(visit(Qt::Key_Tab, Qt::NoModifier), graderTabChain + QStringList { "txtQuiz(0)" });
    const QStringList reversed(graderTabChain.rbegin(), graderTabChain.rend());
    QCOMPARE(visit(Qt::Key_Backtab, Qt::ShiftModifier), QStringList { "txtQuiz(0)" } + reversed);
}

void GraderTest::computeShowsTheGradeWord_data()
{
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QString>("word");

    QTest::newRow("five empty boxes") << QStringList {} << "Unsatisfactory";
    QTest::newRow("average exactly 9") << QStringList { "10", "10", "10", "10", "5" } << "Excellent";
    QTest::newRow("just below 9 rounds up in single precision")
        << QStringList { "9", "9", "9", "9", "8.9999999" } << "Excellent";
    QTest::newRow("clearly below 9") << QStringList { "9", "9", "9", "9", "8.9995" } << "Good";
    QTest::newRow("letters count as zero") << QStringList { "abc", "10", "10", "10", "10" } << "Good";
    QTest::newRow("average 7") << QStringList { "7", "7", "7", "7", "7" } << "Satisfactory";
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
    QTest::keyClick(box(2), Qt::Key_Backspace);
    QTest::keyClicks(box(2), "0");
    QCOMPARE(grade()->text(), "Excellent");

    click("btnGrade");
    QCOMPARE(grade()->text(), "Satisfactory");
}

void GraderTest::clearEmptiesEverythingAndFocusesFirstBox()
{
    click("btnClear");
    QCOMPARE(focused(), "txtQuiz(0)");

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
    QCOMPARE(box(0)->text(), pasted);
    click("btnGrade");

    QCOMPARE(grade()->text(), "Good");
}

void GraderTest::pastedLongTextIsKeptWhole()
{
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

    typeScores({ "9", "9", "9", "9", "9" });
    click("btnGrade");
    QCOMPARE(grade()->text(), "Excellent");
    QTest::mouseClick(box(1), Qt::LeftButton);
    QTest::keyClicks(box(1), "e400");
    click("btnGrade");

    QMessageBox *message = nullptr;
    QTRY_VERIFY((message = window->findChild<QMessageBox *>()) && message->isVisible());
    QCOMPARE(message->windowTitle(), "Tarnwick Grader");
    QCOMPARE(message->text(), "Overflow: a score, their sum or their average is too large to grade.");
    QCOMPARE(message->icon(), QMessageBox::Warning);
    QCOMPARE(message->windowModality(), Qt::WindowModal);
    // No earlier grade may stand as if it were the answer to these scores.
    QVERIFY(grade()->text().isEmpty());

    // The grading window is blocked until the warning is answered: a click on Clear behind it is lost.
    clickThroughWindow(control("btnClear"));
    QCOMPARE(window->findChildren<QMessageBox *>(), QList<QMessageBox *> { message });
    QCOMPARE(scoresShown(), scores);

    QPointer<QMessageBox> dismissed = message;
    if (answer == Qt::Key_unknown) {
        clickThroughWindow(message->button(QMessageBox::Ok));
    } else {
        QTRY_VERIFY(message->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(answer));
    }
    // Each overflow opens a warning of its own, so an answered one must not stay behind in memory.
    QTRY_VERIFY(!dismissed);
    QCOMPARE(scoresShown(), scores);
    QVERIFY(grade()->text().isEmpty());

    // The window carries on: a corrected score grades as usual.
    window->activateWindow();
    QTest::mouseClick(box(1), Qt::LeftButton);
    QTest::keyClick(box(1), Qt::Key_End);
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

    for (const QSize size : { QSize(900, 600), QSize(200, 120) }) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        for (const QWidget *control : window->findChildren<QWidget *>())
            QCOMPARE(control->geometry(), before.value(control->objectName()));
    }
}

void GraderTest::everyTextIsSeenWhole_data()
{
    QTest::addColumn<qreal>("pointSize");
    QTest::newRow("desktop default") << 0.0;
    QTest::newRow("small 7 pt") << 7.0;
    QTest::newRow("large 14 pt") << 14.0;
    QTest::newRow("very large 24 pt") << 24.0;
}

void GraderTest::everyTextIsSeenWhole()
{
    QFETCH(qreal, pointSize);
    const QFont original = QApplication::font();
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(original); });
    QFont desktopFont = original;
    if (pointSize > 0)
        desktopFont.setPointSizeF(pointSize);
    QApplication::setFont(desktopFont);

    grader tested;
    QCOMPARE(tested.font().family(), desktopFont.family());
    QVERIFY(tested.font().pointSizeF() <= desktopFont.pointSizeF());

    for (const QLabel *label : tested.findChildren<QLabel *>()) {
        if (label->objectName() != "lblGrade")
            QVERIFY2(showsWholeOnOneLine(label, label->text()), qPrintable(label->text()));
    }
    const auto *result = tested.findChild<QLabel *>("lblGrade");
    for (const QString &word : gradeWords)
        QVERIFY2(showsWholeOnOneLine(result, word), qPrintable(word));

    const auto *computeButton = tested.findChild<WrappingPushButton *>("btnGrade");
    QCOMPARE(computeButton->text(), "Compute Course Grade");
    const QRect area = computeButton->captionArea();
    const QRect caption = QFontMetrics(computeButton->captionFont())
                              .boundingRect(area, WrappingPushButton::captionFlags, computeButton->text());
    QVERIFY2(area.contains(caption),
        qPrintable(QStringLiteral("caption needs %1x%2 in %3x%4")
                       .arg(caption.width())
                       .arg(caption.height())
                       .arg(area.width())
                       .arg(area.height())));
}

void GraderTest::gradeStaysReadableUnderADarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    const QPalette original = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    QApplication::setPalette(dark);

    grader darkWindow;
    const QLabel *result = darkWindow.findChild<QLabel *>("lblGrade");
    QVERIFY(result->autoFillBackground());
    QCOMPARE(result->palette().color(QPalette::Window), QColor(128, 255, 255));
    QVERIFY(contrast(result->palette().color(QPalette::WindowText), result->palette().color(QPalette::Window))
        >= 4.5);
}

void GraderTest::screenReadersHearCaptionsAndGrade()
{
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

void GraderTest::exitEndsTheProgramWithStatusZero()
{
    typeScores({ "9", "9", "9", "9", "9" });
    click("btnGrade");

    QEventLoop program;
    constexpr int stillRunning = 1;
    QTimer::singleShot(0, this, [this] { click("btnExit"); });
    QTimer::singleShot(5s, &program, [&program] { program.exit(stillRunning); });
    QCOMPARE(program.exec(), 0);
}

QTEST_MAIN(GraderTest)
#include "tst_grader.moc"
