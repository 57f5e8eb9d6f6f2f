#include "app/program.h"
#include "windows/grader.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace {

// Not a status Exit ends the program with.
constexpr int windowNeverActive = 1;

} // namespace

// The program's start and end around its windows, as main() runs them.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void windowsGetTheIconAtEveryTitleBarSize();
    void windowsAreAnnouncedAsWindows();

    // Exit ends the application's event loop, so it runs last.
    void windowsStillOpenAtExitAreDeletedBeforeTheApplication_data();
    void windowsStillOpenAtExitAreDeletedBeforeTheApplication();
};

void ProgramTest::windowsGetTheIconAtEveryTitleBarSize()
{
    // An icon file that cannot be read leaves that size out and says why. The files of other libraries
    // under ":/icons", which this test has too, are none of the program's.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    prepareApplication();

    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = { { 16, 16 }, { 22, 22 }, { 24, 24 }, { 32, 32 }, { 48, 48 }, { 64, 64 } };
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize size : sizes) {
        const QImage drawn = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), size);
        QVERIFY2(!drawn.isNull() && drawn.pixelColor(size.width() / 2, size.height() / 2).alpha() > 0,
            qPrintable(QStringLiteral("the %1 px icon is empty in the middle").arg(size.width())));
    }
}

void ProgramTest::windowsAreAnnouncedAsWindows()
{
    prepareApplication();
    grader window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
}

void ProgramTest::windowsStillOpenAtExitAreDeletedBeforeTheApplication_data()
{
    QTest::addColumn<bool>("openedOnceTheLoopRuns");
    QTest::newRow("a window opened before the event loop runs") << false;
    // As the program's grading window is, eight seconds in: a list of the windows taken before the loop
    // runs would miss it.
    QTest::newRow("a window opened once the event loop runs") << true;
}

void ProgramTest::windowsStillOpenAtExitAreDeletedBeforeTheApplication()
{
    QFETCH(bool, openedOnceTheLoopRuns);
    QPointer<grader> window;
    bool exitPressed = false;
    const auto open = [&window] {
        window = new grader;
        window->show();
    };
    // A window that never becomes active ends the loop with a status of its own, instead of a click.
    const auto pressExit = [&window, &exitPressed] {
        if (!QTest::qWaitForWindowActive(window)) {
            QCoreApplication::exit(windowNeverActive);
            return;
        }
        QTest::mouseClick(window->findChild<QPushButton *>("btnExit"), Qt::LeftButton);
        exitPressed = true;
    };

    if (openedOnceTheLoopRuns) {
        QTimer::singleShot(0, [&] {
            open();
            pressExit();
        });
    } else {
        open();
        QTimer::singleShot(0, pressExit);
    }

    QCOMPARE(runUntilExit(), 0);

    // Else no window was there to delete.
    QVERIFY(exitPressed);
    QVERIFY(!window);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
