/*
 * Checks that Qt's accessibility interfaces announce the program's windows with the Window role
 * and their titles, and the welcome picture with a name and description. The reporting is set up
 * once, before the test functions run, and the windows are made afterwards. The role and title
 * test is data-driven: its rows hold functions that make a window, so that each run builds, shows
 * and queries a fresh one.
 */
#include "windows/grader.h"
#include "windows/tarnwick_cover.h"
#include "windows/window_accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>
#include <memory>

using WindowMaker = QWidget *(*)();
Q_DECLARE_METATYPE(WindowMaker)

namespace {

// The program's windows one class further from QWidget, as they would be if built on QFrame or QDialog
// one day: being a program window, not being built straight on QWidget, is what earns the role.
class WelcomeOnAnotherBase : public tarnwick_cover
{
    Q_OBJECT
};

// Q_OBJECT matters here: it gives the subclass a meta-object and class name of its own, without
// which Qt would see a plain grader.
class GraderOnAnotherBase : public grader
{
    Q_OBJECT
};

} // namespace

// What a screen reader learns about the windows through Qt's accessibility interfaces.
class WindowAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsAreAnnouncedAsWindowsByTheirTitles_data();
    void windowsAreAnnouncedAsWindowsByTheirTitles();
    void welcomePictureIsDescribed();
};

// As the program does at its start.
void WindowAccessibilityTest::initTestCase()
{
    reportProgramWindowsAsWindows();
}

void WindowAccessibilityTest::windowsAreAnnouncedAsWindowsByTheirTitles_data()
{
    QTest::addColumn<WindowMaker>("makeWindow");
    QTest::addColumn<QString>("title");
    // The rows store makers because the data function runs before the test itself. The lambdas
    // capture nothing, so they convert to a plain function pointer, and the explicit WindowMaker
    // matches the column's type, which QFETCH checks.
    QTest::newRow("welcome window") << WindowMaker([]() -> QWidget * { return new tarnwick_cover; })
                                    << QStringLiteral("Welcome to Tarnwick Grader");
    QTest::newRow("grading window") << WindowMaker([]() -> QWidget * { return new grader; })
                                    << QStringLiteral("Tarnwick Grader");
    QTest::newRow("welcome window on another base")
        << WindowMaker([]() -> QWidget * { return new WelcomeOnAnotherBase; })
        << QStringLiteral("Welcome to Tarnwick Grader");
    QTest::newRow("grading window on another base")
        << WindowMaker([]() -> QWidget * { return new GraderOnAnotherBase; })
        << QStringLiteral("Tarnwick Grader");
}

void WindowAccessibilityTest::windowsAreAnnouncedAsWindowsByTheirTitles()
{
    QFETCH(WindowMaker, makeWindow);
    QFETCH(QString, title);
    // Owned here, so that the window is also deleted when a failing QVERIFY or QCOMPARE returns
    // early.
    const std::unique_ptr<QWidget> window(makeWindow());

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *announced = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(announced);
    QCOMPARE(announced->role(), QAccessible::Window);
    QCOMPARE(announced->text(QAccessible::Name), title);
}

void WindowAccessibilityTest::welcomePictureIsDescribed()
{
    tarnwick_cover welcome;
    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    auto *picture = welcome.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(picture);

    // Qt owns the interface, so it is not deleted here.
    QAccessibleInterface *announced = QAccessible::queryAccessibleInterface(picture);
    QVERIFY(announced);
    QCOMPARE(announced->role(), QAccessible::Graphic);
    QCOMPARE(announced->text(QAccessible::Name), "Tarnwick Grader cover picture");
    QCOMPARE(announced->text(QAccessible::Description),
        "An open gradebook on a desk, five quizzes ticked off and the course grade Excellent, below the "
        "night sky over a mountain lake.");
}

QTEST_MAIN(WindowAccessibilityTest)
#include "tst_window_accessibility.moc"
