#include "grader_expectations.h"
#include "windows/grader.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {

// The screen of screens_120dpi.json: 120 dots per inch, where the standard 9-point font is 15 pixels
// high instead of the 12 the layout is designed for.
constexpr qreal screenDotsPerInch = 120;
constexpr qreal designDotsPerInch = 96;
constexpr qreal magnification = screenDotsPerInch / designDotsPerInch;

QRectF magnified(const QRect &designed)
{
    return { QPointF(designed.topLeft()) * magnification, QSizeF(designed.size()) * magnification };
}

bool nearlyEqual(const QRectF &seen, const QRectF &wanted)
{
    return seen.adjusted(-1, -1, 1, 1).contains(wanted) && wanted.adjusted(-1, -1, 1, 1).contains(seen);
}

} // namespace

// The grading window on a 120-dpi screen covers as many of the screen's pixels as the standard font's
// text in it asks for, whether Qt scales the window for the screen (its default) or leaves that to the
// program (QT_ENABLE_HIGHDPI_SCALING=0): either way the layout is magnified by 120 / 96 exactly once.
class GraderDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void coversTheScreenPixelsItsFontAsksFor();
};

void GraderDpiTest::initTestCase()
{
    // Qt's scaling trades logical dots per inch for device pixels; their product is the screen's.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->logicalDotsPerInchY() * screen->devicePixelRatio(), screenDotsPerInch);
    QFont standard(QStringLiteral("DejaVu Sans"));
    standard.setPointSize(9);
    QApplication::setFont(standard);
}

void GraderDpiTest::coversTheScreenPixelsItsFontAsksFor()
{
    grader window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const qreal devicePixels = window.devicePixelRatioF();
    const QSizeF covered = QSizeF(window.size()) * devicePixels;
    const QSizeF wanted = QSizeF(expected::graderClientArea) * magnification;
    const QString seenCovered = QStringLiteral("the window covers %1x%2 pixels, not %3x%4")
                                    .arg(covered.width())
                                    .arg(covered.height())
                                    .arg(wanted.width())
                                    .arg(wanted.height());
    QVERIFY2(nearlyEqual(QRectF(QPointF(), covered), QRectF(QPointF(), wanted)), qPrintable(seenCovered));
    for (const expected::Control &control : expected::graderControls) {
        const QRect place = window.findChild<QWidget *>(QLatin1StringView(control.name))->geometry();
        const QRectF seen(QPointF(place.topLeft()) * devicePixels, QSizeF(place.size()) * devicePixels);
        QVERIFY2(nearlyEqual(seen, magnified(control.place)), control.name);
    }
}

QTEST_MAIN(GraderDpiTest)
#include "tst_grader_dpi.moc"
