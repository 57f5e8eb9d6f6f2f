#include "app/program.h"
#include "windows/grader.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

// The program's start and end around its windows, as main() runs them.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void windowsGetTheIconAtEveryTitleBarSize();
    void windowsAreAnnouncedAsWindows();

    // Exit ends the application's event loop, so it runs last.
    void windowsStillOpenAtExitAreDeletedBeforeTheApplication();
};

void ProgramTest::windowsGetTheIconAtEveryTitleBarSize()
{
    // An icon file that cannot be read leaves that size out and says why.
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

void ProgramTest::windowsStillOpenAtExitAreDeletedBeforeTheApplication()
{
    const QPointer<grader> window = new grader;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTimer::singleShot(0, window,
        [&window] { QTest::mouseClick(window->findChild<QPushButton *>("btnExit"), Qt::LeftButton); });

    QCOMPARE(runUntilExit(), 0);

    QVERIFY(!window);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
